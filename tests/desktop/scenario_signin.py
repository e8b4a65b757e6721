"""Sign-in as a new user does it: a wrong code, then the right one; sign out; sign in again."""
import pyatspi

from desktop import Scenario, checked, editable, focused, request_code

TELEGRAM_ID = "700100200"

with Scenario("signin") as s:
    service = s.panel_service()
    app = s.start_program()

    field = app.find("Telegram ID", where=editable)
    s.check(s.wait(lambda: focused(field), "the number field takes the focus"), "the number field has the focus")
    code = request_code(s, app, service, TELEGRAM_ID)
    code_field = app.find("Код из бота", where=editable)
    s.check(focused(code_field), "the code field has the focus on the code step")

    wrong = "%06d" % ((int(code) + 1) % 1000000)
    app.type_latin(wrong)
    app.key("Return")
    app.find("Неверный код — проверьте и попробуйте ещё раз.", what="a wrong code is refused in the service's words")
    s.check(app.text_of(code_field) == "", "the refused code is cleared")
    s.check(app.absent("Мой профиль"), "nobody is signed in after a wrong code")

    app.type_latin(code)
    app.key("Return")
    profile = app.find("Мой профиль", pyatspi.ROLE_PUSH_BUTTON, what="the right code opens the frame")
    s.check(checked(profile), "the profile entry is the chosen one")
    app.find("Менеджер %s" % TELEGRAM_ID, what="the column names the user")

    app.press(app.find("Выйти", pyatspi.ROLE_PUSH_BUTTON))
    field = app.find("Telegram ID", where=editable, what="signing out returns to the welcome screen")
    s.check(app.absent("Мой профиль"), "the column is gone after signing out")
    s.check(app.text_of(field) == TELEGRAM_ID, "the last number is filled in again")

    # Again, by keyboard alone: the number is there, Enter asks for a new code.
    s.wait(lambda: focused(field), "the number field has the focus again")
    previous = service.codes[TELEGRAM_ID]
    app.key("Return")
    app.find("Код из бота", where=editable, what="the code step is shown again")
    app.type_latin(service.code_for(TELEGRAM_ID, previous))
    app.key("Return")
    app.find("Мой профиль", pyatspi.ROLE_PUSH_BUTTON, what="signed in again")
