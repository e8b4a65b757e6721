// The program's own interface against the local panel service: after signing in, the profile
// shows the service's figures, its shortcut opens the room and so records today in the real log
// of the app context, and the progress screen then reads that log.
#include "datekey.h"
#include "kovenamain.h"
#include "panelservice.h"
#include "programwindow.h"
#include "progresstexts.h"
#include "trainingdaylog.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTest>

using namespace kovena;

class TestProgressIntegration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roomShortcutRecordsTodayInTheProgramsLog()
    {
        PanelService service(QStringLiteral(KOVENA_PANEL_SERVER), {QStringLiteral("--fixed-code"), QStringLiteral("123456")});
        QVERIFY(service.isRunning());
        ProgramWindow window(service.base(), interfaceUrl());
        QVERIFY2(!window.loadError, qPrintable(window.loadError.value_or(QString())));
        QQuickView &view = window.view();
        AppContext &context = *window.context;
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // The keys below go to the focused field of the active window only.
        view.requestActivate();
        QVERIFY(QTest::qWaitForWindowActive(&view));
        const auto item = [&window](const QString &name) { return window.item(name); };

        QVERIFY(window.signInThroughWelcome(QStringLiteral("700100200"), QStringLiteral("123456")));

        // The start screen is the profile, greeting the service's user with its quota.
        QTRY_VERIFY(item(QStringLiteral("greeting")));
        QCOMPARE(item(QStringLiteral("greeting"))->property("text").toString(), QStringLiteral("Привет, Менеджер 700100200"));
        QVERIFY(item(QStringLiteral("segments")));
        QVERIFY(!context.days.trainedToday());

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
        QVERIFY(context.days.trainedToday());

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
