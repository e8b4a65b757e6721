// Qt Quick Test runner for the shared components: a real theme over a throw-away store and the
// image providers of the resource table, as the program has them.
#include "viewenvironment.h"

#include <QQmlExtensionPlugin>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(Kovena_UiPlugin)

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable() { ViewEnvironment::prepareApplication(); }

    void qmlEngineAvailable(QQmlEngine *engine) { m_environment.install(engine); }

private:
    ViewEnvironment m_environment;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_components, Setup)

#include "tst_components.moc"
