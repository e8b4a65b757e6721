#include "screenloader.h"

#include "framelogging.h"

#include <QEvent>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickWindow>

namespace kovena {

namespace {

constexpr int reportTraceLines = 5;

/**
 * The kind of a script error from its description: "TypeError" of "TypeError: …", and the same
 * for every exception the script engine names; a value a binding could not assign is a
 * "BindingError". Anything else the engine reports (a binding loop, an image that did not load)
 * is a warning, not a failure of the screen.
 */
std::optional<QString> scriptErrorKind(const QString &description)
{
    const qsizetype colon = description.indexOf(QLatin1String(": "));
    if (colon > 0) {
        const QStringView kind = QStringView(description).left(colon);
        if (kind.endsWith(QLatin1String("Error")) && !kind.contains(QLatin1Char(' ')))
            return kind.toString();
    }
    if (description.startsWith(QLatin1String("Unable to assign")))
        return QStringLiteral("BindingError");
    return std::nullopt;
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

QString fileBaseName(const QUrl &url)
{
    return url.fileName().section(QLatin1Char('.'), 0, 0);
}

bool isInputEvent(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ShortcutOverride:
        return true;
    default:
        return false;
    }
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
    failure.message = first;
    if (const auto kind = scriptErrorKind(first)) {
        failure.kind = *kind;
        if (first.startsWith(*kind + QLatin1String(": ")))
            failure.message = first.mid(kind->size() + 2);
    }
    for (const QQmlError &error : errors) {
        QString line = QStringLiteral("    at ") + location(error);
        if (error.description() != first)
            line += QStringLiteral(" (") + error.description() + QLatin1Char(')');
        failure.trace.append(line);
    }
    return failure;
}

ScreenLoader::ScreenLoader(QQuickItem *parent)
    : QQuickItem(parent)
{
}

ScreenLoader::~ScreenLoader() = default;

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
    const QVariantMap before = std::exchange(m_inputs, inputs);
    // The screen on view follows what changed of what it declares (a session probed again).
    if (m_screen) {
        for (auto input = m_inputs.cbegin(); input != m_inputs.cend(); ++input) {
            if (before.value(input.key()) != input.value()
                && m_screen->metaObject()->indexOfProperty(input.key().toUtf8().constData()) >= 0)
                m_screen->setProperty(input.key().toUtf8().constData(), input.value());
        }
    }
    Q_EMIT inputsChanged();
}

void ScreenLoader::componentComplete()
{
    QQuickItem::componentComplete();
    if (QQmlEngine *engine = qmlEngine(this))
        connect(engine, &QQmlEngine::warnings, this, &ScreenLoader::engineWarnings);
    watchInput(window());
    build();
}

void ScreenLoader::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (m_screen)
        m_screen->setSize(newGeometry.size());
}

void ScreenLoader::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change == ItemSceneChange)
        watchInput(data.window);
}

