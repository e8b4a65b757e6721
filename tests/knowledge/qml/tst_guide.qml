import QtQuick
import QtQuick.Controls
import QtTest
import Kovena.Ui
import Kovena.Knowledge

Item {
    id: root
    width: 1028
    height: 840

    /** The last key that no item of the screen used; keys left unused travel up to here. */
    property int unusedKey: 0

    Keys.onPressed: event => root.unusedKey = event.key

    Component {
        id: screenComponent
        GuideScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "GuideScreen"
        when: windowShown

        function init() {
            testServices.reset();
            root.unusedKey = 0;
        }

        function cleanup() {
            root.width = 1028;
        }

        function openScreen() {
            // Keys go to the active window only; another window on the display may hold it.
            root.Window.window.requestActivate();
            tryVerify(() => root.Window.active);
            const screen = createTemporaryObject(screenComponent, root);
            verify(screen);
            tryVerify(() => viewer(screen) !== null);
            waitForRendering(screen);
            return screen;
        }

        function viewer(screen) {
            const body = findChild(screen, "guideBody");
            return body && body.item && body.item.pageList ? body.item : null;
        }

        // The page's slot in the list while the list has built it, otherwise null.
        function slot(view, page) {
            return view.pageList.itemAtIndex(page);
        }

        // The drawn page inside its slot, or null while the page is not built.
        function drawn(view, page) {
            const s = slot(view, page);
            return s ? findChild(s, "guidePage") : null;
        }

        // The view's scroll position at the content's top and at its end.
        function contentTop(pages) {
            return pages.originY - pages.topMargin;
        }

        function contentEnd(pages) {
            return pages.originY + pages.contentHeight + pages.bottomMargin - pages.height;
        }

        // Scrolls as the user does, by the view's own position (as a scroll bar would).
        function scrollTo(view, y) {
            view.pageList.contentY = Math.max(contentTop(view.pageList), Math.min(y, contentEnd(view.pageList)));
        }

        // The page a third down the view, where the eye reads, found from the slots' places.
        function pageAtAThird(view) {
            const pages = view.pageList;
            const y = pages.contentY + pages.height / 3;
            for (let p = 0; p < pages.count; ++p) {
                const s = slot(view, p);
                // A gap between two pages belongs to the page below it.
                if (s && y < s.y + s.height)
                    return p;
            }
            return pages.count - 1;
        }

        function zoom(view, steps) {
            for (const step of steps) {
                if (step === "+")
                    view.zoom.zoomIn();
                else if (step === "-")
                    view.zoom.zoomOut();
                else
                    view.zoom.fitToWidth();
            }
        }

        function test_opensOnTheFirstPageFittedToTheWidth() {
            const screen = openScreen();
            const view = viewer(screen);
            compare(view.Accessible.name, "Гайд по продажам");
            compare(view.controller.currentPage, 0);
            compare(findChild(view, "pageInput").text, "1");
            compare(findChild(view, "pageCountText").text, "из 20");
            compare(findChild(view, "zoomPercent").text, "122 %");
            verify(view.zoom.fitWidth);
            const pages = view.pageList;
            compare(pages.contentY, contentTop(pages));
            const first = drawn(view, 0);
            fuzzyCompare(first.width, pages.width - 2 * view.zoom.margin, 0.01);
            fuzzyCompare(first.height, first.width * 792 / 612, 0.01);
            compare(first.mapToItem(pages, 0, 0).x, view.zoom.margin);
            compare(first.mapToItem(pages, 0, 0).y, view.zoom.margin);
            compare(slot(view, 0).Accessible.name, "Страница 1 из 20");
            verify(slot(view, 0).Accessible.description.length > 0);
            // Pages far from the view are not built.
            compare(slot(view, 19), null);

            // The page is drawn: the cover is dark, not the white paper beneath.
            const image = grabImage(first);
            const pixel = image.pixel(Math.floor(first.width / 2), Math.floor(first.height / 4));
            verify(pixel.r < 0.5 && pixel.g < 0.5 && pixel.b < 0.5, "the cover's colour: " + pixel);
        }

        function test_layout_data() {
            // The view is 1028 px wide; the pages are 612 × 792 pt.
            return [
                { tag: "fitted", steps: "", percent: 122 },
                { tag: "zoomed in past the width: wider content, margins kept", steps: "+", percent: 125 },
                { tag: "zoomed out within the width: centred", steps: "-", percent: 110 }
            ];
        }

        function test_layout(data) {
            const screen = openScreen();
            const view = viewer(screen);
            const pages = view.pageList;
            zoom(view, data.steps);
            compare(view.zoom.percent, data.percent);
            const scale = view.zoom.scale;
            const margin = view.zoom.margin;
            tryVerify(() => slot(view, 1) !== null, 5000, "the next page is built ahead");
            const first = drawn(view, 0);
            fuzzyCompare(first.width, 612 * scale, 0.01);
            fuzzyCompare(first.height, 792 * scale, 0.01);
            fuzzyCompare(pages.contentWidth, Math.max(pages.width, first.width + 2 * margin), 0.01);
            fuzzyCompare(first.mapToItem(pages.contentItem, 0, 0).x, (pages.contentWidth - first.width) / 2, 0.01);
            verify(first.mapToItem(pages.contentItem, 0, 0).x >= margin);
            // The margin above the first page, the gap between two pages, the margin below the last.
            fuzzyCompare(slot(view, 0).y - contentTop(pages), margin, 0.01);
            fuzzyCompare(slot(view, 1).y - slot(view, 0).y - first.height, 12, 0.01);
            pages.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_End);
            const last = slot(view, 19);
            fuzzyCompare(contentEnd(pages) + pages.height - last.y - last.height, margin, 0.01);
            compare(pages.contentWidth > pages.width, data.steps === "+");
        }

        function test_pagesAndZoomFromTheToolbar() {
            const screen = openScreen();
            const view = viewer(screen);
            const pages = view.pageList;
            verify(!findChild(view, "previousPage").enabled);
            mouseClick(findChild(view, "nextPage"));
            compare(view.controller.currentPage, 1);
            compare(findChild(view, "pageInput").text, "2");
            verify(findChild(view, "previousPage").enabled);
            // A page is shown from its top, with the margin above it.
            fuzzyCompare(pages.contentY, slot(view, 1).y - view.zoom.margin, 0.5);

            mouseClick(findChild(view, "zoomIn"));
            verify(!view.zoom.fitWidth);
            compare(findChild(view, "zoomPercent").text, "125 %");
            compare(view.controller.currentPage, 1);
            // The page keeps its place at the top of the view, now wider than the view.
            fuzzyCompare(pages.contentY, slot(view, 1).y - view.zoom.margin, 0.5);
            verify(pages.contentWidth > pages.width);
            mouseClick(findChild(view, "fitWidth"));
            verify(view.zoom.fitWidth);
            compare(findChild(view, "zoomPercent").text, "122 %");
            compare(pages.contentX, 0);

            const input = findChild(view, "pageInput");
            input.forceActiveFocus(Qt.TabFocusReason);
            input.selectAll();
            keyClick("1");
            keyClick("2");
            keyClick(Qt.Key_Return);
            compare(view.controller.currentPage, 11);
            compare(input.text, "12");
            fuzzyCompare(pages.contentY, slot(view, 11).y - view.zoom.margin, 0.5);
            verify(drawn(view, 11) !== null);

            // The last page is shown from its top, or as near as the end of the content allows.
            input.forceActiveFocus(Qt.TabFocusReason);
            input.selectAll();
            keyClick("2");
            keyClick("0");
            keyClick(Qt.Key_Return);
            compare(view.controller.currentPage, 19);
            verify(!findChild(view, "nextPage").enabled);
            // Past the last page: no page to go to, and the field shows the page still shown.
            input.forceActiveFocus(Qt.TabFocusReason);
            input.selectAll();
            keyClick("9");
            keyClick("9");
            compare(input.text, "99");
            keyClick(Qt.Key_Return);
            compare(view.controller.currentPage, 19);
            compare(input.text, "20");
            fuzzyCompare(pages.contentY, Math.min(contentEnd(pages), slot(view, 19).y - view.zoom.margin), 0.5);
        }

        function test_thePageFieldFollowsThePageAfterLeaving_data() {
            return [{ tag: "tab" }, { tag: "focus elsewhere" }, { tag: "escape" }];
        }

        function test_thePageFieldFollowsThePageAfterLeaving(data) {
            const screen = openScreen();
            const view = viewer(screen);
            const input = findChild(view, "pageInput");
            input.forceActiveFocus(Qt.TabFocusReason);
            input.selectAll();
            keyClick("7");
            compare(input.text, "7");
            if (data.tag === "tab")
                keyClick(Qt.Key_Tab);
            else if (data.tag === "escape")
                keyClick(Qt.Key_Escape);
            else
                view.pageList.forceActiveFocus(Qt.MouseFocusReason);
            // Typed but not confirmed: no page is gone to, and the field shows the page again.
            compare(view.controller.currentPage, 0);
            compare(view.pageList.contentY, contentTop(view.pageList));
            compare(input.text, "1");
            mouseClick(findChild(view, "nextPage"));
            compare(input.text, "2");
            view.controller.goToPage(4);
            compare(input.text, "5");

            // An emptied field comes back too.
            input.forceActiveFocus(Qt.TabFocusReason);
            input.selectAll();
            keyClick(Qt.Key_Backspace);
            compare(input.text, "");
            view.pageList.forceActiveFocus(Qt.MouseFocusReason);
            compare(input.text, "5");
        }

        function test_everyVisitStartsAgain() {
            let screen = openScreen();
            let view = viewer(screen);
            view.controller.goToPage(6);
            view.zoom.zoomIn();
            compare(view.controller.currentPage, 6);
            verify(view.pageList.contentY > contentTop(view.pageList));
            screen.destroy();
            wait(0);
            screen = openScreen();
            view = viewer(screen);
            compare(view.controller.currentPage, 0);
            verify(view.zoom.fitWidth);
            compare(view.pageList.contentY, contentTop(view.pageList));
        }

        function test_typingSearchesAfterAPause() {
            const screen = openScreen();
            const view = viewer(screen);
            const pages = view.pageList;
            const input = findChild(view, "findInput");
            compare(input.Accessible.name, "Поиск в гайде");
            input.forceActiveFocus(Qt.TabFocusReason);
            testServices.type(input, "возражени");
            compare(input.text, "возражени");
            testServices.advance(299);
            compare(view.search.count, 0);
            compare(findChild(view, "findSummary").text, "");
            testServices.advance(1);
            verify(view.search.count > 0);
            compare(findChild(view, "findSummary").text, "1 из " + view.search.count);

            // The hit is shown: its page is the current one, drawn with its marks, in the view.
            const hitPage = view.search.currentPage;
            compare(view.controller.currentPage, hitPage);
            compare(findChild(view, "pageInput").text, String(hitPage + 1));
            const page = drawn(view, hitPage);
            verify(page !== null);
            verify(page.hits.length > 0);
            verify(page.currentHit.length > 0);
            const hitTop = slot(view, hitPage).y + view.search.currentBounds.y * view.zoom.scale;
            verify(hitTop >= pages.contentY && hitTop < pages.contentY + pages.height,
                   hitTop + " in " + pages.contentY + " + " + pages.height);
        }

        function test_theCurrentHitIsBroughtIntoView_data() {
            return [{ tag: "fitted", zoomIn: 0 }, { tag: "400 %: the hit may lie beside the view", zoomIn: 10 }];
        }

        function test_theCurrentHitIsBroughtIntoView(data) {
            const screen = openScreen();
            const view = viewer(screen);
            const pages = view.pageList;
            for (let i = 0; i < data.zoomIn; ++i)
                view.zoom.zoomIn();
            view.search.find("бюджет");
            verify(view.search.count >= 3);
            for (let i = 0; i < 3; ++i) {
                const page = view.search.currentPage;
                const box = view.search.currentBounds;
                const scale = view.zoom.scale;
                const s = slot(view, page);
                verify(s !== null);
                const hit = Qt.rect(s.pageLeft + box.x * scale, s.y + box.y * scale, box.width * scale,
                                    box.height * scale);
                compare(view.controller.currentPage, page);
                compare(findChild(view, "pageInput").text, String(page + 1));
                // A third down the view, unless the content ends first.
                fuzzyCompare(pages.contentY, Math.max(contentTop(pages), Math.min(hit.y - pages.height / 3, contentEnd(pages))), 0.5);
                verify(hit.x >= pages.contentX && hit.x + hit.width <= pages.contentX + pages.width,
                       "across: " + hit.x + " in " + pages.contentX);
                verify(hit.y >= pages.contentY && hit.y + hit.height <= pages.contentY + pages.height,
                       "down: " + hit.y + " in " + pages.contentY);
                view.search.next();
            }
        }

        function test_enterAndShiftEnterStepThroughTheHits() {
            const screen = openScreen();
            const view = viewer(screen);
            const input = findChild(view, "findInput");
            input.forceActiveFocus(Qt.TabFocusReason);
            testServices.type(input, "клиент");
            // Enter does not wait for the pause.
            keyClick(Qt.Key_Return);
            verify(view.search.count > 2);
            compare(view.search.currentIndex, 0);
            testServices.advance(300);
            compare(view.search.currentIndex, 0);
            keyClick(Qt.Key_Return);
            compare(view.search.currentIndex, 1);
            keyClick(Qt.Key_Enter);
            compare(view.search.currentIndex, 2);
            keyClick(Qt.Key_Return, Qt.ShiftModifier);
            compare(view.search.currentIndex, 1);
            compare(findChild(view, "findSummary").text, "2 из " + view.search.count);
            mouseClick(findChild(view, "previousHit"));
            compare(view.search.currentIndex, 0);
            mouseClick(findChild(view, "previousHit"));
            compare(view.search.currentIndex, view.search.count - 1);
            compare(view.controller.currentPage, view.search.currentPage);

            input.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Escape);
            compare(view.search.count, 0);
            compare(input.text, "");
            compare(findChild(view, "findSummary").text, "");
            for (let p = 0; p < 20; ++p) {
                const page = drawn(view, p);
                if (page)
                    compare(page.hits.length, 0);
            }
        }

        function test_keys_data() {
            // want(s) gives the position and the page after the key, from s: the position before
            // it (x, y), the content's top and end, a line, a screenful and where a page gone to
            // is shown from (pageTop).
            return [
                { tag: "down a line", page: 0, key: Qt.Key_Down, want: s => ({ x: s.x, y: s.y + s.line, page: 0 }) },
                { tag: "up at the top stays", page: 0, key: Qt.Key_Up, want: s => ({ x: s.x, y: s.top, page: 0 }) },
                { tag: "up a line", page: 3, key: Qt.Key_Up, want: s => ({ x: s.x, y: s.y - s.line, page: 3 }) },
                { tag: "page down: most of a view", page: 0, key: Qt.Key_PageDown,
                  want: s => ({ x: s.x, y: s.y + s.screenful, page: 0 }) },
                { tag: "space as page down", page: 0, key: Qt.Key_Space,
                  want: s => ({ x: s.x, y: s.y + s.screenful, page: 0 }) },
                { tag: "page up", page: 1, key: Qt.Key_PageUp, want: s => ({ x: s.x, y: s.y - s.screenful, page: 0 }) },
                { tag: "page down at the end stays", page: 19, key: Qt.Key_PageDown,
                  want: s => ({ x: s.x, y: s.end, page: 19 }) },
                { tag: "end", page: 0, key: Qt.Key_End,
                  want: s => ({ x: s.x, y: Math.min(s.end, s.pageTop(19)), page: 19 }) },
                { tag: "home", page: 19, key: Qt.Key_Home, want: s => ({ x: s.x, y: s.top, page: 0 }) },
                { tag: "right with nothing beside", page: 0, key: Qt.Key_Right, want: s => ({ x: 0, y: s.y, page: 0 }) },
                { tag: "right when zoomed in", page: 0, steps: "++", key: Qt.Key_Right,
                  want: s => ({ x: s.line, y: s.y, page: 0 }) },
                { tag: "left at the edge stays", page: 0, steps: "++", key: Qt.Key_Left,
                  want: s => ({ x: 0, y: s.y, page: 0 }) },
                { tag: "another key is not used", page: 2, key: Qt.Key_A, unused: true,
                  want: s => ({ x: s.x, y: s.y, page: 2 }) }
            ];
        }

        function test_keys(data) {
            const screen = openScreen();
            const view = viewer(screen);
            const pages = view.pageList;
            zoom(view, data.steps || "");
            view.controller.goToPage(data.page);
            pages.contentX = 0;
            pages.forceActiveFocus(Qt.TabFocusReason);
            const before = { x: pages.contentX, y: pages.contentY, top: contentTop(pages), end: contentEnd(pages),
                             line: Theme.u * 3, screenful: pages.height * 0.9,
                             pageTop: page => slot(view, page).y - view.zoom.margin };
            keyClick(data.key);
            const want = data.want(before);
            compare(root.unusedKey, data.unused ? data.key : 0);
            fuzzyCompare(pages.contentX, want.x, 0.01);
            // Far from the view the list places pages by their average height, to within a pixel.
            fuzzyCompare(pages.contentY, want.y, 0.5);
            compare(view.controller.currentPage, want.page);
            compare(findChild(view, "pageInput").text, String(want.page + 1));
        }

        function test_theCurrentPageIsTheOneAThirdDown_data() {
            // Where the point a third down the view lies, from the top of the second page.
            return [
                { tag: "the end of the first page", below: -12 - 1, page: 0 },
                { tag: "the gap below belongs to the next page", below: -12 + 1, page: 1 },
                { tag: "the top of the second page", below: 1, page: 1 },
                { tag: "inside the second page", below: 600, page: 1 }
            ];
        }

        function test_theCurrentPageIsTheOneAThirdDown(data) {
            const screen = openScreen();
            const view = viewer(screen);
            const pages = view.pageList;
            tryVerify(() => slot(view, 1) !== null, 5000, "the next page is built ahead");
            scrollTo(view, slot(view, 1).y + data.below - pages.height / 3);
            compare(view.controller.currentPage, data.page);
            compare(pageAtAThird(view), data.page);
            compare(findChild(view, "pageInput").text, String(data.page + 1));
            compare(view.controller.pageLabel, "Страница " + (data.page + 1) + " из 20");
        }

        function test_theUsersOwnScrollingIsFollowed() {
            const screen = openScreen();
            const view = viewer(screen);
            const pages = view.pageList;
            for (let i = 0; i < 4; ++i)
                mouseWheel(pages, pages.width / 2, pages.height / 2, 0, -120);
            tryVerify(() => pages.contentY > contentTop(pages) && !pages.moving);
            compare(view.controller.currentPage, pageAtAThird(view));

            // Half way down by the scroll bar: the page a third down the view becomes the current one.
            pages.ScrollBar.vertical.position = 0.5;
            const current = view.controller.currentPage;
            verify(current >= 9 && current <= 10);
            compare(current, pageAtAThird(view));
            compare(findChild(view, "pageInput").text, String(current + 1));
            verify(drawn(view, current) !== null);
            // The pages far above are let go.
            compare(slot(view, 0), null);

            // The keys move on from where the user left the view.
            pages.forceActiveFocus(Qt.TabFocusReason);
            const before = pages.contentY;
            keyClick(Qt.Key_Down);
            compare(pages.contentY, before + Theme.u * 3);
        }

        function test_onlyPagesNearTheViewAreBuilt_data() {
            return [
                { tag: "top", page: 0, near: [0, 1], far: [3, 19] },
                { tag: "the eleventh page", page: 10, near: [9, 10, 11], far: [0, 7, 13, 19] },
                { tag: "the end", page: 19, near: [18, 19], far: [0, 16] }
            ];
        }

        function test_onlyPagesNearTheViewAreBuilt(data) {
            const screen = openScreen();
            const view = viewer(screen);
            view.controller.goToPage(data.page);
            // Within a view's height above and below the view, built ahead of the scrolling.
            for (const page of data.near)
                tryVerify(() => drawn(view, page) !== null, 5000, "page " + page + " is built");
            for (const page of data.far)
                compare(slot(view, page), null, "page " + page + " is not built");
            compare(slot(view, data.page).Accessible.name, "Страница " + (data.page + 1) + " из 20");
        }

        function test_zoomKeepsThePlace_data() {
            // The view's top 300 pt into the second page, unless a gap is named.
            return [
                { tag: "in", page: 1, steps: "+" },
                { tag: "out", page: 1, steps: "-" },
                { tag: "in three steps", page: 1, steps: "+++" },
                { tag: "a wider view at the fitted zoom", page: 1, steps: "", width: 1200 },
                { tag: "a narrower view at the fitted zoom", page: 1, steps: "", width: 800 },
                // 10 px above the second page: gaps keep their size at every zoom.
                { tag: "from a gap", page: 1, gap: 10, steps: "++" },
                { tag: "the tenth page", page: 9, steps: "--" }
            ];
        }

        function test_zoomKeepsThePlace(data) {
            const screen = openScreen();
            const view = viewer(screen);
            const pages = view.pageList;
            view.controller.goToPage(data.page);
            const before = data.gap ? -data.gap : 300 * view.zoom.scale;
            scrollTo(view, slot(view, data.page).y + before);
            const current = view.controller.currentPage;
            const scale = view.zoom.scale;
            zoom(view, data.steps);
            if (data.width)
                root.width = data.width;
            verify(view.zoom.scale !== scale);
            const after = pages.contentY - slot(view, data.page).y;
            if (data.gap)
                fuzzyCompare(after, before, 0.5);
            else
                fuzzyCompare(after / view.zoom.scale, before / scale, 0.5);
            // The view's middle stays at the same share of the content's width.
            fuzzyCompare((pages.contentX + pages.width / 2) / pages.contentWidth, 0.5, 0.001);
            compare(view.controller.currentPage, current);
        }

        function test_zoomAtTheEndStaysInsideAndComesBack() {
            const screen = openScreen();
            const view = viewer(screen);
            const pages = view.pageList;
            view.controller.goToPage(19);
            const fitted = pages.contentY;
            fuzzyCompare(fitted, slot(view, 19).y - view.zoom.margin, 0.5);
            // At 67 % the last page is lower than the view: it cannot keep its top at the top.
            zoom(view, "-----");
            compare(view.zoom.percent, 67);
            compare(pages.contentY, contentEnd(pages));
            compare(view.controller.currentPage, 19);
            // Fitting again brings back the same view.
            zoom(view, "f");
            fuzzyCompare(pages.contentY, fitted, 0.5);
            compare(view.controller.currentPage, 19);
        }

        function test_theLastPageGoneToIsCurrentThoughItCannotReachTheTop() {
            const screen = openScreen();
            const view = viewer(screen);
            const pages = view.pageList;
            while (view.zoom.canZoomOut)
                view.zoom.zoomOut();
            view.controller.goToPage(19);
            compare(pages.contentY, contentEnd(pages));
            // A third down the view lies the page before; still the page gone to is the current one.
            compare(pageAtAThird(view), 18);
            compare(view.controller.currentPage, 19);
            // The user's next move makes the page a third down the current one.
            pages.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Up);
            compare(view.controller.currentPage, 18);
        }

        function test_anUnreadableGuideSaysSo() {
            const screen = openScreen();
            screen.document.source = "/media/absent.pdf";
            const body = findChild(screen, "guideBody");
            tryVerify(() => body.item && findChild(body.item, "guideFailureText") !== null);
            const text = findChild(body.item, "guideFailureText");
            compare(text.text, screen.document.failureText);
            verify(text.text.indexOf("Гайд по продажам") >= 0);
            compare(text.Accessible.name, text.text);
        }
    }
}
