#include "screenloader.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QTimer>

#include <memory>
#include <typeinfo>
#if defined(__GNUC__)
#include <cxxabi.h>
#include <cstdlib>
#endif

namespace kovena {

namespace {

constexpr int reportTraceLines = 5;

// The screen being built on this thread, for controllers that report their own failures.
thread_local ScreenLoader *currentBuild = nullptr;

const QRegularExpression &scriptErrorPattern()
{
    // What the engine writes for an exception thrown by script: "TypeError: …", "Error: …".
    static const QRegularExpression pattern(QStringLiteral("^([A-Za-z]*Error): (.*)$"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

bool isScriptError(const QQmlError &error)
{
    return scriptErrorPattern().match(error.description()).hasMatch();
}

QString location(const QQmlError &error)
{
    QString where = error.url().toString();
    if (error.line() > 0) {
        where += QLatin1Char(':') + QString::number(error.line());
        if (error.column() > 0)
            where += QLatin1Char(':') + QString::number(error.column());
    }
    return where;
}

QString typeName(const std::type_info &type)
{
#if defined(__GNUC__)
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    if (status == 0 && name) {
        QString text = QString::fromLatin1(name);
        std::free(name);
        return text;
    }
#endif
    return QString::fromLatin1(type.name());
}

QString qmlTypeName(const QObject *object)
{
    QString name = QString::fromLatin1(object->metaObject()->className());
    // QML-defined types are named like "Sidebar_QMLTYPE_12"; the reader wants "Sidebar".
    const qsizetype generated = name.indexOf(QLatin1String("_QML"));
    return generated > 0 ? name.left(generated) : name;
}

bool isQmlDefined(const QObject *object)
{
    const QByteArray name(object->metaObject()->className());
    return name.contains("_QMLTYPE_") || name.contains("_QML_");
}

QUrl folderOf(const QUrl &url)
{
    return url.adjusted(QUrl::RemoveFilename);
}

} // namespace

QString ScreenFailure::report() const
{
    QString text = kind + QStringLiteral(": ") + message + QLatin1Char('\n');
    text += trace.mid(0, reportTraceLines).join(QLatin1Char('\n'));
    return text;
}

QString ScreenFailure::fullText() const
{
    return kind + QStringLiteral(": ") + message + QLatin1Char('\n') + trace.join(QLatin1Char('\n'));
}

ScreenFailure ScreenFailure::fromQmlErrors(const QList<QQmlError> &errors)
{
    ScreenFailure failure{QStringLiteral("ComponentError"), QStringLiteral("the screen could not be built"), {}};
    if (errors.isEmpty())
        return failure;
    const QString first = errors.first().description();
    if (const auto match = scriptErrorPattern().match(first); match.hasMatch()) {
        failure.kind = match.captured(1);
        failure.message = match.captured(2);
    } else {
        failure.message = first;
    }
    for (const QQmlError &error : errors) {
        QString line = QStringLiteral("    at ") + location(error);
        if (error.description() != first)
            line += QStringLiteral(" (") + error.description() + QLatin1Char(')');
        failure.trace.append(line);
    }
    return failure;
}

ScreenFailure ScreenFailure::fromException(const std::exception &error)
{
    return {typeName(typeid(error)), QString::fromUtf8(error.what()), {}};
}

ScreenLoader::ScreenLoader(QQuickItem *parent)
    : QQuickItem(parent)
{
}

ScreenLoader::~ScreenLoader()
{
    if (currentBuild == this)
        currentBuild = nullptr;
}

void ScreenLoader::setSource(const QUrl &source)
{
    if (source == m_source)
        return;
    m_source = source;
    Q_EMIT sourceChanged();
    build();
}

void ScreenLoader::setInputs(const QVariantMap &inputs)
{
    if (inputs == m_inputs)
        return;
    m_inputs = inputs;
    Q_EMIT inputsChanged();
}

void ScreenLoader::componentComplete()
{
    QQuickItem::componentComplete();
    build();
}

void ScreenLoader::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_screen)
        m_screen->setSize(newGeometry.size());
}

void ScreenLoader::retry()
{
    build();
}

void ScreenLoader::copyReport() const
{
    if (!m_failure)
        return;
    if (QClipboard *clipboard = QGuiApplication::clipboard())
        clipboard->setText(m_failure->report());
}

void ScreenLoader::reportBuildFailure(const QObject *origin, const std::exception &error)
{
    ScreenFailure failure = ScreenFailure::fromException(error);
    if (origin)
        failure.trace.append(QStringLiteral("    at ") + QString::fromLatin1(origin->metaObject()->className()));
    if (currentBuild && !currentBuild->m_reported)
        currentBuild->m_reported = failure;
    else if (!currentBuild)
        qWarning().noquote() << failure.fullText();
}

void ScreenLoader::stopWatching()
{
    delete m_watch.data();
}

void ScreenLoader::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    // Taken out of the window (its tab was left): whatever fails next is not this screen's.
    if (change == ItemSceneChange && !data.window)
        stopWatching();
}

void ScreenLoader::dropScreen()
{
    stopWatching();
    const bool hadFailure = m_failure.has_value();
    m_failure.reset();
    if (m_screen) {
        m_screen->setParentItem(nullptr);
        delete m_screen.data();
        m_screen = nullptr;
        Q_EMIT screenChanged();
    }
    if (hadFailure)
        Q_EMIT failureChanged();
}

void ScreenLoader::build()
{
    dropScreen();
    QQmlEngine *engine = qmlEngine(this);
    if (!isComponentComplete() || m_source.isEmpty() || !engine)
        return;

    // Script errors during creation are this screen's failure. The engine's other warnings are
    // passed on as they would have been printed.
    QList<QQmlError> caught;
    const bool printed = engine->outputWarningsToStandardError();
    engine->setOutputWarningsToStandardError(false);
    const auto listening = connect(engine, &QQmlEngine::warnings, this,
                                   [&caught](const QList<QQmlError> &warnings) { caught += warnings; });
    ScreenLoader *outer = currentBuild;
    currentBuild = this;
    m_reported.reset();

    // No try block here: the QML engine is built without exceptions, so nothing may be thrown
    // through it. Controllers catch their own and hand them over with guard().
    std::optional<ScreenFailure> failure;
    QObject *object = nullptr;
    {
        QQmlComponent component(engine, m_source, QQmlComponent::PreferSynchronous);
        if (component.isError()) {
            failure = ScreenFailure::fromQmlErrors(component.errors());
        } else {
            object = component.beginCreate(engine->rootContext());
            if (object) {
                object->setParent(this);
                if (auto *item = qobject_cast<QQuickItem *>(object)) {
                    item->setParentItem(this);
                    item->setSize(size());
                }
                if (!m_inputs.isEmpty())
                    component.setInitialProperties(object, m_inputs);
                component.completeCreate();
            }
            if (!object || component.isError())
                failure = ScreenFailure::fromQmlErrors(component.errors());
        }
    }

    currentBuild = outer;
    disconnect(listening);
    engine->setOutputWarningsToStandardError(printed);
    QList<QQmlError> scriptErrors;
    for (const QQmlError &error : std::as_const(caught)) {
        if (isScriptError(error))
            scriptErrors.append(error);
        else if (printed)
            qWarning().noquote() << error.toString();
    }
    if (!failure && m_reported)
        failure = m_reported;
    if (!failure && !scriptErrors.isEmpty())
        failure = ScreenFailure::fromQmlErrors(scriptErrors);
    m_reported.reset();

    if (failure) {
        delete object;
        fail(*failure);
        return;
    }
    m_screen = qobject_cast<QQuickItem *>(object);
    if (!m_screen)
        delete object;
    Q_EMIT screenChanged();
    watchFirstFrame();
}

void ScreenLoader::watchFirstFrame()
{
    // Lists and repeaters make their delegates while the first frame is prepared: a script error
    // from this screen's own files until that frame is out still counts as a failed build.
    QQmlEngine *engine = qmlEngine(this);
    if (!engine || !m_screen)
        return;
    const QUrl folder = folderOf(m_source);
    auto *watch = new QObject(this);
    m_watch = watch;
    connect(engine, &QQmlEngine::warnings, watch, [this, watch, folder](const QList<QQmlError> &warnings) {
        for (const QQmlError &error : warnings) {
            if (isScriptError(error) && folderOf(error.url()) == folder) {
                delete watch;
                const QPointer<QQuickItem> screen = m_screen;
                m_screen = nullptr;
                if (screen) {
                    screen->setParentItem(nullptr);
                    screen->deleteLater();
                }
                Q_EMIT screenChanged();
                fail(ScreenFailure::fromQmlErrors({error}));
                return;
            }
        }
    });
    // The first swap heard may belong to a frame prepared before the screen existed: wait for two.
    if (QQuickWindow *w = window()) {
        auto swaps = std::make_shared<int>(0);
        connect(w, &QQuickWindow::frameSwapped, watch, [watch, swaps] {
            if (++*swaps == 2)
                watch->deleteLater();
        }, Qt::QueuedConnection);
    } else {
        QTimer::singleShot(0, watch, [watch] { watch->deleteLater(); });
    }
}

void ScreenLoader::fail(ScreenFailure failure)
{
    failure.trace += elementTrace(m_source);
    qWarning().noquote() << "Ошибка экрана:" << failure.fullText();
    m_failure = std::move(failure);
    Q_EMIT failureChanged();
}

QStringList ScreenLoader::elementTrace(const QUrl &screenUrl) const
{
    QStringList trace;
    trace.append(QStringLiteral("    in ") + screenUrl.fileName().section(QLatin1Char('.'), 0, 0));
    for (const QQuickItem *item = parentItem(); item; item = item->parentItem()) {
        if (isQmlDefined(item))
            trace.append(QStringLiteral("    in ") + qmlTypeName(item));
    }
    return trace;
}

} // namespace kovena
