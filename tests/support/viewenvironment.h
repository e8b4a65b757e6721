#pragma once

#include "fontregistry.h"
#include "imageproviders.h"
#include "localstore.h"
#include "resourcetable.h"
#include "singletoninstance.h"
#include "themeprovider.h"

#include <QQmlEngine>
#include <QQuickStyle>
#include <QTemporaryDir>

#include <memory>

/**
 * What a Qt Quick Test runner gives each test file's engine, as the program has it: the Basic
 * style and the built-in fonts, the QML modules, the resource image providers and a real theme
 * over a throw-away store made afresh for every engine.
 */
struct ViewEnvironment {
    static void prepareApplication()
    {
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        kovena::fonts::registerAll(kovena::ResourceTable::builtIn());
    }

    void install(QQmlEngine *engine)
    {
        store = std::make_unique<kovena::LocalStore>(dir.path());
        theme = std::make_unique<kovena::ThemeProvider>(*store);
        const kovena::ResourceTable &table = kovena::ResourceTable::builtIn();
        engine->addImportPath(QStringLiteral("qrc:/"));
        engine->addImageProvider(QString::fromLatin1(kovena::IconImageProvider::id), new kovena::IconImageProvider(table));
        engine->addImageProvider(QString::fromLatin1(kovena::ResourceImageProvider::id),
                                 new kovena::ResourceImageProvider(table));
        kovena::SingletonInstance<kovena::ThemeProvider>::provide(theme.get());
    }

    QTemporaryDir dir;
    std::unique_ptr<kovena::LocalStore> store;
    std::unique_ptr<kovena::ThemeProvider> theme;
};
