"""Run as root without the web engine's sandbox switched off, the program refuses the
administration window with its message instead of letting the engine end the whole program; it
never switches the sandbox off by itself."""
import os
import sys

import pyatspi

from desktop import Scenario, enabled, open_entry, sign_in

DIRECTOR = "111111"
TITLE = "Kovena — Панель управления"

if os.geteuid() != 0:
    print("SKIP: only root meets the web engine's refusal")
    sys.exit(77)

with Scenario("admin_root") as s:
    service = s.panel_service("--user", "%s:director:Ольга:Север:30" % DIRECTOR)
    app = s.start_program(env={"QTWEBENGINE_CHROMIUM_FLAGS": "", "QTWEBENGINE_DISABLE_SANDBOX": ""})
    sign_in(s, app, service, DIRECTOR)
    open_entry(s, app, "Панель управления")
    launcher = app.find(None, pyatspi.ROLE_PUSH_BUTTON,
                        where=lambda n: n.name.startswith("Открыть панель управления"))
    app.press(launcher)
    app.find("Не получилось открыть окно — попробуйте ещё раз.", what="the launcher says the window did not open")
    s.check(app.process.poll() is None, "the program is still running")
    s.check(not any(w.name == TITLE for w in app.windows()), "no administration window is open")
    s.wait(lambda: enabled(launcher), "the launcher can be pressed again")
    app.find("Мой профиль", pyatspi.ROLE_PUSH_BUTTON, what="the rest of the program answers")
