/*
 * Turns a session record into what the profile screen shows. setSession() reduces the record to
 * its fields, derives the quota figures from them and then sends one signal, after which the
 * getters read the cached results. The tip texts do not depend on the session.
 */
#include "profilecontroller.h"

#include "progresstexts.h"

namespace kovena {

ProfileController::ProfileController(QObject *parent)
    : QObject(parent)
{
}

QString ProfileController::tip()
{
    return QString::fromUtf8(progressTexts::tipOpening) + QString::fromUtf8(progressTexts::tipMark)
        + QString::fromUtf8(progressTexts::tipClosing);
}

QString ProfileController::styledTip(const QColor &marked)
{
    // Each piece is escaped on its own, so only the font tags act as markup; HexRgb leaves out the
    // colour's alpha.
    return QString::fromUtf8(progressTexts::tipOpening).toHtmlEscaped() + QStringLiteral("<font color=\"")
        + marked.name(QColor::HexRgb) + QStringLiteral("\">") + QString::fromUtf8(progressTexts::tipMark).toHtmlEscaped()
        + QStringLiteral("</font>") + QString::fromUtf8(progressTexts::tipClosing).toHtmlEscaped();
}

void ProfileController::setSession(const SessionInfo &session)
{
    const SessionFields fields = readSession(session);
    // The new record is kept even when its fields match the old ones; only the signal and the
    // figures are skipped.
    m_session = session;
    if (fields == m_fields)
        return;
    m_fields = fields;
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
    // quotaFigures() turns a missing limit into 0, so a missing limit and a zero one look the same
    // here.
    return m_figures.limit == 0 ? QString::fromUtf8(progressTexts::noQuota) : figureText(m_figures.limit);
}

QList<bool> ProfileController::litSegments() const
{
    // With a limit of 12 and 4.5 used there are 12 segments and filled is 5, so the first five
    // entries are true.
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
