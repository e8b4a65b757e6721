#pragma once

#include "panelrecords.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

namespace kovena {

class PanelApi;
class TrainingDays;
class DailyReminder;

/**
 * The root of the interface: probes the session at start, gates everything behind sign-in,
 * keeps the selected screen and signs out from the navigation column. Opening the room records
 * a training day; becoming signed in starts the daily reminder check.
 */
class AppFrame : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(kovena::SessionInfo session READ session NOTIFY sessionChanged)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY sessionChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString tab READ tab NOTIFY tabChanged)
    Q_PROPERTY(QString role READ role NOTIFY sessionChanged)
    Q_PROPERTY(bool canAdmin READ canAdmin NOTIFY sessionChanged)
    Q_PROPERTY(QString initial READ initial NOTIFY sessionChanged)
    Q_PROPERTY(QString nameLine READ nameLine NOTIFY sessionChanged)
    Q_PROPERTY(QString companyLine READ companyLine NOTIFY sessionChanged)
    Q_PROPERTY(QVariantList navigation READ navigation NOTIFY sessionChanged)
    Q_PROPERTY(QString logoutTip READ logoutTip CONSTANT)
    Q_PROPERTY(QVariantMap screens READ screens WRITE setScreens NOTIFY screensChanged)
    Q_PROPERTY(QUrl screenUrl READ screenUrl NOTIFY screenChanged)
    Q_PROPERTY(QVariantMap screenInputs READ screenInputs NOTIFY screenChanged)

public:
    /** For QML: the panel client and the services come from the engine; the probe starts on completion. */
    explicit AppFrame(QObject *parent = nullptr);
    AppFrame(PanelApi *panel, TrainingDays *days, DailyReminder *reminder, QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    /** The screens of this program by tab; a screen whose file is not built in is left out. */
    [[nodiscard]] static QVariantMap builtInScreens();
    /** The footer's circle: the first character of the trimmed name upper-cased, "М" without a name. */
    [[nodiscard]] static QString initialOf(const QString &name);
    [[nodiscard]] static QString roleOf(const SessionInfo &session);
    [[nodiscard]] static bool isAdminRole(const QString &role);

    [[nodiscard]] SessionInfo session() const { return m_session; }
    [[nodiscard]] bool isSignedIn() const { return m_session.authorized; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QString tab() const { return m_tab; }
    [[nodiscard]] QString role() const { return roleOf(m_session); }
    [[nodiscard]] bool canAdmin() const { return isAdminRole(role()); }
    [[nodiscard]] QString initial() const { return initialOf(m_session.name); }
    [[nodiscard]] QString nameLine() const;
    [[nodiscard]] QString companyLine() const { return m_session.company; }
    /** The column's groups and entries, each entry with whether it may be chosen and its tooltip. */
    [[nodiscard]] QVariantList navigation() const;
    [[nodiscard]] static QString logoutTip();
    [[nodiscard]] QVariantMap screens() const { return m_screens; }
    void setScreens(const QVariantMap &screens);
    [[nodiscard]] QUrl screenUrl() const;
    /** What the frame hands the current screen. */
    [[nodiscard]] QVariantMap screenInputs() const;
    /** Whether choosing @p tab does anything: known and, for administrators' entries, allowed. */
    [[nodiscard]] Q_INVOKABLE bool isEnabled(const QString &tab) const;

    /** The session probe; also the welcome screen's onDone. */
    Q_INVOKABLE void loadSession();
    /** Signs out from the navigation column; the frame stays as it is until the service has answered. */
    Q_INVOKABLE void handleLogout();
    /** Chooses a screen; choosing the one on view changes nothing. */
    Q_INVOKABLE void selectTab(const QString &tab);

Q_SIGNALS:
    void sessionChanged();
    void loadingChanged();
    void tabChanged();
    void screensChanged();
    void screenChanged();

private:
    void attach(PanelApi *panel, TrainingDays *days, DailyReminder *reminder);
    void setSession(const SessionInfo &session);
    void setLoading(bool loading);
    void setTab(const QString &tab);

    QPointer<PanelApi> m_panel;
    TrainingDays *m_days = nullptr;
    DailyReminder *m_reminder = nullptr;
    SessionInfo m_session;
    bool m_loading = true;
    QString m_tab = QStringLiteral("profile");
    QVariantMap m_screens;
    // Only the newest probe may decide; a sign-out outdates any probe still on its way.
    int m_probe = 0;
    bool m_loggingOut = false;
};

} // namespace kovena
