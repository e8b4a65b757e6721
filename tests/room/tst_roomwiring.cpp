// The room as its view creates it: dependencies handed over as typed properties from the app's
// singletons, and the first boot on creation.
#include "manualtimers.h"
#include "panelclient.h"
#include "scriptedserver.h"
#include "singletoninstance.h"
#include "trainingroom.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlExtensionPlugin>
#include <QTest>

#include <memory>

// Creates a TrainingRoom from QML text, as its view does, and checks that the C++ service objects
// reach its properties and that creation alone sends one boot request. The imported plugins bring
// in the three QML modules, the SingletonInstance slots are filled with the test's own objects,
// and the engine resolves Panel, Timers, Clipboard and Preparer to those objects while it creates
// the component. The slots therefore have to be filled before component.create().
Q_IMPORT_QML_PLUGIN(Kovena_UiPlugin)
Q_IMPORT_QML_PLUGIN(Kovena_PanelPlugin)
Q_IMPORT_QML_PLUGIN(Kovena_RoomPlugin)

using namespace kovena;
using namespace Qt::StringLiterals;

class TestRoomWiring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void createdByItsViewBootsWithTheAppServices()
    {
        // The services are declared ahead of the engine and the room because locals are destroyed
        // in reverse: the room goes first, while everything it points to still exists.
        ScriptedServer server;
        server.enqueue({200, "{\"authorized\":true,\"company\":\"Север\",\"used\":2,\"limit\":20}"});
        PanelClient client(server.base());
        ManualTimers timers;
        RecordingClipboard clipboard;
        SingletonInstance<PanelApi>::provide(&client.panel);
        SingletonInstance<OneShotTimers>::provide(&timers);
        SingletonInstance<TextClipboard>::provide(&clipboard);
        PhotoPreparer preparer(nullptr);
        SingletonInstance<PhotoPreparer>::provide(&preparer);

        QQmlEngine engine;
        engine.addImportPath(u"qrc:/"_s);
        QQmlComponent component(&engine);
        component.setData("import Kovena.Ui\nimport Kovena.Panel\nimport Kovena.Room\n"
                          "TrainingRoom { panel: Panel; timers: Timers; clipboard: Clipboard; composer.photoPreparer: Preparer }",
                          QUrl(u"qrc:/wiring.qml"_s));
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto *room = qobject_cast<TrainingRoom *>(object.get());
        QVERIFY(room);
        QCOMPARE(room->panel(), &client.panel);
        QCOMPARE(room->timers(), &timers);
        QCOMPARE(room->clipboard(), &clipboard);
        QCOMPARE(room->composer()->photoPreparer(), &preparer);
        // No line here calls bootRoom, so Idle can come only from the boot that creation starts;
        // the scripted answer is authorized and has no active conversation.
        QTRY_COMPARE(room->view(), TrainingRoom::Idle);
        QCOMPARE(room->info().company, u"Север"_s);
        QCOMPARE(server.requests.size(), 1);
        QCOMPARE(server.requests.first().target, QByteArray("/api/room/me"));
    }
};

QTEST_GUILESS_MAIN(TestRoomWiring)
#include "tst_roomwiring.moc"
