#include "datafolder.h"

#include "identity.h"

#include <QDir>
#include <QStandardPaths>

namespace kovena {

QString dataFolder()
{
    // GenericDataLocation is the bare local application data folder on both platforms, so the
    // identifier alone names our folder (no organisation/application nesting).
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (base.isEmpty())
        return {};
    return QDir(base).filePath(QString::fromLatin1(identity::identifier));
}

} // namespace kovena
