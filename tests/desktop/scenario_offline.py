"""The service out of reach when the program starts again after a day signed in: the program is
not signed out. The frame shows who is signed in with a quiet «Нет связи с сервером», the guide
opens without the service, the room says what failed with a retry of its own instead of its
sign-in form; the service back, one press and the banner goes. Everything the program keeps on
disk is its user's alone."""
import os
import stat

import pyatspi

from desktop import PanelService, Scenario, open_entry, sign_in

UNREACHABLE = "Не дозвонились до сервера. Проверьте связь и попробуйте ещё раз."

with Scenario("offline") as s:
    service = s.panel_service("--seed", "17")
    app = s.start_program()
    sign_in(s, app, service)
    app.find("Мой профиль", pyatspi.ROLE_PUSH_BUTTON, what="signed in, the column is shown")

    # The service goes away; the program starts again.
    data = os.path.join(s.folder, "panel-0")
    service.stop()
    app = s.restart(app)
    app.find("Нет связи с сервером", what="the frame says the service is out of reach")
    s.check(not app.query("Получить код", pyatspi.ROLE_PUSH_BUTTON), "and shows no sign-in screen")
    open_entry(s, app, "Гайд по продажам")
    app.find("Страница", what="the guide opens without the service")
    open_entry(s, app, "Тренировочная комната")
    app.find(UNREACHABLE, what="the room says what failed")
    s.check(not app.query("Вход для менеджера"), "and shows no sign-in form of its own")
    s.check(len(app.query("Нет связи с сервером")) == 1, "the frame says it once")

    # The service back on the same data: the room's retry opens the room, the banner's ends the banner.
    s.services.append(PanelService(data, ("--seed", "17"), port=service.port))
    retries = app.query("Повторить", pyatspi.ROLE_PUSH_BUTTON)
    s.check(len(retries) == 2, "the banner and the room each offer a retry")
    for retry in retries:
        app.press(retry)
    app.find("Новый клиент", pyatspi.ROLE_PUSH_BUTTON, what="the room opens once the service answers")
    s.wait(lambda: not app.query("Нет связи с сервером"), "the banner goes once the service answers")

    # The data folder holds the sealed token, the cookies and the drafts: the user's alone.
    folder = os.path.join(app.home, ".local/share/ru.kovena.desktop")
    shared = []
    for root, dirs, files in os.walk(folder):
        for name in [root] + [os.path.join(root, f) for f in files]:
            mode = stat.S_IMODE(os.lstat(name).st_mode)
            if mode & 0o077:
                shared.append("%s %o" % (os.path.relpath(name, folder), mode))
    s.check(not shared, "nothing in the data folder is open to other users", detail=", ".join(shared))
    stored = b""
    for name in ("cookies.sqlite", "cookies.sqlite-wal"):
        if os.path.exists(os.path.join(folder, name)):
            with open(os.path.join(folder, name), "rb") as f:
                stored += f.read()
    s.check(stored and b"kovena_session" not in stored, "the cookie file holds no session cookie in clear")
