"""An answer half written when the program is killed (SIGKILL, as a crash or a power cut): started
again, the room shows it back in the composer of the same conversation."""
from desktop import Scenario, editable, new_client, open_entry, pump, sign_in

DRAFT = "Добрый день! Подготовил для вас расчёт"

with Scenario("room_draft") as s:
    service = s.panel_service("--seed", "13")
    app = s.start_program()
    sign_in(s, app, service)
    open_entry(s, app, "Тренировочная комната")
    composer = new_client(s, app)
    app.paste(DRAFT)
    s.wait(lambda: app.text_of(composer) == DRAFT, "the text is in the composer")
    # What the program promises: at most the last second of typing is lost.
    pump(1.5)
    app.process.kill()
    app.process.wait()
    app.closed = True

    app = s.start_program(home=app.home)
    open_entry(s, app, "Тренировочная комната")
    composer = app.find("Ваш ответ клиенту…", where=editable)
    s.wait(lambda: app.text_of(composer) == DRAFT, "the half-written answer is back in the composer")
