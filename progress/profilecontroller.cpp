#include "profilecontroller.h"

#include "progresstexts.h"

namespace kovena {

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

QString ProfileController::percentText() const
{
    return QString::fromUtf8(progressTexts::percentLine).arg(m_figures.percent);
}

} // namespace kovena
