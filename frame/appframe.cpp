/*
 * Keeps the signed-in session and the selected tab, and turns both into what the interface shows.
 * Answers from the service arrive asynchronously, so two counters guard them: one lets only the
 * newest probe change the session, the other lets only the newest planned retry start a probe. A
 * failed probe either falls back to a known session and plans a retry, or ends signed out. Tab
 * changes pass through one setter, which may itself ask for a new probe, so the session has to be
 * settled before the tab is moved.
 */
#include "appframe.h"

#include "framelogging.h"
#include "knownsession.h"
#include "navigation.h"

#include <QNetworkInformation>

#include <algorithm>

namespace kovena {

namespace {

// An offline frame probes again after 2 s, then waits twice as long each time, at most a minute.
constexpr int firstRetryMs = 2000;
constexpr int lastRetryMs = 60000;
// Only the service can say that nobody is signed in: it refuses the token with 401.
constexpr int refusedStatus = 401;

struct ScreenFile {
    const char *tab;
    const char *url;
};

// Where each tab's screen lives. Every file listed here must be built in (a test loads each).
constexpr ScreenFile screenFiles[] = {
    {nav::room, "qrc:/Kovena/Room/RoomScreen.qml"},
    {nav::profile, "qrc:/Kovena/Progress/ProfileScreen.qml"},
    {nav::progress, "qrc:/Kovena/Progress/ProgressScreen.qml"},
    {nav::psycho, "qrc:/Kovena/Knowledge/PsychotypesScreen.qml"},
    {nav::objections, "qrc:/Kovena/Knowledge/ObjectionsScreen.qml"},
    {nav::guide, "qrc:/Kovena/Knowledge/GuideScreen.qml"},
    {nav::settings, "qrc:/Kovena/Frame/SettingsScreen.qml"},
    {nav::admin, "qrc:/Kovena/Frame/AdminLauncher.qml"},
};

// Null for an id that no group lists, which is how isEnabled tells an unknown tab from a locked
// one.
const NavEntry *findEntry(const QString &tab)
{
    for (const NavGroup &group : nav::groups) {
        for (int i = 0; i < group.count; ++i) {
            if (tab == QLatin1String(group.items[i].id))
                return &group.items[i];
        }
    }
    return nullptr;
}

} // namespace

AppFrame::AppFrame(QObject *parent)
    : AppFrame(nullptr, nullptr, nullptr, parent)
{
}

AppFrame::AppFrame(PanelApi *panel, TrainingDayLog *days, DailyReminder *reminder, QObject *parent)
    : QObject(parent)
    , m_panel(panel)
    , m_days(days)
    , m_reminder(reminder)
    , m_navigator(new Navigator(this))
    , m_screens(builtInScreens())
    , m_retryDelayMs(firstRetryMs)
{
    connect(m_navigator, &Navigator::openRequested, this, &AppFrame::openAt);
    // A conversation ended or the like: the figures on screen are the service's no more.
    connect(m_navigator, &Navigator::sessionOutdated, this, [this] {
        // While a sign-out is under way its answer will outdate any probe, so none is started.
        if (isSignedIn() && !m_loggingOut)
            loadSession();
    });
}

void AppFrame::componentComplete()
{
    loadSession();
}

void AppFrame::setPanel(PanelApi *panel)
{
    if (m_panel == panel)
        return;
    m_panel = panel;
    Q_EMIT servicesChanged();
}

void AppFrame::setDays(TrainingDayLog *days)
{
    if (m_days == days)
        return;
    m_days = days;
    Q_EMIT servicesChanged();
}

void AppFrame::setTimers(OneShotTimers *timers)
{
    if (m_timers == timers)
        return;
    m_timers = timers;
    Q_EMIT servicesChanged();
}

void AppFrame::setReminder(DailyReminder *reminder)
{
    if (m_reminder == reminder)
        return;
    m_reminder = reminder;
    Q_EMIT servicesChanged();
}

QVariantMap AppFrame::builtInScreens()
{
    QVariantMap screens;
    for (const ScreenFile &file : screenFiles)
        screens.insert(QString::fromLatin1(file.tab), QUrl(QString::fromLatin1(file.url)));
    return screens;
}

// "  anna " gives "A". An empty name gives the fallback letter, but a name of nothing except
// spaces gives an empty string.
QString AppFrame::initialOf(const QString &name)
{
    if (name.isEmpty())
        return QString::fromUtf8(nav::initialFallback);
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return {};
    // A whole character, even one outside the basic plane.
    const int length = trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    return trimmed.left(length).toUpper();
}

QString AppFrame::roleOf(const SessionInfo &session)
{
    return session.role.isEmpty() ? QStringLiteral("manager") : session.role;
}

bool AppFrame::isAdminRole(const QString &role)
{
    return role == QLatin1String("director") || role == QLatin1String("super");
}

QString AppFrame::nameLine() const
{
    return m_session.name.isEmpty() ? QString::fromUtf8(nav::nameFallback) : m_session.name;
}

// The list is built anew on each read, and it depends on the role through isEnabled; that is why
// the property is notified by sessionChanged. A locked entry stays in the list and shows the
// reason as its tooltip in place of its label.
QVariantList AppFrame::navigation() const
{
    QVariantList groups;
    for (const NavGroup &group : nav::groups) {
        QVariantList items;
        for (int i = 0; i < group.count; ++i) {
            const NavEntry &entry = group.items[i];
            const QString label = QString::fromUtf8(entry.label);
            const bool enabled = isEnabled(QString::fromLatin1(entry.id));
            items.append(QVariantMap{{QStringLiteral("id"), QString::fromLatin1(entry.id)},
                                     {QStringLiteral("label"), label},
                                     {QStringLiteral("icon"), QString::fromLatin1(entry.icon)},
                                     {QStringLiteral("adminOnly"), entry.adminOnly},
                                     {QStringLiteral("enabled"), enabled},
                                     {QStringLiteral("tooltip"), enabled ? label : QString::fromUtf8(nav::adminOnlyTip)}});
        }
        groups.append(QVariantMap{{QStringLiteral("caption"), QString::fromUtf8(group.caption)},
                                  {QStringLiteral("items"), items}});
    }
    return groups;
}

QString AppFrame::logoutTip()
{
    return QString::fromUtf8(nav::logoutTip);
}

void AppFrame::setScreens(const QVariantMap &screens)
{
    if (screens == m_screens)
        return;
    m_screens = screens;
    Q_EMIT screensChanged();
    // The URL of the current tab is looked up in this map, so it may have changed although the tab
    // did not.
    Q_EMIT screenChanged();
}

QUrl AppFrame::screenUrl() const
{
    return m_screens.value(m_tab).toUrl();
}

QVariantMap AppFrame::screenInputs() const
{
    return {{QStringLiteral("session"), QVariant::fromValue(m_session)},
            {QStringLiteral("navigator"), QVariant::fromValue(m_navigator)},
            {QStringLiteral("role"), role()},
            {QStringLiteral("place"), m_place}};
}

QVariantMap AppFrame::visit() const
{
    return {{QStringLiteral("tab"), m_tab}, {QStringLiteral("serial"), m_visits}};
}

bool AppFrame::isEnabled(const QString &tab) const
{
    const NavEntry *entry = findEntry(tab);
    return entry && (!entry->adminOnly || canAdmin());
}

void AppFrame::loadSession()
{
    // The number is captured by both handlers below. If another probe or a sign-out raises m_probe
    // before the answer comes, the numbers differ and the late answer is ignored.
    const int probe = ++m_probe;
    // Counted from the sending, not from the answer, so a probe still on its way also counts as
    // fresh in refreshFigures.
    m_sinceProbe.start();
    if (!m_panel) {
        setSession(SessionInfo{});
        setLoading(false);
        return;
    }
    PanelReply *reply = m_panel->me();
    connect(reply, &PanelReply::succeeded, this, [this, probe](const QJsonObject &answer) {
        if (probe != m_probe)
            return;
        const SessionInfo session = SessionInfo::fromJson(answer);
        // An answer that says nobody is signed in goes through here too: keep then removes the
        // stored copy instead of writing one.
        KnownSession(m_panel->store()).keep(session);
        // The service is reachable again: the next outage starts from the shortest wait, and a
        // retry timer still running finds its plan outdated.
        m_retryDelayMs = firstRetryMs;
        ++m_retryPlan;
        setOffline(false);
        setSession(session);
        setLoading(false);
    });
    connect(reply, &PanelReply::failed, this, [this, probe](const PanelError &error) {
        if (probe != m_probe)
            return;
        // Not reached, the service said nothing about who is signed in: the session on screen
        // stays, or the one known from the last probe that reached it, while a token is stored.
        std::optional<SessionInfo> known;
        if (error.status != refusedStatus) {
            // The session on screen comes first; the stored copy serves a start without a
            // connection, when nothing has been shown yet.
            if (m_session.authorized)
                known = m_session;
            else if (!m_panel->token().isEmpty())
                known = KnownSession(m_panel->store()).load();
        } else {
            // A refused token ends the session, so its copy must not come back at a later start
            // without a connection.
            KnownSession(m_panel->store()).drop();
        }
        if (known) {
            qCInfo(lcFrame) << "the service is out of reach:" << error.message;
            // A session already on view is not set again, which spares the views a needless
            // sessionChanged.
            if (!m_session.authorized)
                setSession(*known);
            setOffline(true);
            setLoading(false);
            probeLater();
            return;
        }
        // A welcome screen that has just signed in, or the first one, says what failed.
        setOffline(false);
        setSession(SessionInfo{});
        setLoading(false);
        Q_EMIT probeFailed(error.message);
    });
}

void AppFrame::reconnect()
{
    // Reset before the probe, so that if this one fails too the next follows after 2 s, not after
    // the long wait reached so far.
    m_retryDelayMs = firstRetryMs;
    loadSession();
}

// Takes the current wait and doubles it for the next time. Failures in a row wait 2, 4, 8, 16 and
// 32 s, then 60 s, since 64 is cut to the limit. Raising the plan number makes earlier timers do
// nothing when they fire.
void AppFrame::probeLater()
{
    const quint64 plan = ++m_retryPlan;
    const int delay = m_retryDelayMs;
    m_retryDelayMs = std::min(m_retryDelayMs * 2, lastRetryMs);
    OneShotTimers::startOn(m_timers, std::chrono::milliseconds(delay), this, [this, plan] {
        // The offline check covers a frame that has recovered or signed out in the meantime.
        if (plan == m_retryPlan && m_offline)
            loadSession();
    });
    watchNetwork();
}

void AppFrame::watchNetwork()
{
    // Asked only once the service is out of reach: the platform's backend costs a start nothing.
    if (m_networkWatched)
        return;
    // Set before the backend is tried, so a platform without one is asked only once, and the
    // signal below is never connected twice. The timed retries work without it.
    m_networkWatched = true;
    if (!QNetworkInformation::loadDefaultBackend() || !QNetworkInformation::instance())
        return;
    connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, this,
            [this](QNetworkInformation::Reachability reachability) {
                if (m_offline && reachability == QNetworkInformation::Reachability::Online)
                    reconnect();
            });
}

