import QtQuick
import QtTest
import Kovena.Ui
import Kovena.Knowledge

Item {
    id: root
    width: 1028
    height: 840

    Navigator {
        id: testNavigator
    }

    SignalSpy {
        id: asked
        target: testNavigator
        signalName: "openRequested"
    }

    Component {
        id: hostComponent
        Item {
            readonly property alias palette: palette
            readonly property alias before: before
            anchors.fill: parent

            // Stands for a screen's field that has the focus when the palette opens.
            TextInput {
                id: before
                objectName: "before"
                width: 200
                height: 30
                focus: true
            }
            KnowledgePalette {
                id: palette
                anchors.fill: parent
                navigator: testNavigator
            }
        }
    }

    Component {
        id: guideComponent
        GuideScreen {
            anchors.fill: parent
        }
    }
    Component {
        id: objectionsComponent
        ObjectionsScreen {
            anchors.fill: parent
        }
    }
    Component {
        id: psychotypesComponent
        PsychotypesScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "KnowledgePalette"
        when: windowShown

        function init() {
            asked.clear();
            root.Window.window.requestActivate();
            tryVerify(() => root.Window.active);
        }

        // A palette opened over a focused field, its index built, @p query typed.
        function openWith(query) {
            const host = createTemporaryObject(hostComponent, root);
            host.before.forceActiveFocus();
            verify(!host.palette.visible);
            host.palette.open();
            verify(host.palette.visible);
            verify(host.palette.field.activeFocus);
            tryCompare(host.palette.controller, "indexState", PaletteController.Ready, 10000);
            if (query.length > 0)
                testServices.type(host.palette.field, query);
            waitForRendering(host.palette);
            return host;
        }

        function hitItems(palette) {
            const items = [];
            const list = palette.list;
            for (let i = 0; i < list.count; ++i) {
                const item = list.itemAtIndex(i);
                if (item)
                    items.push(item);
            }
            return items;
        }

        // Nothing of the screen behind reads through the card, in any preset.
        function test_cardIsOpaque() {
            const host = openWith("цену");
            const card = findChild(host.palette, "paletteCard");
            for (const preset of ["site", "dark", "light"]) {
                Theme.set({ preset: preset });
                compare(card.color.a, 1, preset);
            }
            Theme.reset();
        }

        function test_namesForAssistiveTechnology() {
            const host = openWith("цену");
            const palette = host.palette;
            compare(palette.Accessible.name, "Поиск по базе знаний");
            compare(palette.Accessible.role, Accessible.Dialog);
            compare(palette.list.Accessible.name, "Найдено в базе знаний");
            compare(palette.list.Accessible.role, Accessible.List);
            compare(palette.field.Accessible.name, "психотип, возражение, страница гайда…");
            const first = hitItems(palette)[0];
            compare(first.Accessible.role, Accessible.ListItem);
            verify(first.Accessible.selected);
            compare(first.Accessible.name, "Психотипы клиентов, Выживающий · Что давить: Покажите цену бездействия — что теряет");
        }

        function test_typingListsHitsWithTheirScreenAndMarkedWords() {
            const host = openWith("цену");
            const palette = host.palette;
            compare(palette.field.text, "цену");
            verify(palette.controller.count >= 5);
            verify(palette.list.visible);
            const first = hitItems(palette)[0];
            const text = findChild(first, "hitText");
            compare(text.textFormat, Text.StyledText);
            verify(text.text.indexOf("<b><font color=\"" + Theme.accent + "\">цену</font></b>") >= 0, text.text);
            // Each key searches again.
            testServices.type(palette.field, " ъ");
            compare(palette.controller.count, 0);
            verify(!palette.list.visible);
            compare(findChild(palette, "paletteStatus").text, "Ничего не найдено — попробуйте другое слово.");
            verify(findChild(palette, "paletteStatus").visible);
        }

        function test_arrowsMoveAndEnterOpens_data() {
            return [
                { tag: "first by Return", keys: [], enter: Qt.Key_Return, index: 0, tab: "objections" },
                { tag: "down twice, up once, Enter", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Up], enter: Qt.Key_Enter, index: 1,
                  tab: "psycho" },
                { tag: "up stops at the first", keys: [Qt.Key_Up, Qt.Key_Up], enter: Qt.Key_Return, index: 0, tab: "objections" },
            ];
        }

        function test_arrowsMoveAndEnterOpens(data) {
            const host = openWith("дорого");
            const palette = host.palette;
            for (const key of data.keys)
                keyClick(key);
            compare(palette.controller.currentIndex, data.index);
            compare(palette.list.currentIndex, data.index);
            const chosen = hitItems(palette)[data.index];
            verify(chosen.current);
            verify(chosen.Accessible.selected);
            keyClick(data.enter);
            compare(asked.count, 1);
            // The hit that was current: the objection itself, then the type that says «дорого».
            compare(asked.signalArguments[0][0], data.tab);
            verify(!palette.visible);
        }

        function test_enterOpensAGuidePageAtItsPlace() {
            const host = openWith("сезонность");
            keyClick(Qt.Key_Return);
            compare(asked.count, 1);
            compare(asked.signalArguments[0][0], "guide");
            compare(asked.signalArguments[0][1].page, 3);
        }

        function test_escapeClosesAndGivesTheFocusBack() {
            const host = openWith("цена");
            keyClick(Qt.Key_Escape);
            verify(!host.palette.visible);
            verify(host.before.activeFocus);
            compare(asked.count, 0);
            // Opened again, it keeps the query, selected to be typed over.
            host.palette.open();
            verify(host.palette.field.activeFocus);
            compare(host.palette.field.selectedText, "цена");
            keyClick(Qt.Key_Escape);
            verify(!host.palette.visible);
        }

        function test_pointer() {
            const host = openWith("хранитель");
            const palette = host.palette;
            const card = findChild(palette, "paletteCard");
            // A click on the card itself keeps it open; one beside it closes it.
            mouseClick(card, 5, 5);
            verify(palette.visible);
            mouseClick(palette, 5, palette.height - 5);
            verify(!palette.visible);
            compare(asked.count, 0);
            palette.open();
            waitForRendering(palette);
            const second = hitItems(palette)[1];
            mouseClick(second);
            compare(asked.count, 1);
            verify(!palette.visible);
        }
    }

    TestCase {
        name: "ScreensAtAPlace"
        when: windowShown

        function test_guideOpensAtThePage() {
            const screen = createTemporaryObject(guideComponent, root, { place: { page: 7 } });
            tryVerify(() => screen.viewer !== null);
            const viewer = screen.viewer;
            tryVerify(() => viewer.pageList.itemAtIndex(7) !== null);
            compare(viewer.controller.currentPage, 7);
            compare(viewer.controller.pageNumber, 8);
            // The page's top is at the view's top.
            const slot = viewer.pageList.itemAtIndex(7);
            tryVerify(() => Math.abs(slot.y - viewer.pageList.contentY - viewer.zoom.margin) < 2);
            // Beyond the last page, the last one.
            const far = createTemporaryObject(guideComponent, root, { place: { page: 99 } });
            tryVerify(() => far.viewer !== null);
            compare(far.viewer.controller.currentPage, far.viewer.controller.pageCount - 1);
        }

        function test_objectionsPointOutTheScript() {
            const screen = createTemporaryObject(objectionsComponent, root, { place: { objection: 7, script: 1 } });
            waitForRendering(screen);
            const scroller = findChild(screen, "pageScroller");
            // The last objection lies below the fold: the view scrolls to its script.
            tryVerify(() => scroller.contentY > 0);
            const rows = [];
            collectScripts(screen, rows);
            const pointed = rows.filter(row => row.border.width === 2);
            compare(pointed.length, 1);
            compare(pointed[0].border.color, Theme.accent);
            verify(Array.prototype.some.call(pointed[0].children, child => child.objectName === "scriptText"
                                             && child.text.startsWith("Не предлагаю менять")));
            const top = pointed[0].mapToItem(scroller, 0, 0).y;
            verify(top >= 0 && top + pointed[0].height <= scroller.height, "the script is in view");
            // A search leaves the mark on its script.
            testServices.type(screen.searchField, "сравн");
            compare(screen.controller.place.objection, 7);
        }

        function test_objectionsWithoutAPlacePointAtNothing() {
            const screen = createTemporaryObject(objectionsComponent, root);
            waitForRendering(screen);
            const rows = [];
            collectScripts(screen, rows);
            compare(rows.length, 24);
            verify(rows.every(row => row.border.width === 1));
            compare(findChild(screen, "pageScroller").contentY, 0);
        }

        function test_psychotypesOpenAtTheType() {
            const screen = createTemporaryObject(psychotypesComponent, root, { place: { type: "vyzhiv" } });
            compare(screen.controller.selectedId, "vyzhiv");
            const plain = createTemporaryObject(psychotypesComponent, root);
            compare(plain.controller.selectedId, "vlastny");
        }

        // The script rows: the items that hold a script's text.
        function collectScripts(item, into) {
            if (!item || !item.children)
                return;
            for (let i = 0; i < item.children.length; ++i) {
                const child = item.children[i];
                if (child.objectName === "scriptText" && into.indexOf(item) < 0)
                    into.push(item);
                collectScripts(child, into);
            }
            if (item.contentItem)
                collectScripts(item.contentItem, into);
        }
    }
}
