"""At the largest text the debrief's «Ещё клиент» lies below the fold: reached by Tab, it comes into
view before Enter can press it, so nothing is pressed unseen."""
import pyatspi

from desktop import Scenario, open_entry, sign_in, train_once

with Scenario("focus_in_view") as s:
    service = s.panel_service("--seed", "23")
    app = s.start_program()
    sign_in(s, app, service)
    open_entry(s, app, "Настройки")
    slider = app.find("Размер шрифта", pyatspi.ROLE_SLIDER)
    app.click(slider)
    for _ in range(10):
        if app.query("135%", pyatspi.ROLE_LABEL):
            break
        app.key("Right")
    app.find("135%", pyatspi.ROLE_LABEL, what="the text is at its largest")

    train_once(s, app)
    another = app.find("Ещё клиент", pyatspi.ROLE_PUSH_BUTTON)
    _, top, _, height = app.window.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    app.tab_to("Ещё клиент")

    def in_view():
        _, y, _, h = another.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return y >= top and y + h <= top + height

    s.wait(in_view, "«Ещё клиент» has come into view with the focus")
