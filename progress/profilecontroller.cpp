#include "profilecontroller.h"

#include "progresstexts.h"

namespace kovena {

ProfileController::ProfileController(QObject *parent)
    : QObject(parent)
{
    m_tipWords.setRuns({{QString::fromUtf8(progressTexts::tipOpening), false},
                        {QString::fromUtf8(progressTexts::tipMark), true},
                        {QString::fromUtf8(progressTexts::tipClosing), false}});
}

void ProfileController::setSession(const QVariant &session)
{
    if (m_session == session)
        return;
    m_session = session;
    m_fields = readSession(session);
    m_figures = quotaFigures(m_fields);
    Q_EMIT sessionChanged();
}

QString ProfileController::greeting() const
{
    if (m_fields.name.isEmpty())
        return QString::fromUtf8(progressTexts::greetingWithoutName);
    return QString::fromUtf8(progressTexts::greeting).arg(m_fields.name);
}

QString ProfileController::limitText() const
{
    return m_figures.limit == 0 ? QString::fromUtf8(progressTexts::noQuota) : figureText(m_figures.limit);
}

QList<bool> ProfileController::litSegments() const
{
    QList<bool> lit;
    lit.reserve(m_figures.segments);
    for (int i = 0; i < m_figures.segments; ++i)
        lit.append(i < m_figures.filled);
    return lit;
}

QString ProfileController::percentText() const
{
    return QString::fromUtf8(progressTexts::percentLine).arg(m_figures.percent);
}

} // namespace kovena
