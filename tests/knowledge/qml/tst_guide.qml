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
        GuideScreen {
            anchors.fill: parent
        }
    }

    TestCase {
        name: "GuideScreen"
        when: windowShown

        function openScreen() {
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

        function test_opensOnTheFirstPageFittedToTheWidth() {
            const screen = openScreen();
            const view = viewer(screen);
            compare(view.Accessible.name, "Гайд по продажам");
            compare(view.currentPage, 0);
            compare(findChild(view, "pageInput").text, "1");
            compare(findChild(view, "pageCountText").text, "из 20");
            verify(view.zoom.fitWidth);
            const pages = view.pageList;
            compare(pages.count, 20);
            const first = pages.itemAtIndex(0);
            const page = findChild(first, "guidePage");
            fuzzyCompare(page.width, pages.width - 2 * view.zoom.margin, 0.01);
            fuzzyCompare(page.height, page.width * 792 / 612, 0.01);
            compare(first.Accessible.name, "Страница 1 из 20");
            verify(first.Accessible.description.length > 0);

            // The page is drawn: the cover is dark, not the white paper beneath.
            const image = grabImage(page);
            const pixel = image.pixel(Math.floor(page.width / 2), Math.floor(page.height / 4));
            verify(pixel.r < 0.5 && pixel.g < 0.5 && pixel.b < 0.5, "the cover's colour: " + pixel);
        }

        function test_pagesAndZoomFromTheToolbar() {
            const screen = openScreen();
            const view = viewer(screen);
            verify(!findChild(view, "previousPage").enabled);
            mouseClick(findChild(view, "nextPage"));
            compare(view.currentPage, 1);
            compare(findChild(view, "pageInput").text, "2");
            verify(findChild(view, "previousPage").enabled);

            const percent = view.zoom.percent;
            mouseClick(findChild(view, "zoomIn"));
            verify(!view.zoom.fitWidth);
            verify(view.zoom.percent > percent);
            compare(view.currentPage, 1);
            mouseClick(findChild(view, "fitWidth"));
            verify(view.zoom.fitWidth);
            compare(view.zoom.percent, percent);

            const input = findChild(view, "pageInput");
            input.forceActiveFocus(Qt.TabFocusReason);
            input.selectAll();
            keyClick("1");
            keyClick("2");
            keyClick(Qt.Key_Return);
            compare(view.currentPage, 11);
            compare(input.text, "12");
        }

        function test_everyVisitStartsAgain() {
            let screen = openScreen();
            let view = viewer(screen);
            view.goToPage(6);
            view.zoom.zoomIn();
            compare(view.currentPage, 6);
            screen.destroy();
            wait(0);
            screen = openScreen();
            view = viewer(screen);
            compare(view.currentPage, 0);
            verify(view.zoom.fitWidth);
            compare(view.pageList.contentY, view.pageList.originY - view.pageList.topMargin);
        }

        function test_searchInTheDocument() {
            const screen = openScreen();
            const view = viewer(screen);
            const input = findChild(view, "findInput");
            compare(input.Accessible.name, "Поиск в гайде");
            input.forceActiveFocus(Qt.TabFocusReason);
            testServices.type(input, "возражени");
            keyClick(Qt.Key_Return);
            verify(view.search.count > 0);
            compare(findChild(view, "findSummary").text, "1 из " + view.search.count);
            compare(view.currentPage, view.search.currentPage);
            const firstHitPage = view.search.currentPage;
            const page = findChild(view.pageList.itemAtIndex(firstHitPage), "guidePage");
            verify(page.hits.length > 0);
            verify(page.currentHit.length > 0);

            keyClick(Qt.Key_Return);
            compare(view.search.currentIndex, 1);
            mouseClick(findChild(view, "previousHit"));
            compare(view.search.currentIndex, 0);

            input.forceActiveFocus(Qt.TabFocusReason);
            keyClick(Qt.Key_Escape);
            compare(view.search.count, 0);
            compare(input.text, "");
            compare(findChild(view, "findSummary").text, "");
        }

        function test_theListScrollsByKeyboard() {
            const screen = openScreen();
            const view = viewer(screen);
            const pages = view.pageList;
            pages.forceActiveFocus(Qt.TabFocusReason);
            const top = pages.contentY;
            keyClick(Qt.Key_PageDown);
            verify(pages.contentY > top);
            keyClick(Qt.Key_End);
            compare(view.currentPage, 19);
            keyClick(Qt.Key_Home);
            compare(view.currentPage, 0);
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
