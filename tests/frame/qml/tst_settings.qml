import QtQuick
import QtTest
import Kovena.Ui
import Kovena.Frame
import Kovena.FrameTest

Item {
    id: root
    width: 1028
    height: 840

    Component {
        id: screenComponent
        SettingsScreen {
            width: root.width
            height: root.height
        }
    }

    TestCase {
        name: "SettingsScreen"
        when: windowShown

        readonly property string settingsKey: "kovena-app-settings"
        readonly property string switchKey: "kovena-reminders"
        readonly property string defaults: "{\"preset\":\"site\",\"accent\":\"#FF5C38\",\"accentInk\":\"#0A0B10\",\"fontScale\":1}"

        function init() {
            Theme.reset();
            SettingsFixture.reset();
        }

        function makeScreen() {
            const screen = createTemporaryObject(screenComponent, root);
            verify(screen);
            waitForRendering(screen);
            return screen;
        }

        function part(screen, name) {
            const found = findChild(screen, name);
            verify(found, name);
            return found;
        }

        /** The part named @p name, scrolled into the window. */
        function shown(screen, name) {
            const found = part(screen, name);
            // Laid out first: a change of scale moves everything.
            waitForRendering(screen);
            part(screen, "settingsScroll").ensureVisible(found);
            waitForRendering(screen);
            return found;
        }

        function storedSettings() {
            return JSON.parse(SettingsFixture.stored(settingsKey));
        }

        // Which choices and circles show as current, by their check marks and rings.
        function marked(screen, names) {
            return names.filter(name => findChild(part(screen, name), "check").visible);
        }

        function test_header() {
            const screen = makeScreen();
            compare(part(screen, "heading").text, "Внешний вид");
            compare(part(screen, "scaleReadout").text, "100%");
        }

        function test_themeChoiceRepaintsAtOnce() {
            const screen = makeScreen();
            const names = ["theme_site", "theme_dark", "theme_light"];
            compare(marked(screen, names), ["theme_site"]);
            mouseClick(part(screen, "theme_light"));
            compare(Theme.preset, "light");
            compare(Theme.bg, Qt.color("#F2F5F3"));
            compare(marked(screen, names), ["theme_light"]);
            verify(findChild(part(screen, "theme_light"), "ring").visible);
            verify(!findChild(part(screen, "theme_site"), "ring").visible);
            compare(storedSettings().preset, "light");
            // The accent is not the preset's.
            compare(Theme.accent, Qt.color("#FF5C38"));
        }

        function test_readyAccentThenCustomColourKeepsTheInk() {
            const screen = makeScreen();
            const circles = ["accent_orange", "accent_green", "accent_blue", "accent_violet", "accent_gold"];
            compare(marked(screen, circles), ["accent_orange"]);
            mouseClick(part(screen, "accent_violet"));
            compare(storedSettings().accent, "#A37BFF");
            compare(storedSettings().accentInk, "#0B0518");
            compare(marked(screen, circles), ["accent_violet"]);
            compare(findChild(part(screen, "accent_violet"), "check").color, Qt.color("#0B0518"));
            verify(findChild(part(screen, "accent_violet"), "outerRing").visible);
            verify(!findChild(part(screen, "accent_orange"), "outerRing").visible);

            mouseClick(part(screen, "customColour"));
            const picker = screen.picker;
            tryCompare(picker, "opened", true);
            compare(picker.colour, Qt.color("#A37BFF"));
            // Drag across the field to its white corner: every colour on the way is applied.
            const field = findChild(picker.contentItem, "pickerField");
            verify(field);
            const seen = [];
            mousePress(field, field.width * 0.8, field.height * 0.8);
            for (let step = 1; step <= 8; ++step) {
                const t = (8 - step) / 10;
                mouseMove(field, Math.round(field.width * t), Math.round(field.height * t));
                const accent = storedSettings().accent;
                verify(/^#[0-9a-f]{6}$/.test(accent), accent);
                compare(Qt.color(accent), Qt.color(picker.current.toString()));
                if (seen.indexOf(accent) < 0)
                    seen.push(accent);
            }
            // Past the corner: the picker keeps to its field.
            mouseMove(field, -5, -5);
            mouseRelease(field, -5, -5);
            verify(seen.length >= 6, seen);
            compare(storedSettings().accent, "#ffffff");
            compare(storedSettings().accentInk, "#0B0518");
            compare(Theme.accentInk, Qt.color("#0B0518"));
            compare(marked(screen, circles), []);
            picker.close();
        }

        function test_customColourEqualToAReadyOne() {
            const screen = makeScreen();
            screen.picker.picked(Qt.color("#5FBF7F"));
            compare(storedSettings().accent, "#5fbf7f");
            compare(storedSettings().accentInk, "#0A0B10");
            compare(marked(screen, ["accent_orange", "accent_green"]), ["accent_green"]);
            // Its check is drawn in its own ink, not in the ink in force.
            compare(findChild(part(screen, "accent_green"), "check").color, Qt.color("#04120A"));
        }

        function test_sliderAppliesEveryValueWhileDragged() {
            const screen = makeScreen();
            const slider = part(screen, "fontSlider");
            const readout = part(screen, "scaleReadout");
            const track = part(screen, "switchTrack");
            mousePress(slider, 1, slider.height / 2);
            compare(Theme.fontScale, 0.9);
            compare(readout.text, "90%");
            compare(storedSettings().fontScale, 0.9);
            const seen = [0.9];
            for (let step = 1; step <= 20; ++step) {
                mouseMove(slider, slider.width * step / 20, slider.height / 2);
                compare(storedSettings().fontScale, Theme.fontScale);
                compare(readout.text, Math.round(Theme.fontScale * 100) + "%");
                // This screen grows under the pointer too.
                compare(track.width, Theme.u * 2.75);
                if (seen.indexOf(Theme.fontScale) < 0)
                    seen.push(Theme.fontScale);
            }
            mouseMove(slider, slider.width - 1, slider.height / 2);
            mouseRelease(slider, slider.width - 1, slider.height / 2);
            compare(Theme.fontScale, 1.35);
            compare(readout.text, "135%");
            compare(storedSettings().fontScale, 1.35);
            verify(seen.length >= 8, seen);
            for (const value of seen)
                fuzzyCompare(Math.round(value * 20) / 20, value, 1e-9);
        }

        function test_switchReadOnOpening_data() {
            return [
                { tag: "nothing stored", stored: "", on: false },
                { tag: "1", stored: "1", on: true },
                { tag: "0", stored: "0", on: false },
                { tag: "true", stored: "true", on: false }
            ];
        }

        function test_switchReadOnOpening(data) {
            if (data.stored.length > 0)
                SettingsFixture.store(switchKey, data.stored);
            const screen = makeScreen();
            compare(screen.controller.reminderOn, data.on);
            const knob = part(screen, "switchKnob");
            // The knob keeps its inset from the track's ends at every text size.
            for (const scale of [1, 0.9, 1.35]) {
                Theme.set({ fontScale: scale });
                const inset = knob.y;
                tryCompare(knob, "x", data.on ? part(screen, "switchTrack").width - knob.width - inset : inset);
            }
            Theme.set({ fontScale: 1 });
            compare(SettingsFixture.calls(), []);
        }

        function test_switchOnWhenPermissionIsRefused() {
            SettingsFixture.refuse();
            const screen = makeScreen();
            mouseClick(shown(screen, "reminderSwitch"));
            tryCompare(screen.controller, "reminderOn", true);
            compare(SettingsFixture.stored(switchKey), "1");
            compare(SettingsFixture.calls(), ["granted?", "request"]);
            const knob = part(screen, "switchKnob");
            tryCompare(knob, "x", part(screen, "switchTrack").width - knob.width - knob.y);
            compare(part(screen, "switchTrack").color, Theme.accent);
        }

        function test_switchWaitsForPermissionShowingOff() {
            SettingsFixture.hold();
            const screen = makeScreen();
            const row = shown(screen, "reminderSwitch");
            mouseClick(row);
            compare(SettingsFixture.held(), 1);
            compare(screen.controller.reminderOn, false);
            compare(SettingsFixture.stored(switchKey), "<none>");
            // Still off, so a second click turns it towards on again.
            mouseClick(row);
            compare(screen.controller.reminderOn, false);
            SettingsFixture.release();
            compare(screen.controller.reminderOn, true);
            compare(SettingsFixture.stored(switchKey), "1");
            compare(SettingsFixture.calls(), ["granted?", "granted?"]);

            // Off is stored at once and asks nothing.
            mouseClick(row);
            compare(screen.controller.reminderOn, false);
            compare(SettingsFixture.stored(switchKey), "0");
            compare(SettingsFixture.calls(), ["granted?", "granted?"]);
        }

        function test_resetLeavesTheReminder() {
            SettingsFixture.store(switchKey, "1");
            const screen = makeScreen();
            mouseClick(part(screen, "theme_light"));
            mouseClick(part(screen, "accent_violet"));
            screen.controller.setFontScale(1.2);
            compare(part(screen, "scaleReadout").text, "120%");

            mouseClick(shown(screen, "resetButton"));
            compare(SettingsFixture.stored(settingsKey), defaults);
            compare(marked(screen, ["theme_site", "theme_dark", "theme_light"]), ["theme_site"]);
            compare(marked(screen, ["accent_orange", "accent_violet"]), ["accent_orange"]);
            compare(part(screen, "scaleReadout").text, "100%");
            compare(screen.controller.reminderOn, true);
            compare(SettingsFixture.stored(switchKey), "1");
        }

        function test_keyboardReachesEveryControl() {
            const screen = makeScreen();
            const row = part(screen, "reminderSwitch");
            row.forceActiveFocus();
            keyClick(Qt.Key_Space);
            tryCompare(screen.controller, "reminderOn", true);
            const slider = part(screen, "fontSlider");
            slider.forceActiveFocus();
            keyClick(Qt.Key_Right);
            compare(Theme.fontScale, 1.05);
            compare(storedSettings().fontScale, 1.05);
            part(screen, "accent_blue").forceActiveFocus();
            keyClick(Qt.Key_Return);
            compare(storedSettings().accent, "#4D9FFF");
        }
    }
}