void ScreenLoader::watchInput(QQuickWindow *window)
{
    if (m_window == window)
        return;
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool ScreenLoader::eventFilter(QObject *watched, QEvent *event)
{
    // The event is delivered right after this returns; whatever fails meanwhile is the screen's
    // own event handling. The mark is taken off once the event loop is back.
    if (watched == m_window && isInputEvent(event->type()) && !m_deliveringInput) {
        m_deliveringInput = true;
        QMetaObject::invokeMethod(
            this, [this] { m_deliveringInput = false; }, Qt::QueuedConnection);
    }
    return QQuickItem::eventFilter(watched, event);
}

void ScreenLoader::retry()
{
    build();
}

void ScreenLoader::dropScreen()
{
    const bool hadFailure = m_failure.has_value();
    m_failure.reset();
    if (m_screen) {
        QQuickItem *screen = m_screen;
        m_screen = nullptr;
        screen->setParentItem(nullptr);
        // The context goes with the screen: a callback that outlives it finds nothing.
        screen->deleteLater();
        Q_EMIT screenChanged();
    }
    if (hadFailure)
        Q_EMIT failureChanged();
}

void ScreenLoader::build()
{
    dropScreen();
    QQmlEngine *engine = qmlEngine(this);
    if (!isComponentComplete() || !engine)
        return;
    if (m_source.isEmpty()) {
        fail({QStringLiteral("ScreenMissing"), QStringLiteral("no screen is built for this entry"), {}});
        return;
    }
    qCDebug(lcFrame) << "building" << m_source;

    QQmlComponent component(engine, m_source, QQmlComponent::PreferSynchronous);
    if (component.isError()) {
        fail(ScreenFailure::fromQmlErrors(component.errors()));
        return;
    }
    // Its own context marks every object the screen makes, however deep, as the screen's.
    auto *context = new QQmlContext(engine->rootContext());
    m_context = context;
    m_buildErrors.clear();
    m_building = true;
    QObject *object = component.beginCreate(context);
    if (object) {
        context->setParent(object);
        object->setParent(this);
        if (auto *item = qobject_cast<QQuickItem *>(object)) {
            item->setParentItem(this);
            item->setSize(size());
        }
        // The screen takes the inputs it declares; a required one that is missing fails the build.
        QVariantMap declared;
        for (auto input = m_inputs.cbegin(); input != m_inputs.cend(); ++input) {
            if (object->metaObject()->indexOfProperty(input.key().toUtf8().constData()) >= 0)
                declared.insert(input.key(), input.value());
        }
        component.setInitialProperties(object, declared);
        component.completeCreate();
    } else {
        delete context;
    }
    m_building = false;

    std::optional<ScreenFailure> failure;
    if (!object || component.isError())
        failure = ScreenFailure::fromQmlErrors(component.errors());
    else if (!m_buildErrors.isEmpty())
        failure = ScreenFailure::fromQmlErrors(m_buildErrors);
    m_buildErrors.clear();
    if (failure) {
        delete object;
        fail(*failure);
        return;
    }
    m_screen = qobject_cast<QQuickItem *>(object);
    if (!m_screen)
        delete object;
    Q_EMIT screenChanged();
}

bool ScreenLoader::belongsToScreen(const QObject *object) const
{
    if (!object || !m_screen)
        return false;
    for (const QObject *o = object; o; o = o->parent()) {
        if (o == m_screen)
            return true;
    }
    if (const auto *item = qobject_cast<const QQuickItem *>(object)) {
        for (const QQuickItem *i = item; i; i = i->parentItem()) {
            if (i == m_screen)
                return true;
        }
    }
    // Delegates and the insides of shared components hang off the screen's own context.
    for (const QQmlContext *c = QQmlEngine::contextForObject(object); c; c = c->parentContext()) {
        if (c == m_context)
            return true;
    }
    return false;
}

void ScreenLoader::engineWarnings(const QList<QQmlError> &warnings)
{
    if (m_building) {
        // Everything that fails while the screen is being made is the screen's.
        for (const QQmlError &error : warnings) {
            if (scriptErrorKind(error.description()))
                m_buildErrors.append(error);
        }
        return;
    }
    if (!m_screen || m_deliveringInput)
        return;
    for (const QQmlError &error : warnings) {
        if (scriptErrorKind(error.description()) && belongsToScreen(error.object())) {
            // Called from inside the screen's own evaluation: the screen goes once control is back.
            dropScreen();
            fail(ScreenFailure::fromQmlErrors({error}));
            return;
        }
    }
}

void ScreenLoader::fail(ScreenFailure failure)
{
    failure.trace += elementTrace();
    qWarning().noquote() << "Ошибка экрана:" << failure.fullText();
    m_failure = std::move(failure);
    Q_EMIT failureChanged();
}

QStringList ScreenLoader::elementTrace() const
{
    // The screen, then the files that placed it, each named once, from the inside out.
    QStringList trace;
    if (!m_source.isEmpty())
        trace.append(QStringLiteral("    in ") + fileBaseName(m_source));
    QString last;
    for (const QQuickItem *item = this; item; item = item->parentItem()) {
        const QQmlContext *context = QQmlEngine::contextForObject(item);
        const QString file = context ? fileBaseName(context->baseUrl()) : QString();
        if (!file.isEmpty() && file != last) {
            trace.append(QStringLiteral("    in ") + file);
            last = file;
        }
    }
    return trace;
}

} // namespace kovena
