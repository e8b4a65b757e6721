"""Minimised while the buyer types, and restored: a reader who was at the end of the conversation
sees the replies that arrived meanwhile, not the place the list had."""
import subprocess

import pyatspi

from desktop import Scenario, enabled, new_client, open_entry, pump, send_when_ready, showing, sign_in, xdotool

ANSWERS = ("Добрый день! Расскажите, сколько у вас точек и где они стоят?",
           "Понимаю. А в какие часы очередь больше всего?",
           "Сколько гостей уходит, не дождавшись заказа?",
           "Если посчитать, сколько это в деньгах за месяц?")


def extents(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def last_line_in_view(app, messages):
    """The lowest line of the conversation lies within the list's area on screen."""
    lines = [n for n in app.query(role=pyatspi.ROLE_LABEL, root=messages) if showing(n)]
    if not lines:
        return False
    _, top, _, height = extents(messages)
    lowest = max(lines, key=lambda n: extents(n)[1])
    _, y, _, h = extents(lowest)
    return y >= top and y + h <= top + height + 1


with Scenario("room_minimise") as s:
    service = s.panel_service("--seed", "19")
    app = s.start_program()
    sign_in(s, app, service)
    open_entry(s, app, "Тренировочная комната")
    new_client(s, app)
    messages = app.find("Переписка", pyatspi.ROLE_LIST)
    # A conversation longer than the list's area.
    for answer in ANSWERS[:-1]:
        app.paste(answer)
        send_when_ready(s, app)
        app.find("Я: " + answer, pyatspi.ROLE_LABEL, what="the answer is sent")
    finish = app.find("завершить и разобрать →", pyatspi.ROLE_PUSH_BUTTON)
    s.wait(lambda: enabled(finish), "the buyer's replies have been shown")
    s.wait(lambda: last_line_in_view(app, messages), "the reader is at the end of the conversation")

    # The last answer goes, and the window is minimised while the buyer types.
    app.paste(ANSWERS[-1])
    app.key("Return")
    window = app.window_id()
    xdotool("windowminimize", "--sync", window)
    s.wait(lambda: app.window_id() is None, "the window is minimised")
    pump(8)
    # Restored as from the task bar.
    subprocess.run(["wmctrl", "-i", "-a", window], check=True)
    s.wait(lambda: app.window_id() == window, "the window is shown again")
    s.wait(lambda: enabled(finish), "the buyer's replies have all been shown")
    s.wait(lambda: last_line_in_view(app, messages), "restored, the replies that arrived meanwhile are in view")
