import QtQuick
import QtMultimedia
import QtTest
import Kovena.Ui
import Kovena.Panel
import Kovena.Progress

Item {
    id: root
    width: 1100
    height: 820

    Navigator {
        id: navigator
    }

    Component {
        id: screenComponent
        ProfileScreen {
            width: 1028
            height: 820
        }
    }
    Component {
        id: spyComponent
        SignalSpy {}
    }
    Component {
        id: clipComponent
        Item {
            property alias clip: clip
            property alias backdrop: backdrop
            width: 320
            height: 180
            // Whatever lies under the layer must show through untouched.
            Rectangle {
                anchors.fill: parent
                color: "#FF00FF"
            }
            FadedVideo {
                id: backdrop
                anchors.fill: parent
                background: "#000000"
                strength: 0.22
                fadeTop: 1
                fadeBottom: 0
            }
            BackgroundVideo {
                id: clip
                videoSink: backdrop.videoSink
            }
        }
    }
    Component {
        id: pictureComponent
        Item {
            property alias backdrop: backdrop
            width: 320
            height: 180
            Rectangle {
                anchors.fill: parent
                color: "#FF00FF"
            }
            FadedPicture {
                id: backdrop
                anchors.fill: parent
                sourceSize: Qt.size(1920, 1018)
                strength: 0.5
                fadeTop: 0
                fadeBottom: 1
            }
        }
    }

    // TestCase.grabImage() places an item by its position in its parent: the tests grab these
    // holders, which sit in the root, rather than the layers inside them.

    // The stacks the profile drew its backdrops with before they were composed on the processor:
    // a picture with an opacity over the background, under a gradient of the background.
    Component {
        id: layeredGlowComponent
        Item {
            id: layered
            property color bg
            readonly property alias picture: picture
            width: 400
            height: 160
            Rectangle {
                anchors.fill: parent
                color: layered.bg
            }
            Image {
                id: picture
                anchors.fill: parent
                source: "image://res/assets/glow-DfIHFTY0.jpg"
                sourceSize.width: 1920
                sourceSize.height: 1018
                fillMode: Image.PreserveAspectCrop
                opacity: 0.5
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: layered.bg }
                    GradientStop { position: 1; color: Qt.rgba(layered.bg.r, layered.bg.g, layered.bg.b, 0) }
                }
            }
        }
    }
    Component {
        id: layeredVideoComponent
        Item {
            id: layered
            property color bg
            readonly property alias output: output
            readonly property alias clip: clip
            width: 400
            height: 160
            Rectangle {
                anchors.fill: parent
                color: layered.bg
            }
            VideoOutput {
                id: output
                anchors.fill: parent
                fillMode: VideoOutput.PreserveAspectCrop
                opacity: 0.22
            }
            Rectangle {
                anchors.fill: parent
                gradient: Gradient {
                    GradientStop { position: 0; color: Qt.rgba(layered.bg.r, layered.bg.g, layered.bg.b, 0) }
                    GradientStop { position: 1; color: layered.bg }
                }
            }
            // Paused: the first frame stays on view.
            BackgroundVideo {
                id: clip
                source: "/media/bg-lines.mp4"
                videoSink: output.videoSink
                running: false
            }
        }
    }
    Component {
        id: fadedVideoComponent
        Item {
            id: faded
            property color bg
            readonly property alias backdrop: backdrop
            readonly property alias clip: clip
            width: 400
            height: 160
            FadedVideo {
                id: backdrop
                anchors.fill: parent
                background: faded.bg
                strength: 0.22
                fadeTop: 1
                fadeBottom: 0
            }
            BackgroundVideo {
                id: clip
                source: "/media/bg-lines.mp4"
                videoSink: backdrop.videoSink
                running: false
            }
        }
    }

    // Text keeps its colour at 8 bits a channel: compare at that precision.
    function sameColour(a, b) {
        const level = v => Math.round(v * 255);
        return level(a.r) === level(b.r) && level(a.g) === level(b.g) && level(a.b) === level(b.b)
                && level(a.a) === level(b.a);
    }

    TestCase {
        name: "ProfileScreen"
        when: windowShown

        // Keys and hover go to the active window only: wait for it instead of racing it.
        function waitForActiveWindow() {
            const window = root.Window.window;
            verify(window !== null, "the test runs in a window");
            if (!root.Window.active)
                window.requestActivate();
            tryVerify(() => root.Window.active, 5000, "the test window is active");
        }

        // A window that loses activation also loses its focused item until it is active again.
        function press(key) {
            waitForActiveWindow();
            keyClick(key);
        }

        function makeScreen(me, width) {
            const screen = createTemporaryObject(screenComponent, root, { session: Records.session(me), navigator: navigator });
            if (width !== undefined)
                screen.width = width;
            waitForRendering(screen);
            return screen;
        }

        function test_quotaCard_data() {
            return [
                { tag: "no quota, 7 used", me: { used: 7 }, figure: "7", quota: " / ∞", segments: 20, filled: 7, percent: "0% месячной нормы пройдено" },
                { tag: "quota 10, 3 used", me: { used: 3, limit: 10 }, figure: "3", quota: " / 10", segments: 10, filled: 3, percent: "30% месячной нормы пройдено" },
                { tag: "quota 10, 12 used", me: { used: 12, limit: 10 }, figure: "12", quota: " / 10", segments: 10, filled: 10, percent: "100% месячной нормы пройдено" },
                { tag: "quota 30, 15 used", me: { used: 15, limit: 30 }, figure: "15", quota: " / 30", segments: 20, filled: 15, percent: "50% месячной нормы пройдено" },
                { tag: "quota 8, 1 used", me: { used: 1, limit: 8 }, figure: "1", quota: " / 8", segments: 8, filled: 1, percent: "13% месячной нормы пройдено" },
                { tag: "no quota, 25 used", me: { used: 25, limit: 0 }, figure: "25", quota: " / ∞", segments: 20, filled: 20, percent: "0% месячной нормы пройдено" }
            ];
        }

        function test_quotaCard(data) {
            const screen = makeScreen(Object.assign({ authorized: true, name: "", company: "", role: "" }, data.me));
            compare(findChild(screen, "figure").text, data.figure);
            compare(findChild(screen, "quota").text, data.quota);
            compare(findChild(screen, "percent").text, data.percent);
            compare(findChild(screen, "percent").Accessible.name, data.percent);
            const segments = findChild(screen, "segments");
            compare(segments.count, data.segments);
            let lit = 0;
            for (let i = 0; i < segments.count; ++i) {
                const segment = segments.itemAt(i);
                const on = root.sameColour(segment.color, Theme.accentInk);
                // Lit segments are the leftmost ones.
                compare(on, i < data.filled, "segment " + i);
                if (on)
                    ++lit;
            }
            compare(lit, data.filled);
            // The segments fill the bar's width together.
            const last = segments.itemAt(segments.count - 1);
            const bar = last.parent;
            fuzzyCompare(last.x + last.width, bar.width, 0.5);
        }

        function test_greetingAndCompany() {
            let screen = makeScreen({ name: "Анна", company: "ООО «Вектор»", used: 1, limit: 10 });
            compare(findChild(screen, "greeting").text, "Привет, Анна");
            const company = findChild(screen, "company");
            verify(company.visible);
            compare(company.text, "ООО «Вектор»");
            const withCompany = findChild(screen, "quotaCard").mapToItem(screen, 0, 0).y;

            screen = makeScreen({ name: "", company: "", used: 1, limit: 10 });
            compare(findChild(screen, "greeting").text, "Профиль менеджера");
            verify(!findChild(screen, "company").visible);
            // Without the company line the cards move up.
            verify(findChild(screen, "quotaCard").mapToItem(screen, 0, 0).y < withCompany - 10);
        }

        function test_actionCardsByKeyboard_data() {
            return [{ tag: "return", key: Qt.Key_Return }, { tag: "enter", key: Qt.Key_Enter }, { tag: "space", key: Qt.Key_Space }];
        }

        function test_actionCardsByKeyboard(data) {
            const screen = makeScreen({ used: 3, limit: 10 });
            const opened = createTemporaryObject(spyComponent, root, { target: navigator, signalName: "openRequested" });
            const asked = () => opened.signalArguments.map(args => args[0]);
            const roomCard = findChild(screen, "roomCard");
            const guideCard = findChild(screen, "guideCard");
            compare(roomCard.Accessible.name, "Начать тренировку");
            compare(roomCard.Accessible.role, Accessible.Button);
            compare(guideCard.Accessible.name, "Гайд по продажам");

            waitForActiveWindow();
            screen.forceActiveFocus();
            // Tab reaches the shortcuts in order.
            let guard = 0;
            while (!roomCard.activeFocus && guard++ < 6)
                press(Qt.Key_Tab);
            verify(roomCard.activeFocus, "Tab reaches the room shortcut");
            press(data.key);
            tryCompare(opened, "count", 1);
            compare(asked(), ["room"]);
            press(Qt.Key_Tab);
            tryVerify(() => guideCard.activeFocus, 5000, "Tab moves on to the guide shortcut");
            press(data.key);
            tryCompare(opened, "count", 2);
            compare(asked(), ["room", "guide"]);
        }

        // Every stop of the Tab round is something the user sees: the page (where it scrolls, with
        // its ring), then the two shortcuts, in order.
        function test_everyTabStopIsSeen() {
            const screen = makeScreen({ used: 3, limit: 10 });
            waitForActiveWindow();
            screen.forceActiveFocus();
            const stops = [];
            for (let i = 0; i < 4; ++i) {
                press(Qt.Key_Tab);
                const item = screen.Window.window.activeFocusItem;
                let shown = !!item && item.width > 0 && item.height > 0;
                for (let p = item; shown && p; p = p.parent)
                    shown = p.visible && p.opacity > 0;
                verify(shown, "Tab stop " + i + " is seen: " + item);
                // A stop that draws nothing of its own shows a ring.
                const ring = findChild(item, "focusRing");
                verify(item.objectName.length > 0 || (ring && ring.visible), "Tab stop " + i + " shows itself: " + item);
                stops.push(item.objectName || "page");
            }
            const first = stops.indexOf("roomCard");
            compare(stops.slice(first, first + 2), ["roomCard", "guideCard"]);
        }

        function test_cardRisesAndShowsArrowUnderPointer() {
            const screen = makeScreen({ used: 3, limit: 10 });
            waitForActiveWindow();
            const card = findChild(screen, "roomCard");
            const arrow = findChild(card, "arrow");
            const lift = card.transform[0];
            // Start with the pointer off the card, wherever an earlier test left it.
            mouseMove(screen, 5, 5);
            tryCompare(arrow, "opacity", 0);
            tryCompare(lift, "y", 0);
            mouseMove(card, card.width / 2, card.height / 2);
            tryCompare(arrow, "opacity", 0.6);
            tryCompare(lift, "y", -2);
            const clicks = createTemporaryObject(spyComponent, root, { target: navigator, signalName: "openRequested" });
            mouseClick(card);
            tryCompare(clicks, "count", 1);
            compare(clicks.signalArguments[0][0], "room");
            mouseMove(screen, 5, 5);
            tryCompare(arrow, "opacity", 0);
            tryCompare(lift, "y", 0);
        }

        function test_breakpoints_data() {
            return [
                { tag: "wide", width: 1028, cardsSide: true, actionsSide: true },
                { tag: "just under 768", width: 767, cardsSide: false, actionsSide: true },
                { tag: "at 640", width: 640, cardsSide: false, actionsSide: true },
                { tag: "just under 640", width: 639, cardsSide: false, actionsSide: false }
            ];
        }

        function test_breakpoints(data) {
            const screen = makeScreen({ used: 3, limit: 10, name: "Анна" }, data.width);
            const quota = findChild(screen, "quotaCard");
            const readiness = findChild(screen, "readinessCard");
            const room = findChild(screen, "roomCard");
            const guide = findChild(screen, "guideCard");
            compare(quota.y === readiness.y, data.cardsSide);
            compare(room.y === guide.y, data.actionsSide);
            if (data.cardsSide) {
                // Five columns 1 u apart: three for the quota, two for readiness, equal heights.
                const column = (quota.parent.width - Theme.u * 4) / 5;
                fuzzyCompare(quota.width, column * 3 + Theme.u * 2, 0.01);
                fuzzyCompare(readiness.x - quota.width, Theme.u, 0.01);
                compare(quota.height, readiness.height);
            } else {
                compare(quota.width, readiness.width);
                fuzzyCompare(readiness.y - quota.height, Theme.u, 0.01);
            }
            if (data.actionsSide)
                compare(room.width, guide.width);
            else
                fuzzyCompare(guide.y - room.height, Theme.u, 0.01);
        }

        function test_tip_data() {
            return [{ tag: "one line", width: 1028 }, { tag: "wrapped", width: 639 }];
        }

        function test_tip(data) {
            const text = "Совет дня: доведите клиента до состояния «сделка закрыта» хотя бы раз — "
                         + "это меняет уверенность в реальном звонке.";
            const screen = makeScreen({ used: 3, limit: 10 }, data.width);
            const tip = findChild(screen, "tip");
            compare(tip.Accessible.name, text);
            // One text: the phrase in guillemets alone in the text colour, the rest muted.
            verify(root.sameColour(tip.color, Theme.muted));
            verify(tip.text.indexOf("<font color=\"" + String(Theme.text) + "\">«сделка закрыта»</font>") > 0, tip.text);
            verify(data.width < 640 ? tip.lineCount > 1 : tip.lineCount === 1, "lines: " + tip.lineCount);
            // The card holds every line.
            verify(tip.parent.height >= tip.height + Theme.u * 2 - 0.5);
        }

        function test_videoPlaysAndPausesWhileHidden() {
            const screen = makeScreen({ used: 3, limit: 10 });
            tryCompare(screen.video, "playing", true, 15000);
            verify(!screen.video.failed);
            const layer = findChild(screen, "videoLayer");
            tryVerify(() => layer.frameSize.width > 0, 15000, "frames arrive");
            // The strip left of the content column holds nothing but the clip over the black
            // background: its lines show there as lighter pixels.
            const left = findChild(screen, "quotaCard").mapToItem(layer, 0, 0).x;
            verify(left > 40);
            tryVerify(function () {
                const image = grabImage(layer);
                let lit = 0;
                for (let x = 0; x < left - 4; x += 2)
                    for (let y = 0; y < layer.height / 2; y += 4) {
                        const p = image.pixel(x, y);
                        if (p.r + p.g + p.b > 0.03)
                            ++lit;
                    }
                return lit > 10;
            }, 15000, "the clip draws into its layer");
            // The test display has no GPU: the layer learns that from its window and shows
            // every other frame.
            tryCompare(layer, "softwareRasterized", true, 5000);
            compare(layer.frameStride, 2);
            screen.visible = false;
            tryCompare(screen.video, "playing", false);
            screen.visible = true;
            tryCompare(screen.video, "playing", true);
        }

        function test_glowLoadsAndFadesIn() {
            const screen = makeScreen({ used: 3, limit: 10 });
            const glow = findChild(screen, "glowLayer");
            tryCompare(glow, "status", FadedPicture.Ready, 15000);
            // Once the screen has faded in: nothing of the picture at the top edge, where it
            // fades in from the background, and its warm light at the bottom.
            tryVerify(function () {
                const image = grabImage(glow);
                const top = image.pixel(glow.width / 2, 0);
                const bottom = image.pixel(glow.width / 2, glow.height - 2);
                return root.sameColour(top, Theme.bg) && bottom.r > bottom.b + 0.05;
            }, 5000, "the glow fades in downwards");
        }

        function test_clipThatCannotPlayLeavesItsLayerEmpty_data() {
            return [{ tag: "missing", source: "/media/none.mp4" }, { tag: "not a video", source: "/media/sales-guide.pdf" }];
        }

        function test_clipThatCannotPlayLeavesItsLayerEmpty(data) {
            const holder = createTemporaryObject(clipComponent, root);
            holder.clip.source = data.source;
            tryCompare(holder.clip, "failed", true, 15000);
            verify(!holder.clip.playing);
            compare(holder.backdrop.frameSize.width, 0);
            const image = grabImage(holder);
            for (let x = 0; x < holder.width; x += 16)
                for (let y = 0; y < holder.height; y += 16)
                    verify(Qt.colorEqual(image.pixel(x, y), "#FF00FF"), "pixel " + x + "," + y);
        }

        function test_pictureThatCannotLoadLeavesItsLayerEmpty_data() {
            return [{ tag: "missing", source: "image://res/assets/none.jpg" },
                    { tag: "no such provider", source: "image://none/assets/glow-DfIHFTY0.jpg" },
                    { tag: "not an image provider address", source: "qrc:/none.jpg" }];
        }

        function test_pictureThatCannotLoadLeavesItsLayerEmpty(data) {
            const holder = createTemporaryObject(pictureComponent, root);
            holder.backdrop.background = "#000000";
            holder.backdrop.source = data.source;
            tryCompare(holder.backdrop, "status", FadedPicture.Error, 15000);
            const image = grabImage(holder);
            for (let x = 0; x < holder.width; x += 16)
                for (let y = 0; y < holder.height; y += 16)
                    verify(Qt.colorEqual(image.pixel(x, y), "#FF00FF"), "pixel " + x + "," + y);
        }

        // A new background (a theme change) is composed in at once: the faded-out edge takes it.
        function test_backdropFollowsTheBackground() {
            const holder = createTemporaryObject(pictureComponent, root);
            holder.backdrop.background = "#000000";
            holder.backdrop.source = "image://res/assets/glow-DfIHFTY0.jpg";
            tryCompare(holder.backdrop, "status", FadedPicture.Ready, 15000);
            for (const colour of [Qt.color("#000000"), Qt.color("#F2F5F3"), Qt.color("#0E1113")]) {
                holder.backdrop.background = colour;
                waitForRendering(holder.backdrop);
                const image = grabImage(holder);
                verify(root.sameColour(image.pixel(holder.width / 2, 0), colour), colour + ": " + image.pixel(holder.width / 2, 0));
                verify(!root.sameColour(image.pixel(holder.width / 2, holder.height - 2), colour), colour);
            }
        }

        // The composed backdrops look as the stacks they stand for, pixel for pixel within a few
        // levels of rounding, over each preset's background.
        function test_backdropsLookLikeTheirLayers_data() {
            return [{ tag: "black", bg: "#000000" }, { tag: "dark", bg: "#0E1113" }, { tag: "light", bg: "#F2F5F3" }];
        }

        function compareImages(a, b, item, what) {
            let worst = 0;
            for (let x = 1; x < item.width - 1; x += 7)
                for (let y = 0; y < item.height; y += 5) {
                    const p = a.pixel(x, y);
                    const q = b.pixel(x, y);
                    worst = Math.max(worst, Math.abs(p.r - q.r), Math.abs(p.g - q.g), Math.abs(p.b - q.b));
                }
            verify(worst * 255 <= 3, what + ": differs by " + Math.round(worst * 255) + " levels");
        }

        function test_backdropsLookLikeTheirLayers(data) {
            const layeredGlow = createTemporaryObject(layeredGlowComponent, root, { bg: data.bg });
            const fadedGlow = createTemporaryObject(pictureComponent, root, { y: 200 });
            fadedGlow.width = layeredGlow.width;
            fadedGlow.height = layeredGlow.height;
            fadedGlow.backdrop.background = data.bg;
            fadedGlow.backdrop.source = "image://res/assets/glow-DfIHFTY0.jpg";
            tryCompare(layeredGlow.picture, "status", Image.Ready, 15000);
            tryCompare(fadedGlow.backdrop, "status", FadedPicture.Ready, 15000);
            waitForRendering(fadedGlow);
            compareImages(grabImage(layeredGlow), grabImage(fadedGlow), layeredGlow, "glow");

            const layeredVideo = createTemporaryObject(layeredVideoComponent, root, { bg: data.bg, y: 400 });
            const fadedVideo = createTemporaryObject(fadedVideoComponent, root, { bg: data.bg, x: 420, y: 400 });
            tryVerify(() => layeredVideo.output.sourceRect.width > 0, 15000, "the first frame reaches the output");
            tryVerify(() => fadedVideo.backdrop.frameSize.width > 0, 15000, "the first frame reaches the layer");
            waitForRendering(fadedVideo);
            waitForRendering(layeredVideo);
            compareImages(grabImage(layeredVideo), grabImage(fadedVideo), layeredVideo, "video");
        }
    }
}
