#include "datafolder.h"

#include "identity.h"

#include <QDir>
#include <QStandardPaths>

#if defined(Q_OS_WIN)
#include "windows/localappdata.h"
#endif

namespace kovena {

QString dataFolder()
{
#if defined(Q_OS_WIN)
    // Asked of Windows itself, so the folder is the user's local (not roaming) one whatever Qt maps.
    const auto folder = win::userDataFolder(identity::identifier);
    return folder ? QDir::fromNativeSeparators(QString::fromStdWString(*folder)) : QString();
#else
    // GenericDataLocation is the bare local application data folder, so the identifier alone
    // names our folder (no organisation/application nesting).
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    return QDir(base).filePath(QString::fromLatin1(identity::identifier));
#endif
}

} // namespace kovena
