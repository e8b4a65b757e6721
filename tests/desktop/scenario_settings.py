"""Settings change at once and survive a restart; the daily reminder, once switched on, reaches
the desktop's notification daemon once a day."""
import pyatspi

from desktop import Scenario, checked, notifications, open_entry, sign_in

TITLE = "Kovena · тренировка"

with Scenario("settings") as s:
    service = s.panel_service()
    app = s.start_program()
    sign_in(s, app, service)
    open_entry(s, app, "Настройки")

    site = app.find("Как на сайте", pyatspi.ROLE_PUSH_BUTTON)
    s.check(checked(site), "the site theme is the one in force at first")
    light = app.find("Светлая", pyatspi.ROLE_PUSH_BUTTON)
    app.press(light)
    s.wait(lambda: checked(light) and not checked(site), "choosing the light theme checks it alone")
    green = app.find("Зелёный", pyatspi.ROLE_PUSH_BUTTON)
    app.press(green)
    s.wait(lambda: checked(green), "choosing the green accent checks it")

    slider = app.find("Размер шрифта", pyatspi.ROLE_SLIDER)
    app.click(slider)
    start = slider.queryValue().currentValue
    app.key("Right")
    s.wait(lambda: slider.queryValue().currentValue > start, "the arrow key makes the text larger")
    size = app.find(role=pyatspi.ROLE_LABEL, where=lambda n: n.name.endswith("%") and n.name != "100%",
                    what="the size readout moves off 100%").name

    reminder = app.tab_to("Напоминания на рабочем столе")
    s.check(not checked(reminder), "reminders are off at first")
    app.key("space")
    s.wait(lambda: checked(reminder), "the reminder switch turns on")
    s.check(not [n for n in notifications() if n[1] == TITLE], "switching reminders on shows nothing by itself")

    # The next start: still signed in, so the day's check runs, and the settings are as left.
    app = s.restart(app)
    app.find("Мой профиль", pyatspi.ROLE_PUSH_BUTTON, what="still signed in after a restart")
    s.wait(lambda: [n for n in notifications() if n[1] == TITLE], "the daily reminder reaches the notification daemon")
    open_entry(s, app, "Настройки")
    s.check(checked(app.find("Светлая", pyatspi.ROLE_PUSH_BUTTON)), "the light theme survives the restart")
    s.check(checked(app.find("Зелёный", pyatspi.ROLE_PUSH_BUTTON)), "the green accent survives the restart")
    app.find(size, pyatspi.ROLE_LABEL, what="the text size survives the restart")
    s.check(checked(app.tab_to("Напоминания на рабочем столе")), "reminders stay on")

    # Once a day: another start the same day reminds no more.
    app = s.restart(app)
    app.find("Мой профиль", pyatspi.ROLE_PUSH_BUTTON, what="signed in on the third start")
    open_entry(s, app, "Настройки")
    reminders = [n for n in notifications() if n[1] == TITLE]
    s.check(len(reminders) == 1, "the reminder came once", detail=repr(reminders))
    s.check(reminders[0] == ("Kovena", TITLE, "Сегодня вы ещё не заходили в комнату. 10 минут практики — "
                             "и вечерний звонок пройдёт увереннее."), "the reminder says what the day asks",
            detail=repr(reminders[0]))
