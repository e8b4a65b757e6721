// The answer being written: its tray of photos, prepared from files the test writes and from
// what a paste offers, on the preparer's threads or held at a gate the test opens.
#include "gatedpreparer.h"
#include "manualtimers.h"
#include "photofiles.h"
#include "roomcomposer.h"

#include <QSignalSpy>
#include <QTest>

using namespace kovena;
using namespace Qt::StringLiterals;

// Checks how a RoomComposer fills its tray of at most three attachments, which message it leaves
// and when it reports being busy. Qt Test runs each private slot as a test and feeds it the rows
// of the slot with the same name plus _data. Offered photos land asynchronously, so the tests set
// the preparer, attach placeholders, create a photosPrepared spy, make the offer and wait for the
// signal before they read the tray. Tests that need a fixed landing order, or a look at the tray
// while work is pending, use a GatedPreparer instead of a plain PhotoPreparer. Expected trays are
// lists of sizes, with x for each placeholder.
class TestRoomComposer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void attachmentsKeepAtMostThree()
    {
        RoomComposer composer;
        // The cap sits in setAttachments itself and needs no preparer: the first three strings
        // stay in order and the fourth is dropped.
        composer.setAttachments({u"a"_s, u"b"_s, u"c"_s, u"d"_s});
        QCOMPARE(composer.attachments(), (QStringList{u"a"_s, u"b"_s, u"c"_s}));
    }


    // Each row starts with a number of placeholders, offers fixture files by name and gives the
    // tray as sizes, so p1 is expected as 40x30.
    void addPhotos_data()
    {
        QTest::addColumn<int>("attached");
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("error");
        QTest::newRow("one photo") << 0 << QStringList{u"p1"_s} << QStringList{u"40x30"_s} << QString();
        QTest::newRow("three at once, in their order") << 0 << QStringList{u"p1"_s, u"p2"_s, u"p3"_s}
                                                       << QStringList{u"40x30"_s, u"30x40"_s, u"20x20"_s} << QString();
        // Two of three places are used, which leaves room for one: p1 is added, p2 and p3 are
        // dropped, and the message says that one was taken.
        QTest::newRow("two attached, three offered: the first is taken")
            << 2 << QStringList{u"p1"_s, u"p2"_s, u"p3"_s} << QStringList{u"x"_s, u"x"_s, u"40x30"_s} << tookOnly(1);
        QTest::newRow("five offered: three taken") << 0 << QStringList{u"p1"_s, u"p2"_s, u"p3"_s, u"p4"_s, u"p5"_s}
                                                   << QStringList{u"40x30"_s, u"30x40"_s, u"20x20"_s} << tookOnly(3);
        // A list is added whole or not at all: the text file also keeps out p1 and p2, although
        // both are good photos.
        QTest::newRow("a text document with two photos attaches nothing")
            << 0 << QStringList{u"p1"_s, u"text"_s, u"p2"_s} << QStringList() << u"Это не картинка"_s;
        // This row and the next offer the same two bad files in opposite order, so the message has
        // to follow the order of the list and not which file failed first on its thread.
        QTest::newRow("the first failure of the list is shown")
            << 0 << QStringList{u"missing"_s, u"text"_s} << QStringList() << u"Файл не прочитался"_s;
        QTest::newRow("the first failure of the list is shown, the other way round")
            << 0 << QStringList{u"text"_s, u"missing"_s} << QStringList() << u"Это не картинка"_s;
        QTest::newRow("a spoilt list leaves what was attached")
            << 1 << QStringList{u"p1"_s, u"text"_s} << QStringList{u"x"_s} << u"Это не картинка"_s;
        // The list is cut to the free places before the files are read. With one place left only
        // p1 is prepared, so the text file behind it cannot spoil the list.
        QTest::newRow("a file beyond the room is never looked at")
            << 2 << QStringList{u"p1"_s, u"text"_s} << QStringList{u"x"_s, u"x"_s, u"40x30"_s} << tookOnly(1);
    }

    void addPhotos()
    {
        QFETCH(int, attached);
        QFETCH(QStringList, offered);
        QFETCH(QStringList, after);
        QFETCH(QString, error);
        const PhotoFiles files;
        // Declared before the composer that receives its address, so it is destroyed after it.
        PhotoPreparer preparer(nullptr);
        RoomComposer composer;
        composer.setPhotoPreparer(&preparer);
        composer.setAttachments(QStringList(attached, u"data:x"_s));
        QSignalSpy prepared(&composer, &RoomComposer::photosPrepared);
        QSignalSpy preparing(&composer, &RoomComposer::preparingPhotosChanged);
        composer.addPhotos(files.urls(offered));
        QVERIFY(composer.isPreparingPhotos());
        // QSignalSpy::wait counts only signals that arrive during the wait, so this also requires
        // that addPhotos did not emit photosPrepared before returning.
        QVERIFY(prepared.wait(15000));
        QVERIFY(!composer.isPreparingPhotos());
        // One change when preparing starts and one when it ends, however many photos the list
        // holds.
        QCOMPARE(preparing.size(), 2);
        // The signal comes once per list, not once per photo, and also when the list fails.
        QCOMPARE(prepared.size(), 1);
        QCOMPARE(sizesOf(composer.attachments()), after);
        QCOMPARE(composer.error(), error);
    }

    // A full tray refuses at once: nothing is prepared, and an empty offer changes nothing.
    void fullTrayRefusesAtOnce()
    {
        const PhotoFiles files;
        PhotoPreparer preparer(nullptr);
        RoomComposer composer;
        composer.setPhotoPreparer(&preparer);
        composer.setAttachments({u"data:a"_s, u"data:b"_s, u"data:c"_s});
        composer.addPhotos(files.urls({u"p1"_s}));
        QCOMPARE(composer.error(), trayFull);
        QVERIFY(!composer.isPreparingPhotos());
        QCOMPARE(composer.attachments(), (QStringList{u"data:a"_s, u"data:b"_s, u"data:c"_s}));
        // An empty offer leaves the earlier refusal on show instead of clearing it.
        composer.addPhotos({});
        QCOMPARE(composer.error(), trayFull);
        // The next offer starts without the old message.
        composer.removeAttachment(0);
        QSignalSpy prepared(&composer, &RoomComposer::photosPrepared);
        composer.addPhotos(files.urls({u"p3"_s}));
        // Read before the wait, so the message has to be cleared by the offer itself and not when
        // the photo lands.
        QCOMPARE(composer.error(), QString());
        QVERIFY(prepared.wait(15000));
        QCOMPARE(sizesOf(composer.attachments()), (QStringList{u"x"_s, u"x"_s, u"20x20"_s}));
        QCOMPARE(composer.error(), QString());
    }

    // The held column picks what the clipboard contains, and taken is what pastePhotos must
    // return. A full tray still returns true, because the paste was a photo and is answered with a
    // message; false leaves the paste to the text field.
    void pastePhotos_data()
    {
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("attached");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("error");
        QTest::newRow("files") << u"files"_s << 0 << true << QStringList{u"40x30"_s, u"30x40"_s} << QString();
        QTest::newRow("a picture's file") << u"png"_s << 0 << true << QStringList{u"64x48"_s} << QString();
        // The 2200x1100 picture arrives at 1100x550, half of each side, behind the placeholder
        // already there.
        QTest::newRow("a picture decoded") << u"image"_s << 1 << true << QStringList{u"x"_s, u"1100x550"_s}
                                           << QString();
        QTest::newRow("bytes that are no picture") << u"text"_s << 0 << true << QStringList() << u"Это не картинка"_s;
        // The PNG claims 30000x30000 pixels and gets a message of its own, apart from the one for
        // bytes that are no picture.
        QTest::newRow("a picture beyond the cap")
            << u"huge"_s << 0 << true << QStringList() << u"Слишком большое изображение"_s;
        QTest::newRow("a full tray") << u"png"_s << 3 << true << QStringList{u"x"_s, u"x"_s, u"x"_s} << trayFull;
        QTest::newRow("nothing of the kind: the field pastes text") << u"none"_s << 0 << false << QStringList()
                                                                    << QString();
    }

    // A paste offers the clipboard's files or picture to the preparer's threads and returns at
    // once: the picture is decoded there, never on the thread that pasted.
    void pastePhotos()
    {
        QFETCH(QString, held);
        QFETCH(int, attached);
        QFETCH(bool, taken);
        QFETCH(QStringList, after);
        QFETCH(QString, error);
        const PhotoFiles files;
        RecordingClipboard clipboard;
        QImage wide(2200, 1100, QImage::Format_ARGB32);
        wide.fill(Qt::darkCyan);
        // Files, encoded bytes and a decoded image are separate ways to offer a picture, and each
        // row fills one of them. The row "none" matches no branch and leaves the clipboard empty.
        if (held == u"files"_s)
            clipboard.offered = files.urls({u"p1"_s, u"p2"_s});
        else if (held == u"png"_s)
            clipboard.picture.bytes = photofixture::png(QImage(64, 48, QImage::Format_RGB32));
        else if (held == u"image"_s)
            clipboard.picture.image = wide;
        else if (held == u"text"_s)
            clipboard.picture.bytes = "<html>не картинка</html>";
        else if (held == u"huge"_s)
            clipboard.picture.bytes = photofixture::claimingPng({30000, 30000}, 2);
        GatedPreparer gate;
        RoomComposer composer;
        composer.setClipboard(&clipboard);
        composer.setPhotoPreparer(&gate);
        composer.setAttachments(QStringList(attached, u"data:x"_s));
        QSignalSpy prepared(&composer, &RoomComposer::photosPrepared);
        QCOMPARE(composer.pastePhotos(), taken);
        // With a full tray or nothing to paste no preparation starts, so waiting for the signal
        // would only time out.
        if (taken && attached < 3) {
            // Every file or picture is held at its gate on a thread of the preparer.
            QVERIFY(gate.awaitArrived(held == u"files"_s ? 2 : 1));
            QVERIFY(composer.isPreparingPhotos());
            // The work is still held at the gate, so the tray must show only what was there before
            // the paste.
            QCOMPARE(composer.attachments().size(), attached);
            gate.openAll();
            QVERIFY(prepared.wait(15000));
        }
        QVERIFY(!composer.isPreparingPhotos());
        QCOMPARE(sizesOf(composer.attachments()), after);
        QCOMPARE(composer.error(), error);
    }

    void twoListsAtOnce_data()
    {
        QTest::addColumn<int>("attached");
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<bool>("secondLandsFirst");
        QTest::addColumn<QStringList>("afterOne");
        QTest::addColumn<QString>("errorAfterOne");
        QTest::addColumn<QStringList>("afterBoth");
        QTest::addColumn<QString>("errorAfterBoth");
        // Both lists are offered with two places free. The second lands first and fills them with
        // p3 and p4, so the first finds none left and adds nothing.
        QTest::newRow("the later list fills the tray, the earlier finds no room")
            << 1 << QStringList{u"p1"_s, u"p2"_s} << QStringList{u"p3"_s, u"p4"_s} << true
            << QStringList{u"x"_s, u"20x20"_s, u"50x10"_s} << QString() << QStringList{u"x"_s, u"20x20"_s, u"50x10"_s}
            << trayFull;
        // The first list takes two of three places. When the second lands one is left, so p3 goes
        // in and p4 is dropped.
        QTest::newRow("the later list is cut to the one place left")
            << 0 << QStringList{u"p1"_s, u"p2"_s} << QStringList{u"p3"_s, u"p4"_s} << false
            << QStringList{u"40x30"_s, u"30x40"_s} << QString() << QStringList{u"40x30"_s, u"30x40"_s, u"20x20"_s}
            << tookOnly(1);
        // The first list is cut from three to two at the offer. The second saw two free places
        // then, but room is counted again on landing, and by that time there is none.
        QTest::newRow("each counted the room before either was added")
            << 1 << QStringList{u"p1"_s, u"p2"_s, u"p3"_s} << QStringList{u"p4"_s} << false
            << QStringList{u"x"_s, u"40x30"_s, u"30x40"_s} << tookOnly(2) << QStringList{u"x"_s, u"40x30"_s, u"30x40"_s}
            << trayFull;
    }

    // A paste while a drop is still being prepared: never more than three attachments.
    void twoListsAtOnce()
    {
        QFETCH(int, attached);
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(bool, secondLandsFirst);
        QFETCH(QStringList, afterOne);
        QFETCH(QString, errorAfterOne);
        QFETCH(QStringList, afterBoth);
        QFETCH(QString, errorAfterBoth);
        const PhotoFiles files;
        GatedPreparer gate;
        RoomComposer composer;
        composer.setPhotoPreparer(&gate);
        composer.setAttachments(QStringList(attached, u"data:x"_s));
        QSignalSpy prepared(&composer, &RoomComposer::photosPrepared);
        composer.addPhotos(files.urls(first));
        // Offered before a gate opens, so both lists count the same free places.
        composer.addPhotos(files.urls(second));
        const auto open = [&](const QStringList &names) {
            for (const QString &name : names)
                gate.open(files.url(name).toLocalFile());
        };

        // Opening the files of one list alone fixes which list lands first, independent of thread
        // timing.
        open(secondLandsFirst ? second : first);
        QVERIFY(prepared.wait(15000));
        QCOMPARE(sizesOf(composer.attachments()), afterOne);
        QCOMPARE(composer.error(), errorAfterOne);
        // The other list is still held, so the flag must stay on after the first landing.
        QVERIFY(composer.isPreparingPhotos());

        open(secondLandsFirst ? first : second);
        QVERIFY(prepared.wait(15000));
        QCOMPARE(sizesOf(composer.attachments()), afterBoth);
        QCOMPARE(composer.error(), errorAfterBoth);
        QVERIFY(!composer.isPreparingPhotos());
    }

    // The remainder is three minus the count, so two photos leave one more. A single photo has no
    // number in front, and a full tray drops the remainder and swaps the button's tip for a
    // refusal.
    void trayReadings_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("canAdd");
        QTest::addColumn<QString>("tip");
        const QString tip = u"Приложить фото (можно несколько)"_s;
        QTest::newRow("none") << 0 << QString() << true << tip;
        QTest::newRow("one: no count in front")
            << 1 << u"фото прикреплено — клиент их увидит, можно ещё 2"_s << true << tip;
        QTest::newRow("two") << 2 << u"2 фото прикреплено — клиент их увидит, можно ещё 1"_s << true << tip;
        QTest::newRow("three: no remainder")
            << 3 << u"3 фото прикреплено — клиент их увидит"_s << false << u"Больше 3 нельзя"_s;
    }

    void trayReadings()
    {
        QFETCH(int, count);
        QFETCH(QString, caption);
        QFETCH(bool, canAdd);
        QFETCH(QString, tip);
        RoomComposer composer;
        composer.setAttachments(QStringList(count, u"data:x"_s));
        QCOMPARE(composer.attachmentsCaption(), caption);
        QCOMPARE(composer.canAddPhotos(), canAdd);
        QCOMPARE(composer.photoButtonTip(), tip);
    }

    void removeOneOrAll()
    {
        RoomComposer composer;
        composer.setAttachments({u"data:a"_s, u"data:b"_s, u"data:c"_s});
        QSignalSpy changed(&composer, &RoomComposer::attachmentsChanged);
        composer.removeAttachment(1);
        QCOMPARE(composer.attachments(), (QStringList{u"data:a"_s, u"data:c"_s}));
        // After the removal two entries remain, so index 2 is just past the end; it and -1 must be
        // ignored.
        composer.removeAttachment(2);
        composer.removeAttachment(-1);
        QCOMPARE(composer.attachments(), (QStringList{u"data:a"_s, u"data:c"_s}));
        // Three calls but one signal: an index out of range does not announce a change.
        QCOMPARE(changed.size(), 1);
        composer.clearAttachments();
        QCOMPARE(composer.attachments(), QStringList());
        // Clearing two attachments adds a single signal, not one for each.
        QCOMPARE(changed.size(), 2);
    }

};

// Runs on a QCoreApplication, which supplies the event loop the waits need. The system clipboard
// needs a GUI application, so the paste test hands the composer a RecordingClipboard.
QTEST_GUILESS_MAIN(TestRoomComposer)
#include "tst_roomcomposer.moc"
