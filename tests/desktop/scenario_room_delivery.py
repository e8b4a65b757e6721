"""An answer with two photos sent while the service is down: the line stays, says it was not
sent and keeps its photos; with the service back, "Повторить" delivers the text and both photos,
which the conversation restored from the service after a restart still shows."""
import os
import re
import subprocess

import pyatspi

from desktop import PanelService, Scenario, editable, enabled, open_entry, send_when_ready, sign_in

ANSWER = "Вот две наши работы"


def picture(path, colour):
    subprocess.run(["convert", "-size", "800x600", "gradient:%s-white" % colour, path], check=True)
    return path


def photos_shown(app):
    return len(app.query("Фото", pyatspi.ROLE_PUSH_BUTTON))


with Scenario("room_delivery") as s:
    first = picture(os.path.join(s.folder, "first.jpg"), "red")
    second = picture(os.path.join(s.folder, "second.jpg"), "blue")
    service = s.panel_service("--seed", "11")
    app = s.start_program()
    sign_in(s, app, service)
    open_entry(s, app, "Тренировочная комната")
    app.press(app.find("Новый клиент", pyatspi.ROLE_PUSH_BUTTON))
    composer = app.find("Ваш ответ клиенту…", where=editable)
    app.click(composer)
    s.set_clipboard(("file://%s\r\nfile://%s\r\n" % (first, second)).encode(), "text/uri-list")
    app.key("ctrl+v")
    app.find(re.compile(r"^2 фото прикреплено"), what="both photos are in the tray")
    s.wait(lambda: photos_shown(app) == 0, "no photo is in the chat yet")

    # The service goes away; the answer is sent into the void.
    data = os.path.join(s.folder, "panel-0")
    service.stop()
    app.paste(ANSWER)
    send_when_ready(s, app)
    app.find("Я: %s — не отправлено" % ANSWER, pyatspi.ROLE_LABEL,
             what="the answer that did not reach the service says so")
    app.find("не отправлено", pyatspi.ROLE_LABEL, what="the mark under it reads «не отправлено»")
    s.check(photos_shown(app) == 2, "the line that was not sent keeps both its photos")
    retry = app.find("Повторить", what="the line offers to send it again")
    app.find("Удалить", what="and to remove it")

    # The service is back on the same data; the line goes again, photos and all.
    s.services.append(PanelService(data, ("--seed", "11"), port=service.port))
    app.press(retry)
    app.find("Я: %s" % ANSWER, pyatspi.ROLE_LABEL, what="sent again, the line is an answer like any other")
    s.wait(lambda: not app.query("не отправлено", pyatspi.ROLE_LABEL), "nothing says «не отправлено» any more")
    finish = app.find("завершить и разобрать →", pyatspi.ROLE_PUSH_BUTTON)
    s.wait(lambda: enabled(finish), "the buyer's reply has been shown")

    # What the service holds: the conversation restored after a restart shows the line with both photos.
    app = s.restart(app)
    open_entry(s, app, "Тренировочная комната")
    app.find("Я: %s" % ANSWER, pyatspi.ROLE_LABEL, what="the service has the answer")
    s.wait(lambda: photos_shown(app) == 2, "the service has both its photos")
