#pragma once

#include <QString>

struct sqlite3;

namespace kovena {

/**
 * Opens the SQLite file at @p path and runs @p schema on it (pragmas, tables). A file that is no
 * database, or that fails its quick check, is damaged: it is moved aside as
 * "<name>.damaged-<UTC yyyyMMdd-HHmmss>" with one warning in the log, and a fresh file takes its
 * place, so a damaged file never disables the store for good. A file that is only locked or busy
 * is left where it is. Returns the open connection (with a busy timeout), or null.
 */
[[nodiscard]] sqlite3 *openSqliteFile(const QString &path, const char *schema);

} // namespace kovena
