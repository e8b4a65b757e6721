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
        id: linkComponent
        LinkButton {
            text: "← на сайт"
        }
    }
    Component {
        id: fieldComponent
        UiTextField {
            width: 200
            text: "700100200"
            selectOnFocus: true
            placeholderText: "Telegram ID"
        }
    }
    Component {
        id: sheenComponent
        Rectangle {
            id: band
            width: 30
            height: 90
            Sheen {
                item: band
                skewDegrees: -20
                duration: 4500
            }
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
        id: focusScrollComponent
        ScrollArea {
            width: 300
            height: 200
            contentHeight: column.height
            Column {
                id: column
                Repeater {
                    model: 12
                    UiButton {
                        required property int index
                        objectName: "button" + index
                        text: "Кнопка " + index
                        height: 60
                    }
                }
                // A list of its own inside the area: it is the list that comes into view.
                ListView {
                    objectName: "innerList"
                    width: 300
                    height: 120
                    clip: true
                    model: 20
                    delegate: UiButton {
                        required property int index
                        objectName: "row" + index
                        text: "Строка " + index
                        height: 40
                    }
                }
            }
        }
    }
    Component {
        id: screenScrollComponent
        Column {
            property alias scroll: scroll
            UiButton {
                objectName: "before"
                text: "До"
            }
            ScreenScroll {
                id: scroll
                width: 300
                height: 200
                contentHeight: 1000
                UiButton {
                    objectName: "inside"
                    text: "Внутри"
                }
            }
            UiButton {
                objectName: "after"
                text: "После"
            }
        }
    }
    Component {
        id: trailingComponent
        UiButton {
            text: "Открыть панель управления "
            trailingIconName: "ExternalLink"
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

    Component {
        id: floatyComponent
        Rectangle {
            id: tile
            width: 40
            height: 40
            Floaty { item: tile }
        }
    }
    Component {
        id: blobComponent
        Rectangle {
            id: blob
            width: 40
            height: 40
            GBlob1 { item: blob }
        }
    }

    Component {
        id: cornerBoxComponent
        // A box on black: a half-white fill inside a half-white 1-px border, so that any overlap
        // of the two would show as a brighter pixel; the bottom-right corner is rounded less.
        Rectangle {
            property alias box: box
            width: 160
            height: 100
            color: "black"
            CornerBox {
                id: box
                x: 20
                y: 20
                width: 120
                height: 60
                color: Qt.rgba(1, 1, 1, 0.5)
                borderColor: Qt.rgba(1, 1, 1, 0.5)
                topLeftRadius: 16
                topRightRadius: 16
                bottomRightRadius: 6
                bottomLeftRadius: 16
            }
        }
    }
    Component {
        id: tallCornerBoxComponent
        // Far taller than any texture the renderer can hold; only its last 100 px are in view.
        Rectangle {
            width: 160
            height: 140
            color: "black"
            clip: true
            CornerBox {
                x: 20
                y: 120 - height
                width: 120
                height: 40000
                color: "#204060"
                borderColor: "#ff0000"
                bottomRightRadius: 16
                bottomLeftRadius: 16
            }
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

        // Every member of the button family carries its name, its role and the press action once.
        function test_buttonFamily_data() {
            return [{ tag: "solid", component: buttonComponent, name: "Получить код", role: Accessible.Button },
                    { tag: "icon", component: iconButtonComponent, name: "Выйти", role: Accessible.Button },
                    { tag: "link", component: linkComponent, name: "← на сайт", role: Accessible.Link }];
        }

        function test_buttonFamily(data) {
            const button = createTemporaryObject(data.component, root);
            const clicks = createTemporaryObject(signalSpyComponent, root, { target: button, signalName: "clicked" });
            compare(button.Accessible.name, data.name);
            compare(button.Accessible.role, data.role);
            button.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Return);
            keyClick(Qt.Key_Enter);
            keyClick(Qt.Key_Space);
            compare(clicks.count, 3);
            mouseClick(button);
            compare(clicks.count, 4);
        }

        // A label with a trailing space (the launcher's) stands half a unit from its trailing icon.
        function test_trailingIconHalfAUnitFromTheLabel() {
            const button = createTemporaryObject(trailingComponent, root);
            const label = findChild(button, "buttonLabel");
            const icon = findChild(button, "trailingIcon");
            compare(label.text, "Открыть панель управления");
            compare(button.text, "Открыть панель управления ");
            fuzzyCompare(icon.mapToItem(button, 0, 0).x - label.mapToItem(button, label.contentWidth, 0).x,
                         Theme.u * 0.5, 0.5);
        }

        function test_busyButtonShowsTheSpinner() {
            const button = createTemporaryObject(buttonComponent, root, { busy: true });
            waitForRendering(button);
            const labels = [];
            const spinners = [];
            const walk = item => {
                for (let i = 0; i < item.children.length; ++i) {
                    const child = item.children[i];
                    if (child.name === "LoaderCircle")
                        spinners.push(child);
                    else if (child.text === "Получить код")
                        labels.push(child);
                    walk(child);
                }
            };
            walk(button.contentItem);
            compare(spinners.length, 1);
            verify(spinners[0].visible);
            verify(!labels[0].visible, "the label gives way to the spinner");
            button.labelWhileBusy = true;
            verify(labels[0].visible, "or stays beside it");
        }

        function test_fieldSelectsItsTextOnFocus() {
            const field = createTemporaryObject(fieldComponent, root);
            compare(field.Accessible.name, "Telegram ID");
            compare(field.selectedText, "");
            field.forceActiveFocus(Qt.TabFocusReason);
            compare(field.selectedText, "700100200");
            field.selectOnFocus = false;
            field.focus = false;
            field.deselect();
            field.forceActiveFocus(Qt.TabFocusReason);
            compare(field.selectedText, "");
        }

        // The field draws its own cursor: in the text's colour at the caret while it has the
        // focus, lit again whenever the caret moves, and gone without the focus.
        function test_fieldDrawsItsCursor() {
            const field = createTemporaryObject(fieldComponent, root, { selectOnFocus: false });
            field.forceActiveFocus(Qt.TabFocusReason);
            const cursor = findChild(field, "cursor");
            verify(cursor, "the cursor delegate exists once the field has the focus");
            verify(cursor.visible);
            compare(cursor.color, field.color);
            compare(cursor.x, field.cursorRectangle.x);
            tryCompare(cursor, "visible", false, 3000, "it blinks");
            field.cursorPosition = 3;
            verify(cursor.visible, "a moved caret shows at once");
            compare(cursor.x, field.cursorRectangle.x);
            field.focus = false;
            verify(!cursor.visible);
        }

        function test_sheenLeansLikeCssSkew() {
            const band = createTemporaryObject(sheenComponent, root);
            compare(band.transform.length, 2);
            const skew = band.transform[0].matrix;
            // x' = x + tan(−20°)·(y − h/2): the top leans right, the centre stays.
            fuzzyCompare(skew.m12, Math.tan(-20 * Math.PI / 180), 1e-6);
            fuzzyCompare(skew.m14, -skew.m12 * 45, 1e-6);
        }

        function test_iconButtonIsNamedByItsTooltip() {
            const button = createTemporaryObject(iconButtonComponent, root);
            compare(button.Accessible.name, "Выйти");
            const clicks = createTemporaryObject(signalSpyComponent, root, { target: button, signalName: "clicked" });
            mouseClick(button);
            compare(clicks.count, 1);
        }

        function test_cornerBoxDrawsEachCornerAndItsBorderOnce() {
            const scene = createTemporaryObject(cornerBoxComponent, root);
            waitForRendering(scene);
            const image = grabImage(scene);
            const grey = px => image.pixel(px[0], px[1]).r * 255;
            // Inside, on the border and outside the rounded corners.
            fuzzyCompare(grey([80, 50]), 128, 3, "the fill");
            fuzzyCompare(grey([80, 20]), 128, 3, "the top border, not the fill over it");
            fuzzyCompare(grey([20, 50]), 128, 3, "the left border");
            fuzzyCompare(grey([80, 21]), 128, 3, "just inside the border");
            fuzzyCompare(grey([80, 19]), 0, 3, "above the box");
            fuzzyCompare(grey([21, 21]), 0, 3, "outside the large top-left corner");
            fuzzyCompare(grey([22, 77]), 0, 3, "outside the large bottom-left corner");
            // The small corner: 2 px in from its tip is already inside.
            fuzzyCompare(grey([137, 77]), 128, 40, "inside the small bottom-right corner");
            scene.box.bottomRightRadius = 16;
            waitForRendering(scene);
            fuzzyCompare(grabImage(scene).pixel(137, 77).r * 255, 0, 3, "a new radius is drawn");
        }

        function test_cornerBoxTallerThanATextureIsDrawnToItsLastCorner() {
            const scene = createTemporaryObject(tallCornerBoxComponent, root);
            waitForRendering(scene);
            const image = grabImage(scene);
            compare(image.pixel(80, 119).r, 1, "the bottom border");
            compare(image.pixel(20, 60).r, 1, "the left border");
            fuzzyCompare(image.pixel(80, 60).b * 255, 0x60, 2, "the fill");
            compare(image.pixel(21, 118).r, 0, "outside the rounded bottom corner");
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

        // A control that takes the keyboard focus below or above the fold comes into view; one in
        // view leaves the area where it is.
        function test_focusComesIntoView() {
            const area = createTemporaryObject(focusScrollComponent, root);
            const shown = item => {
                const r = item.mapToItem(area, 0, 0, item.width, item.height);
                return r.y >= 0 && r.y + r.height <= area.height;
            };
            const button = index => findChild(area, "button" + index);
            const looked = createTemporaryObject(signalSpyComponent, root,
                                                 { target: findChild(area, "focusInView"), signalName: "looked" });
            button(1).forceActiveFocus(Qt.TabFocusReason);
            looked.wait();
            compare(area.contentY, 0);
            button(9).forceActiveFocus(Qt.TabFocusReason);
            tryVerify(() => shown(button(9)));
            verify(area.contentY > 0);
            button(0).forceActiveFocus(Qt.BacktabFocusReason);
            tryVerify(() => shown(button(0)));
            compare(area.contentY, 0);
            const list = findChild(area, "innerList");
            findChild(list, "row2").forceActiveFocus(Qt.TabFocusReason);
            tryVerify(() => shown(list));
        }

        // A screen's scrolling area, a stop of the Tab round, shows that it has the keyboard; its
        // keys also scroll it from a control inside.
        function test_screenScrollShowsItsFocus() {
            const column = createTemporaryObject(screenScrollComponent, root);
            const before = findChild(column, "before");
            const ring = findChild(column.scroll, "focusRing");
            verify(ring);
            before.forceActiveFocus(Qt.TabFocusReason);
            verify(!ring.visible);
            keyClick(Qt.Key_Tab);
            verify(column.scroll.activeFocus);
            verify(ring.visible);
            // Not when it takes the focus as its screen opens, until a key is used on it.
            column.scroll.forceActiveFocus();
            before.forceActiveFocus();
            column.scroll.forceActiveFocus();
            verify(!ring.visible);
            keyClick(Qt.Key_Down);
            verify(ring.visible);
            compare(ring.border.color, Theme.accent);
            const inside = findChild(column, "inside");
            const looked = createTemporaryObject(signalSpyComponent, root,
                                                 { target: findChild(column.scroll, "focusInView"), signalName: "looked" });
            inside.forceActiveFocus(Qt.TabFocusReason);
            looked.wait();
            verify(!ring.visible);
            compare(column.scroll.contentY, 0);
            keyClick(Qt.Key_PageDown);
            verify(column.scroll.contentY > 0);
        }

        function test_riseEndsInPlace() {
            const box = createTemporaryObject(riseComponent, root);
            compare(box.transform.length, 1);
            tryCompare(box, "opacity", 1, 2000);
            tryCompare(box.transform[0], "y", 0, 2000);
        }

        // The visible focus ring drawn outside a control, if any.
        function focusRing(item) {
            if (!item)
                return null;
            if (item.shown !== undefined && item.gap !== undefined && item.visible)
                return item;
            for (let i = 0; i < item.children.length; ++i) {
                const found = focusRing(item.children[i]);
                if (found)
                    return found;
            }
            return null;
        }

        function test_focusRingInTheAccent_data() {
            return [
                { tag: "solid button", component: buttonComponent },
                { tag: "link", component: linkComponent },
            ];
        }

        function test_focusRingInTheAccent(data) {
            const control = createTemporaryObject(data.component, root);
            compare(focusRing(control), null);
            control.forceActiveFocus(Qt.TabFocusReason);
            verify(control.visualFocus);
            const ring = focusRing(control);
            verify(ring, "no ring while focused from the keyboard");
            compare(ring.border.color, Theme.accent);
            verify(ring.width > control.width && ring.height > control.height, "the ring lies outside the control");
            control.focus = false;
            compare(focusRing(control), null);
        }

        function test_reducedMotionSkipsTheMotions_data() {
            // parked: the sheen's band waits before its sweep, out of view, instead of sitting on the button.
            return [
                { tag: "rise", component: riseComponent, parked: false },
                { tag: "sheen", component: sheenComponent, parked: true },
                { tag: "floaty", component: floatyComponent, parked: false },
                { tag: "gblob1", component: blobComponent, parked: false },
            ];
        }

        function test_reducedMotionSkipsTheMotions(data) {
            // As moving, the motion takes over the transforms; reduced, the item stays as laid out.
            const moving = createTemporaryObject(data.component, root);
            verify(moving.transform.length > 0);
            Theme.reducedMotion = true;
            try {
                const still = createTemporaryObject(data.component, root);
                if (data.parked) {
                    compare(still.transform.length, 2);
                    compare(still.transform[1].x, -1.2 * still.width);
                } else {
                    compare(still.transform.length, 0);
                }
                compare(still.opacity, 1);
                for (let i = 0; i < still.resources.length; ++i)
                    if (still.resources[i].running !== undefined)
                        verify(!still.resources[i].running, "a motion runs");
            } finally {
                Theme.reducedMotion = false;
            }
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
