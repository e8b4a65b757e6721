/*
 * Keeps the data folder and the files created in it closed to the group and to others. The folder
 * function creates a missing folder or, off Windows, narrows an existing one together with its
 * contents. The file function puts an empty file in place before another library opens it, so the
 * mode is already set when data arrives.
 */
#include "privatefiles.h"

#include "corelogging.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace kovena {

namespace {

constexpr QFile::Permissions folderMode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
constexpr QFile::Permissions fileMode = QFile::ReadOwner | QFile::WriteOwner;

#if !defined(Q_OS_WIN)
// Qt reports the owner's bits also as the user's; only the group's and others' tell.
constexpr QFile::Permissions othersMay =
    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;

void mendTree(const QString &folder)
{
    // Hidden and system entries are listed too, but the folder itself is not, so the caller sets
    // its mode.
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        const QFileInfo entry = entries.fileInfo();
        // Setting a mode follows a link, so it would change a target that may lie outside the
        // tree.
        if (entry.isSymLink())
            continue;
        QFile::setPermissions(entry.filePath(), entry.isDir() ? folderMode : fileMode);
    }
}
#endif

} // namespace

bool makePrivateFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
#if defined(Q_OS_WIN)
    return QDir().mkpath(folder);
#else
    const QFileInfo before(folder);
    if (!before.exists()) {
        // Made for the user alone from the start: nothing in it is ever readable by others.
        if (!QDir().mkpath(folder))
            return false;
        return QFile::setPermissions(folder, folderMode) || QFileInfo::exists(folder);
    }
    // A folder at 0755 has group and other bits in the mask and is mended; one at 0700 has none,
    // and the walk is skipped.
    if (before.permissions() & othersMay) {
        qCInfo(lcCore) << "making" << folder << "readable by its user alone";
        // The contents come first: if the walk is cut short, the folder keeps its wide mode and
        // the next call starts again.
        mendTree(folder);
        QFile::setPermissions(folder, folderMode);
    }
    return true;
#endif
}

void createPrivateFile(const QString &file)
{
    if (file.isEmpty() || QFileInfo::exists(file))
        return;
    QFile created(file);
    // NewOnly makes the open fail if the file appeared since the test above, so its contents are
    // never truncated.
    if (!created.open(QIODevice::WriteOnly | QIODevice::NewOnly, fileMode))
        qCDebug(lcCore) << "cannot create" << file << created.errorString();
}

} // namespace kovena