void AppFrame::refreshFigures()
{
    // With the default of 5000 ms, a probe started 4999 ms ago is fresh enough, while one started
    // 5000 ms ago leads to a new one. A timer never started counts as not fresh.
    if (!isSignedIn() || m_loggingOut || (m_sinceProbe.isValid() && m_sinceProbe.elapsed() < m_freshProbeTime.count()))
        return;
    loadSession();
}

void AppFrame::handleLogout()
{
    if (m_loggingOut)
        return;
    // Shared by the path without a panel and by both answers of the service.
    const auto signOut = [this] {
        m_loggingOut = false;
        // Raising both counters silences a probe still on its way and a planned retry; either
        // could otherwise bring the old session back.
        ++m_probe;
        ++m_retryPlan;
        if (m_panel)
            KnownSession(m_panel->store()).drop();
        setOffline(false);
        // Must come before setTab: moving to the profile asks for fresh figures, and
        // refreshFigures skips that only once nobody is signed in.
        setSession(SessionInfo{});
        setTab(QString::fromLatin1(nav::profile));
    };
    if (!m_panel) {
        signOut();
        return;
    }
    m_loggingOut = true;
    PanelReply *reply = m_panel->logout();
    // A failed sign-out on the service still signs out here.
    connect(reply, &PanelReply::succeeded, this, signOut);
    connect(reply, &PanelReply::failed, this, signOut);
}

