#pragma once

#include <QDateTime>
#include <QString>

namespace kovena {

/** The DateKey of an instant: its UTC calendar date as "YYYY-MM-DD". */
[[nodiscard]] QString dateKey(const QDateTime &instant);

/** Whether @p text is a well-formed DateKey (a real date in the four-two-two digit form). */
[[nodiscard]] bool isDateKey(QStringView text);

} // namespace kovena
