#include "filedialogcheck.h"

#include "roomlogging.h"

#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>

namespace kovena {

namespace {

// Qt Quick's own file dialog, and what it needs where a Qt lays that file out elsewhere.
constexpr char builtInDialog[] = ":/qt-project.org/imports/QtQuick/Dialogs/quickimpl/qml/FileDialog.qml";
constexpr char builtInImports[] = "import QtQuick\n"
                                  "import QtQuick.Controls\n"
                                  "import QtQuick.Dialogs.quickimpl\n"
                                  "import Qt.labs.folderlistmodel\n"
                                  "QtObject {}\n";

bool builds(QQmlEngine *engine)
{
    QQmlComponent component(engine);
    const QString file = QString::fromLatin1(builtInDialog);
    if (QFile::exists(file))
        component.loadUrl(QUrl(QStringLiteral("qrc") + file), QQmlComponent::PreferSynchronous);
    else
        component.setData(builtInImports, QUrl());
    if (component.isError()) {
        qCWarning(lcRoom) << "the file dialog cannot be built:" << component.errorString();
        return false;
    }
    return true;
}

} // namespace

bool fileDialogCanOpen(QQmlEngine *engine)
{
    // Without an engine nothing is known yet, and nothing is kept.
    if (!engine)
        return false;
    static const bool canOpen = builds(engine);
    return canOpen;
}

} // namespace kovena
