#pragma once

#include "hostbridge.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

namespace kovena {

/**
 * The administration launcher's rules: the heading by role, and openPanel, which brings the
 * window "admin" to the front when it is open and otherwise asks the host to make it at the
 * panel's address. Busy lasts until the host has taken the request, not until the window is
 * there; a later creation failure still shows the message. It asks the host as itself, so it
 * counts only where the built-in interface declared it
 * (`AdminLauncherController { host: Host; address: Panel.baseAddress; role: root.role }`).
 */
class AdminLauncherController : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(kovena::HostBridge *host READ host WRITE setHost NOTIFY servicesChanged)
    /** The panel service's base address, opened as it is. */
    Q_PROPERTY(QString address READ address WRITE setAddress NOTIFY addressChanged)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY roleChanged)
    Q_PROPERTY(QString heading READ heading NOTIFY roleChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit AdminLauncherController(QObject *parent = nullptr);

    [[nodiscard]] HostBridge *host() const { return m_host; }
    void setHost(HostBridge *host);
    [[nodiscard]] QString address() const { return m_address; }
    void setAddress(const QString &address);
    [[nodiscard]] QString role() const { return m_role; }
    void setRole(const QString &role);
    [[nodiscard]] static QString headingFor(const QString &role);
    [[nodiscard]] QString heading() const { return headingFor(m_role); }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString error() const { return m_error; }
    /** The window the launcher asks for at @p address. */
    [[nodiscard]] static WebWindowRequest panelWindow(const QString &address);

    /** Finds the window "admin" and focuses it, or has it made; ignored while busy. */
    Q_INVOKABLE void openPanel();

Q_SIGNALS:
    void servicesChanged();
    void addressChanged();
    void roleChanged();
    void busyChanged();
    void errorChanged();

private:
    void setBusy(bool busy);
    void setError(const QString &error);
    void fail();

    QPointer<HostBridge> m_host;
    QString m_address;
    QString m_role;
    bool m_busy = false;
    QString m_error;
};

} // namespace kovena
