#pragma once

#include "progressmodels.h"
#include "sessionfigures.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>

namespace kovena {

class TrainingDayLog;

/**
 * The progress screen's figures: the month and level from the session record, the streaks and
 * the fourteen days from the training-day log, the six achievements. Computed once the screen
 * is complete and again only when an input is replaced: the screen does not refresh by itself.
 */
class ProgressController : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(kovena::SessionInfo session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(kovena::TrainingDayLog *log READ log WRITE setLog NOTIFY logChanged)
    Q_PROPERTY(QString usedText READ usedText NOTIFY figuresChanged)
    Q_PROPERTY(QString limitText READ limitText NOTIFY figuresChanged)
    Q_PROPERTY(int streak READ streak NOTIFY figuresChanged)
    Q_PROPERTY(QString streakText READ streakText NOTIFY figuresChanged)
    Q_PROPERTY(int record READ record NOTIFY figuresChanged)
    Q_PROPERTY(QString streakCaption READ streakCaption NOTIFY figuresChanged)
    Q_PROPERTY(int level READ level NOTIFY figuresChanged)
    Q_PROPERTY(QString levelText READ levelText NOTIFY figuresChanged)
    Q_PROPERTY(double step READ step NOTIFY figuresChanged)
    Q_PROPERTY(double levelFraction READ levelFraction NOTIFY figuresChanged)
    Q_PROPERTY(QString levelCaption READ levelCaption NOTIFY figuresChanged)
    Q_PROPERTY(kovena::DayActivityModel *days READ days CONSTANT)
    Q_PROPERTY(kovena::AchievementModel *achievements READ achievements CONSTANT)

public:
    static constexpr int recentDayCount = 14;

    explicit ProgressController(QObject *parent = nullptr);

    [[nodiscard]] SessionInfo session() const { return m_session; }
    void setSession(const SessionInfo &session);
    [[nodiscard]] TrainingDayLog *log() const { return m_log; }
    void setLog(TrainingDayLog *log);

    [[nodiscard]] QString usedText() const { return figureText(m_level.used); }
    [[nodiscard]] QString limitText() const { return figureText(m_level.limit); }
    [[nodiscard]] int streak() const { return m_streak; }
    [[nodiscard]] QString streakText() const { return QString::number(m_streak); }
    [[nodiscard]] int record() const { return m_record; }
    /** The record under a running streak; the invitation to start one otherwise. */
    [[nodiscard]] QString streakCaption() const;
    [[nodiscard]] int level() const { return m_level.level; }
    [[nodiscard]] QString levelText() const { return QString::number(m_level.level); }
    [[nodiscard]] double step() const { return m_level.step; }
    /** The share of the level bar that is filled: step ÷ 5, never full. */
    [[nodiscard]] double levelFraction() const;
    /** "{5 − step} до уровня {level + 1}". */
    [[nodiscard]] QString levelCaption() const;
    [[nodiscard]] DayActivityModel *days() { return &m_days; }
    [[nodiscard]] AchievementModel *achievements() { return &m_achievements; }

    void classBegin() override { m_complete = false; }
    void componentComplete() override;

Q_SIGNALS:
    void sessionChanged();
    void logChanged();
    void figuresChanged();

private:
    void refresh();

    bool m_complete = true;
    SessionInfo m_session;
    QPointer<TrainingDayLog> m_log;
    LevelFigures m_level;
    int m_streak = 0;
    int m_record = 0;
    DayActivityModel m_days;
    AchievementModel m_achievements;
};

} // namespace kovena
