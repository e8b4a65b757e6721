#pragma once

#include <QString>

namespace kovena {

/**
 * Creates @p folder when missing, readable by the user alone (0700). A folder made by an older
 * version with the usual modes is mended once, with everything in it: folders 0700, files 0600.
 * Windows keeps others out of the per-user folder by its access list: nothing to do there.
 * Tells whether the folder exists.
 */
bool makePrivateFolder(const QString &folder);

/**
 * Creates @p file empty for the user alone (0600) when missing: SQLite gives its journal files
 * the mode of their database.
 */
void createPrivateFile(const QString &file);

} // namespace kovena
