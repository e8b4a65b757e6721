"""After a training, the progress and profile screens show it at once, without a restart: the
streak and today in the day strip from the local log, the month's quota and the first achievement
as the service counts them; and so again after the next start."""
import re

import pyatspi

from desktop import Scenario, checked, open_entry, sign_in, train_once

with Scenario("progress") as s:
    service = s.panel_service("--seed", "11")
    app = s.start_program()
    sign_in(s, app, service)
    open_entry(s, app, "Прогресс")
    first = app.find("Первая тренировка", pyatspi.ROLE_LIST_ITEM)
    s.check(not checked(first), "«Первая тренировка» is locked before any training")
    days = app.query(role=pyatspi.ROLE_LIST_ITEM, root=app.find("АКТИВНОСТЬ · 14 ДНЕЙ", pyatspi.ROLE_LIST))
    s.check(len(days) == 14 and not any(checked(d) for d in days), "fourteen days, none trained yet")

    train_once(s, app)
    app.find(re.compile(r".*тренировок в этом месяце: 1 из 20"), what="the debrief counts the training")

    # The local log of training days moves at once.
    open_entry(s, app, "Прогресс")
    days = app.query(role=pyatspi.ROLE_LIST_ITEM, root=app.find("АКТИВНОСТЬ · 14 ДНЕЙ", pyatspi.ROLE_LIST))
    s.check([checked(d) for d in days] == [False] * 13 + [True], "today, the strip's last day, is marked as trained")
    labels = [n.name for n in app.query(role=pyatspi.ROLE_LABEL)]
    streak = labels.index("СЕРИЯ")
    s.check(labels[streak + 1:streak + 3] == ["1", " дн."], "the streak shows one day",
            detail=repr(labels[streak:streak + 4]))

    # The month's count, and the achievements counted from it, come from the service: asked
    # again when the conversation ended and when these screens are chosen.
    def month_count():
        labels = [n.name for n in app.query(role=pyatspi.ROLE_LABEL)]
        month = labels.index("В ЭТОМ МЕСЯЦЕ") if "В ЭТОМ МЕСЯЦЕ" in labels else -1
        return labels[month + 1:month + 3] if month >= 0 else None

    s.wait(lambda: month_count() == ["1", " / 20"], "the progress screen counts 1 of 20 at once")
    s.check(checked(app.find("Первая тренировка", pyatspi.ROLE_LIST_ITEM)), "«Первая тренировка» is unlocked at once")
    open_entry(s, app, "Мой профиль")
    app.find("5% месячной нормы пройдено", what="the profile shows one training of twenty at once")

    # And so after the next start.
    app = s.restart(app)
    app.find("Мой профиль", pyatspi.ROLE_PUSH_BUTTON, what="still signed in after a restart")
    app.find("5% месячной нормы пройдено", what="the profile shows one training of twenty")
    open_entry(s, app, "Прогресс")
    s.wait(lambda: month_count() == ["1", " / 20"], "the progress screen counts 1 of 20")
    s.check(checked(app.find("Первая тренировка", pyatspi.ROLE_LIST_ITEM)), "«Первая тренировка» is unlocked")
