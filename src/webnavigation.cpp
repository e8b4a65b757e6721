/*
 * Judges where a web window may go by comparing the target with its home address, then acts on the
 * verdict. The judgement depends on its arguments alone; the method that acts on it logs, opens
 * the browser and emits the signal, and returns true only when the window itself may proceed.
 */
#include "webnavigation.h"

#include "hostlogging.h"

#include <QDesktopServices>

namespace kovena {

namespace {

bool isWeb(const QUrl &url)
{
    const QString scheme = url.scheme();
    return url.isValid() && !url.host().isEmpty()
        && (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
}

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    // A missing port is filled in from the scheme, so https without a port matches https on port
    // 443.
    const int defaultA = a.scheme() == QLatin1String("https") ? 443 : 80;
    const int defaultB = b.scheme() == QLatin1String("https") ? 443 : 80;
    return a.scheme() == b.scheme() && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
        && a.port(defaultA) == b.port(defaultB);
}

} // namespace

WebNavigation::Verdict WebNavigation::decide(const QUrl &home, const QUrl &target, bool mainFrame)
{
    // The page's own empty and inline documents (a new frame, a blank page) hold nothing of anyone's.
    if (target.scheme() == QLatin1String("about")
        && (target.path() == QLatin1String("blank") || target.path() == QLatin1String("srcdoc")))
        return Stay;
    if (!isWeb(target))
        return Refuse;
    if (!mainFrame || (isWeb(home) && sameOrigin(home, target)))
        return Stay;
    return Browser;
}

bool WebNavigation::allow(const QUrl &home, const QUrl &target, bool mainFrame)
{
    const Verdict verdict = decide(home, target, mainFrame);
    if (verdict == Stay)
        return true;
    // Only the scheme is logged, which keeps the host, path and query out of the log.
    qCInfo(lcHost) << "a web window was kept from" << target.scheme() + QLatin1Char(':')
                   << (verdict == Browser ? "(opened in the browser)" : "(refused)");
    if (verdict == Browser)
        QDesktopServices::openUrl(target);
    Q_EMIT refused(target, verdict);
    return false;
}

} // namespace kovena
