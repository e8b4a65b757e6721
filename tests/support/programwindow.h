#pragma once

#include "appcontext.h"
#include "applicationhost.h"
#include "localstore.h"
#include "resourcetable.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPair>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

/** The visible item named @p name at or below @p root, or null. */
inline QQuickItem *findItem(QQuickItem *root, const QString &name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name && root->isVisible())
        return root;
    for (QQuickItem *child : root->childItems()) {
        if (QQuickItem *found = findItem(child, name))
            return found;
    }
    return nullptr;
}

/** Types @p text into the window's focused item, key by key, Cyrillic included. */
inline void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClick(window, c.toLatin1());
            continue;
        }
        // QTest's key clicks take ASCII only; a key event carrying the text is what a keyboard
        // layout would send.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(window, &press);
        QCoreApplication::sendEvent(window, &release);
    }
}

/**
 * The main window as the program opens it, with its services on a fresh data folder, loading @p url;
 * @p prepare may set up the services before the interface starts using them.
 */
struct ProgramWindow {
    ProgramWindow(const QString &panelBase, const QUrl &url, const QVariantMap &properties = {},
                  const QList<QPair<QString, QString>> &stored = {},
                  const std::function<void(kovena::AppContext &)> &prepare = {})
    {
        {
            kovena::LocalStore seed(folder.path());
            for (const auto &[key, text] : stored)
                seed.setValue(key, text);
        }
        context = std::make_unique<kovena::AppContext>(folder.path(), panelBase);
        if (prepare)
            prepare(*context);
        host = std::make_unique<kovena::ApplicationHost>(kovena::ResourceTable::builtIn());
        QQuickView &window = host->createMainWindow();
        context->install(window);
        context->reloadWith(*host);
        window.setInitialProperties(properties);
        loadError = host->load(url);
    }

    [[nodiscard]] QQuickView &view() const { return *host->mainWindow(); }
    [[nodiscard]] QQuickItem *item(const QString &name) const { return findItem(view().contentItem(), name); }
    [[nodiscard]] QString text(const QString &name) const
    {
        const QQuickItem *found = item(name);
        return found ? found->property("text").toString() : QStringLiteral("<missing %1>").arg(name);
    }
    void click(const QString &name) const
    {
        QQuickItem *target = item(name);
        QVERIFY2(target, qPrintable(name));
        const QPoint centre = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();
        QTest::mouseClick(&view(), Qt::LeftButton, {}, centre);
    }
    /** Waits until the item named @p name is shown and has the keyboard focus. */
    [[nodiscard]] bool waitForFocus(const QString &name) const
    {
        return QTest::qWaitFor([&] {
            const QQuickItem *found = item(name);
            return found && found->hasActiveFocus();
        }, 10000);
    }
    /**
     * Signs in through the welcome screen's two steps from the keyboard, as a user would; false
     * when a step did not come.
     */
    [[nodiscard]] bool signInThroughWelcome(const QString &telegramId, const QString &code)
    {
        if (!waitForFocus(QStringLiteral("telegramIdField")))
            return false;
        typeText(&view(), telegramId);
        QTest::keyClick(&view(), Qt::Key_Return);
        if (!waitForFocus(QStringLiteral("codeField")))
            return false;
        typeText(&view(), code);
        QTest::keyClick(&view(), Qt::Key_Return);
        return true;
    }

    QTemporaryDir folder;
    std::unique_ptr<kovena::AppContext> context;
    std::unique_ptr<kovena::ApplicationHost> host;
    std::optional<QString> loadError;
};
