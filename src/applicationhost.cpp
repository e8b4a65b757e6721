#include "applicationhost.h"

#include "identity.h"
#include "imageproviders.h"
#include "resourcetable.h"

#include <QDir>
#include <QGuiApplication>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlEngine>
#include <QQuickGraphicsConfiguration>
#include <QScreen>
#include <QSurfaceFormat>
#include <QTranslator>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace kovena {

ApplicationHost::ApplicationHost(const ResourceTable &table)
    : m_table(table)
{
}

ApplicationHost::~ApplicationHost()
{
    if (!m_window)
        return;
    // The file dialog Qt Quick builds is left a child of the window once it has been shown, and
    // destroying it crashes inside Qt Quick (6.4). It is let go instead: the process is ending.
    const QList<QObject *> children = m_window->children();
    for (QObject *child : children) {
        if (child->inherits("QQuickPopup"))
            child->setParent(nullptr);
    }
}

QIcon ApplicationHost::applicationIcon()
{
    QIcon icon;
    const QDir dir(QStringLiteral(":/kovena/app-icon"));
    for (const QString &file : dir.entryList({QStringLiteral("*.png")}, QDir::Files))
        icon.addFile(dir.filePath(file));
    return icon;
}

bool ApplicationHost::installQtTranslations()
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    // "qt_ru" gathers the catalogues of Qt's modules.
    if (!translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

void ApplicationHost::returnLargeBlocks()
{
#ifdef __GLIBC__
    // glibc's own starting bound, 128 KiB, held there.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

void ApplicationHost::prepareForWebWindows()
{
    // The web engine draws into the windows through OpenGL contexts shared with theirs; both
    // choices can only be made before the application object exists, so they are made at start
    // instead of initialising the engine itself.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
}

QQuickView &ApplicationHost::createMainWindow()
{
    m_window = std::make_unique<QQuickView>();
    QQuickView &window = *m_window;
    window.setObjectName(QString::fromLatin1(identity::mainWindowLabel));
    window.setTitle(QString::fromLatin1(identity::productName));
    window.setColor(QColor::fromRgb(MainWindowSettings::background));
    // The interface is flat 2D drawn in order, so it needs no depth test, and no clip in it is
    // rotated, so it needs no stencil. Without those buffers Mesa's software rasterizer takes
    // its fast path for plain fills and pictures, which makes every frame far cheaper where
    // there is no GPU.
    QSurfaceFormat format = window.requestedFormat();
    format.setDepthBufferSize(0);
    format.setStencilBufferSize(0);
    window.setFormat(format);
    QQuickGraphicsConfiguration graphics = window.graphicsConfiguration();
    graphics.setDepthBufferFor2D(false);
    window.setGraphicsConfiguration(graphics);
    window.setResizeMode(QQuickView::SizeRootObjectToView);
    window.setMinimumSize({MainWindowSettings::minimumWidth, MainWindowSettings::minimumHeight});
    window.resize(MainWindowSettings::width, MainWindowSettings::height);
    if (const QScreen *screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        window.setPosition(available.x() + (available.width() - MainWindowSettings::width) / 2,
                           available.y() + (available.height() - MainWindowSettings::height) / 2);
    }
    QQmlEngine *engine = window.engine();
    // The QML modules are static and live at qrc:/<URI path>.
    engine->addImportPath(QStringLiteral("qrc:/"));
    engine->addImageProvider(QString::fromLatin1(ResourceImageProvider::id), new ResourceImageProvider(m_table));
    engine->addImageProvider(QString::fromLatin1(IconImageProvider::id), new IconImageProvider(m_table));
    QObject::connect(engine, &QQmlEngine::quit, QGuiApplication::instance(), &QCoreApplication::quit);
    window.show();
    window.requestActivate();
    return window;
}

std::optional<QString> ApplicationHost::load(const QUrl &interface)
{
    if (!m_window)
        return QStringLiteral("the main window does not exist");
    m_interface = interface;
    m_window->setSource(interface);
    if (m_window->status() == QQuickView::Error || !m_window->rootObject()) {
        QStringList lines;
        for (const QQmlError &error : m_window->errors())
            lines.append(error.toString());
        if (lines.isEmpty())
            lines.append(QStringLiteral("the interface could not be loaded from ") + interface.toString());
        return lines.join(QLatin1String("; "));
    }
    return std::nullopt;
}

std::optional<QString> ApplicationHost::reload()
{
    if (!m_window)
        return QStringLiteral("the main window does not exist");
    const QUrl interface = m_interface;
    m_window->setSource(QUrl());
    return load(interface);
}

} // namespace kovena
