import QtQuick
import QtTest
import Kovena.Ui
import Kovena.Knowledge

Item {
    id: root
    width: 1028
    height: 840

    Component {
        id: screenComponent
        PsychotypesScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "PsychotypesScreen"
        when: windowShown

        readonly property var ids: ["vlastny", "dostigator", "sistemny", "hranitel", "vyzhiv"]
        readonly property var names: ["Властный", "Достигатор", "Системный", "Хранитель", "Выживающий"]

        function openScreen(width, height) {
            root.width = width || 1028;
            root.height = height || 840;
            // Keys go to the active window only; another window on the display may hold it.
            root.Window.window.requestActivate();
            tryVerify(() => root.Window.active);
            const screen = createTemporaryObject(screenComponent, root);
            verify(screen);
            waitForRendering(screen);
            return screen;
        }

        function chip(screen, id) {
            return findChild(screen, "chip-" + id);
        }

        function detail(screen) {
            return findChild(screen, "psychotypeDetail");
        }

        // Colours as the scene draws them: eight bits a channel.
        function sameColour(a, b) {
            const x = Qt.lighter(a, 1), y = Qt.lighter(b, 1);
            return Math.round(x.r * 255) === Math.round(y.r * 255) && Math.round(x.g * 255) === Math.round(y.g * 255)
                && Math.round(x.b * 255) === Math.round(y.b * 255) && Math.round(x.a * 255) === Math.round(y.a * 255);
        }

        function test_opensOnTheFirstType() {
            const screen = openScreen();
            compare(screen.controller.selectedId, "vlastny");
            const first = chip(screen, "vlastny");
            tryVerify(() => sameColour(first.background.color, "#ff4d4d"));
            verify(sameColour(first.background.border.color, "#ff4d4d"));
            verify(sameColour(first.contentItem.color, "#0a0b10"));
            verify(first.Accessible.checked);
            for (let i = 1; i < ids.length; ++i) {
                const other = chip(screen, ids[i]);
                compare(other.Accessible.name, names[i]);
                verify(!other.Accessible.checked);
                compare(other.background.color.a, 0);
                verify(sameColour(other.background.border.color, Theme.border));
                verify(sameColour(other.contentItem.color, Theme.muted),
                       other.contentItem.color + " " + Theme.muted);
            }
            compare(findChild(detail(screen), "closeText").text,
                    "Предложите принять решение здесь и сейчас: «Вижу, вы человек быстрый — забираем?»");
            compare(findChild(detail(screen), "picturePanel").Accessible.name, "Властный");
        }

        function test_tonesKeepTheirColours_data() {
            return [{ tag: "vlastny", colour: "#ff4d4d" }, { tag: "vyzhiv", colour: "#d9c3a0" },
                    { tag: "sistemny", colour: "#4d9fff" }];
        }

        function test_tonesKeepTheirColours(data) {
            const screen = openScreen();
            mouseClick(chip(screen, data.tag));
            compare(screen.controller.selectedId, data.tag);
            const area = detail(screen);
            const expected = { recognizeCard: Theme.faint, pressCard: data.colour, avoidCard: "#ff6b6b" };
            for (const card in expected) {
                const item = findChild(area, card);
                verify(sameColour(item.accent, expected[card]), card);
                verify(sameColour(findChild(item, "traitIcon").color, expected[card]), card + " icon");
                verify(sameColour(findChild(item, "traitDot").color, expected[card]), card + " dot");
            }
            const closing = findChild(area, "closingCard");
            verify(sameColour(closing.border.color, data.colour));
            compare(Math.round(closing.color.a * 255), 0x12);
            tryVerify(() => sameColour(chip(screen, data.tag).background.color, data.colour));
        }

        function test_everySelectionRisesAnew() {
            const screen = openScreen();
            const first = detail(screen);
            tryCompare(first, "opacity", 1);
            mouseClick(chip(screen, "hranitel"));
            const second = detail(screen);
            verify(second !== first);
            verify(second.opacity < 1);
            tryCompare(second, "opacity", 1);
            compare(second.type.name, "Хранитель");

            // The selected chip again changes nothing: no new area, no replay.
            mouseClick(chip(screen, "hranitel"));
            verify(detail(screen) === second);
            compare(second.opacity, 1);
        }

        function test_keyboardSelects_data() {
            return [{ tag: "space", key: Qt.Key_Space }, { tag: "return", key: Qt.Key_Return }, { tag: "enter", key: Qt.Key_Enter }];
        }

        function test_keyboardSelects(data) {
            const screen = openScreen();
            chip(screen, "vlastny").forceActiveFocus(Qt.TabFocusReason);
            tryVerify(() => chip(screen, "vlastny").activeFocus);
            keyClick(Qt.Key_Tab);
            tryVerify(() => chip(screen, "dostigator").activeFocus);
            keyClick(Qt.Key_Tab);
            tryVerify(() => chip(screen, "sistemny").activeFocus);
            keyClick(data.key);
            compare(screen.controller.selectedId, "sistemny");
            verify(chip(screen, "sistemny").Accessible.checked);
        }

        function test_theCardsBelowAreReachedByKeyboard_data() {
            return [{ tag: "end", keys: [Qt.Key_End] },
                    { tag: "page down", keys: [Qt.Key_PageDown, Qt.Key_PageDown, Qt.Key_PageDown, Qt.Key_PageDown] },
                    { tag: "arrows", keys: new Array(40).fill(Qt.Key_Down) }];
        }

        function test_theCardsBelowAreReachedByKeyboard(data) {
            // A low window: the closing card starts below the fold.
            const screen = openScreen(1028, 520);
            const scroller = findChild(screen, "pageScroller");
            const closing = findChild(detail(screen), "closingCard");
            const inView = () => {
                const top = closing.mapToItem(scroller, 0, 0).y;
                return top >= 0 && top + closing.height <= scroller.height;
            };
            verify(!inView());
            compare(scroller.Accessible.name, "Психотипы клиентов");
            // The page is a stop of the tab chain, before the chips.
            chip(screen, "vlastny").forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Tab, Qt.ShiftModifier);
            tryVerify(() => scroller.activeFocus);
            for (const key of data.keys)
                keyClick(key);
            verify(inView(), "closing card at " + closing.mapToItem(scroller, 0, 0).y);
            keyClick(Qt.Key_Home);
            compare(scroller.contentY, 0);
        }

        function test_everyVisitStartsOnTheFirstType() {
            let screen = openScreen();
            mouseClick(chip(screen, "vyzhiv"));
            compare(screen.controller.selectedId, "vyzhiv");
            screen.destroy();
            wait(0);
            screen = openScreen();
            compare(screen.controller.selectedId, "vlastny");
            compare(detail(screen).type.name, "Властный");
        }

        function test_columns_data() {
            return [
                { tag: "wide", width: 1028, single: false, stacked: false },
                { tag: "under 768", width: 767, single: true, stacked: false },
                { tag: "under 640", width: 639, single: true, stacked: true },
                { tag: "at 640", width: 640, single: true, stacked: false },
            ];
        }

        function test_columns(data) {
            const screen = openScreen(data.width);
            const area = detail(screen);
            const picture = findChild(area, "picturePanel");
            const press = findChild(area, "pressCard");
            const avoid = findChild(area, "avoidCard");
            const gap = Theme.u * 1.25;
            const column = (area.width - 4 * gap) / 5;
            if (data.single) {
                compare(picture.width, area.width);
                compare(picture.height, 300);
                verify(findChild(area, "recognizeCard").mapToItem(area, 0, 0).y > picture.height);
            } else {
                fuzzyCompare(picture.width, 2 * column + gap, 0.01);
                fuzzyCompare(findChild(area, "recognizeCard").mapToItem(area, 0, 0).x, 2 * column + 2 * gap, 0.01);
                fuzzyCompare(findChild(area, "recognizeCard").width, 3 * column + 2 * gap, 0.01);
                verify(picture.height >= 300);
                compare(picture.height, area.height);
            }
            if (data.stacked) {
                compare(avoid.x, 0);
                verify(avoid.y >= press.y + press.height);
            } else {
                compare(avoid.y, press.y);
                fuzzyCompare(avoid.x, press.width + Theme.u, 0.01);
                compare(avoid.height, press.height);
            }
        }
    }
}
