/*
 * Maps a tone word to one of three colours; matching is case-sensitive, so "Good" falls through to
 * neutral.
 */
#include "traittone.h"

#include "themevars.h"

namespace kovena {

QColor TraitTone::accent(const QString &tone, const QColor &typeColour, const QColor &neutral)
{
    if (tone == QLatin1String("good"))
        return typeColour;
    if (tone == QLatin1String("bad"))
        return QColor(QLatin1String(fixedColours::danger));
    return neutral;
}

} // namespace kovena
