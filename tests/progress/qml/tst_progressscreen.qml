import QtQuick
import QtTest
import Kovena.Ui
import Kovena.Panel
import Kovena.Progress
import Kovena.ProgressTest

Item {
    id: root
    width: 1100
    height: 820

    Component {
        id: screenComponent
        ProgressScreen {
            width: 1028
            height: 820
        }
    }

    TestCase {
        name: "ProgressScreen"
        when: windowShown

        function init() {
            Fixture.clearDays();
            Fixture.setNow("2026-03-10T12:00:00");
        }

        function makeScreen(me, width) {
            const screen = createTemporaryObject(screenComponent, root, { session: Records.session(me) });
            if (width !== undefined)
                screen.width = width;
            waitForRendering(screen);
            return screen;
        }

        function card(screen, name) {
            const found = findChild(screen, name);
            return {
                figure: findChild(found, "figure").text,
                suffix: findChild(found, "suffix").text,
                caption: findChild(found, "caption").text
            };
        }

        function tiles(screen) {
            const repeater = findChild(screen, "achievements");
            const result = [];
            for (let i = 0; i < repeater.count; ++i)
                result.push(repeater.itemAt(i));
            return result;
        }

        function test_firstVisit() {
            const screen = makeScreen({ authorized: true, used: 0 });
            compare(card(screen, "streakCard").figure, "0");
            compare(card(screen, "streakCard").suffix, " дн.");
            compare(card(screen, "streakCard").caption, "Начните серию — тренируйтесь сегодня.");
            compare(card(screen, "levelCard").figure, "1");
            compare(card(screen, "levelCard").caption, "5 до уровня 2");
            verify(!findChild(screen, "levelFill").visible);
            compare(card(screen, "monthCard").figure, "0");
            compare(card(screen, "monthCard").suffix, " / 20");
            compare(card(screen, "monthCard").caption, "тренировок пройдено");

            const days = findChild(screen, "days");
            compare(days.count, 14);
            for (let i = 0; i < 14; ++i) {
                compare(days.itemAt(i).bar.height, 12);
                verify(Qt.colorEqual(days.itemAt(i).bar.color, Theme.inset));
            }
            const all = tiles(screen);
            compare(all.length, 6);
            for (const tile of all) {
                compare(tile.opacity, 0.55);
                compare(findChild(tile, "icon").name, "Lock");
                verify(Qt.colorEqual(findChild(tile, "icon").color, Theme.faint));
                compare(tile.Accessible.checked, false);
            }
        }

        function test_levelCard_data() {
            return [
                { tag: "0", used: 0, figure: "1", fill: 0, caption: "5 до уровня 2" },
                { tag: "4", used: 4, figure: "1", fill: 0.8, caption: "1 до уровня 2" },
                { tag: "5", used: 5, figure: "2", fill: 0, caption: "5 до уровня 3" },
                { tag: "7", used: 7, figure: "2", fill: 0.4, caption: "3 до уровня 3" },
                { tag: "23", used: 23, figure: "5", fill: 0.6, caption: "2 до уровня 6" }
            ];
        }

        function test_levelCard(data) {
            const screen = makeScreen({ used: data.used, limit: 30 });
            compare(card(screen, "levelCard").figure, data.figure);
            compare(card(screen, "levelCard").caption, data.caption);
            const fill = findChild(screen, "levelFill");
            fuzzyCompare(fill.width, fill.parent.width * data.fill, 0.01);
            compare(fill.visible, data.fill > 0);
        }

        function test_monthFigure_data() {
            return [
                { tag: "limit absent", me: { used: 3 }, suffix: " / 20" },
                { tag: "limit null", me: { used: 3, limit: null }, suffix: " / 20" },
                { tag: "limit 0", me: { used: 3, limit: 0 }, suffix: " / 0" },
                { tag: "limit 12", me: { used: 3, limit: 12 }, suffix: " / 12" }
            ];
        }

        function test_monthFigure(data) {
            const screen = makeScreen(data.me);
            compare(card(screen, "monthCard").figure, "3");
            compare(card(screen, "monthCard").suffix, data.suffix);
        }

        function test_streaksAndAchievements_data() {
            return [
                { tag: "record 14, streak 0", used: 0, days: '["2026-02-01","2026-02-02","2026-02-03","2026-02-04","2026-02-05","2026-02-06","2026-02-07","2026-02-08","2026-02-09","2026-02-10","2026-02-11","2026-02-12","2026-02-13","2026-02-14"]',
                  streak: "0", caption: "Начните серию — тренируйтесь сегодня.", unlocked: [false, false, false, true, true, true] },
                { tag: "streak 5, record 14", used: 20, days: '["2026-02-01","2026-02-02","2026-02-03","2026-02-04","2026-02-05","2026-02-06","2026-02-07","2026-02-08","2026-02-09","2026-02-10","2026-02-11","2026-02-12","2026-02-13","2026-02-14","2026-03-06","2026-03-07","2026-03-08","2026-03-09","2026-03-10"]',
                  streak: "5", caption: "Рекорд: 14 дн. Не прерывайте!", unlocked: [true, true, true, true, true, true] },
                { tag: "streak 3 from yesterday", used: 5, days: '["2026-03-07","2026-03-08","2026-03-09"]',
                  streak: "3", caption: "Рекорд: 3 дн. Не прерывайте!", unlocked: [true, true, false, true, false, false] }
            ];
        }

        function test_streaksAndAchievements(data) {
            Fixture.storeDays(data.days);
            const screen = makeScreen({ used: data.used, limit: 20 });
            compare(card(screen, "streakCard").figure, data.streak);
            compare(card(screen, "streakCard").caption, data.caption);
            const all = tiles(screen);
            for (let i = 0; i < 6; ++i) {
                const tile = all[i];
                const icon = findChild(tile, "icon");
                compare(tile.ok, data.unlocked[i], tile.name);
                compare(tile.opacity, data.unlocked[i] ? 1 : 0.55);
                compare(icon.name, data.unlocked[i] ? tile.icon : "Lock");
                verify(Qt.colorEqual(icon.color, data.unlocked[i] ? Theme.accentInk : Theme.faint));
                compare(tile.Accessible.name, tile.name);
                compare(tile.Accessible.checked, data.unlocked[i]);
            }
        }

        function test_activityStrip() {
            // Trained today and on none of the thirteen days before: only the rightmost bar stands.
            Fixture.storeDays('["2026-02-20","2026-03-10"]');
            const screen = makeScreen({ used: 1 });
            const days = findChild(screen, "days");
            const labels = ["Ср", "Чт", "Пт", "Сб", "Вс", "Пн", "Вт", "Ср", "Чт", "Пт", "Сб", "Вс", "Пн", "Вт"];
            for (let i = 0; i < 14; ++i) {
                const day = days.itemAt(i);
                compare(day.bar.height, i === 13 ? 42 : 12);
                verify(Qt.colorEqual(day.bar.color, i === 13 ? Theme.accent : Theme.inset));
                compare(day.label, labels[i]);
                compare(day.Accessible.name, labels[i]);
                // The bars stand on one base line.
                compare(day.bar.y + day.bar.height, days.itemAt(0).bar.y + days.itemAt(0).bar.height);
            }
            compare(days.itemAt(13).date, "2026-03-10");
            compare(days.itemAt(0).date, "2026-02-25");
        }

        function test_screenDoesNotRefreshWhileOpen() {
            const screen = makeScreen({ used: 1 });
            compare(card(screen, "streakCard").figure, "0");
            Fixture.storeDays('["2026-03-10"]');
            wait(0);
            compare(card(screen, "streakCard").figure, "0");
            const again = makeScreen({ used: 1 });
            compare(card(again, "streakCard").figure, "1");
        }

        function test_breakpoints_data() {
            return [
                { tag: "wide", width: 1028, cardsSide: true, columns: 3 },
                { tag: "just under 768", width: 767, cardsSide: false, columns: 3 },
                { tag: "at 640", width: 640, cardsSide: false, columns: 3 },
                { tag: "just under 640", width: 639, cardsSide: false, columns: 2 }
            ];
        }

        function test_breakpoints(data) {
            const screen = makeScreen({ used: 7, limit: 20 }, data.width);
            const streak = findChild(screen, "streakCard");
            const level = findChild(screen, "levelCard");
            const month = findChild(screen, "monthCard");
            compare(streak.y === level.y && level.y === month.y, data.cardsSide);
            if (data.cardsSide) {
                compare(streak.width, level.width);
                fuzzyCompare(level.x - streak.width, Theme.u, 0.01);
                compare(streak.height, month.height);
            } else {
                fuzzyCompare(level.y - streak.height, Theme.u, 0.01);
                fuzzyCompare(month.y - (level.y + level.height), Theme.u, 0.01);
            }
            compare(findChild(screen, "tiles").columns, data.columns);
            const all = tiles(screen);
            fuzzyCompare(all[1].x - all[0].width, Theme.u * 0.75, 0.01);
        }

        function test_contentIsCentredAndAtMost920Wide() {
            const screen = makeScreen({ used: 7 }, 1400);
            const streak = findChild(screen, "streakCard");
            const row = streak.parent;
            compare(row.width, 920);
            fuzzyCompare(row.mapToItem(screen, 0, 0).x, (1400 - 920) / 2, 1);
        }
    }
}
