import QtQuick
import QtQuick.Controls
import QtTest
import Kovena.Ui

Item {
    id: root
    width: 800
    height: 600

    Component {
        id: buttonComponent
        UiButton {
            text: "Получить код"
        }
    }
    Component {
        id: iconButtonComponent
        IconButton {
            iconName: "LogOut"
            tooltip: "Выйти"
        }
    }
    Component {
        id: scrollComponent
        ScrollArea {
            width: 300
            height: 200
            contentHeight: 1000
        }
    }
    Component {
        id: riseComponent
        Rectangle {
            id: box
            width: 40
            height: 40
            Rise { item: box }
        }
    }

    TestCase {
        name: "SharedComponents"
        when: windowShown

        function test_buttonPressesByKeyboardAndCarriesItsLabel_data() {
            return [{ tag: "space", key: Qt.Key_Space }, { tag: "return", key: Qt.Key_Return }, { tag: "enter", key: Qt.Key_Enter }];
        }

        function test_buttonPressesByKeyboardAndCarriesItsLabel(data) {
            const button = createTemporaryObject(buttonComponent, root);
            const clicks = createTemporaryObject(signalSpyComponent, root, { target: button, signalName: "clicked" });
            compare(button.Accessible.name, "Получить код");
            compare(button.Accessible.role, Accessible.Button);
            button.forceActiveFocus(Qt.TabFocusReason);
            keyClick(data.key);
            compare(clicks.count, 1);
            button.enabled = false;
            keyClick(data.key);
            compare(clicks.count, 1);
        }

        function test_iconButtonIsNamedByItsTooltip() {
            const button = createTemporaryObject(iconButtonComponent, root);
            compare(button.Accessible.name, "Выйти");
            const clicks = createTemporaryObject(signalSpyComponent, root, { target: button, signalName: "clicked" });
            mouseClick(button);
            compare(clicks.count, 1);
        }

        function test_iconIsDrawn() {
            const button = createTemporaryObject(iconButtonComponent, root);
            waitForRendering(button);
            const image = grabImage(button);
            let coloured = 0;
            for (let x = 0; x < button.width; ++x)
                for (let y = 0; y < button.height; ++y)
                    if (image.pixel(x, y).a > 0.5) ++coloured;
            verify(coloured > 10, "the icon left " + coloured + " opaque pixels");
        }

        function test_scrollbarLook() {
            const area = createTemporaryObject(scrollComponent, root);
            const bar = area.ScrollBar.vertical;
            verify(bar.visible);
            compare(bar.width, 10);
            compare(bar.contentItem.width, 4);
            compare(bar.contentItem.radius, 2);
            fuzzyCompare(bar.contentItem.color.a, 66 / 255, 0.01);
            area.contentHeight = 100;
            verify(!bar.visible);
        }

        function test_riseEndsInPlace() {
            const box = createTemporaryObject(riseComponent, root);
            compare(box.transform.length, 1);
            tryCompare(box, "opacity", 1, 2000);
            tryCompare(box.transform[0], "y", 0, 2000);
        }

        function test_unitFollowsTheScale() {
            compare(Theme.u, 15);
            Theme.set({ fontScale: 1.2 });
            compare(Theme.u, 18);
            compare(Theme.roomZoom, 1.2);
            Theme.reset();
            compare(Theme.u, 15);
        }
    }

    Component {
        id: signalSpyComponent
        SignalSpy {}
    }
}
