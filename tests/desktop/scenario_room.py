"""A conversation in the training room as a manager has it: the buyer's lines one by one after a
typing pause, announced in order; Enter sends and Shift+Enter breaks a line; the turn counter; the
finish and its debrief with the month's count; leaving mid-reveal and coming back."""
import re

import pyatspi

from desktop import Scenario, announcements, editable, enabled, focused, open_entry, send_when_ready, sign_in

BUYER = re.compile(r"^Клиент: ")
MINE = re.compile(r"^Я: ")
TYPING = "Клиент печатает…"


def lines(app, who):
    return [n.name for n in app.query(name=who, role=pyatspi.ROLE_LABEL)]


def reveal_order(s, since):
    """The events after @p since, as 'typing' (the indicator shown) and 'said' (an announcement).
    The region's two changes for one text may reach us on both sides of @p since; what is said
    before the first typing indicator is the tail of an earlier announcement, not a new one."""
    out = []
    for kind, role, name, detail in s.events[since:]:
        if kind.startswith("object:state-changed:showing") and name == TYPING and detail == 1:
            out.append("typing")
        elif kind.startswith("object:property-change:accessible-name") and role == pyatspi.ROLE_STATUS_BAR \
                and BUYER.match(name) and out[-1:] != ["said"] and out:
            out.append("said")
    return out


def runs(texts):
    """@p texts with each run of one text as one: how they are heard on the bus, where a text
    said again right after itself cannot be told from the region's second change for it."""
    return [t for i, t in enumerate(texts) if i == 0 or texts[i - 1] != t]


with Scenario("room") as s:
    service = s.panel_service("--seed", "7", "--delay-ms", "200")
    app = s.start_program()
    sign_in(s, app, service)
    open_entry(s, app, "Тренировочная комната")

    start = len(s.events)
    app.press(app.find("Новый клиент", pyatspi.ROLE_PUSH_BUTTON))
    composer = app.find("Ваш ответ клиенту…", where=editable, what="the chat opens with its composer")
    s.wait(lambda: focused(composer), "the composer takes the focus")
    app.find("ход 0", pyatspi.ROLE_LABEL, what="the turn counter starts at 0")
    s.wait(lambda: len(lines(app, BUYER)) >= 1 and lines(app, BUYER), "the buyer opens the conversation")

    # An answer of two lines: Shift+Enter breaks the line, Enter sends.
    app.paste("Добрый день! Меня зовут Анна.")
    app.key("shift+Return")
    s.check(app.text_of(composer) == "Добрый день! Меня зовут Анна.\n", "Shift+Enter breaks the line without sending",
            detail=repr(app.text_of(composer)))
    app.paste("Расскажу по шагам, как это работает.")
    # The opening's last line said before counting what the answer brings: events arrive late,
    # and the second of the region's two changes for a text may come after the answer is sent.
    # Sending is possible only once the whole opening is revealed.
    send = app.find("Отправить", pyatspi.ROLE_PUSH_BUTTON)
    s.wait(lambda: enabled(send) and not app.query(TYPING), "the opening is revealed to its last line")
    s.wait(lambda: announcements(s, start)[-1:] == lines(app, BUYER)[-1:], "the opening is said to its last line")
    sent_at = len(s.events)
    opening = lines(app, BUYER)
    before = len(opening)
    send_when_ready(s, app)
    mine = app.find("Я: Добрый день! Меня зовут Анна.\nРасскажу по шагам, как это работает.", pyatspi.ROLE_LABEL,
                    what="Enter sends both lines as one message")
    s.check(app.text_of(composer) == "", "the composer is emptied after sending")
    app.find("ход 1", pyatspi.ROLE_LABEL, what="the turn counter counts the answer")

    # The buyer's answer comes line by line, each after the typing dots, each said in order.
    def said_since_start():
        return [a for a in announcements(s, start) if BUYER.match(a)]
    s.wait(lambda: not app.query(TYPING) and len(lines(app, BUYER)) > before
           and len(said_since_start()) >= len(runs(lines(app, BUYER))),
           "the buyer's reply is revealed and said")
    shown = lines(app, BUYER)[before:]
    said = said_since_start()
    s.check(said == runs(opening + shown), "each revealed line is announced once, in order",
            detail="said %r\nshown %r" % (said, opening + shown))
    order = reveal_order(s, sent_at)
    s.check(order[:2] == ["typing", "said"] and order.count("typing") >= len(shown),
            "every line comes after the typing indicator", detail=repr(order))

    # Leaving in the middle of a reveal and coming back: the whole conversation is there.
    app.paste("Сколько у вас сейчас подписчиков?")
    left_at = len(s.events)
    send_when_ready(s, app)
    s.wait(lambda: reveal_order(s, left_at).count("said") >= 1 or app.query(TYPING), "the next reply starts")
    open_entry(s, app, "Мой профиль")
    open_entry(s, app, "Тренировочная комната")
    app.find("Я: Сколько у вас сейчас подписчиков?", pyatspi.ROLE_LABEL,
             what="the conversation is restored after leaving mid-reveal")
    app.find("ход 2", pyatspi.ROLE_LABEL, what="the turn counter is restored")
    s.wait(lambda: not app.query(TYPING) and len(lines(app, BUYER)) > len(shown) + before,
           "the buyer's reply to the second answer is shown after coming back")

    # Finishing: the debrief replaces the chat and counts this training in the month.
    app.press(app.find("завершить и разобрать →", pyatspi.ROLE_PUSH_BUTTON))
    app.find("Разбор", what="the debrief is shown")
    app.find(re.compile(r".*тренировок в этом месяце: 1 из 20"), what="the debrief counts the training: 1 of 20")
    s.check(app.absent("Ваш ответ клиенту…"), "the composer is gone with the chat")
    app.find("Ещё клиент", pyatspi.ROLE_PUSH_BUTTON, what="another client can be started")
