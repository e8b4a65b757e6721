"""What a screen reader gets on every screen of a manager: each control named, exactly the chosen
entry checked, the administrators' entry disabled (pressing it changes nothing), and the settings'
choices checked as they stand."""
import pyatspi

from desktop import Scenario, checked, describe, enabled, open_entry, pump, sign_in

# What a user operates: the roles a screen reader announces as controls.
CONTROLS = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
            pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_SLIDER,
            pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_LINK, pyatspi.ROLE_PAGE_TAB)
ENTRIES = ("Мой профиль", "Тренировочная комната", "Прогресс", "Психотипы", "Шпаргалка",
           "Гайд по продажам", "Панель управления", "Настройки")
LOCKED = "Панель управления"

with Scenario("accessibility") as s:
    service = s.panel_service()
    app = s.start_program()
    field = app.find("Telegram ID")
    unnamed = [describe(n) for n in app.query(where=lambda n: n.getRole() in CONTROLS and not n.name.strip())]
    s.check(not unnamed, "every control of the welcome screen is named", detail="\n".join(unnamed))
    sign_in(s, app, service)

    for entry in ENTRIES:
        if entry == LOCKED:
            continue
        open_entry(s, app, entry)
        pump(0.5)
        unnamed = [describe(n) for n in app.query(where=lambda n: n.getRole() in CONTROLS and not n.name.strip())]
        s.check(not unnamed, "«%s»: every control is named" % entry, detail="\n".join(unnamed))
        chosen = [n.name for n in app.query(role=pyatspi.ROLE_PUSH_BUTTON) if n.name in ENTRIES and checked(n)]
        s.check(chosen == [entry], "«%s»: it alone is checked in the column" % entry, detail=repr(chosen))
        locked = app.find(LOCKED, pyatspi.ROLE_PUSH_BUTTON)
        s.check(not enabled(locked), "«%s»: the administrators' entry is disabled" % entry, detail=describe(locked))

    # Pressing the locked entry, as a screen reader can, leaves the screen as it was.
    app.press(app.find(LOCKED, pyatspi.ROLE_PUSH_BUTTON))
    app.key("ctrl+7")
    settings = app.find("Настройки", pyatspi.ROLE_PUSH_BUTTON)
    s.check(checked(settings) and not checked(app.find(LOCKED, pyatspi.ROLE_PUSH_BUTTON)),
            "pressing the locked entry or Ctrl+7 leaves the settings on screen")

    themes = {n.name: checked(n) for n in app.query(role=pyatspi.ROLE_PUSH_BUTTON)
              if n.name in ("Как на сайте", "Тёмная", "Светлая")}
    s.check(themes == {"Как на сайте": True, "Тёмная": False, "Светлая": False},
            "the theme in force is the one checked", detail=repr(themes))
    accents = [n.name for n in app.query(role=pyatspi.ROLE_PUSH_BUTTON)
               if n.name in ("Оранжевый", "Зелёный", "Синий", "Фиолетовый", "Золотой") and checked(n)]
    s.check(accents == ["Оранжевый"], "the accent in force is the one checked", detail=repr(accents))