void AppFrame::selectTab(const QString &tab)
{
    if (tab == m_tab || !isEnabled(tab))
        return;
    setTab(tab);
}

// Counts on across the groups: if the first held three entries, number 4 would be the first of the
// second. Zero and negative numbers match nothing, as the count starts at 1. Locked entries are
// counted too, so numbers do not shift with the role.
QString AppFrame::entryAt(int number)
{
    int seen = 0;
    for (const NavGroup &group : nav::groups) {
        for (int i = 0; i < group.count; ++i) {
            if (++seen == number)
                return QString::fromLatin1(group.items[i].id);
        }
    }
    return {};
}

void AppFrame::selectEntry(int number)
{
    selectTab(entryAt(number));
}

void AppFrame::openAt(const QString &tab, const QVariantMap &place)
{
    // Unlike selectTab, this lets the current tab through when a place is given.
    if (!isEnabled(tab) || (tab == m_tab && place.isEmpty()))
        return;
    setTab(tab, place);
}

void AppFrame::setSession(const SessionInfo &session)
{
    const bool wasSignedIn = m_session.authorized;
    m_session = session;
    Q_EMIT sessionChanged();
    Q_EMIT screenInputsChanged();
    // Only the step from signed out to signed in counts, so a refreshed session does not repeat
    // the check. A stored session restored offline takes this step too. Without a day log the
    // check is told that there was no training today.
    if (!wasSignedIn && m_session.authorized && m_reminder)
        m_reminder->checkDaily(m_days && m_days->trainedToday());
}

