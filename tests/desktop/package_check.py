"""The installed package, started from a clean root (scripts/package-check): everything it loads
at run time is there. Opens what loads modules only when asked: the photo picker and the colour
picker, besides every screen the column offers."""
import re

import pyatspi

from desktop import Scenario, editable, open_entry, sign_in

MISSING = re.compile(r"is not installed|Failed to load|Cannot load library|could not be loaded|"
                     r"Could not find the Qt platform plugin|module .* not found|Ошибка экрана", re.I)

with Scenario("package") as s:
    service = s.panel_service()
    app = s.start_program()
    sign_in(s, app, service)

    for entry in ("Прогресс", "Психотипы", "Шпаргалка", "Гайд по продажам", "Настройки"):
        open_entry(s, app, entry)

    app.press(app.find("Свой цвет", pyatspi.ROLE_PUSH_BUTTON))
    app.find("Насыщенность и яркость", what="the colour picker opens")
    app.key("Escape")
    s.wait(lambda: app.absent("Насыщенность и яркость"), "the colour picker closes")

    open_entry(s, app, "Тренировочная комната")
    app.press(app.find("Новый клиент", pyatspi.ROLE_PUSH_BUTTON))
    app.find("Ваш ответ клиенту…", where=editable)
    app.click(app.find("Приложить фото (можно несколько)", pyatspi.ROLE_PUSH_BUTTON))
    app.find(role=pyatspi.ROLE_DIALOG, what="the photo picker opens")
    app.key("Escape")
    s.wait(lambda: not app.query(role=pyatspi.ROLE_DIALOG), "the photo picker closes")

    missing = [line for line in app.log().splitlines() if MISSING.search(line)]
    s.check(not missing, "nothing the program loads is missing", detail="\n".join(missing))
