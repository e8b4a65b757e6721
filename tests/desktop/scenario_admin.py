"""A director opens the administration panel in a window of its own; a second press brings that
window forward instead of opening another."""
import pyatspi

from desktop import Scenario, enabled, has_state, open_entry, sign_in

DIRECTOR = "111111"
TITLE = "Kovena — Панель управления"

with Scenario("admin") as s:
    service = s.panel_service("--user", "%s:director:Ольга:Север:30" % DIRECTOR)
    app = s.start_program()
    sign_in(s, app, service, DIRECTOR)
    app.find("Ольга", what="the column names the director")
    entry = app.find("Панель управления", pyatspi.ROLE_PUSH_BUTTON)
    s.check(enabled(entry), "the administration entry is open to a director")
    open_entry(s, app, "Панель управления")
    app.find("Директорская панель", what="the launcher greets a director")

    launcher = app.find(None, pyatspi.ROLE_PUSH_BUTTON,
                        where=lambda n: n.name.startswith("Открыть панель управления"))
    app.press(launcher)
    admin = s.wait(lambda: next((w for w in app.windows() if w.name == TITLE), None),
                   "the administration window opens")
    s.wait(lambda: has_state(admin, pyatspi.STATE_ACTIVE), "the administration window comes forward")
    s.check(app.window_id(TITLE), "the window manager shows the title «%s»" % TITLE)

    # Back to the main window, and the same button again: the one window comes forward.
    app.activate()
    s.wait(lambda: not has_state(admin, pyatspi.STATE_ACTIVE), "the main window is in front again")
    app.press(launcher)
    s.wait(lambda: has_state(admin, pyatspi.STATE_ACTIVE), "a second press brings the window forward")
    s.check(len([w for w in app.windows() if w.name == TITLE]) == 1, "there is still one administration window")
