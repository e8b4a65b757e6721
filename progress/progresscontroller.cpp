/*
 * Combines the session record and the training-day log into one set of cached figures for the
 * progress screen. Replacing either input leads to refresh(), which recomputes everything and ends
 * with a single figuresChanged. Between classBegin() and componentComplete() refresh() does
 * nothing, so inputs assigned by QML in that time are worked out together at the end.
 */
#include "progresscontroller.h"

#include "progresstexts.h"
#include "trainingdaylog.h"

#include <algorithm>

namespace kovena {

ProgressController::ProgressController(QObject *parent)
    : QObject(parent)
{
    // m_complete starts out true, so an object made in C++ has its figures at once, without
    // componentComplete().
    refresh();
}

void ProgressController::setSession(const SessionInfo &session)
{
    // Compared before m_session is overwritten; a record with equal fields is stored but triggers
    // no recomputation.
    const bool same = readSession(session) == readSession(m_session);
    m_session = session;
    if (same)
        return;
    Q_EMIT sessionChanged();
    refresh();
}

void ProgressController::setLog(TrainingDayLog *log)
{
    if (m_log == log)
        return;
    m_log = log;
    Q_EMIT logChanged();
    refresh();
}

void ProgressController::componentComplete()
{
    m_complete = true;
    refresh();
}

QString ProgressController::streakCaption() const
{
    if (m_streak > 0)
        return QString::fromUtf8(progressTexts::streakCaption).arg(m_record);
    return QString::fromUtf8(progressTexts::streakStart);
}

double ProgressController::levelFraction() const
{
    // With 7 used the step is 2 and the share 0.4; a negative step is held at 0.
    return std::clamp(m_level.step / 5, 0.0, 1.0);
}

QString ProgressController::levelCaption() const
{
    // With 7 used the level is 2 and the step 2, so the caption names 3 left to level 3.
    return QString::fromUtf8(progressTexts::levelCaption).arg(figureText(5 - m_level.step)).arg(m_level.level + 1);
}

void ProgressController::refresh()
{
    if (!m_complete)
        return;
    m_level = levelFigures(readSession(m_session));
    // Without a log every log figure is as for an empty one; each operation reads the store once.
    m_streak = m_log ? m_log->currentStreak() : 0;
    m_record = m_log ? m_log->recordStreak() : 0;
    if (m_log) {
        m_days.setDays(m_log->recentDays(recentDayCount));
    } else {
        m_days.setDays({});
    }

    const double used = m_level.used;
    // Matched by index with progressTexts::achievements, so both lists must keep the same order
    // and length. With 7 used and a record of 3, the first, second and fourth are unlocked.
    const bool unlocked[] = {used >= 1, used >= 5, used >= 20, m_record >= 3, m_record >= 7, m_record >= 14};
    QList<Achievement> achievements;
    for (std::size_t i = 0; i < std::size(progressTexts::achievements); ++i) {
        const auto &text = progressTexts::achievements[i];
        achievements.append({QString::fromLatin1(text.id), QString::fromLatin1(text.icon),
                             QString::fromUtf8(text.name), unlocked[i]});
    }
    m_achievements.setAchievements(achievements);
    Q_EMIT figuresChanged();
}

} // namespace kovena
