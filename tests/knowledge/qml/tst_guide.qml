import QtQuick
import QtQuick.Controls
import QtTest
import Kovena.Ui
import Kovena.Knowledge

Item {
    id: root
    width: 1028
    height: 840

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

        function slot(view, page) {
            return findChild(view.pageList, "pageSlot" + page);
        }

        // The drawn page inside its slot, or null while the page is not drawn.
        function drawn(view, page) {
            return findChild(slot(view, page), "guidePage");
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
            compare(pages.contentY, 0);
            const first = slot(view, 0);
            fuzzyCompare(first.width, pages.width - 2 * view.zoom.margin, 0.01);
            fuzzyCompare(first.height, first.width * 792 / 612, 0.01);
            compare(first.x, view.zoom.margin);
            compare(first.Accessible.name, "Страница 1 из 20");
            verify(first.Accessible.description.length > 0);
            compare(slot(view, 19).Accessible.name, "Страница 20 из 20");
            // Pages far from the view are not drawn.
            verify(drawn(view, 0) !== null);
            compare(drawn(view, 19), null);

            // The page is drawn: the cover is dark, not the white paper beneath.
            const page = drawn(view, 0);
            const image = grabImage(page);
            const pixel = image.pixel(Math.floor(page.width / 2), Math.floor(page.height / 4));
            verify(pixel.r < 0.5 && pixel.g < 0.5 && pixel.b < 0.5, "the cover's colour: " + pixel);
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
            compare(pages.contentY, slot(view, 1).y - view.zoom.margin);

            mouseClick(findChild(view, "zoomIn"));
            verify(!view.zoom.fitWidth);
            compare(findChild(view, "zoomPercent").text, "125 %");
            compare(view.controller.currentPage, 1);
            // The page keeps its place at the top of the view, now wider than the view.
            compare(pages.contentY, slot(view, 1).y - view.zoom.margin);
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
            compare(pages.contentY, slot(view, 11).y - view.zoom.margin);
            verify(drawn(view, 11) !== null);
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
            verify(view.pageList.contentY > 0);
            screen.destroy();
            wait(0);
            screen = openScreen();
            view = viewer(screen);
            compare(view.controller.currentPage, 0);
            verify(view.zoom.fitWidth);
            compare(view.pageList.contentY, 0);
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
            const top = slot(view, hitPage).y + view.search.currentBounds.y * view.zoom.scale;
            verify(top >= pages.contentY && top < pages.contentY + pages.height,
                   top + " in " + pages.contentY + " + " + pages.height);
            compare(pages.contentY, view.controller.contentY);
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

        function test_theListScrollsByKeyboard() {
            const screen = openScreen();
            const view = viewer(screen);
            const pages = view.pageList;
            pages.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Down);
            compare(pages.contentY, Theme.u * 3);
            keyClick(Qt.Key_PageDown);
            fuzzyCompare(pages.contentY, Theme.u * 3 + pages.height * 0.9, 0.01);
            keyClick(Qt.Key_End);
            compare(view.controller.currentPage, 19);
            compare(findChild(view, "pageInput").text, "20");
            verify(drawn(view, 19) !== null);
            keyClick(Qt.Key_Home);
            compare(view.controller.currentPage, 0);
            compare(pages.contentY, 0);
        }

        function test_theUsersOwnScrollingIsFollowed() {
            const screen = openScreen();
            const view = viewer(screen);
            const pages = view.pageList;
            for (let i = 0; i < 4; ++i)
                mouseWheel(pages, pages.width / 2, pages.height / 2, 0, -120);
            tryVerify(() => pages.contentY > 0 && !pages.moving);
            compare(view.controller.contentY, pages.contentY);

            // Half way down by the scroll bar: the page a third down the view becomes the current one.
            pages.ScrollBar.vertical.position = 0.5;
            compare(view.controller.contentY, pages.contentY);
            const third = pages.contentY + pages.height / 3;
            const current = slot(view, view.controller.currentPage);
            verify(view.controller.currentPage >= 9 && view.controller.currentPage <= 10);
            verify(third >= current.y - 12 && third < current.y + current.height,
                   third + " in page " + view.controller.currentPage);
            compare(findChild(view, "pageInput").text, String(view.controller.currentPage + 1));
            verify(drawn(view, view.controller.currentPage) !== null);
            compare(drawn(view, 0), null);

            // The controller moves on from where the user left the view.
            pages.forceActiveFocus(Qt.TabFocusReason);
            const before = pages.contentY;
            keyClick(Qt.Key_Down);
            compare(pages.contentY, before + Theme.u * 3);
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
