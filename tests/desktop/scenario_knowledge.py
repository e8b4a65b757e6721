"""The knowledge base by keyboard alone: Ctrl+number chooses a screen, Tab walks every control of
it (each named, shown, and the walk comes round), Ctrl+K finds an objection and opens it, F1 lists
the shortcuts and Esc closes the list."""
import pyatspi

from desktop import Scenario, checked, editable, focused, safe_name, safe_role, showing, sign_in

def tab_walk(s, app, screen):
    """Tab from the chosen entry round to it again; every stop named and shown."""
    start = app.focused()
    stops = []
    for _ in range(80):
        app.key("Tab")
        node = s.wait(app.focused, "%s: the focus is somewhere after Tab" % screen)
        if node == start or (safe_name(node), safe_role(node)) == (safe_name(start), safe_role(start)):
            break
        if not safe_name(node).strip():
            s.fail("%s: the stop after %r has a name (%s)" % (screen, stops[-1:], safe_role(node)))
        if not showing(node):
            s.fail("%s: «%s» is on screen when it has the focus" % (screen, safe_name(node)))
        stops.append(safe_name(node))
    else:
        s.fail("%s: Tab comes back round to the column" % screen)
    return stops


with Scenario("knowledge") as s:
    service = s.panel_service()
    app = s.start_program()
    sign_in(s, app, service)

    for number, entry in ((4, "Психотипы"), (5, "Шпаргалка"), (6, "Гайд по продажам")):
        app.key("ctrl+%d" % number)
        button = app.find(entry, pyatspi.ROLE_PUSH_BUTTON)
        s.wait(lambda: checked(button), "Ctrl+%d chooses «%s»" % (number, entry))
        app.click(button)
        s.wait(lambda: focused(button), "«%s» has the focus" % entry)
        stops = tab_walk(s, app, entry)
        s.check(len(stops) >= 8, "%s: Tab walks %d named, shown controls and comes round" % (entry, len(stops)),
                detail=repr(stops))

    # Ctrl+K: the palette finds an objection and opens the cheat sheet at it.
    app.key("ctrl+k")
    palette = app.find("Поиск по базе знаний", pyatspi.ROLE_DIALOG, what="Ctrl+K opens the search")
    field = app.find(None, where=lambda n: editable(n) and focused(n), root=palette,
                     what="the search field has the focus")
    app.paste("подумаю")
    hit = app.find(None, pyatspi.ROLE_LIST_ITEM, root=palette, where=lambda n: "подумаю" in n.name.lower(),
                   what="the palette lists the objection «Я подумаю»")
    app.key("Return")
    s.wait(lambda: app.absent("Поиск по базе знаний", pyatspi.ROLE_DIALOG), "Enter closes the palette")
    s.wait(lambda: checked(app.find("Шпаргалка", pyatspi.ROLE_PUSH_BUTTON)), "the cheat sheet opens")
    app.find("Клиент: «Я подумаю»", pyatspi.ROLE_LIST_ITEM, what="the objection is on the screen")

    # F1: the shortcuts list, closed by Esc, the focus back where it was.
    app.key("F1")
    shortcuts = app.find("Сочетания клавиш", pyatspi.ROLE_DIALOG, what="F1 lists the shortcuts")
    items = [n.name for n in app.query(role=pyatspi.ROLE_LIST_ITEM, root=shortcuts)]
    s.check(any(i.startswith("Ctrl+K") for i in items) and any(i.startswith("F1") for i in items),
            "the list names Ctrl+K and F1", detail=repr(items))
    app.key("Escape")
    s.wait(lambda: app.absent("Сочетания клавиш", pyatspi.ROLE_DIALOG), "Esc closes the shortcuts list")
