// Qt Quick Test runner for the shared components: a real theme over a throw-away store and the
// image providers of the resource table, as the program has them.
#include "imageproviders.h"
#include "localstore.h"
#include "resourcetable.h"
#include "themeprovider.h"
#include "fontregistry.h"

#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

Q_IMPORT_QML_PLUGIN(Kovena_UiPlugin)

class Setup : public QObject
{
    Q_OBJECT

public Q_SLOTS:
    void applicationAvailable()
    {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        kovena::fonts::registerAll(kovena::ResourceTable::builtIn());
    }

    void qmlEngineAvailable(QQmlEngine *engine)
    {
        m_store = std::make_unique<kovena::LocalStore>(m_dir.path());
        m_theme = std::make_unique<kovena::ThemeProvider>(*m_store);
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->addImageProvider(QStringLiteral("icon"), new kovena::IconImageProvider(kovena::ResourceTable::builtIn()));
        engine->addImageProvider(QStringLiteral("res"), new kovena::ResourceImageProvider(kovena::ResourceTable::builtIn()));
        kovena::ThemeProvider::install(engine, m_theme.get());
    }

private:
    QTemporaryDir m_dir;
    std::unique_ptr<kovena::LocalStore> m_store;
    std::unique_ptr<kovena::ThemeProvider> m_theme;
};

QUICK_TEST_MAIN_WITH_SETUP(tst_components, Setup)

#include "tst_components.moc"
