#pragma once

#include "programwindow.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

/**
 * Runs @p script in the page of the web view in @p window and waits for its value, as a
 * developer would in the page's console; "<…>" texts when there is no view or no answer.
 * The web engine's own QML call is used, so nothing here links the web engine.
 */
inline QVariant evaluateInPage(QQuickWindow *window, const QString &script, int timeoutMs = 10000)
{
    QQuickItem *view = window ? findItem(window->contentItem(), QStringLiteral("webView")) : nullptr;
    if (!view)
        return QStringLiteral("<no web view>");
    QQmlEngine *engine = qmlEngine(view);
    QJSValue box = engine->newObject();
    const QJSValue callback
        = engine->evaluate(QStringLiteral("(function (box) { return function (r) { box.value = r; box.done = true; }; })"))
              .call({box});
    QMetaObject::invokeMethod(view, "runJavaScript", Q_ARG(QString, script), Q_ARG(QJSValue, callback));
    if (!QTest::qWaitFor([&] { return box.property(QStringLiteral("done")).toBool(); }, timeoutMs))
        return QStringLiteral("<no answer>");
    return box.property(QStringLiteral("value")).toVariant();
}

/** The text of the page's first heading once it has loaded, or empty. */
inline QString pageHeading(QQuickWindow *window)
{
    return evaluateInPage(window, QStringLiteral("document.readyState === 'complete' && document.querySelector('h1') "
                                                 "? document.querySelector('h1').textContent : ''"))
        .toString();
}
