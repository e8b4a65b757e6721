/*
 * Drives one window held by the host: a request looks it up by label, then focuses it or has it
 * created. The steps chain through the host's callbacks, with the busy flag raised at the start
 * and lowered on the ways out, so that a second request in between is dropped. Setters signal only
 * on a real change.
 */
#include "adminlauncher.h"

#include "admintexts.h"

namespace kovena {

AdminLauncherController::AdminLauncherController(QObject *parent)
    : QObject(parent)
{
}

void AdminLauncherController::setHost(HostBridge *host)
{
    if (m_host == host)
        return;
    m_host = host;
    Q_EMIT servicesChanged();
}

void AdminLauncherController::setAddress(const QString &address)
{
    if (m_address == address)
        return;
    m_address = address;
    Q_EMIT addressChanged();
}

void AdminLauncherController::setRole(const QString &role)
{
    if (m_role == role)
        return;
    m_role = role;
    Q_EMIT roleChanged();
}

QString AdminLauncherController::headingFor(const QString &role)
{
    // Any role but "super", the empty one included, gets the director heading.
    return QString::fromUtf8(role == QLatin1String("super") ? admin::superHeading : admin::directorHeading);
}

WebWindowRequest AdminLauncherController::panelWindow(const QString &address)
{
    return {QString::fromLatin1(admin::windowLabel), QUrl(address), QString::fromUtf8(admin::windowTitle),
            admin::windowWidth, admin::windowHeight, true};
}

void AdminLauncherController::openPanel()
{
    if (m_busy)
        return;
    setBusy(true);
    setError({});
    if (!m_host) {
        fail();
        return;
    }
    const QString label = QString::fromLatin1(admin::windowLabel);
    m_host->findWindow(this, label, this, [this, label](std::optional<bool> open) {
        // No value means the lookup gave no answer, while false means there is no such window. The
        // host is checked again because it may be gone by now.
        if (!open || !m_host) {
            fail();
            return;
        }
        if (*open) {
            m_host->focusWindow(this, label, this, [this](bool focused) {
                if (!focused)
                    setError(QString::fromUtf8(admin::failure));
                setBusy(false);
            });
            return;
        }
        // The callback may come after busy is lowered, so it sets only the error; a refusal to
        // start shows in the returned value.
        const bool started = m_host->createWebWindow(this, panelWindow(m_address), this,
                                                     [this] { setError(QString::fromUtf8(admin::failure)); });
        if (!started)
            setError(QString::fromUtf8(admin::failure));
        setBusy(false);
    });
}

void AdminLauncherController::fail()
{
    setError(QString::fromUtf8(admin::failure));
    setBusy(false);
}

void AdminLauncherController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void AdminLauncherController::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

} // namespace kovena
