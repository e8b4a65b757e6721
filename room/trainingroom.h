#pragma once

#include "panelapi.h"
#include "panelrecords.h"
#include "photostore.h"
#include "roomcomposer.h"
#include "platformservices.h"
#include "transcriptmodel.h"
#include "typingsimulator.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>
#include <QUrl>
#include <QVariant>

#include <optional>

namespace kovena {

/**
 * The training room: finds the conversation in progress, starts new ones, sends the manager's
 * answers, reveals the buyer's replies behind typing pauses, keeps in step with the service while
 * the window is in use, ends the conversation for a debrief and signs out.
 */
class TrainingRoom : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)

    Q_PROPERTY(kovena::PanelApi *panel READ panel WRITE setPanel NOTIFY servicesChanged)
    /** The timers of the typing pauses, the poll and the copy mark; Qt's own when none is given. */
    Q_PROPERTY(kovena::OneShotTimers *timers READ timers WRITE setTimers NOTIFY servicesChanged)
    Q_PROPERTY(kovena::TextClipboard *clipboard READ clipboard WRITE setClipboard NOTIFY servicesChanged)
    /** Where the transcript's photos are kept for the message list. */
    Q_PROPERTY(kovena::PhotoStore *photoStore READ photoStore WRITE setPhotoStore NOTIFY servicesChanged)

    Q_PROPERTY(View view READ view NOTIFY viewChanged)
    Q_PROPERTY(bool hasInfo READ hasInfo NOTIFY infoChanged)
    Q_PROPERTY(kovena::SessionInfo info READ info NOTIFY infoChanged)

    Q_PROPERTY(bool hasSession READ hasSession NOTIFY sessionChanged)
    Q_PROPERTY(bool hasClientCard READ hasClientCard NOTIFY sessionChanged)
    Q_PROPERTY(QString clientName READ clientName NOTIFY sessionChanged)
    /** The avatar's letter: the name's first character in upper case; "К" without a name, "👤" for a blank one. */
    Q_PROPERTY(QString clientInitial READ clientInitial NOTIFY sessionChanged)
    Q_PROPERTY(QString clientStatus READ clientStatus NOTIFY sessionChanged)
    Q_PROPERTY(QString clientRequest READ clientRequest NOTIFY sessionChanged)
    Q_PROPERTY(QString clientNiche READ clientNiche NOTIFY sessionChanged)
    Q_PROPERTY(QString conversationState READ conversationState NOTIFY sessionChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY sessionChanged)
    /** The badge's colour by name: "accent", "amber", "red", or "neutral" for a state the room does not know. */
    Q_PROPERTY(QString badgeTone READ badgeTone NOTIFY sessionChanged)
    /** "used / limit" for the header, empty unless the info holds both as numbers. */
    Q_PROPERTY(QString headerCount READ headerCount NOTIFY infoChanged)
    Q_PROPERTY(double turns READ turns NOTIFY sessionChanged)

    Q_PROPERTY(kovena::TranscriptModel *transcript READ transcript CONSTANT)
    /** The answer being written, with its photos and its draft. */
    Q_PROPERTY(kovena::RoomComposer *composer READ composer CONSTANT)
    Q_PROPERTY(bool typing READ isTyping NOTIFY typingChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    /** Whether an answer can be sent now: text or photos, and no request or reveal under way. */
    Q_PROPERTY(bool canSend READ canSend NOTIFY canSendChanged)

    Q_PROPERTY(bool hasDebrief READ hasDebrief NOTIFY debriefChanged)
    Q_PROPERTY(bool debriefWon READ debriefWon NOTIFY debriefChanged)
    Q_PROPERTY(QString debriefVerdict READ debriefVerdict NOTIFY debriefChanged)
    Q_PROPERTY(QString debriefWarning READ debriefWarning NOTIFY debriefChanged)
    Q_PROPERTY(QVariant debriefUsed READ debriefUsed NOTIFY debriefChanged)
    Q_PROPERTY(QVariant debriefLimit READ debriefLimit NOTIFY debriefChanged)
    /** The month's count under the debrief: "тренировок в этом месяце: used из limit". */
    Q_PROPERTY(QString debriefCount READ debriefCount NOTIFY debriefChanged)

    Q_PROPERTY(bool copied READ isCopied NOTIFY copiedChanged)
    /** The line opened whole, in pages; none while no line is open. */
    Q_PROPERTY(QStringList wholeText READ wholeText NOTIFY wholeTextChanged)
    /** When a poll last brought the conversation up to date; invalid for never. */
    Q_PROPERTY(QDateTime lastSync READ lastSync NOTIFY lastSyncChanged)

    /** Set by the view from its window: the poll ticks only while visible. */
    Q_PROPERTY(bool windowVisible READ isWindowVisible WRITE setWindowVisible NOTIFY windowVisibleChanged)
    /** Set by the view from its window: gaining it polls. */
    Q_PROPERTY(bool windowActive READ isWindowActive WRITE setWindowActive NOTIFY windowActiveChanged)

public:
    /** Offline: the service could not be asked who is signed in; the error says why. */
    enum View { Boot, Login, Idle, Chat, Debrief, Offline };
    Q_ENUM(View)

    explicit TrainingRoom(QObject *parent = nullptr);
    /** Keeps the draft: the room goes with its view, or the program ends. */
    ~TrainingRoom() override;

    [[nodiscard]] PanelApi *panel() const { return m_panel; }
    void setPanel(PanelApi *panel);
    [[nodiscard]] OneShotTimers *timers() const { return m_timers; }
    void setTimers(OneShotTimers *timers);
    [[nodiscard]] TextClipboard *clipboard() const { return m_clipboard; }
    [[nodiscard]] PhotoStore *photoStore() const { return m_photoStore; }
    void setPhotoStore(PhotoStore *store);
    void setClipboard(TextClipboard *clipboard);

    [[nodiscard]] View view() const { return m_view; }
    [[nodiscard]] bool hasInfo() const { return m_info.has_value(); }
    [[nodiscard]] SessionInfo info() const { return m_info.value_or(SessionInfo{}); }

    [[nodiscard]] bool hasSession() const { return m_session.has_value(); }
    [[nodiscard]] const std::optional<RoomSession> &session() const { return m_session; }
    [[nodiscard]] bool hasClientCard() const { return m_session && m_session->client; }
    [[nodiscard]] QString clientName() const { return card().name; }
    [[nodiscard]] QString clientInitial() const;
    [[nodiscard]] QString clientStatus() const { return card().status; }
    [[nodiscard]] QString clientRequest() const { return card().request; }
    [[nodiscard]] QString clientNiche() const { return card().niche; }
    [[nodiscard]] QString conversationState() const;
    [[nodiscard]] QString badgeText() const;
    [[nodiscard]] QString badgeTone() const;
    [[nodiscard]] QString headerCount() const;
    [[nodiscard]] double turns() const { return m_session ? m_session->turns : 0; }

    [[nodiscard]] TranscriptModel *transcript() { return &m_transcript; }
    [[nodiscard]] RoomComposer *composer() { return &m_composer; }
    [[nodiscard]] bool isTyping() const { return m_typing.isTyping(); }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString error() const { return m_error; }
    [[nodiscard]] bool canSend() const;

    [[nodiscard]] bool hasDebrief() const { return m_debrief.has_value(); }
    [[nodiscard]] bool debriefWon() const { return m_debrief && m_debrief->won(); }
    [[nodiscard]] QString debriefVerdict() const { return m_debrief ? m_debrief->verdict : QString(); }
    [[nodiscard]] QString debriefWarning() const { return m_debrief ? m_debrief->warning : QString(); }
    [[nodiscard]] QVariant debriefUsed() const;
    [[nodiscard]] QVariant debriefLimit() const;
    [[nodiscard]] QString debriefCount() const;

    [[nodiscard]] bool isCopied() const { return m_copied; }
    [[nodiscard]] QStringList wholeText() const { return m_wholeText; }
    /** Opens line @p row of the transcript whole, for a line too long for its bubble. */
    Q_INVOKABLE void showWholeText(int row);
    Q_INVOKABLE void closeWholeText();
    [[nodiscard]] QDateTime lastSync() const { return m_lastSync; }

    [[nodiscard]] bool isWindowVisible() const { return m_windowVisible; }
    void setWindowVisible(bool visible);
    [[nodiscard]] bool isWindowActive() const { return m_windowActive; }
    void setWindowActive(bool active);

    Q_INVOKABLE void bootRoom();
    /** The room's sign-in form completed: back to "boot" and ask again. */
    Q_INVOKABLE void signInDone() { reconnect(); }
    /** Asks the service again who is signed in, from "boot": the "no connection" view's retry. */
    Q_INVOKABLE void reconnect();
    Q_INVOKABLE void startClient();
    Q_INVOKABLE void sendAnswer();
    /** Sends the answer of the line at @p row again, whose sending failed, with its photos. */
    Q_INVOKABLE void retryAnswer(int row);
    /** Removes the line at @p row, whose sending failed. */
    Q_INVOKABLE void removeAnswer(int row);
    Q_INVOKABLE void finishConversation();
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void pollSession();
    Q_INVOKABLE void copyTranscript();

    /** The transcript as plain text, one "speaker: text" line per transcript line. */
    [[nodiscard]] QString transcriptText() const;

    void classBegin() override { }
    void componentComplete() override;

Q_SIGNALS:
    void servicesChanged();
    void viewChanged();
    void infoChanged();
    void sessionChanged();
    void typingChanged();
    void busyChanged();
    void errorChanged();
    void canSendChanged();
    void debriefChanged();
    void copiedChanged();
    void wholeTextChanged();
    void lastSyncChanged();
    void windowVisibleChanged();
    void windowActiveChanged();
    /**
     * Something for assistive technology to say without taking the focus: a line of the buyer
     * as it is revealed, or the conversation's status when it changes.
     */
    void announced(const QString &text);
    /** The composer should take the keyboard focus (after an answer was sent). */
    void composerFocusRequested();
    /** A poll has asked the service. */
    void pollStarted();
    /** A poll's answer, or its failure, has been handled. */
    void pollEnded();

private:
    [[nodiscard]] ClientCard card() const;
    void setView(View view);
    void setInfo(const std::optional<SessionInfo> &info);
    void setSession(const std::optional<RoomSession> &session);
    void setBusy(bool busy);
    void setError(const QString &error);
    void setDebrief(const std::optional<kovena::Debrief> &debrief);
    void setCopied(bool copied);
    void setLastSync(const QDateTime &when);
    void setConversation(const QString &conversation);
    void revealThenEnd(const QStringList &texts, std::function<void()> end);
    void after(int ms, QObject *context, std::function<void()> expiry);
    void restartPoll();
    void dropWork();
    void deliver(quint64 line);
    void dropPolls();

    QPointer<PanelApi> m_panel;
    QPointer<OneShotTimers> m_timers;
    QPointer<TextClipboard> m_clipboard;
    QPointer<PhotoStore> m_photoStore;

    View m_view = Boot;
    std::optional<SessionInfo> m_info;
    std::optional<RoomSession> m_session;
    TranscriptModel m_transcript;
    RoomComposer m_composer;
    TypingSimulator m_typing;
    bool m_busy = false;
    QString m_error;
    std::optional<kovena::Debrief> m_debrief;
    bool m_copied = false;
    QStringList m_wholeText;
    QDateTime m_lastSync;
    bool m_windowVisible = true;
    bool m_windowActive = false;
    bool m_lastCanSend = false;
    std::function<void()> m_afterReveal;

    // Context of the answers and reveal of the operation under way: deleting it drops them.
    QObject *m_work = nullptr;
    // Context of the polls under way: an operation that changes the conversation drops them, so an
    // answer given before it cannot bring back what it ended.
    QObject *m_polls = nullptr;
    // Counts the starts of the poll timer; only the latest start's tick polls.
    quint64 m_pollGeneration = 0;
    // The conversation of the session, by ComposerDraft's name for it; empty when it is over.
    QString m_conversation;
};

} // namespace kovena
