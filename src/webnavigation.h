#pragma once

#include <QObject>
#include <QUrl>

namespace kovena {

/**
 * Where a web window may go: it stays on the origin of the address it was opened at. A link to
 * another web origin opens in the user's browser; the program's own resources, files and every
 * other scheme are refused, so a page cannot turn the window into something else under the same
 * title. Frames inside the page may load any web address, never anything else.
 */
class WebNavigation : public QObject
{
    Q_OBJECT

public:
    enum Verdict {
        Stay, // the window goes there
        Browser, // refused here, opened in the user's browser
        Refuse, // refused, and nothing is opened
    };
    Q_ENUM(Verdict)

    using QObject::QObject;

    [[nodiscard]] static Verdict decide(const QUrl &home, const QUrl &target, bool mainFrame);

    /** For the window's view: decides, and opens @p target in the browser when that is the verdict. */
    Q_INVOKABLE bool allow(const QUrl &home, const QUrl &target, bool mainFrame);

Q_SIGNALS:
    /** A navigation was kept from the window (opened in the browser, or not at all). */
    void refused(const QUrl &target, kovena::WebNavigation::Verdict verdict);
};

} // namespace kovena
