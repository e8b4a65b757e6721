#include "traittone.h"

#include "knowledgetexts.h"

namespace kovena {

QColor TraitTone::accent(const QString &tone, const QColor &typeColour, const QColor &neutral)
{
    if (tone == QLatin1String("good"))
        return typeColour;
    if (tone == QLatin1String("bad"))
        return QColor(QLatin1String(knowledgeText::badToneColour));
    return neutral;
}

} // namespace kovena