void AppFrame::setOffline(bool offline)
{
    if (offline == m_offline)
        return;
    m_offline = offline;
    Q_EMIT offlineChanged();
}

void AppFrame::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

// Without a place, any earlier one is cleared. Asking for the current tab at a place raises the
// serial and signals visitChanged, but not tabChanged or screenChanged, so the training day is not
// recorded again and no figures are fetched.
void AppFrame::setTab(const QString &tab, const QVariantMap &place)
{
    if (tab == m_tab && place.isEmpty())
        return;
    const bool newTab = tab != m_tab;
    // Changed before any signal goes out, so that handlers reading the tab or the screen URL see
    // the new one.
    m_tab = tab;
    // The place first: the screen built for the new visit takes the inputs as they are then.
    if (place != m_place) {
        m_place = place;
        Q_EMIT screenInputsChanged();
    }
    ++m_visits;
    qCDebug(lcFrame) << "screen" << m_tab << m_place;
    if (newTab) {
        Q_EMIT tabChanged();
        Q_EMIT screenChanged();
    }
    Q_EMIT visitChanged();
    if (newTab && m_tab == QLatin1String(nav::room) && m_days)
        m_days->recordToday();
    // The figures these screens show move with every training.
    if (newTab && (m_tab == QLatin1String(nav::profile) || m_tab == QLatin1String(nav::progress)))
        refreshFigures();
}

} // namespace kovena
