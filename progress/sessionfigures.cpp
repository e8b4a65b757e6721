#include "sessionfigures.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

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
    // A count past what a level can hold (1e300, say) stays at the highest level, which the next
    // level's caption can still name, instead of wrapping round to a negative one.
    const double reached = std::trunc(figures.used / 5);
    const double highest = double(std::numeric_limits<int>::max() - 2);
    figures.level = static_cast<int>(std::isnan(reached) ? 0.0 : std::clamp(reached, -highest, highest)) + 1;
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
