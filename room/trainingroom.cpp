#include "trainingroom.h"

#include "composerdraft.h"
#include "roomlogging.h"
#include "roomtexts.h"

#include <QQmlEngine>

#include <algorithm>

namespace kovena {

namespace {

QString text(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QVariant optionalNumber(const std::optional<double> &value)
{
    return value ? QVariant(*value) : QVariant();
}

// A count as the service sent it: 12 rather than 12.0, and a fraction kept if one ever comes.
QString countText(const std::optional<double> &value)
{
    return value ? QString::number(*value, 'g', 15) : text(roomText::missingCount);
}

bool knownState(const QString &state)
{
    for (const char *known : {roomText::stateActive, roomText::stateYellow, roomText::stateSilent,
                              roomText::stateWon, roomText::stateFailed}) {
        if (state == QLatin1String(known))
            return true;
    }
    return false;
}

} // namespace

TrainingRoom::TrainingRoom(QObject *parent)
    : QObject(parent)
    , m_composer(this)
    , m_work(new QObject(this))
    , m_polls(new QObject(this))
{
    connect(&m_typing, &TypingSimulator::typingChanged, this, &TrainingRoom::typingChanged);
    connect(&m_typing, &TypingSimulator::revealed, this, [this](const QString &message) {
        m_transcript.append({text(roomText::buyerRole), message, {}});
        Q_EMIT announced(text(roomText::copyClient) + text(roomText::copySeparator) + TranscriptModel::shown(message));
    });
    connect(&m_typing, &TypingSimulator::finished, this, [this] {
        if (auto end = std::exchange(m_afterReveal, {}))
            end();
    });

    // The poll timer starts afresh on every change of view, busy or typing.
    connect(this, &TrainingRoom::viewChanged, this, &TrainingRoom::restartPoll);
    connect(this, &TrainingRoom::busyChanged, this, &TrainingRoom::restartPoll);
    connect(this, &TrainingRoom::typingChanged, this, &TrainingRoom::restartPoll);

    const auto updateCanSend = [this] {
        if (canSend() == m_lastCanSend)
            return;
        m_lastCanSend = canSend();
        Q_EMIT canSendChanged();
    };
    connect(&m_composer, &RoomComposer::textChanged, this, updateCanSend);
    connect(&m_composer, &RoomComposer::attachmentsChanged, this, updateCanSend);
    // The composer's troubles with photos are the room's to show, beside its own.
    connect(&m_composer, &RoomComposer::errorChanged, this, [this] { setError(m_composer.error()); });
    // A draft is kept only while its conversation is on screen.
    connect(this, &TrainingRoom::viewChanged, this,
            [this] { m_composer.setConversation(m_view == Chat ? m_conversation : QString()); });
    connect(this, &TrainingRoom::busyChanged, this, updateCanSend);
    connect(this, &TrainingRoom::typingChanged, this, updateCanSend);
}

TrainingRoom::~TrainingRoom()
{
    // The store goes with the panel.
    if (m_panel)
        m_composer.keepDraft();
}

void TrainingRoom::componentComplete()
{
    // Created by its view: boot as soon as the dependencies are in, unless there is no service to ask.
    if (m_panel && m_panel->isConfigured())
        bootRoom();
}

// --- Operations -------------------------------------------------------------------------------

void TrainingRoom::bootRoom()
{
    if (!m_panel) {
        qCWarning(lcRoom) << "bootRoom without a panel";
        return;
    }
    PanelReply *reply = m_panel->me();
    connect(reply, &PanelReply::succeeded, m_work, [this](const QJsonObject &answer) {
        const SessionInfo info = SessionInfo::fromJson(answer);
        setInfo(info);
        if (!info.authorized) {
            setView(Login);
        } else if (info.active) {
            setSession(info.active);
            m_transcript.setLines(info.active->transcript);
            setConversation(ComposerDraft::conversationOf(*info.active));
            setView(Chat);
        } else {
            setView(Idle);
        }
    });
    connect(reply, &PanelReply::failed, m_work, [this](const PanelError &failure) {
        setError(failure.message);
        // Only the service refusing the token means signing in again; anything else is the
        // connection's, and signing in would not mend it.
        setView(failure.status == 401 ? Login : Offline);
    });
}

void TrainingRoom::reconnect()
{
    setError(QString());
    setView(Boot);
    bootRoom();
}

void TrainingRoom::startClient()
{
    if (m_busy || !m_panel)
        return;
    setBusy(true);
    setError(QString());
    setDebrief(std::nullopt);
    dropPolls();
    // The answer and its draft belong to the conversation the new client ends.
    m_composer.dropPhotos();
    m_composer.setText(QString());
    m_composer.dropDraft();

    PanelReply *reply = m_panel->start();
    connect(reply, &PanelReply::succeeded, m_work, [this](const QJsonObject &answer) {
        const RoomSession session = RoomSession::fromJson(answer);
        setSession(session);
        m_transcript.clear();
        setConversation(ComposerDraft::conversationOf(session));
        setView(Chat);
        // Only the buyer's lines are revealed now; a later poll brings in the rest.
        QStringList buyerTexts;
        for (const TranscriptLine &line : session.transcript) {
            if (line.role == QLatin1String(roomText::buyerRole))
                buyerTexts.append(line.text);
        }
        revealThenEnd(buyerTexts, [this] { setBusy(false); });
    });
    connect(reply, &PanelReply::failed, m_work, [this](const PanelError &failure) {
        setError(failure.message);
        setBusy(false);
    });
}

void TrainingRoom::sendAnswer()
{
    if (m_composer.answer().isEmpty() || isTyping() || m_busy || !m_panel)
        return;
    const RoomComposer::Answer answer = m_composer.take();
    deliver(m_transcript.appendPending(
        {text(roomText::managerRole), answer.text.isEmpty() ? text(roomText::photoOnlyLine) : answer.text, answer.photos},
        answer.text));
}

void TrainingRoom::retryAnswer(int row)
{
    const quint64 failed = m_transcript.undeliveredAt(row);
    if (!failed || m_transcript.delivery(failed) != TranscriptModel::Failed || isTyping() || m_busy || !m_panel)
        return;
    // Sent again, it is the newest line, where the service will put it too.
    const TranscriptLine line = m_transcript.lines().at(row);
    const QString answer = m_transcript.answerOf(failed);
    m_transcript.removeUndelivered(failed);
    // The button pressed went with its line.
    Q_EMIT composerFocusRequested();
    deliver(m_transcript.appendPending(line, answer));
}

void TrainingRoom::removeAnswer(int row)
{
    const quint64 failed = m_transcript.undeliveredAt(row);
    if (failed && m_transcript.delivery(failed) == TranscriptModel::Failed) {
        m_transcript.removeUndelivered(failed);
        Q_EMIT composerFocusRequested();
    }
}

void TrainingRoom::deliver(quint64 line)
{
    setBusy(true);
    setError(QString());
    const auto end = [this] {
        setBusy(false);
        Q_EMIT composerFocusRequested();
    };
    PanelReply *reply = m_panel->say(m_transcript.answerOf(line), m_transcript.imagesOf(line));
    connect(reply, &PanelReply::succeeded, m_work, [this, end, line](const QJsonObject &answer) {
        m_transcript.setDelivery(line, TranscriptModel::Delivered);
        const RoomSession session = RoomSession::fromJson(answer);
        setSession(session);
        if (session.state == QLatin1String(roomText::stateSilent)) {
            // A silent buyer sends nothing; only the service's closing notice is shown.
            if (!session.transcript.isEmpty() && session.transcript.last().role == QLatin1String(roomText::systemRole))
                m_transcript.append(session.transcript.last());
            end();
            return;
        }
        revealThenEnd(session.messages, end);
    });
    connect(reply, &PanelReply::failed, m_work, [this, end, line](const PanelError &failure) {
        // The line stays, marked as not delivered, with its text and photos for another try.
        m_transcript.setDelivery(line, TranscriptModel::Failed);
        setError(failure.message);
        end();
    });
}

void TrainingRoom::finishConversation()
{
    if (m_busy || !m_panel)
        return;
    setBusy(true);
    setError(QString());
    dropPolls();

    PanelReply *reply = m_panel->finish();
    connect(reply, &PanelReply::succeeded, m_work, [this](const QJsonObject &answer) {
        const kovena::Debrief debrief = kovena::Debrief::fromJson(answer);
        setDebrief(debrief);
        m_composer.dropDraft();
        setConversation(QString());
        setView(Debrief);
        m_transcript.clear();
        m_composer.dropPhotos();
        closeWholeText();
        if (m_info) {
            SessionInfo info = *m_info;
            info.used = debrief.used;
            info.limit = debrief.limit;
            setInfo(info);
        }
        setBusy(false);
    });
    connect(reply, &PanelReply::failed, m_work, [this](const PanelError &failure) {
        setError(failure.message);
        setBusy(false);
    });
}

void TrainingRoom::signOut()
{
    if (!m_panel)
        return;
    // Bound to the room, not to the work under way, which the end of the sign-out drops.
    PanelReply *reply = m_panel->logout();
    const auto end = [this] {
        // Answers and a reveal still to come belong to the signed-out user: they must not land on
        // the sign-in form nor be added again to the conversation that the next sign-in restores.
        dropWork();
        m_composer.dropDraft();
        setConversation(QString());
        setInfo(std::nullopt);
        setSession(std::nullopt);
        m_transcript.clear();
        m_composer.dropPhotos();
        setView(Login);
    };
    connect(reply, &PanelReply::succeeded, this, end);
    connect(reply, &PanelReply::failed, this, end);
}

void TrainingRoom::pollSession()
{
    if (m_busy || isTyping() || !m_panel)
        return;
    Q_EMIT pollStarted();
    PanelReply *reply = m_panel->me();
    connect(reply, &PanelReply::succeeded, m_polls, [this](const QJsonObject &answer) {
        const SessionInfo polled = SessionInfo::fromJson(answer);
        if (!polled.authorized) {
            // Nothing else is cleared: the next boot after sign-in restores the conversation.
            setView(Login);
        } else if (polled.active) {
            // The longer transcript wins, so a line just appended by an operation stays; lines
            // still on their way keep their places.
            if (polled.active->transcript.size() > m_transcript.deliveredCount())
                m_transcript.setLines(polled.active->transcript);
            setSession(polled.active);
            setLastSync(QDateTime::currentDateTimeUtc());
        }
        Q_EMIT pollEnded();
    });
    connect(reply, &PanelReply::failed, m_polls, [this](const PanelError &failure) {
        // A brief loss of connection stays silent during a conversation.
        qCDebug(lcRoom) << "poll failed:" << failure.message;
        Q_EMIT pollEnded();
    });
}

void TrainingRoom::copyTranscript()
{
    if (!m_clipboard || !m_clipboard->writeText(transcriptText()))
        return;
    setCopied(true);
    // Every copy starts its own timer; whichever runs out first clears the mark.
    after(roomText::copiedMarkMs, this, [this] { setCopied(false); });
}

QString TrainingRoom::transcriptText() const
{
    const QString clientName = card().name;
    QStringList lines;
    for (const TranscriptLine &line : m_transcript.lines()) {
        QString speaker = text(roomText::copyOther);
        if (line.role == QLatin1String(roomText::managerRole))
            speaker = text(roomText::copySelf);
        else if (line.role == QLatin1String(roomText::buyerRole))
            speaker = clientName.isEmpty() ? text(roomText::copyClient) : clientName;
        lines.append(speaker + text(roomText::copySeparator) + line.text);
    }
    return lines.join(QLatin1Char('\n'));
}

// --- Polling ----------------------------------------------------------------------------------

void TrainingRoom::restartPoll()
{
    // Ticks of an earlier start see a newer generation and do nothing: the timer starts afresh.
    const quint64 generation = ++m_pollGeneration;
    if (m_view != Chat)
        return;
    after(roomText::pollIntervalMs, this, [this, generation] {
        if (generation != m_pollGeneration)
            return;
        if (m_windowVisible)
            pollSession();
        // The poll above changes neither busy nor typing, so the timer is re-armed here.
        restartPoll();
    });
}

void TrainingRoom::setWindowVisible(bool visible)
{
    if (m_windowVisible == visible)
        return;
    m_windowVisible = visible;
    Q_EMIT windowVisibleChanged();
    if (!visible)
        m_composer.keepDraft();
    // Hidden and shown alike: the user may have been away.
    if (m_view == Chat)
        pollSession();
}

void TrainingRoom::setWindowActive(bool active)
{
    if (m_windowActive == active)
        return;
    m_windowActive = active;
    Q_EMIT windowActiveChanged();
    if (active && m_view == Chat)
        pollSession();
}

// --- Helpers ----------------------------------------------------------------------------------

void TrainingRoom::revealThenEnd(const QStringList &texts, std::function<void()> end)
{
    m_afterReveal = std::move(end);
    m_typing.reveal(texts);
}

void TrainingRoom::after(int ms, QObject *context, std::function<void()> expiry)
{
    OneShotTimers::startOn(m_timers, std::chrono::milliseconds(ms), context, std::move(expiry));
}

void TrainingRoom::dropWork()
{
    dropPolls();
    delete m_work;
    m_work = new QObject(this);
    m_afterReveal = {};
    m_typing.cancel();
    setBusy(false);
}

void TrainingRoom::dropPolls()
{
    delete m_polls;
    m_polls = new QObject(this);
}

ClientCard TrainingRoom::card() const
{
    return m_session && m_session->client ? *m_session->client : ClientCard{};
}

QString TrainingRoom::conversationState() const
{
    return m_session ? m_session->state : text(roomText::stateActive);
}

QString TrainingRoom::badgeText() const
{
    const QString state = conversationState();
    if (state == QLatin1String(roomText::stateYellow))
        return text(roomText::badgeYellow);
    if (state == QLatin1String(roomText::stateSilent))
        return text(roomText::badgeSilent);
    if (state == QLatin1String(roomText::stateWon))
        return text(roomText::badgeWon);
    if (state == QLatin1String(roomText::stateFailed))
        return text(roomText::badgeFailed);
    if (state.isEmpty() || state == QLatin1String(roomText::stateActive))
        return text(roomText::badgeActive);
    // A state the room does not know is shown as the service wrote it, on a neutral badge.
    return text(roomText::badgeUnknownIcon) + QLatin1Char(' ') + state.simplified();
}

QString TrainingRoom::clientInitial() const
{
    const QString name = clientName();
    if (name.isEmpty())
        return text(roomText::avatarWithoutName);
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return text(roomText::avatarBlankName);
    // One whole character: a letter outside the basic plane is two UTF-16 units.
    const int length = trimmed.at(0).isHighSurrogate() && trimmed.size() > 1 ? 2 : 1;
    return trimmed.left(length).toUpper();
}

QString TrainingRoom::badgeTone() const
{
    const QString state = conversationState();
    if (state.isEmpty() || state == QLatin1String(roomText::stateActive) || state == QLatin1String(roomText::stateWon))
        return QStringLiteral("accent");
    if (state == QLatin1String(roomText::stateYellow) || state == QLatin1String(roomText::stateSilent))
        return QStringLiteral("amber");
    if (state == QLatin1String(roomText::stateFailed))
        return QStringLiteral("red");
    Q_ASSERT(!knownState(state));
    return QStringLiteral("neutral");
}

QString TrainingRoom::headerCount() const
{
    if (!m_info || !m_info->hasQuotaPair())
        return {};
    return countText(m_info->used) + QStringLiteral(" / ") + countText(m_info->limit);
}

QString TrainingRoom::debriefCount() const
{
    if (!m_debrief)
        return {};
    return text(roomText::debriefCountOpening) + countText(m_debrief->used) + text(roomText::debriefCountMiddle)
         + countText(m_debrief->limit);
}

bool TrainingRoom::canSend() const
{
    return !m_busy && !isTyping() && !m_composer.answer().isEmpty();
}

QVariant TrainingRoom::debriefUsed() const
{
    return m_debrief ? optionalNumber(m_debrief->used) : QVariant();
}

QVariant TrainingRoom::debriefLimit() const
{
    return m_debrief ? optionalNumber(m_debrief->limit) : QVariant();
}

// --- Setters ----------------------------------------------------------------------------------

void TrainingRoom::setPanel(PanelApi *panel)
{
    if (m_panel == panel)
        return;
    m_panel = panel;
    m_composer.setStore(panel ? &panel->store() : nullptr);
    Q_EMIT servicesChanged();
}

void TrainingRoom::setTimers(OneShotTimers *timers)
{
    if (m_timers == timers)
        return;
    m_timers = timers;
    m_typing.setTimers(timers);
    m_composer.setTimers(timers);
    Q_EMIT servicesChanged();
}

void TrainingRoom::setClipboard(TextClipboard *clipboard)
{
    if (m_clipboard == clipboard)
        return;
    m_clipboard = clipboard;
    m_composer.setClipboard(clipboard);
    Q_EMIT servicesChanged();
}

void TrainingRoom::setPhotoStore(PhotoStore *store)
{
    if (m_photoStore == store)
        return;
    m_photoStore = store;
    m_transcript.setPhotoStore(store);
    Q_EMIT servicesChanged();
}

void TrainingRoom::setView(View view)
{
    if (m_view == view)
        return;
    m_view = view;
    Q_EMIT viewChanged();
}

void TrainingRoom::setInfo(const std::optional<SessionInfo> &info)
{
    m_info = info;
    // The lines live in the transcript and their photos in the store: the records keep the rest,
    // or every photo would stay in memory as text twice over.
    if (m_info && m_info->active)
        m_info->active->transcript.clear();
    Q_EMIT infoChanged();
}

void TrainingRoom::setSession(const std::optional<RoomSession> &session)
{
    const bool had = m_session.has_value();
    const QString badgeBefore = badgeText();
    m_session = session;
    if (m_session)
        m_session->transcript.clear();
    Q_EMIT sessionChanged();
    // The first status of a room is on screen with it; only a change is news.
    if (had && m_session && badgeText() != badgeBefore)
        Q_EMIT announced(text(roomText::statusAnnouncement) + badgeText());
}

void TrainingRoom::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    Q_EMIT busyChanged();
}

void TrainingRoom::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    Q_EMIT errorChanged();
}

void TrainingRoom::setDebrief(const std::optional<kovena::Debrief> &debrief)
{
    if (!debrief && !m_debrief)
        return;
    m_debrief = debrief;
    Q_EMIT debriefChanged();
}

void TrainingRoom::setCopied(bool copied)
{
    if (m_copied == copied)
        return;
    m_copied = copied;
    Q_EMIT copiedChanged();
}

void TrainingRoom::showWholeText(int row)
{
    if (row < 0 || row >= m_transcript.count())
        return;
    m_wholeText = TranscriptModel::pages(m_transcript.lines().at(row).text);
    Q_EMIT wholeTextChanged();
}

void TrainingRoom::closeWholeText()
{
    if (m_wholeText.isEmpty())
        return;
    m_wholeText.clear();
    Q_EMIT wholeTextChanged();
}

void TrainingRoom::setLastSync(const QDateTime &when)
{
    m_lastSync = when;
    Q_EMIT lastSyncChanged();
}

void TrainingRoom::setConversation(const QString &conversation)
{
    m_conversation = conversation;
    if (m_view == Chat)
        m_composer.setConversation(conversation);
}

} // namespace kovena
