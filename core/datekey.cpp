#include "datekey.h"

#include <QTimeZone>

namespace kovena {

QString dateKey(const QDateTime &instant)
{
    // The first ten characters of the ISO-8601 UTC form; years beyond four digits do not occur.
    return instant.toUTC().date().toString(QStringLiteral("yyyy-MM-dd"));
}

bool isDateKey(QStringView text)
{
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-')
        return false;
    for (qsizetype i : {0, 1, 2, 3, 5, 6, 8, 9}) {
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    }
    return QDate::fromString(text.toString(), QStringLiteral("yyyy-MM-dd")).isValid();
}

} // namespace kovena
