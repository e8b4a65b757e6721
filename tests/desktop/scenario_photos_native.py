"""On a desktop whose platform theme offers its own file chooser (GNOME's, through GTK), the
paperclip opens that one: a path typed into it attaches the photo."""
import os
import re
import subprocess

import pyatspi

from desktop import Scenario, editable, open_entry, sign_in, xdotool

THEME = "/usr/lib/x86_64-linux-gnu/qt6/plugins/platformthemes/libqgtk3.so"

with Scenario("photos_native") as s:
    if not os.path.exists(THEME):
        print("skipped: Qt's GTK platform theme (qt6-gtk-platformtheme) is not installed")
        raise SystemExit(77)
    photo = os.path.join(s.folder, "витрина.jpg")
    subprocess.run(["convert", "-size", "640x480", "gradient:red-white", photo], check=True)

    service = s.panel_service("--seed", "5")
    app = s.start_program(env={"QT_QPA_PLATFORMTHEME": "gtk3"})
    sign_in(s, app, service)
    open_entry(s, app, "Тренировочная комната")
    app.press(app.find("Новый клиент", pyatspi.ROLE_PUSH_BUTTON))
    app.find("Ваш ответ клиенту…", where=editable)
    before = len(app.windows())
    app.click(app.find("Приложить фото (можно несколько)", pyatspi.ROLE_PUSH_BUTTON))
    s.wait(lambda: len(app.windows()) > before and not app.query(role=pyatspi.ROLE_DIALOG, root=app.window),
           "the paperclip opens the desktop's own file chooser, a window of its own")
    # GTK's chooser opens its location field on the first typed "/"; the path goes in as typed.
    xdotool("type", "--delay", "80", "/")
    s.set_clipboard(photo[1:].encode(), "text/plain;charset=utf-8")
    app.key("ctrl+v")
    app.key("Return")
    app.find(re.compile(r"^фото прикреплено — клиент их увидит, можно ещё 2$"),
             what="the photo chosen in the desktop's chooser is in the tray")
