/*
 * Turns a call to reload into a signal and leaves finding the singleton to SingletonInstance.
 */
#include "maininterface.h"

#include "singletoninstance.h"

namespace kovena {

void MainInterface::reload()
{
    Q_EMIT reloadRequested();
}

MainInterface *MainInterface::create(QQmlEngine *, QJSEngine *scriptEngine)
{
    return SingletonInstance<MainInterface>::create(scriptEngine, QStringLiteral("MainInterface was not provided"));
}

} // namespace kovena
