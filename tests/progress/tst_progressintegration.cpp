// The program's own interface against the local panel service: after signing in, the profile
// shows the service's figures, its shortcut opens the room and so records today in the real log
// of the app context, and the progress screen then reads that log.
#include "appcontext.h"
#include "applicationhost.h"
#include "datekey.h"
#include "kovenamain.h"
#include "localstore.h"
#include "panelservice.h"
#include "progresstexts.h"
#include "resourcetable.h"
#include "trainingdaylog.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTest>

using namespace kovena;

namespace {

QQuickItem *findItem(QQuickItem *root, const QString &name)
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

void typeText(QWindow *window, const QString &text)
{
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

} // namespace

class TestProgressIntegration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roomShortcutRecordsTodayInTheProgramsLog()
    {
        PanelService service(QStringLiteral(KOVENA_PANEL_SERVER), {QStringLiteral("--fixed-code"), QStringLiteral("123456")});
        QVERIFY(service.isRunning());
        QTemporaryDir folder;
        AppContext context(folder.path(), service.base());
        ApplicationHost host(ResourceTable::builtIn());
        QQuickView &view = host.createMainWindow();
        context.install(view);
        context.reloadWith(host);
        const auto error = host.load(interfaceUrl());
        QVERIFY2(!error, qPrintable(error.value_or(QString())));
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The keys below go to the focused field of the active window only.
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        const auto item = [&view](const QString &name) { return findItem(view.contentItem(), name); };

        QTRY_VERIFY(item(QStringLiteral("telegramIdField")));
        QTRY_VERIFY(item(QStringLiteral("telegramIdField"))->hasActiveFocus());
        typeText(&view, QStringLiteral("700100200"));
        QTest::keyClick(&view, Qt::Key_Return);
        QTRY_VERIFY(item(QStringLiteral("codeField")));
        QTRY_VERIFY(item(QStringLiteral("codeField"))->hasActiveFocus());
        typeText(&view, QStringLiteral("123456"));
        QTest::keyClick(&view, Qt::Key_Return);

        // The start screen is the profile, greeting the service's user with its quota.
        QTRY_VERIFY(item(QStringLiteral("greeting")));
        QCOMPARE(item(QStringLiteral("greeting"))->property("text").toString(), QStringLiteral("Привет, Менеджер 700100200"));
        QVERIFY(item(QStringLiteral("segments")));
        QVERIFY(!context.days->trainedToday());

        const QString before = dateKey(QDateTime::currentDateTimeUtc());
        QQuickItem *roomCard = item(QStringLiteral("roomCard"));
        QVERIFY(roomCard);
        roomCard->forceActiveFocus(Qt::TabFocusReason);
        QTest::keyClick(&view, Qt::Key_Return);
        QObject *frame = view.rootObject()->property("frame").value<QObject *>();
        QVERIFY(frame);
        QTRY_COMPARE(frame->property("tab").toString(), QStringLiteral("room"));
        const QString after = dateKey(QDateTime::currentDateTimeUtc());

        const QString stored = context.store.value(QString::fromLatin1(progressTexts::daysKey), QString());
        QVERIFY2(stored == QStringLiteral("[\"%1\"]").arg(before) || stored == QStringLiteral("[\"%1\"]").arg(after),
                 qPrintable(stored));
        QVERIFY(context.days->trainedToday());

        QMetaObject::invokeMethod(frame, "selectTab", Q_ARG(QString, QStringLiteral("progress")));
        QTRY_VERIFY(item(QStringLiteral("streakCard")));
        QTRY_COMPARE(findItem(item(QStringLiteral("streakCard")), QStringLiteral("figure"))->property("text").toString(),
                     QStringLiteral("1"));
    }
};

int main(int argc, char **argv)
{
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    QGuiApplication app(argc, argv);
    TestProgressIntegration test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_progressintegration.moc"
