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
        ObjectionsScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "ObjectionsScreen"
        when: windowShown

        function init() {
            testServices.reset();
        }

        function openScreen() {
            // Keys and the pointer go to the active window only; another window may hold it.
            root.Window.window.requestActivate();
            tryVerify(() => root.Window.active);
            const screen = createTemporaryObject(screenComponent, root);
            verify(screen);
            waitForRendering(screen);
            return screen;
        }

        function quotes(screen) {
            const list = [];
            const found = [];
            collect(screen, "objectionQuote", found);
            for (const item of found)
                if (item.visible)
                    list.push(item.text);
            return list;
        }

        // Every item named @p name under @p item, each once.
        function collect(item, name, into) {
            if (!item || !item.children || into.indexOf(item) >= 0)
                return;
            if (item.objectName === name)
                into.push(item);
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i], name, into);
            if (item.contentItem)
                collect(item.contentItem, name, into);
        }

        // The copy buttons in list order: three per listed objection.
        function copyButtons(screen) {
            waitForItemPolished(findChild(screen, "objectionList"));
            const found = [];
            collect(screen, "copyButton", found);
            return found.sort((a, b) => a.mapToItem(root, 0, 0).y - b.mapToItem(root, 0, 0).y);
        }

        function type(text) {
            testServices.type(root, text);
        }

        function test_listsAllAndTheFieldWaits() {
            const screen = openScreen();
            compare(quotes(screen).length, 8);
            compare(quotes(screen)[0], "«Дорого»");
            compare(quotes(screen)[7], "«Уже работаем с другими»");
            verify(!screen.searchField.activeFocus);
            compare(screen.searchField.Accessible.name, "дорого, я подумаю, конкуренты…");
            verify(!findChild(screen, "emptyText").visible);
        }

        function test_searchFollowsEveryKeystroke() {
            const screen = openScreen();
            mouseClick(screen.searchField);
            tryVerify(() => screen.searchField.activeFocus);
            type("д");
            const afterOne = quotes(screen).length;
            verify(afterOne > 0 && afterOne <= 8);
            type("еньги");
            compare(screen.searchField.text, "деньги");
            compare(quotes(screen), ["«Дорого»", "«Сейчас нет бюджета»"]);
            keyClick(Qt.Key_Backspace);
            type("ах");
            compare(quotes(screen), ["«Уже работаем с другими»"]);
        }

        function test_nothingFound() {
            const screen = openScreen();
            mouseClick(screen.searchField);
            type("дешевое");
            compare(quotes(screen), []);
            const empty = findChild(screen, "emptyText");
            verify(empty.visible);
            compare(empty.text, "Ничего не найдено — попробуйте другое слово.");
            compare(empty.Accessible.name, empty.text);
            for (let i = 0; i < 5; ++i)
                keyClick(Qt.Key_Backspace);
            compare(screen.searchField.text, "де");
            type("шёвое");
            compare(quotes(screen), ["«У конкурентов дешевле»"]);
            verify(!empty.visible);
        }

        function test_findKeyFocusesAndEscapeClears() {
            const screen = openScreen();
            verify(!screen.searchField.activeFocus);
            keySequence(StandardKey.Find);
            tryVerify(() => screen.searchField.activeFocus);
            compare(screen.searchField.parent.border.color, Theme.accent);
            type("деньги");
            compare(quotes(screen), ["«Дорого»", "«Сейчас нет бюджета»"]);
            // Ctrl+F again selects the words, so the next ones replace them.
            keySequence(StandardKey.Find);
            compare(screen.searchField.selectedText, "деньги");
            keyClick(Qt.Key_Escape);
            compare(screen.searchField.text, "");
            compare(screen.controller.query, "");
            compare(quotes(screen).length, 8);
            // The field keeps the focus, ready for the next word.
            verify(screen.searchField.activeFocus);
        }

        function test_copyMarksForAMoment() {
            const screen = openScreen();
            const buttons = copyButtons(screen);
            compare(buttons.length, 24);
            compare(buttons[1].Accessible.name, "Скопировать");
            mouseClick(buttons[1]);
            compare(testServices.copied, ["Согласен, это вложение. Скажите, если бы цена была комфортной — вы бы брали? (выясняем истинное возражение)"]);
            const icon = findChild(buttons[1], "copyIcon");
            compare(icon.name, "Check");
            verify(Qt.colorEqual(icon.color, Theme.accent));
            for (let i = 0; i < buttons.length; ++i)
                if (i !== 1)
                    compare(findChild(buttons[i], "copyIcon").name, "Copy");
            testServices.advance(1399);
            compare(icon.name, "Check");
            testServices.advance(1);
            compare(icon.name, "Copy");
            verify(Qt.colorEqual(icon.color, Theme.muted));
        }

        function test_aLaterCopyKeepsItsMarkOnlyForTheRest() {
            const screen = openScreen();
            const buttons = copyButtons(screen);
            mouseClick(buttons[0]);
            testServices.advance(1000);
            mouseClick(buttons[4]);
            compare(findChild(buttons[0], "copyIcon").name, "Copy");
            compare(findChild(buttons[4], "copyIcon").name, "Check");
            testServices.advance(399);
            compare(findChild(buttons[4], "copyIcon").name, "Check");
            testServices.advance(1);
            compare(findChild(buttons[4], "copyIcon").name, "Copy");
        }

        function test_theMarkStaysOnItsScriptThroughASearch() {
            const screen = openScreen();
            mouseClick(screen.searchField);
            type("бюджет");
            let buttons = copyButtons(screen);
            compare(buttons.length, 3);
            mouseClick(buttons[2]); // «Сейчас нет бюджета», the third answer
            // The mark moves with its answer to another place in the list.
            mouseClick(screen.searchField);
            keyClick(Qt.Key_End);
            for (let i = 0; i < 6; ++i)
                keyClick(Qt.Key_Backspace);
            type("деньги");
            buttons = copyButtons(screen);
            compare(buttons.length, 6);
            compare(findChild(buttons[5], "copyIcon").name, "Check");
            for (let i = 0; i < 5; ++i)
                compare(findChild(buttons[i], "copyIcon").name, "Copy");
            testServices.advance(1400);
            compare(findChild(buttons[5], "copyIcon").name, "Copy");
        }

        function test_aRefusedCopyShowsNothing() {
            const screen = openScreen();
            testServices.refuse = true;
            const button = copyButtons(screen)[4];
            mouseClick(button);
            compare(testServices.copied, []);
            compare(findChild(button, "copyIcon").name, "Copy");
        }

        function test_copyByKeyboard_data() {
            return [{ tag: "space", key: Qt.Key_Space }, { tag: "return", key: Qt.Key_Return }];
        }

        function test_copyByKeyboard(data) {
            const screen = openScreen();
            screen.searchField.forceActiveFocus(Qt.TabFocusReason);
            type("время");
            keyClick(Qt.Key_Tab);
            const buttons = copyButtons(screen);
            tryVerify(() => buttons[0].activeFocus);
            keyClick(Qt.Key_Tab);
            tryVerify(() => buttons[1].activeFocus);
            keyClick(data.key);
            compare(testServices.copied, ["Понимаю. Когда удобно — сейчас 5 минут или вечером 15?"]);
            compare(findChild(buttons[1], "copyIcon").name, "Check");
        }

        function test_theButtonBrightensUnderThePointer() {
            const screen = openScreen();
            const button = copyButtons(screen)[0];
            // Wherever an earlier step left the pointer, it starts away from the button.
            mouseMove(root, 1, 1);
            tryCompare(button, "opacity", 0.6);
            mouseMove(button, button.width / 2, button.height / 2);
            tryCompare(button, "hovered", true);
            tryCompare(button, "opacity", 1);
            mouseMove(root, 1, 1);
            tryCompare(button, "opacity", 0.6);
        }
    }
}
