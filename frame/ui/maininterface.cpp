/*
 * Hands QML a MainInterface made in C++: install() stores it as a property of the engine, and
 * create() looks it up there, so install() has to come first.
 */
#include "maininterface.h"

#include <QJSEngine>

namespace kovena {

namespace {
constexpr char engineProperty[] = "kovena.mainInterface";
}

void MainInterface::reload()
{
    Q_EMIT reloadRequested();
}

void MainInterface::install(QQmlEngine *engine, MainInterface *main)
{
    engine->setProperty(engineProperty, QVariant::fromValue(static_cast<QObject *>(main)));
}

MainInterface *MainInterface::create(QQmlEngine *engine, QJSEngine *scriptEngine)
{
    auto *main = qobject_cast<MainInterface *>(engine->property(engineProperty).value<QObject *>());
    if (!main) {
        scriptEngine->throwError(QStringLiteral("MainInterface is not installed in this engine"));
        return nullptr;
    }
    // Keeps the engine from deleting an object that it did not create.
    QJSEngine::setObjectOwnership(main, QJSEngine::CppOwnership);
    return main;
}

} // namespace kovena
