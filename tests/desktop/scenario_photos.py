"""Photos for an answer, every way a user gives them: the paperclip's file picker (a path typed
into it), a pasted picture, a pasted file; a file that is not a picture is refused with its
message; a fourth photo is refused; the answer goes with its three photos."""
import os
import re
import subprocess

import pyatspi

from desktop import Scenario, editable, open_entry, send_when_ready, sign_in

CLIP = "Приложить фото (можно несколько)"


def picture(path, colour):
    subprocess.run(["convert", "-size", "800x600", "gradient:%s-white" % colour, path], check=True)
    return path


def paste_file(s, app, path):
    s.set_clipboard(("file://%s\r\n" % path).encode(), "text/uri-list")
    app.key("ctrl+v")


with Scenario("photos") as s:
    first = picture(os.path.join(s.folder, "витрина.jpg"), "red")
    pasted = picture(os.path.join(s.folder, "pasted.png"), "green")
    third = picture(os.path.join(s.folder, "third.jpg"), "blue")
    fourth = picture(os.path.join(s.folder, "fourth.jpg"), "orange")
    notes = os.path.join(s.folder, "notes.txt")
    with open(notes, "w") as f:
        f.write("не картинка\n")

    service = s.panel_service("--seed", "3")
    app = s.start_program()
    sign_in(s, app, service)
    open_entry(s, app, "Тренировочная комната")
    app.press(app.find("Новый клиент", pyatspi.ROLE_PUSH_BUTTON))
    composer = app.find("Ваш ответ клиенту…", where=editable)

    # The paperclip opens the system's picker; a path typed into it (Ctrl+L, as in the dialog's
    # own hint) picks the file.
    app.click(app.find(CLIP, pyatspi.ROLE_PUSH_BUTTON))
    dialog = app.find(role=pyatspi.ROLE_DIALOG, what="the paperclip opens the file picker")
    # Qt's own picker speaks the interface's language.
    app.find("Отмена", pyatspi.ROLE_PUSH_BUTTON, root=dialog, what="the picker's buttons are in Russian")
    app.key("ctrl+l")
    app.type_latin(os.path.dirname(first) + "/")
    app.paste(os.path.basename(first))
    app.key("Return")
    s.wait(lambda: not app.query(role=pyatspi.ROLE_DIALOG), "the picker closes after the choice")
    app.find(re.compile(r"^фото прикреплено — клиент их увидит, можно ещё 2$"),
             what="the photo chosen in the picker is in the tray")

    # A picture pasted into the composer.
    app.click(composer)
    with open(pasted, "rb") as f:
        s.set_clipboard(f.read(), "image/png")
    app.key("ctrl+v")
    app.find(re.compile(r"^2 фото прикреплено — клиент их увидит, можно ещё 1$"), what="a pasted picture is attached")

    # A pasted file that is no picture: refused with its message, the tray as it was.
    paste_file(s, app, notes)
    app.find("Это не картинка", what="a file that is not a picture is refused with its message")
    s.check(app.query(re.compile(r"^2 фото прикреплено")), "the tray still holds two photos")

    # A pasted picture file fills the tray; the paperclip then says why it refuses.
    paste_file(s, app, third)
    app.find(re.compile(r"^3 фото прикреплено — клиент их увидит$"), what="a pasted picture file is attached")
    app.find("Больше 3 нельзя", pyatspi.ROLE_PUSH_BUTTON, what="the full paperclip says why it refuses")
    paste_file(s, app, fourth)
    app.find("Больше 3 фото за раз клиент не посмотрит", what="a fourth photo is refused")

    app.paste("Вот наши работы")
    send_when_ready(s, app)
    mine = app.find("Я: Вот наши работы", pyatspi.ROLE_LABEL, what="the answer is sent")
    # Each photo opens larger when pressed.
    s.wait(lambda: len(app.query("Фото", pyatspi.ROLE_PUSH_BUTTON)) == 3, "the answer shows its three photos")
    s.check(not app.query(re.compile(r"фото прикреплено")), "the tray is empty after sending")
