#include "sessionfigures.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace kovena {

SessionFields readSession(const SessionInfo &session)
{
    return {session.name, session.company, session.used, session.limit};
}

QuotaFigures quotaFigures(const SessionFields &session)
{
    QuotaFigures figures;
    figures.used = session.used.value_or(0);
    figures.limit = session.limit.value_or(0);
    if (figures.limit != 0) {
        // used × 100 ÷ limit keeps an exact half exact (12.5 stays 12.5), so it rounds up as it should.
        figures.percent = static_cast<int>(std::min(100.0, std::floor(figures.used * 100 / figures.limit + 0.5)));
    }
    figures.segments = figures.limit >= 1 && figures.limit <= 20 ? static_cast<int>(figures.limit) : 20;
    const double filled = std::min(figures.used, double(figures.segments));
    figures.filled = std::clamp(static_cast<int>(std::ceil(filled)), 0, figures.segments);
    return figures;
}

LevelFigures levelFigures(const SessionFields &session)
{
    LevelFigures figures;
    figures.used = session.used.value_or(0);
    figures.limit = session.limit.value_or(20);
    figures.level = static_cast<int>(std::trunc(figures.used / 5)) + 1;
    figures.step = std::fmod(figures.used, 5.0);
    return figures;
}

QString figureText(double value)
{
    if (value == std::trunc(value) && std::abs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QLocale::c().toString(value, 'g', QLocale::FloatingPointShortest);
}

} // namespace kovena
