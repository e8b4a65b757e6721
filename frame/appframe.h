#pragma once

#include "dailyreminder.h"
#include "navigator.h"
#include "panelapi.h"
#include "panelrecords.h"
#include "platformservices.h"
#include "trainingdaylog.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QUrl>
#include <QVariantList>
#include <QVariantMap>

namespace kovena {

/**
 * The root of the interface: probes the session at start, gates everything behind sign-in,
 * keeps the selected screen and signs out from the navigation column. Opening the room records
 * a training day; becoming signed in starts the daily reminder check. Its services are given to
 * it (`AppFrame { panel: Panel; days: TrainingDayLog }`); the probe starts once it is complete.
 *
 * Only the service says that nobody is signed in. A probe that does not reach it, with a token
 * stored, leaves the frame with the session of the last probe that did (kept in the local
 * store), marked offline, and probes again later, sooner when the network comes back.
 */
class AppFrame : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(kovena::PanelApi *panel READ panel WRITE setPanel NOTIFY servicesChanged)
    Q_PROPERTY(kovena::TrainingDayLog *days READ days WRITE setDays NOTIFY servicesChanged)
    Q_PROPERTY(kovena::DailyReminder *reminder READ reminder WRITE setReminder NOTIFY servicesChanged)
    /** The timers of the probes again; Qt's own when none is given. */
    Q_PROPERTY(kovena::OneShotTimers *timers READ timers WRITE setTimers NOTIFY servicesChanged)
    /** The one navigator every screen is handed. */
    Q_PROPERTY(kovena::Navigator *navigator READ navigator CONSTANT)
    Q_PROPERTY(kovena::SessionInfo session READ session NOTIFY sessionChanged)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY sessionChanged)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    /** The last probe did not reach the service: the session shown is the last one known. */
    Q_PROPERTY(bool offline READ isOffline NOTIFY offlineChanged)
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
    Q_PROPERTY(QVariantMap screenInputs READ screenInputs NOTIFY screenInputsChanged)
    /**
     * The screen being shown as {tab, serial}: a new value means a new screen, also when a screen
     * on view is asked for again at a place.
     */
    Q_PROPERTY(QVariantMap visit READ visit NOTIFY visitChanged)

public:
    explicit AppFrame(QObject *parent = nullptr);
    AppFrame(PanelApi *panel, TrainingDayLog *days, DailyReminder *reminder, QObject *parent = nullptr);

    void classBegin() override {}
    /** Starts the first probe, once QML has set the services. */
    void componentComplete() override;

    /** The screens of this program by tab. A tab without one gets the failure card, never an empty area. */
    [[nodiscard]] static QVariantMap builtInScreens();

    [[nodiscard]] PanelApi *panel() const { return m_panel; }
    void setPanel(PanelApi *panel);
    [[nodiscard]] TrainingDayLog *days() const { return m_days; }
    void setDays(TrainingDayLog *days);
    [[nodiscard]] DailyReminder *reminder() const { return m_reminder; }
    void setReminder(DailyReminder *reminder);
    [[nodiscard]] OneShotTimers *timers() const { return m_timers; }
    void setTimers(OneShotTimers *timers);
    /** How recent a probe gives a screen of figures its figures without another; 5 s by default. */
    void setFreshProbeTime(std::chrono::milliseconds time) { m_freshProbeTime = time; }
    [[nodiscard]] Navigator *navigator() const { return m_navigator; }
    /** The footer's circle: the first character of the trimmed name upper-cased, "М" without a name. */
    [[nodiscard]] static QString initialOf(const QString &name);
    [[nodiscard]] static QString roleOf(const SessionInfo &session);
    [[nodiscard]] static bool isAdminRole(const QString &role);

    [[nodiscard]] SessionInfo session() const { return m_session; }
    [[nodiscard]] bool isSignedIn() const { return m_session.authorized; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool isOffline() const { return m_offline; }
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
    /**
     * What the frame offers every screen: `session` (the last probe's record), `navigator`,
     * `role` and `place` (where a screen opened through Navigator.openAt shows first, else empty).
     * A screen takes those it declares.
     */
    [[nodiscard]] QVariantMap screenInputs() const;
    [[nodiscard]] QVariantMap visit() const;
    /** Whether choosing @p tab does anything: known and, for administrators' entries, allowed. */
    [[nodiscard]] Q_INVOKABLE bool isEnabled(const QString &tab) const;

    /** The session probe; also the welcome screen's onDone. */
    Q_INVOKABLE void loadSession();
    /** Probes at once, and again soon if it fails: the offline banner's "Повторить". */
    Q_INVOKABLE void reconnect();
    /** Signs out from the navigation column; the frame stays as it is until the service has answered. */
    Q_INVOKABLE void handleLogout();
    /** Chooses a screen; choosing the one on view changes nothing. */
    Q_INVOKABLE void selectTab(const QString &tab);
    /** The id of the column's @p number-th entry, counted from 1 in the column's order; empty past the ends. */
    [[nodiscard]] static QString entryAt(int number);
    /** Chooses the column's @p number-th entry (Ctrl+number); a locked entry changes nothing. */
    Q_INVOKABLE void selectEntry(int number);
    /** Shows the screen of @p tab at @p place, built afresh even when it is on view. */
    Q_INVOKABLE void openAt(const QString &tab, const QVariantMap &place);

Q_SIGNALS:
    void sessionChanged();
    void loadingChanged();
    void offlineChanged();
    void tabChanged();
    void screensChanged();
    void screenChanged();
    void screenInputsChanged();
    void visitChanged();
    void servicesChanged();
    /** A probe failed on its way: the request routine's @p message, for a screen that waits on it. */
    void probeFailed(const QString &message);

private:
    void setSession(const SessionInfo &session);
    void setLoading(bool loading);
    void setOffline(bool offline);
    void probeLater();
    void watchNetwork();
    /** Probes again for the figures of a screen about to show them, unless a probe is fresh. */
    void refreshFigures();
    void setTab(const QString &tab, const QVariantMap &place = {});

    QPointer<PanelApi> m_panel;
    QPointer<TrainingDayLog> m_days;
    QPointer<DailyReminder> m_reminder;
    QPointer<OneShotTimers> m_timers;
    Navigator *m_navigator; // a child, handed to every screen
    SessionInfo m_session;
    bool m_loading = true;
    bool m_offline = false;
    QString m_tab = QStringLiteral("profile");
    QVariantMap m_screens;
    QVariantMap m_place;
    int m_visits = 0;
    // Only the newest probe may decide; a sign-out outdates any probe still on its way.
    int m_probe = 0;
    bool m_loggingOut = false;
    // The wait before the next probe of an offline frame, doubled by each that fails.
    int m_retryDelayMs = 0;
    // Counts the probes planned; only the newest plan's timer probes.
    quint64 m_retryPlan = 0;
    bool m_networkWatched = false;
    // Since the last probe started: one within a few seconds is fresh enough for the figures.
    QElapsedTimer m_sinceProbe;
    std::chrono::milliseconds m_freshProbeTime{5000};
};

} // namespace kovena
