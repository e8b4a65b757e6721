/*
 * Runs the program from process set-up to exit status. Settings that Qt reads at construction come
 * before the application object, then fonts and services, then the window, and the interface last,
 * because its QML expects the singletons to be in place. Load errors and standard exceptions both
 * end in startupFailure().
 */
#include "kovenamain.h"

#include "appcontext.h"
#include "applicationhost.h"
#include "datafolder.h"
#include "fontregistry.h"
#include "identity.h"
#include "resourcetable.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QQuickStyle>

#include <cstdio>
#include <exception>

// The QML modules are linked statically, so each plugin has to be named here to be linked in and
// registered. The macro belongs at global scope, outside the namespace.
Q_IMPORT_QML_PLUGIN(Kovena_UiPlugin)
Q_IMPORT_QML_PLUGIN(Kovena_PanelPlugin)
Q_IMPORT_QML_PLUGIN(Kovena_FramePlugin)
Q_IMPORT_QML_PLUGIN(Kovena_ProgressPlugin)
Q_IMPORT_QML_PLUGIN(Kovena_KnowledgePlugin)
Q_IMPORT_QML_PLUGIN(Kovena_RoomPlugin)

namespace kovena {

namespace {

int startupFailure(const QString &description)
{
    const QByteArray line = QByteArray(identity::startupFailure) + ": " + description.toUtf8() + '\n';
    std::fputs(line.constData(), stderr);
    std::fflush(stderr);
    return 1;
}

} // namespace

QUrl interfaceUrl()
{
    return QUrl(QStringLiteral("qrc:/Kovena/Frame/Main.qml"));
}

int kovenaMain(int argc, char **argv, const QUrl &interface)
{
    // Covers the construction of the services too, so an exception from any of them becomes a
    // message and status 1.
    try {
        QGuiApplication::setApplicationName(QString::fromLatin1(identity::productName));
        // No display name: Qt would append it to every window title but the one that ends with it,
        // and the administration window's title bar would read "… — Kovena".
        QGuiApplication::setApplicationVersion(QString::fromLatin1(identity::version));
        QGuiApplication::setOrganizationDomain(QStringLiteral("kovena.ru"));
        QGuiApplication::setDesktopFileName(QString::fromLatin1(identity::identifier));
        // Our own components draw everything; the Basic style keeps the platform's look out.
        QQuickStyle::setStyle(QStringLiteral("Basic"));
        // Set before the application object exists, so that the allocations of Qt's own start-up
        // already follow the bound.
        ApplicationHost::returnLargeBlocks();
        ApplicationHost::prepareForWebWindows();
        QGuiApplication app(argc, argv);
        QGuiApplication::setWindowIcon(ApplicationHost::applicationIcon());
        // The result is ignored on purpose: without Qt's Russian catalogue, start-up simply
        // continues.
        ApplicationHost::installQtTranslations();

        const ResourceTable &table = ResourceTable::builtIn();
        fonts::registerAll(table);
        // Declared before the host, hence destroyed after it: the window and its QML go first,
        // while the objects they point to still exist.
        AppContext context(dataFolder(), PanelApi::compiledBaseAddress());
        ApplicationHost host(table);
        QQuickView &window = host.createMainWindow();
        context.install(window);
        context.reloadWith(host);

        // Loading comes after install() and reloadWith(); on failure the event loop is never
        // entered.
        if (const auto error = host.load(interface))
            return startupFailure(*error);
        return QGuiApplication::exec();
    } catch (const std::exception &error) {
        return startupFailure(QString::fromUtf8(error.what()));
    }
}

} // namespace kovena
