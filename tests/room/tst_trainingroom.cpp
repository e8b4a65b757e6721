// The training room against a scripted panel service on loopback, with the typing pauses, the
// poll and the copy mark on a clock the test moves by hand; photos offered to it from files the
// test writes.
#include "gatedpreparer.h"
#include "photofiles.h"
#include "manualtimers.h"
#include "panelclient.h"
#include "photofixtures.h"
#include "roomtexts.h"
#include "scriptedserver.h"
#include "trainingroom.h"
#include "typingsimulator.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QQuickImageResponse>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <memory>
#include <vector>

// Drives a TrainingRoom through boot, chat, debrief, polling and sign-out, and compares its view,
// transcript, error and requests with tables of expected results. A room test builds a Fixture,
// queues a scripted answer, calls an operation, waits in real time for the network and then moves
// the manual clock so that typing pauses, the poll or the copy mark expire. The answer has to be
// queued before the event loop carries the request to the server, and the clock moved only once
// the timer in question has been started. StepLog records the order of signals, while linesOf and
// deliveryAt flatten the transcript for comparison. The later photo tests work on the composer,
// PhotoStore and TranscriptModel directly.
Q_DECLARE_METATYPE(ScriptedServer::Answer)

using namespace kovena;
using namespace Qt::StringLiterals;

namespace {

// JSON written with single quotes, to keep the tables readable.
QByteArray json(const char *text)
{
    // Each single quote is replaced, those inside texts included, so an apostrophe in a message
    // would end its JSON string early.
    return QByteArray(text).replace('\'', '"');
}

// Decodes UTF-8, so that Cyrillic text constants kept as char arrays compare equal to the QStrings
// the room shows.
QString u(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

// Takes the expected wording from the panel's own constant, so rewording it there needs no change
// in the tables below.
QString unreachable()
{
    return u(panelText::unreachable);
}

/** One line per transcript line: "role|text|image count". */
QStringList linesOf(TrainingRoom &room)
{
    // Only the number of images goes into a line, as in "manager|Вот|3"; what the photos contain
    // has to be compared separately, through lines() or the request body. A bar inside a text
    // would shift the fields for a caller that splits the result, as sendAnswer does.
    QStringList lines;
    for (const TranscriptLine &line : room.transcript()->lines())
        lines.append(line.role + u"|"_s + line.text + u"|"_s + QString::number(line.images.size()));
    return lines;
}

// Reads the mark through the model's role, as a view would. The row has to exist: an invalid index
// gives an empty QVariant, which is 0 as an int, so a missing row would read as the Delivery
// numbered 0 instead of failing here.
TranscriptModel::Delivery deliveryAt(TrainingRoom &room, int row)
{
    return TranscriptModel::Delivery(
        room.transcript()->index(row).data(TranscriptModel::DeliveryRole).toInt());
}

/** A room on a scripted service with manual timers and a recording clipboard. */
struct Fixture {
    // client can ask server for its address because members are built in the order of their
    // declaration, and server is declared first.
    Fixture()
        : client(server.base())
    {
        // Handing over the services does not start anything: the view is still Boot afterwards,
        // and the first request comes with bootRoom. Tests can therefore queue the boot answer
        // after building the fixture.
        room.setPanel(&client.panel);
        room.setTimers(&timers);
        room.setClipboard(&clipboard);
    }

    /** Scripts the next answer; Qt's HTTP layer may resend a dropped request, so a hang-up is every attempt. */
    void enqueue(const ScriptedServer::Answer &answer)
    {
        // Copies that the resends did not use stay in the queue and would answer later requests. A
        // test that goes on after a hang-up has to call server.dropQueued() first, as failedAnswer
        // does.
        for (int i = 0; i < (answer.hangUp ? 4 : 1); ++i)
            server.enqueue(answer);
    }

    /** Boots on the scripted answer of me and waits until the view has moved on from "boot". */
    bool boot(const ScriptedServer::Answer &me)
    {
        // The answer is queued and the spy attached before bootRoom, so that neither the request
        // nor the change of view can come too early to be caught.
        enqueue(me);
        QSignalSpy changed(&room, &TrainingRoom::viewChanged);
        room.bootRoom();
        // True says only that the view changed within 15 seconds, not which view came; callers
        // check that themselves. The wait counts signals that arrive while it runs, not earlier
        // ones.
        return changed.wait(15000);
    }

    /** Boots into a conversation with @p active as the session in progress. */
    bool bootIntoChat(const QByteArray &active = json("{'transcript':[]}"))
    {
        // The active conversation is pasted in as raw JSON, so it must be a complete value. The
        // counts 3 and 10 are what finishConversation and poll later expect to find unchanged. The
        // view is read after boot has returned, since && evaluates from left to right.
        return boot({200, "{\"authorized\":true,\"used\":3,\"limit\":10,\"active\":" + active + "}"})
            && room.view() == TrainingRoom::Chat;
    }

    /** Waits for the answer of the operation just started: busy or typing changes. */
    bool awaitAnswer()
    {
        // The spies see only what happens from here on, so this has to be called before anything
        // else runs the event loop. Either signal will do: an answer with messages starts the
        // typing while the room is still busy, and one without messages ends the busy state
        // directly.
        QSignalSpy busy(&room, &TrainingRoom::busyChanged);
        QSignalSpy typing(&room, &TrainingRoom::typingChanged);
        return QTest::qWaitFor([&] { return !busy.isEmpty() || !typing.isEmpty(); }, 15000);
    }

    // The order of these members matters twice: client needs server when it is built, and room,
    // declared last, is destroyed first, while the client, timers and clipboard it was given still
    // exist.
    ScriptedServer server;
    PanelClient client;
    ManualTimers timers;
    RecordingClipboard clipboard;
    TrainingRoom room;
};

/** Records the visible steps of the room in order: typing, lines, busy. */
struct StepLog {
    // The room is captured by reference, so it has to outlive the log. Attached after the boot,
    // the log holds only the steps of the operation under test.
    explicit StepLog(TrainingRoom &room)
    {
        QObject::connect(&room, &TrainingRoom::typingChanged, &context,
                         [this, &room] { steps.append(room.isTyping() ? u"typing"_s : u"typed"_s); });
        QObject::connect(&room, &TrainingRoom::busyChanged, &context,
                         [this, &room] { steps.append(room.isBusy() ? u"busy"_s : u"done"_s); });
        // One step is logged per insertion, for its last row. Several rows inserted together would
        // therefore show up as a single step.
        QObject::connect(room.transcript(), &QAbstractItemModel::rowsInserted, &context,
                         [this, &room](const QModelIndex &, int, int last) {
                             const TranscriptLine &line = room.transcript()->lines().at(last);
                             steps.append(line.role + u":"_s + line.text);
                         });
    }
    // Context object of the three connections: they end when it is destroyed, so no lambda runs on
    // a log that is gone.
    QObject context;
    QStringList steps;
};

} // namespace

// Qt Test runs these slots in turn; a slot ending in _data fills a table, and its namesake runs
// once for each row. Servers, rooms, clocks and stores are locals of the tests, so nothing carries
// over from one row to the next.
class TestTrainingRoom : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The rows fit 450 ms plus 16 ms per UTF-16 unit, with a ceiling of 1700. Ten units give 450 +
    // 160 = 610, 78 give 450 + 1248 = 1698, and 79 would give 1714 and are cut to 1700.
    void typingPause_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pause");
        QTest::newRow("empty") << QString() << 450;
        QTest::newRow("ten latin") << u"0123456789"_s << 610;
        // Same pause as ten Latin letters: units of the QString count, not UTF-8 bytes. Twenty
        // bytes would have given 770.
        QTest::newRow("ten cyrillic") << u"Здравствуй"_s << 610;
        QTest::newRow("78 just under the cap") << QString(78, QLatin1Char('a')) << 1698;
        QTest::newRow("79 at the cap") << QString(79, QLatin1Char('a')) << 1700;
        QTest::newRow("200 capped") << QString(200, QChar(0x0436)) << 1700;
        // This emoji is a surrogate pair, so its size is 2 and the pause 450 + 32 = 482; counted
        // as one character it would be 466.
        QTest::newRow("emoji counts two units") << u"😀"_s << 482;
    }

    void typingPause()
    {
        QFETCH(QString, text);
        QFETCH(int, pause);
        QCOMPARE(TypingSimulator::pauseMs(text), pause);
    }

    // Each message behind its own indicator, one after another, on the manual clock.
    void revealShowsMessagesOneAfterAnother()
    {
        ManualTimers timers;
        TypingSimulator typing;
        typing.setTimers(&timers);
        QStringList steps;
        // Both handlers stamp their step with the manual clock, which moves only in advance(), so
        // the times compared below are exact and do not depend on the machine's speed.
        connect(&typing, &TypingSimulator::typingChanged, this,
                [&] { steps.append((typing.isTyping() ? u"on@"_s : u"off@"_s) + QString::number(timers.now())); });
        connect(&typing, &TypingSimulator::revealed, this,
                [&](const QString &text) { steps.append(text.left(3) + u"@"_s + QString::number(timers.now())); });
        QSignalSpy finished(&typing, &TypingSimulator::finished);

        // The three pauses are 610 ms for ten units, 1700 for two hundred at the ceiling and 482
        // for two, which puts the reveals at 610, 610 + 1700 = 2310 and 2310 + 482 = 2792.
        typing.reveal({u"0123456789"_s, QString(200, QLatin1Char('x')), u"Ок"_s});
        // One millisecond short of the first pause: the indicator is on, and no text has come out
        // yet.
        timers.advance(609);
        QCOMPARE(steps, QStringList{u"on@0"_s});
        // A single jump to 10609, yet the steps carry 610, 2310 and 2792. The clock has to stop at
        // each expiry and also run the pauses started by an earlier one within the same jump.
        timers.advance(10000);
        // For each message the indicator goes off before the text appears, and comes on for the
        // next one at the same instant. Swapping the first two would leave a message on screen
        // beside its own typing indicator.
        QCOMPARE(steps,
                 (QStringList{u"on@0"_s, u"off@610"_s, u"012@610"_s, u"on@610"_s, u"off@2310"_s, u"xxx@2310"_s,
                              u"on@2310"_s, u"off@2792"_s, u"Ок@2792"_s}));
        // One signal for the whole list, not one for each message.
        QCOMPARE(finished.size(), 1);
        QVERIFY(!typing.isTyping());
    }

    void revealOfNothingFinishesAtOnce()
    {
        ManualTimers timers;
        TypingSimulator typing;
        typing.setTimers(&timers);
        QSignalSpy finished(&typing, &TypingSimulator::finished);
        QSignalSpy typingChanged(&typing, &TypingSimulator::typingChanged);
        typing.reveal({});
        // With an empty list, finished comes inside the call to reveal itself, so a caller has to
        // be connected beforehand. No timer is started and the indicator does not flicker.
        QCOMPARE(finished.size(), 1);
        QCOMPARE(typingChanged.size(), 0);
        QCOMPARE(timers.pending(), 0);
    }

    void boot_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<int>("view");
        QTest::addColumn<QStringList>("lines");
        // An empty error also stands for a successful boot: the test expects hasInfo() exactly in
        // the rows where this column is empty.
        QTest::addColumn<QString>("error");
        const QStringList none;
        // authorized decides before active is looked at: the conversation sent along is ignored,
        // leaving no session and no lines.
        QTest::newRow("signed out") << 200 << json("{'authorized':false,'active':{'transcript':[]}}") << false
                                    << int(TrainingRoom::Login) << none << QString();
        QTest::newRow("no conversation") << 200 << json("{'authorized':true,'used':1,'limit':5}") << false
                                         << int(TrainingRoom::Idle) << none << QString();
        QTest::newRow("conversation in progress shown at once")
            << 200
            << json("{'authorized':true,'active':{'state':'yellow','turns':2,'transcript':["
                    "{'role':'buyer','text':'Привет'},{'role':'manager','text':'Добрый день','images':['data:a']},"
                    "{'role':'system','text':'клиент думает'}]}}")
            << false << int(TrainingRoom::Chat)
            << QStringList{u"buyer|Привет|0"_s, u"manager|Добрый день|1"_s, u"system|клиент думает|0"_s} << QString();
        // An unreadable body with status 200 is not treated as a failure: the error stays empty
        // and the room counts as having info, though nothing in it authorizes the user.
        QTest::newRow("not JSON reads as signed out")
            << 200 << QByteArray("<html>ok</html>") << false << int(TrainingRoom::Login) << none << QString();
        // Only the service refusing the token asks for signing in; whatever else failed is the
        // connection's, which signing in would not mend.
        QTest::newRow("the token refused") << 401 << json("{'error':'Войдите снова'}") << false
                                           << int(TrainingRoom::Login) << none << u"Войдите снова"_s;
        // An error field makes the answer a failure even with status 200, and its text is shown
        // word for word.
        QTest::newRow("service error") << 200 << json("{'error':'Панель на обслуживании'}") << false
                                       << int(TrainingRoom::Offline) << none << u"Панель на обслуживании"_s;
        // There is no error text to take from an HTML body, so the general message is used, the
        // same as for a dropped connection.
        QTest::newRow("error page") << 500 << QByteArray("<html>down</html>") << false << int(TrainingRoom::Offline)
                                    << none << unreachable();
        QTest::newRow("no connection") << 200 << QByteArray() << true << int(TrainingRoom::Offline) << none
                                       << unreachable();
    }

    void boot()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, hangUp);
        QFETCH(int, view);
        QFETCH(QStringList, lines);
        QFETCH(QString, error);
        Fixture f;
        // Attached before the boot, so that even an indicator that went on and off again would be
        // counted.
        QSignalSpy typing(&f.room, &TrainingRoom::typingChanged);
        QCOMPARE(f.room.view(), TrainingRoom::Boot);
        QVERIFY(f.boot({status, body, {}, 0, hangUp}));
        QCOMPARE(int(f.room.view()), view);
        QCOMPARE(linesOf(f.room), lines);
        QCOMPARE(f.room.error(), error);
        // In these rows a session exists exactly when the room lands in Chat; Login, Idle and
        // Offline have none.
        QCOMPARE(f.room.hasSession(), view == TrainingRoom::Chat);
        QCOMPARE(f.room.hasInfo(), error.isEmpty());
        // A conversation in progress is shown without typing pauses.
        QCOMPARE(typing.size(), 0);
        QVERIFY(!f.room.isBusy());
    }

    // The "no connection" view's retry, and the end of the room's sign-in form alike.
    void reconnectBootsAgain()
    {
        Fixture f;
        QVERIFY(f.boot({500, "down"}));
        QCOMPARE(f.room.view(), TrainingRoom::Offline);
        QCOMPARE(f.room.error(), unreachable());
        f.enqueue({200, json("{'authorized':true}")});
        QSignalSpy views(&f.room, &TrainingRoom::viewChanged);
        f.room.reconnect();
        // Going back to Boot and clearing the error both happen inside reconnect(), with one
        // viewChanged. The second change, to Idle, needs the answer, and that is the one
        // views.wait() catches.
        QCOMPARE(f.room.view(), TrainingRoom::Boot);
        QCOMPARE(f.room.error(), QString());
        QCOMPARE(views.size(), 1);
        QVERIFY(views.wait());
        QCOMPARE(f.room.view(), TrainingRoom::Idle);
    }

    void startClient_data()
    {
        QTest::addColumn<ScriptedServer::Answer>("answer");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("error");
        // Busy covers the whole reveal: "done" comes after the last buyer line, not with the
        // answer. As polls are refused while the room is busy, the system line left out here
        // cannot slip in between two messages.
        QTest::newRow("buyer lines revealed, others left for a poll") << ScriptedServer::Answer(
            200,
            json("{'client':{'name':'Олег'},'transcript':[{'role':'buyer','text':'Здравствуйте'},"
                 "{'role':'system','text':'клиент пришёл'},{'role':'buyer','text':'Есть вопрос'}]}"))
                                                                      << QStringList{u"busy"_s,
                                                                                     u"typing"_s,
                                                                                     u"typed"_s,
                                                                                     u"buyer:Здравствуйте"_s,
                                                                                     u"typing"_s,
                                                                                     u"typed"_s,
                                                                                     u"buyer:Есть вопрос"_s,
                                                                                     u"done"_s}
                                                                      << int(TrainingRoom::Chat) << QString();
        QTest::newRow("no buyer lines") << ScriptedServer::Answer(200, json("{'transcript':[]}"))
                                        << QStringList{u"busy"_s, u"done"_s} << int(TrainingRoom::Chat) << QString();
        // A refused start leaves the room where it was, in Idle, with the reason as its error and
        // no line added.
        QTest::newRow("refused") << ScriptedServer::Answer(200, json("{'error':'Лимит исчерпан'}"))
                                 << QStringList{u"busy"_s, u"done"_s} << int(TrainingRoom::Idle) << u"Лимит исчерпан"_s;
        QTest::newRow("no connection") << ScriptedServer::Answer(200, {}, {}, 0, true)
                                       << QStringList{u"busy"_s, u"done"_s} << int(TrainingRoom::Idle) << unreachable();
    }

    void startClient()
    {
        QFETCH(ScriptedServer::Answer, answer);
        QFETCH(QStringList, steps);
        QFETCH(int, view);
        QFETCH(QString, error);
        Fixture f;
        QVERIFY(f.boot({200, json("{'authorized':true}")}));
        QCOMPARE(f.room.view(), TrainingRoom::Idle);
        // Something to lose: the checks after startClient() show that the leftover text and photo
        // go at the click, before the service has agreed.
        f.room.composer()->setText(u"черновик"_s);
        f.room.composer()->setAttachments({u"data:a"_s});
        StepLog log(f.room);

        f.enqueue(answer);
        f.room.startClient();
        // No event loop has run since the call, so busy was set by startClient() itself. That is
        // what turns away the second click below.
        QVERIFY(f.room.isBusy());
        QCOMPARE(f.room.composer()->text(), QString());
        QCOMPARE(f.room.composer()->attachments(), QStringList());
        // A second click while busy sends nothing more.
        f.room.startClient();
        QVERIFY(f.awaitAnswer());
        // The two buyer lines need 450 + 12 × 16 = 642 ms and 450 + 11 × 16 = 626 ms, so 10000
        // ends the reveal. It also stays under the 15000 ms poll interval, so no poll adds a
        // request.
        f.timers.advance(10000);
        QTRY_VERIFY(!f.room.isBusy());
        QCOMPARE(log.steps, steps);
        QCOMPARE(int(f.room.view()), view);
        QCOMPARE(f.room.error(), error);
        // One request for the boot and one for the start; a second start would make three. Hang-up
        // rows are left out because the HTTP layer may send the same request several times.
        if (!answer.hangUp)
            QCOMPARE(f.server.requests.size(), 2);
    }

    void startClientFromDebriefEmptiesIt()
    {
        Fixture f;
        QVERIFY(f.bootIntoChat());
        f.enqueue({200, json("{'result':'won','verdict':'Хорошо','used':4,'limit':10}")});
        f.room.finishConversation();
        QTRY_VERIFY(!f.room.isBusy());
        QVERIFY(f.room.hasDebrief());
        f.enqueue({200, json("{'transcript':[]}")});
        f.room.startClient();
        // Checked before the answer can arrive: the old debrief goes with the request, so it is
        // not on show while the new client is awaited.
        QVERIFY(!f.room.hasDebrief());
        // The transcript in the answer is empty, so there is no typing pause to wait for and the
        // clock need not be moved.
        QTRY_VERIFY(!f.room.isBusy());
        QCOMPARE(f.room.view(), TrainingRoom::Chat);
    }

    void sendAnswer_data()
    {
        QTest::addColumn<QString>("composer");
        QTest::addColumn<QStringList>("photos");
        QTest::addColumn<ScriptedServer::Answer>("answer");
        // Compared byte for byte with the request body, so the order of the keys and the lack of
        // spaces count. The text comes first, even when empty, and images is there only when
        // photos are sent.
        QTest::addColumn<QByteArray>("sent");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QStringList>("announced");
        const QStringList noPhotos;
        // White space around the text is trimmed both on screen and in the request. The manager's
        // line comes before "busy", since it does not wait for the service. The state stays
        // "active", so only the two messages are announced.
        QTest::newRow("text answered by two messages")
            << u"  Добрый день \n"_s << noPhotos
            << ScriptedServer::Answer(200,
                                      json("{'state':'active','turns':1,'transcript':[],'messages':['Да?','Слушаю']}"))
            << json("{'text':'Добрый день'}") << QStringList{u"manager:Добрый день"_s,
                                                             u"busy"_s,
                                                             u"typing"_s,
                                                             u"typed"_s,
                                                             u"buyer:Да?"_s,
                                                             u"typing"_s,
                                                             u"typed"_s,
                                                             u"buyer:Слушаю"_s,
                                                             u"done"_s}
            << QString() << u"active"_s << QStringList{u"Клиент: Да?"_s, u"Клиент: Слушаю"_s};
        // Photos make an answer sendable without text. The line then reads "(фото)" on screen,
        // while the request carries an empty text.
        QTest::newRow("two photos without text")
            << u"   "_s << QStringList{u"data:image/jpeg;base64,AA"_s, u"data:image/jpeg;base64,BB"_s}
            << ScriptedServer::Answer(200, json("{'state':'yellow','transcript':[]}"))
            << json("{'text':'','images':['data:image/jpeg;base64,AA','data:image/jpeg;base64,BB']}")
            << QStringList{u"manager:(фото)"_s, u"busy"_s, u"done"_s} << QString() << u"yellow"_s
            << QStringList{u"Статус: 🟡 клиент остывает"_s};
        // In the silent state the messages are not shown. The last line of the transcript is added
        // when it is a system line, at once and without a typing pause.
        QTest::newRow("silent ending in a system line adds it alone")
            << u"Ну?"_s << noPhotos
            << ScriptedServer::Answer(200,
                                      json("{'state':'silent','transcript':[{'role':'manager','text':'Ну?'},"
                                           "{'role':'system','text':'клиент ушёл'}],'messages':['не показывать']}"))
            << json("{'text':'Ну?'}") << QStringList{u"manager:Ну?"_s, u"busy"_s, u"system:клиент ушёл"_s, u"done"_s}
            << QString() << u"silent"_s << QStringList{u"Статус: 🔇 клиент молчит"_s};
        // The last line is the buyer's here, so neither it nor the message is added; the change of
        // state is still announced.
        QTest::newRow("silent ending in a buyer line adds nothing")
            << u"Ну?"_s << noPhotos
            << ScriptedServer::Answer(200,
                                      json("{'state':'silent','transcript':[{'role':'buyer','text':'...'}],"
                                           "'messages':['не показывать']}"))
            << json("{'text':'Ну?'}") << QStringList{u"manager:Ну?"_s, u"busy"_s, u"done"_s} << QString()
            << u"silent"_s << QStringList{u"Статус: 🔇 клиент молчит"_s};
        // The failed answer brings no state, so the "active" that the boot gave to a conversation
        // without one stays.
        QTest::newRow("failure keeps the line and shows the message")
            << u"Алло"_s << QStringList{u"data:p"_s} << ScriptedServer::Answer(500, "<html>")
            << json("{'text':'Алло','images':['data:p']}") << QStringList{u"manager:Алло"_s, u"busy"_s, u"done"_s}
            << unreachable() << u"active"_s << QStringList();
        // Status 413 has its own message, while a 500 without a readable error gets the general
        // one.
        QTest::newRow("photo too large") << u"Вот"_s << QStringList{u"data:big"_s} << ScriptedServer::Answer(413, "")
                                         << json("{'text':'Вот','images':['data:big']}")
                                         << QStringList{u"manager:Вот"_s, u"busy"_s, u"done"_s}
                                         << u(panelText::photoTooLarge) << u"active"_s << QStringList();
    }

    void sendAnswer()
    {
        QFETCH(QString, composer);
        QFETCH(QStringList, photos);
        QFETCH(ScriptedServer::Answer, answer);
        QFETCH(QByteArray, sent);
        QFETCH(QStringList, steps);
        QFETCH(QString, error);
        QFETCH(QString, state);
        QFETCH(QStringList, announced);
        Fixture f;
        QVERIFY(f.bootIntoChat());
        QStringList said;
        connect(&f.room, &TrainingRoom::announced, this, [&said](const QString &text) { said.append(text); });
        f.room.composer()->setText(composer);
        f.room.composer()->setAttachments(photos);
        // Each row starts from an answer that can be sent, so the false expected after
        // sendAnswer() below is the operation's doing.
        QVERIFY(f.room.canSend());
        StepLog log(f.room);
        QSignalSpy focus(&f.room, &TrainingRoom::composerFocusRequested);

        f.enqueue(answer);
        f.room.sendAnswer();
        // The manager's line, with its photos, is on screen before the service answers, on its way.
        QCOMPARE(linesOf(f.room).value(0).section(u'|', 2), QString::number(photos.size()));
        QCOMPARE(deliveryAt(f.room, 0), TranscriptModel::Pending);
        QCOMPARE(f.room.composer()->text(), QString());
        QCOMPARE(f.room.composer()->attachments(), QStringList());
        // Two reasons hold at once here: the room is busy and the composer is empty.
        // sendAnswerRefused looks at them separately.
        QVERIFY(!f.room.canSend());
        QVERIFY(f.awaitAnswer());
        // The longest reveal in the table is "Да?" with 498 ms followed by "Слушаю" with 546,
        // together 1044, so this one jump covers every row.
        f.timers.advance(10000);
        QTRY_VERIFY(!f.room.isBusy());

        QCOMPARE(log.steps, steps);
        QCOMPARE(f.server.requests.last().body, sent);
        QCOMPARE(f.room.error(), error);
        QCOMPARE(f.room.conversationState(), state);
        // Each revealed line and a new status, for assistive technology, counted once the room is done.
        QCOMPARE(said, announced);
        // Empty after a failure as well: the text and photos stay with the failed line, and
        // retryAnswer takes them from there. Putting them back into the composer too would invite
        // sending them twice.
        QCOMPARE(f.room.composer()->text(), QString());
        QCOMPARE(f.room.composer()->attachments(), QStringList());
        // The focus returns to the composer once per answer, whether it was delivered or failed.
        QCOMPARE(focus.size(), 1);
        QCOMPARE(f.room.view(), TrainingRoom::Chat);
        // Row 0 is the manager's line because bootIntoChat began with an empty transcript.
        QCOMPARE(deliveryAt(f.room, 0), error.isEmpty() ? TranscriptModel::Delivered : TranscriptModel::Failed);
    }

    // The three failures have to leave the same marked line behind. Their messages may differ, so
    // the test asks only that the error is not empty.
    void failedAnswer_data()
    {
        QTest::addColumn<ScriptedServer::Answer>("failure");
        QTest::newRow("photos too large") << ScriptedServer::Answer(413, "");
        QTest::newRow("service error") << ScriptedServer::Answer(500, "<html>");
        QTest::newRow("no connection") << ScriptedServer::Answer(200, {}, {}, 0, true);
    }

    // An answer that did not reach the service stays where it is, marked, with its text and
    // photos; a poll never drops it; "Повторить" sends the same again, "Удалить" takes it away.
    void failedAnswer()
    {
        QFETCH(ScriptedServer::Answer, failure);
        Fixture f;
        QVERIFY(f.bootIntoChat(json("{'transcript':[{'role':'buyer','text':'Привет'}]}")));
        // Three different photos, so that a lost, repeated or reordered one shows up in the
        // comparisons with the line and with the request.
        const QStringList photos{u"data:image/jpeg;base64,AA"_s, u"data:image/jpeg;base64,BB"_s,
                                 u"data:image/jpeg;base64,CC"_s};
        f.room.composer()->setText(u"Вот наши работы"_s);
        f.room.composer()->setAttachments(photos);
        f.enqueue(failure);
        f.room.sendAnswer();
        // Real time, up to 15 seconds, because a dropped connection may be tried again by the HTTP
        // layer before the failure reaches the room.
        QTRY_VERIFY_WITH_TIMEOUT(!f.room.isBusy(), 15000);
        QCOMPARE(deliveryAt(f.room, 1), TranscriptModel::Failed);
        QCOMPARE(f.room.transcript()->lines().at(1).images, photos);
        QVERIFY(!f.room.error().isEmpty());
        // Unused hang-up copies would otherwise be handed to the polls that follow.
        f.server.dropQueued();

        // The service's transcript, shorter or as long, leaves it; a longer one keeps it in its place.
        QSignalSpy ended(&f.room, &TrainingRoom::pollEnded);
        f.enqueue({200, json("{'authorized':true,'active':{'transcript':[{'role':'buyer','text':'Привет'}]}}")});
        f.room.pollSession();
        QVERIFY(ended.wait());
        QCOMPARE(linesOf(f.room), (QStringList{u"buyer|Привет|0"_s, u"manager|Вот наши работы|3"_s}));
        // The screen and the service have two lines each, yet the new one is taken in: the failed
        // line is not counted, so the service is ahead by two to one. The new line goes in after
        // it, as row 2.
        f.enqueue({200, json("{'authorized':true,'active':{'transcript':[{'role':'buyer','text':'Привет'},"
                             "{'role':'buyer','text':'Вы тут?'}]}}")});
        f.room.pollSession();
        QVERIFY(ended.wait());
        QCOMPARE(linesOf(f.room),
                 (QStringList{u"buyer|Привет|0"_s, u"manager|Вот наши работы|3"_s, u"buyer|Вы тут?|0"_s}));
        QCOMPARE(deliveryAt(f.room, 1), TranscriptModel::Failed);

        // Only a line that failed is resent or removed.
        const int requests = f.server.requests.size();
        // Rows 0 and 2 are the buyer's lines, so neither call may do anything; row 1 is the one
        // that failed.
        f.room.retryAnswer(0);
        f.room.removeAnswer(2);
        QCOMPARE(f.server.requests.size(), requests);
        QCOMPARE(f.room.transcript()->count(), 3);

        // Sent again, it is the newest line, on its way, then delivered with the same text and photos.
        f.enqueue({200, json("{'state':'active','transcript':[],'messages':['Красиво']}"), {}, 200});
        // The line is moved, not copied: it leaves row 1, "Вы тут?" slides up into its place, and
        // the line becomes row 2 of three. From here on its mark is read at row 2.
        f.room.retryAnswer(1);
        QCOMPARE(linesOf(f.room).last(), u"manager|Вот наши работы|3"_s);
        QCOMPARE(deliveryAt(f.room, 2), TranscriptModel::Pending);
        QVERIFY(f.room.error().isEmpty());
        QVERIFY(f.awaitAnswer());
        f.timers.advance(10000);
        QTRY_VERIFY(!f.room.isBusy());
        // The retry sends the photos whole and in their first order, which needs the failed line
        // to have kept access to their data.
        QCOMPARE(f.server.requests.last().body,
                 json("{'text':'Вот наши работы','images':['data:image/jpeg;base64,AA','data:image/jpeg;base64,BB',"
                      "'data:image/jpeg;base64,CC']}"));
        QCOMPARE(deliveryAt(f.room, 2), TranscriptModel::Delivered);
        QCOMPARE(linesOf(f.room).last(), u"buyer|Красиво|0"_s);

        // A second failure, removed: the conversation is as it was.
        f.room.composer()->setText(u"Ещё"_s);
        f.enqueue(failure);
        f.room.sendAnswer();
        QTRY_VERIFY_WITH_TIMEOUT(!f.room.isBusy(), 15000);
        f.server.dropQueued();
        // Four lines stood before this send, so the new one is row 4 of five. Removing it has to
        // bring the count back to 4, which is why the row number also serves as the expected count
        // below.
        const int failed = f.room.transcript()->count() - 1;
        QCOMPARE(deliveryAt(f.room, failed), TranscriptModel::Failed);
        f.room.removeAnswer(failed);
        QCOMPARE(f.room.transcript()->count(), failed);
        QCOMPARE(linesOf(f.room).last(), u"buyer|Красиво|0"_s);
    }

    void draft_data()
    {
        // Chooses how the first room ends. restored tells whether a second room, opened on the
        // same store, shows what was being written.
        QTest::addColumn<QString>("ending");
        QTest::addColumn<bool>("restored");
        QTest::newRow("kept when typing stops") << u"pause"_s << true;
        QTest::newRow("kept when the window hides") << u"hide"_s << true;
        QTest::newRow("kept when the room goes") << u"close"_s << true;
        QTest::newRow("not into another conversation") << u"other"_s << false;
        QTest::newRow("dropped when sent") << u"send"_s << false;
        QTest::newRow("dropped by a new client") << u"start"_s << false;
        QTest::newRow("dropped by signing out") << u"signOut"_s << false;
    }

    // What the manager was writing comes back with its conversation, in a room opened later on
    // the same store (the room left, the program closed), and never where it does not belong.
    void draft()
    {
        QFETCH(QString, ending);
        QFETCH(bool, restored);
        Fixture f;
        const QByteArray conversation = json("{'transcript':[{'role':'buyer','text':'Здравствуйте, что у вас есть?'}]}");
        // Builds a room apart from the fixture's own, with the same panel client and thus the same
        // store, so that a draft can pass from one to the next. The caller owns the room; null
        // comes back when it did not reach Chat in time.
        const auto open = [&](const QByteArray &active) {
            auto room = std::make_unique<TrainingRoom>();
            room->setPanel(&f.client.panel);
            room->setTimers(&f.timers);
            f.enqueue({200, "{\"authorized\":true,\"active\":" + active + "}"});
            QSignalSpy changed(room.get(), &TrainingRoom::viewChanged);
            room->bootRoom();
            return changed.wait(15000) && room->view() == TrainingRoom::Chat ? std::move(room) : nullptr;
        };
        auto first = open(conversation);
        QVERIFY(first);
        first->composer()->setText(u"Добрый день! У нас есть"_s);
        first->composer()->setAttachments({u"data:image/jpeg;base64,AA"_s});
        if (ending == u"pause"_s || ending == u"other"_s) {
            // The composer has just been changed and the clock stood still since, so this jump is
            // exactly the pause after which the draft is stored. "other" stores it the same way
            // and differs only in the conversation opened next.
            f.timers.advance(roomText::draftPauseMs);
        } else if (ending == u"hide"_s) {
            // Hiding also polls: still signed in, nothing else changes.
            QSignalSpy polled(first.get(), &TrainingRoom::pollEnded);
            f.enqueue({200, json("{'authorized':true}")});
            // The clock has not moved since the text was set, so the draft can only have been
            // stored because the window was hidden.
            first->setWindowVisible(false);
            QVERIFY(polled.wait());
        } else if (ending == u"send"_s) {
            f.enqueue({200, json("{'state':'active','transcript':[],'messages':[]}")});
            // The clock is not moved before the send, so the typing pause has not expired. Nothing
            // of the sent text may be found in the store later.
            first->sendAnswer();
            QTRY_VERIFY(!first->isBusy());
        } else if (ending == u"start"_s) {
            // Lets the draft be stored first; without it the test could not tell a draft that was
            // removed from one that was never written.
            f.timers.advance(roomText::draftPauseMs);
            f.enqueue({200, json("{'transcript':[{'role':'buyer','text':'Новый клиент'}]}")});
            first->startClient();
            // The clock may be moved only once the new buyer's line is waiting behind its
            // indicator. An earlier jump would pass before its pause began, and the room would
            // stay busy.
            QTRY_VERIFY(first->isTyping());
            f.timers.advance(10000);
            QVERIFY(!first->isBusy());
        } else if (ending == u"signOut"_s) {
            // Stored before signing out, for the same reason as with a new client: there has to be
            // something to remove.
            f.timers.advance(roomText::draftPauseMs);
            QSignalSpy views(first.get(), &TrainingRoom::viewChanged);
            f.enqueue({200, "{}"});
            first->signOut();
            QVERIFY(views.wait());
        }
        // "close": nothing before the room goes.
        first.reset();

        // The first room must be gone by now: in the "close" case it is its end that stores the
        // draft. Opening the second one earlier would find nothing.
        auto second = open(ending == u"other"_s ? json("{'transcript':[{'role':'buyer','text':'Другой клиент'}]}")
                                                : conversation);
        QVERIFY(second);
        QCOMPARE(second->composer()->text(), restored ? u"Добрый день! У нас есть"_s : QString());
        QCOMPARE(second->composer()->attachments(), restored ? QStringList{u"data:image/jpeg;base64,AA"_s} : QStringList());
        // A draft of another conversation stays for its own.
        QCOMPARE(f.client.store.value(u"room-draft"_s).has_value(), restored || ending == u"other"_s);
    }

    // Lines a poll brings after those on screen are inserted; the list is rebuilt only when the
    // service's transcript begins differently.
    void pollInsertsNewLines()
    {
        Fixture f;
        QVERIFY(f.bootIntoChat(json("{'transcript':[{'role':'buyer','text':'Привет'},{'role':'manager','text':'Да'}]}")));
        QSignalSpy reset(f.room.transcript(), &QAbstractItemModel::modelReset);
        QSignalSpy inserted(f.room.transcript(), &QAbstractItemModel::rowsInserted);
        QSignalSpy ended(&f.room, &TrainingRoom::pollEnded);
        f.enqueue({200, json("{'authorized':true,'active':{'transcript':[{'role':'buyer','text':'Привет'},"
                             "{'role':'manager','text':'Да'},{'role':'buyer','text':'Цена?'},"
                             "{'role':'system','text':'пауза'}]}}")});
        f.room.pollSession();
        QVERIFY(ended.wait());
        QCOMPARE(reset.size(), 0);
        // Both new lines arrive in a single insertion covering rows 2 to 3; arguments 1 and 2 of
        // rowsInserted are the first and the last row.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 2);
        QCOMPARE(inserted.first().at(2).toInt(), 3);
        // Five lines against the four on screen, so the service's version is taken, and its first
        // line differs, so appending is not enough. With as many lines as on screen it would have
        // been ignored, as the poll table shows.
        f.enqueue({200, json("{'authorized':true,'active':{'transcript':[{'role':'buyer','text':'Другое'},"
                             "{'role':'manager','text':'Да'},{'role':'buyer','text':'Цена?'},"
                             "{'role':'system','text':'пауза'},{'role':'buyer','text':'Ну?'}]}}")});
        f.room.pollSession();
        QVERIFY(ended.wait());
        QCOMPARE(reset.size(), 1);
        QCOMPARE(linesOf(f.room).first(), u"buyer|Другое|0"_s);
        QCOMPARE(f.room.transcript()->count(), 5);
    }

    // Refusals happen before anything is sent: the operation returns with nothing changed.
    void sendAnswerRefused_data()
    {
        QTest::addColumn<QString>("composer");
        QTest::addColumn<bool>("photo");
        QTest::addColumn<QString>("during");
        // The same kind of text can be sent when a photo is attached, so this row has none.
        QTest::newRow("white space alone") << u" \n\t "_s << false << QString();
        QTest::newRow("while busy") << u"Ответ"_s << true << u"busy"_s;
        QTest::newRow("while typing") << u"Ответ"_s << true << u"typing"_s;
    }

    void sendAnswerRefused()
    {
        QFETCH(QString, composer);
        QFETCH(bool, photo);
        QFETCH(QString, during);
        Fixture f;
        QVERIFY(f.bootIntoChat());
        if (!during.isEmpty()) {
            // A delayed answer keeps the room busy; a message keeps the buyer typing.
            f.enqueue({200, json("{'transcript':[],'messages':['Думаю']}"), {}, during == u"busy"_s ? 300 : 0});
            // A first answer puts the room into the wanted state. In the "busy" row the reply is
            // held for 300 ms; in the "typing" row it comes at once and the indicator then stays
            // on, because nobody moves the clock.
            f.room.composer()->setText(u"Первый"_s);
            f.room.sendAnswer();
            if (during == u"typing"_s)
                QTRY_VERIFY(f.room.isTyping());
        }
        // Both values are taken after the first send, so its line belongs to them. No event loop
        // runs before they are compared, so its request cannot arrive in between and spoil the
        // count.
        const QStringList before = linesOf(f.room);
        const int requests = f.server.requests.size();
        f.room.composer()->setText(composer);
        if (photo)
            f.room.composer()->setAttachments({u"data:p"_s});
        QVERIFY(!f.room.canSend());
        f.room.sendAnswer();
        QCOMPARE(linesOf(f.room), before);
        // The refused text stays as it was typed, white space included, and so does the photo.
        QCOMPARE(f.room.composer()->text(), composer);
        QCOMPARE(f.room.composer()->attachments().size(), photo ? 1 : 0);
        // Typing counts as busy too, so both rows with an operation under way expect true.
        QCOMPARE(f.room.isBusy(), !during.isEmpty());
        QCOMPARE(f.server.requests.size(), requests);
        // The send becomes possible again once the operation under way has ended.
        if (!during.isEmpty()) {
            // In the "busy" row the late reply must first start the typing pause; moving the clock
            // before that would have no effect on it. The second half of the condition ends the
            // wait if there is nothing to reveal.
            QTRY_VERIFY(f.room.isTyping() || !f.room.isBusy());
            f.timers.advance(10000);
            QTRY_VERIFY(!f.room.isBusy());
            // The text and photo that were refused are still in the composer, so nothing has to be
            // entered again.
            QVERIFY(f.room.canSend());
        }
    }

    void finishConversation_data()
    {
        QTest::addColumn<ScriptedServer::Answer>("answer");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("error");
        // Held as QVariant doubles. A successful finish replaces the header's numbers with its
        // own, 4 of 10, and a failed one leaves the 3 of 10 from the boot.
        QTest::addColumn<QVariant>("used");
        QTest::addColumn<QVariant>("limit");
        QTest::newRow("debrief replaces the chat") << ScriptedServer::Answer(
            200,
            json("{'result':'won','verdict':'Сильно.\\nДальше так.','warning':'Мало вопросов',"
                 "'used':4,'limit':10}")) << int(TrainingRoom::Debrief)
                                                   << QString() << QVariant(4.0) << QVariant(10.0);
        QTest::newRow("failure keeps the chat")
            << ScriptedServer::Answer(200, json("{'error':'Разговор не найден'}")) << int(TrainingRoom::Chat)
            << u"Разговор не найден"_s << QVariant(3.0) << QVariant(10.0);
    }

    void finishConversation()
    {
        QFETCH(ScriptedServer::Answer, answer);
        QFETCH(int, view);
        QFETCH(QString, error);
        QFETCH(QVariant, used);
        QFETCH(QVariant, limit);
        Fixture f;
        QVERIFY(f.bootIntoChat(json("{'transcript':[{'role':'buyer','text':'Привет'}]}")));
        f.room.composer()->setText(u"недописанное"_s);
        f.room.composer()->setAttachments({u"data:p"_s});
        QSignalSpy busy(&f.room, &TrainingRoom::busyChanged);
        f.enqueue(answer);
        f.room.finishConversation();
        QVERIFY(f.room.isBusy());
        // The second call comes while the first is under way and is dropped. Hence two changes of
        // busy, on and off, and two requests, the boot and one finish.
        f.room.finishConversation();
        QTRY_VERIFY(!f.room.isBusy());
        QCOMPARE(busy.size(), 2);
        QCOMPARE(f.server.requests.size(), 2);
        QCOMPARE(int(f.room.view()), view);
        QCOMPARE(f.room.error(), error);
        QCOMPARE(f.room.info().usedValue(), used);
        QCOMPARE(f.room.info().limitValue(), limit);
        // The text survives both outcomes, while a successful finish takes away the photos and the
        // transcript, as the next checks show.
        QCOMPARE(f.room.composer()->text(), u"недописанное"_s);
        const bool done = view == TrainingRoom::Debrief;
        QCOMPARE(f.room.hasDebrief(), done);
        QCOMPARE(f.room.transcript()->count(), done ? 0 : 1);
        QCOMPARE(f.room.composer()->attachments().size(), done ? 0 : 1);
        if (done) {
            QVERIFY(f.room.debriefWon());
            // The table holds the JSON escape for a line break, a backslash and an n, and the room
            // is expected to give a real one.
            QCOMPARE(f.room.debriefVerdict(), u"Сильно.\nДальше так."_s);
            QCOMPARE(f.room.debriefWarning(), u"Мало вопросов"_s);
            QCOMPARE(f.room.debriefUsed(), QVariant(4.0));
            QCOMPARE(f.room.debriefCount(), u"тренировок в этом месяце: 4 из 10"_s);
        }
    }

    // The outcome does not depend on the service: an error or a lost connection ends in the
    // sign-in form just like a proper answer.
    void signOut_data()
    {
        QTest::addColumn<ScriptedServer::Answer>("answer");
        QTest::newRow("answered") << ScriptedServer::Answer(200, "{}");
        QTest::newRow("failed") << ScriptedServer::Answer(500, "down");
        QTest::newRow("no connection") << ScriptedServer::Answer(200, {}, {}, 0, true);
    }

    void signOut()
    {
        QFETCH(ScriptedServer::Answer, answer);
        Fixture f;
        QVERIFY(f.bootIntoChat(json("{'transcript':[{'role':'buyer','text':'Привет'}]}")));
        // The failed finish leaves an error standing and the conversation open, which gives the
        // sign-out both something to keep and something to clear.
        f.enqueue({200, json("{'error':'Сбой'}")});
        f.room.finishConversation();
        QTRY_VERIFY(!f.room.isBusy());
        f.room.composer()->setText(u"черновик"_s);
        f.room.composer()->setAttachments({u"data:p"_s});

        f.enqueue(answer);
        QSignalSpy views(&f.room, &TrainingRoom::viewChanged);
        f.room.signOut();
        QVERIFY(views.wait());
        QCOMPARE(f.room.view(), TrainingRoom::Login);
        QVERIFY(!f.room.hasInfo());
        QVERIFY(!f.room.hasSession());
        QCOMPARE(f.room.transcript()->count(), 0);
        // The photos go while the typed text stays, the same split as when a conversation is
        // finished.
        QCOMPARE(f.room.composer()->attachments(), QStringList());
        // What stands stays: the error shows above the sign-in form.
        QCOMPARE(f.room.error(), u"Сбой"_s);
        QCOMPARE(f.room.composer()->text(), u"черновик"_s);
        QCOMPARE(f.server.requests.last().target, QByteArray("/api/room/logout"));
    }

    // A reveal under way belongs to the signed-out user: none of it lands after the sign-out.
    void signOutDropsTheRevealUnderWay()
    {
        Fixture f;
        QVERIFY(f.bootIntoChat());
        f.enqueue({200, json("{'transcript':[],'messages':['Раз','Два']}")});
        f.room.composer()->setText(u"Вопрос"_s);
        f.room.sendAnswer();
        // The first pause has begun and the clock stands still, so neither message is out when the
        // sign-out comes.
        QTRY_VERIFY(f.room.isTyping());
        f.enqueue({200, "{}"});
        QSignalSpy views(&f.room, &TrainingRoom::viewChanged);
        f.room.signOut();
        QVERIFY(views.wait());
        // Each message needs 498 ms, so a reveal still alive would put both lines into the emptied
        // transcript within this jump.
        f.timers.advance(10000);
        QCOMPARE(f.room.transcript()->count(), 0);
        QVERIFY(!f.room.isTyping());
        QVERIFY(!f.room.isBusy());
    }

    void poll_data()
    {
        QTest::addColumn<ScriptedServer::Answer>("answer");
        QTest::addColumn<int>("view");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("state");
        QTest::addColumn<QString>("clientName");
        QTest::addColumn<bool>("synced");
        QTest::addColumn<QStringList>("announced");
        const QStringList onScreen{u"buyer|Привет|0"_s, u"manager|Здравствуйте|0"_s};
        // Three lines against two on screen: the extra one is added and the state and client are
        // taken over. The 9 of 9 in the answer is left alone, and the header keeps its 3.
        QTest::newRow("longer transcript wins")
            << ScriptedServer::Answer(
                   200,
                   json("{'authorized':true,'used':9,'limit':9,'active':{'state':'yellow','turns':2,"
                        "'client':{'name':'Ира'},'transcript':[{'role':'buyer','text':'Привет'},"
                        "{'role':'manager','text':'Здравствуйте'},{'role':'system','text':'пауза'}]}}"))
            << int(TrainingRoom::Chat) << (onScreen + QStringList{u"system|пауза|0"_s}) << u"yellow"_s << u"Ира"_s
            << true << QStringList{u"Статус: 🟡 клиент остывает"_s};
        // Only the number of lines is weighed: with two against two the screen stays, although the
        // texts differ. State and client name come from the answer all the same.
        QTest::newRow("as many lines keep the screen but take the state")
            << ScriptedServer::Answer(
                   200,
                   json("{'authorized':true,'active':{'state':'won','turns':5,'client':{'name':'Ира'},"
                        "'transcript':[{'role':'buyer','text':'другое'},{'role':'buyer','text':'x'}]}}"))
            << int(TrainingRoom::Chat) << onScreen << u"won"_s << u"Ира"_s << true
            << QStringList{u"Статус: ✅ сделка закрыта"_s};
        // The answer has no client, so the name on screen becomes empty even though the lines are
        // kept.
        QTest::newRow("fewer lines keep the screen")
            << ScriptedServer::Answer(200, json("{'authorized':true,'active':{'state':'failed','transcript':[]}}"))
            << int(TrainingRoom::Chat) << onScreen << u"failed"_s << QString() << true
            << QStringList{u"Статус: ❌ сделка провалена"_s};
        // Without an active conversation the poll leaves everything alone, the time of the last
        // sync included.
        QTest::newRow("no conversation changes nothing")
            << ScriptedServer::Answer(200, json("{'authorized':true,'used':9}")) << int(TrainingRoom::Chat) << onScreen
            << u"active"_s << u"Олег"_s << false << QStringList();
        // The view changes to Login, but the lines and the info stay in the room. Signing out, by
        // contrast, clears both.
        QTest::newRow("signed out shows the sign-in form")
            << ScriptedServer::Answer(200, json("{'authorized':false}")) << int(TrainingRoom::Login) << onScreen
            << u"active"_s << u"Олег"_s << false << QStringList();
        QTest::newRow("failure is silent") << ScriptedServer::Answer(500, "down") << int(TrainingRoom::Chat) << onScreen
                                           << u"active"_s << u"Олег"_s << false << QStringList();
    }

    void poll()
    {
        QFETCH(ScriptedServer::Answer, answer);
        QFETCH(int, view);
        QFETCH(QStringList, lines);
        QFETCH(QString, state);
        QFETCH(QString, clientName);
        QFETCH(bool, synced);
        QFETCH(QStringList, announced);
        Fixture f;
        QVERIFY(f.bootIntoChat(json("{'client':{'name':'Олег'},'transcript':[{'role':'buyer','text':'Привет'},"
                                    "{'role':'manager','text':'Здравствуйте'}]}")));
        // Connected before the poll, so that its end and its announcements are caught even if they
        // come quickly.
        QSignalSpy ended(&f.room, &TrainingRoom::pollEnded);
        QSignalSpy said(&f.room, &TrainingRoom::announced);
        f.enqueue(answer);
        f.room.pollSession();
        QVERIFY(ended.wait());
        QCOMPARE(int(f.room.view()), view);
        QCOMPARE(linesOf(f.room), lines);
        QCOMPARE(f.room.conversationState(), state);
        QCOMPARE(f.room.clientName(), clientName);
        // In these rows lastSync becomes valid just when the answer carried a conversation; a
        // failed or empty poll does not count as a sync.
        QCOMPARE(f.room.lastSync().isValid(), synced);
        QStringList saidTexts;
        for (const QList<QVariant> &args : said)
            saidTexts.append(args.at(0).toString());
        // Lines a poll brings in are not revealed, so only a new status is said.
        QCOMPARE(saidTexts, announced);
        QCOMPARE(f.room.error(), QString());
        // A poll never changes the header's count.
        QCOMPARE(f.room.info().usedValue(), QVariant(3.0));
        QVERIFY(f.room.hasInfo());
    }

    // A poll asked just before the conversation was finished, answered after it: what it brings
    // belongs to the conversation that is over and never comes back behind the debrief.
    void pollAnsweredAfterTheFinishIsDropped()
    {
        Fixture f;
        QVERIFY(f.bootIntoChat(json("{'transcript':[{'role':'buyer','text':'Привет'}]}")));
        f.enqueue({200,
                   json("{'authorized':true,'active':{'state':'active','transcript':[{'role':'buyer','text':'Привет'},"
                        "{'role':'manager','text':'Да'},{'role':'buyer','text':'Ещё'}]}}"),
                   {}, 500});
        // Replies left over from the boot may still be children of the panel. Removing them from
        // the later list leaves exactly the poll's own.
        const QList<PanelReply *> earlier = f.client.panel.findChildren<PanelReply *>();
        f.room.pollSession();
        QList<PanelReply *> polls = f.client.panel.findChildren<PanelReply *>();
        polls.removeIf([&](PanelReply *reply) { return earlier.contains(reply); });
        QCOMPARE(polls.size(), 1);
        // Tells when the late reply has really come. Without it the last checks could pass merely
        // because the poll was still on its way.
        QSignalSpy pollAnswered(polls.first(), &PanelReply::succeeded);
        // The poll was asked first and takes the first answer, held for 500 ms. This one has no
        // delay, so the finish overtakes it.
        f.enqueue({200, json("{'result':'won','verdict':'Хорошо','used':4,'limit':10}")});
        f.room.finishConversation();
        QTRY_COMPARE(f.room.view(), TrainingRoom::Debrief);
        QTRY_COMPARE_WITH_TIMEOUT(pollAnswered.size(), 1, 15000);
        // The same check as before the poll's answer, repeated after it: the three lines it
        // carried must not bring back the chat or fill the transcript.
        QCOMPARE(f.room.view(), TrainingRoom::Debrief);
        QCOMPARE(f.room.transcript()->count(), 0);
    }

    // The poll's triggers, each step followed by the number of polls so far ("expect:N").
    void pollTriggers_data()
    {
        // A small script language: a verb, then a number after a colon where one is needed.
        // "tick:15000" moves the clock and "expect:2" compares the number of polls started; the
        // other verbs move the window or the conversation.
        QTest::addColumn<QStringList>("script");
        // 14999 + 1 makes the first full interval and another 15000 the second, so the timer is
        // armed again after each poll.
        QTest::newRow("ticks every 15 s while visible")
            << QStringList{u"tick:14999"_s, u"expect:0"_s, u"tick:1"_s, u"expect:1"_s, u"tick:15000"_s, u"expect:2"_s};
        // Three intervals pass while hidden without a poll. Showing the window polls at once and
        // starts a new interval.
        QTest::newRow("no ticks while hidden; hiding and showing poll")
            << QStringList{u"hide"_s, u"expect:1"_s, u"tick:45000"_s, u"expect:1"_s,
                           u"show"_s, u"expect:2"_s, u"tick:15000"_s, u"expect:3"_s};
        QTest::newRow("gaining the focus polls, losing it does not")
            << QStringList{u"focus"_s, u"expect:1"_s, u"blur"_s, u"expect:1"_s, u"focus"_s, u"expect:2"_s};
        // The ten seconds already gone do not count: after the reveal a full 15000 ms must pass.
        // The poll asked for by the focus during the reveal is dropped, not made up for later.
        QTest::newRow("busy and typing restart the timer and refuse polls")
            << QStringList{u"tick:10000"_s, u"send"_s,     u"focus"_s,  u"expect:0"_s, u"reveal"_s,
                           u"tick:14999"_s, u"expect:0"_s, u"tick:1"_s, u"expect:1"_s};
        // The busy state alone restarts the interval: without that, the poll would come 5000 ms
        // after the answer.
        QTest::newRow("an answer without messages restarts the timer")
            << QStringList{u"tick:10000"_s, u"quiet"_s, u"tick:14999"_s, u"expect:0"_s, u"tick:1"_s, u"expect:1"_s};
        // The focus comes while the reply is still held, before any typing. Once the reveal is
        // over the count is still 0, so the refused poll was not put off.
        QTest::newRow("a request under way refuses polls")
            << QStringList{u"held"_s, u"focus"_s, u"expect:0"_s, u"reveal"_s, u"expect:0"_s};
        QTest::newRow("nothing outside the chat")
            << QStringList{u"finish"_s, u"focus"_s, u"hide"_s, u"show"_s, u"tick:60000"_s, u"expect:0"_s};
    }

    void pollTriggers()
    {
        QFETCH(QStringList, script);
        Fixture f;
        QVERIFY(f.bootIntoChat());
        int started = 0;
        int ended = 0;
        // Each poll is answered: still signed in, no conversation, so nothing else changes.
        connect(&f.room, &TrainingRoom::pollStarted, this, [&] {
            // Each poll queues its own answer as it starts. A poll the script did not expect
            // therefore shows up as a wrong count, not as a request left without an answer.
            ++started;
            f.enqueue({200, json("{'authorized':true}")});
        });
        connect(&f.room, &TrainingRoom::pollEnded, this, [&] { ++ended; });
        // The room has to start without the focus, so that the first "focus" step is a real
        // change. It is visible from the start, as the first row polls without any "show".
        f.room.setWindowActive(false);

        for (int i = 0; i < script.size(); ++i) {
            const QString &step = script.at(i);
            // A step without a colon gives an empty number, which reads as 0; the verbs written
            // that way do not use it.
            const QString verb = step.section(u':', 0, 0);
            const int value = step.section(u':', 1).toInt();
            if (verb == u"tick"_s) {
                f.timers.advance(value);
            } else if (verb == u"hide"_s || verb == u"show"_s) {
                f.room.setWindowVisible(verb == u"show"_s);
            } else if (verb == u"focus"_s || verb == u"blur"_s) {
                f.room.setWindowActive(verb == u"focus"_s);
            } else if (verb == u"send"_s || verb == u"held"_s) {
                // "held": the answer is late, so the room is busy without typing for a while.
                f.enqueue({200, json("{'transcript':[],'messages':['Ок']}"), {}, verb == u"held"_s ? 300 : 0});
                f.room.composer()->setText(u"Ответ"_s);
                f.room.sendAnswer();
                QVERIFY(f.room.isBusy());
                if (verb == u"send"_s)
                    QTRY_VERIFY(f.room.isTyping());
            } else if (verb == u"quiet"_s) {
                // Busy comes and goes with no typing at all.
                f.enqueue({200, json("{'transcript':[]}")});
                f.room.composer()->setText(u"Ответ"_s);
                f.room.sendAnswer();
                QTRY_VERIFY(!f.room.isBusy());
            } else if (verb == u"reveal"_s) {
                QTRY_VERIFY(f.room.isTyping());
                // Exactly the 482 ms of "Ок", the one message that "send" and "held" script, so
                // the reveal ends without using up any of the next interval.
                f.timers.advance(TypingSimulator::pauseMs(u"Ок"_s));
                QVERIFY(!f.room.isBusy());
            } else if (verb == u"finish"_s) {
                f.enqueue({200, json("{'result':'failed','verdict':'-'}")});
                f.room.finishConversation();
                QTRY_COMPARE(f.room.view(), TrainingRoom::Debrief);
            } else if (verb == u"expect"_s) {
                QVERIFY2(started == value,
                         qPrintable(step + u" at "_s + QString::number(i) + u" got "_s + QString::number(started)));
            }
            // Lets every started poll end before the next step, so that no step meets one still
            // under way. Steps without a poll pass straight through.
            QTRY_COMPARE(ended, started);
        }
    }

    void copyTranscript_data()
    {
        QTest::addColumn<QByteArray>("active");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<QString>("copied");
        // The buyer is named, the manager becomes "Я", and a system line gets a dash. So does the
        // role "robot", which is kept in the text instead of being left out.
        QTest::newRow("named client") << json(
            "{'client':{'name':'Олег'},'transcript':[{'role':'buyer','text':'Привет'},{'role':'manager','text':'Добрый'},"
            "{'role':'system','text':'пауза'},{'role':'robot','text':'?'}]}")
                                      << false << u"Олег: Привет\nЯ: Добрый\n—: пауза\n—: ?"_s;
        // A card without a name is treated like no card at all: the buyer is called "Клиент".
        QTest::newRow("card without a name")
            << json("{'client':{'status':'занят'},'transcript':[{'role':'buyer','text':'Привет'}]}") << false
            << u"Клиент: Привет"_s;
        QTest::newRow("no card") << json("{'transcript':[{'role':'buyer','text':'А'},{'role':'manager','text':'Б'}]}")
                                 << false << u"Клиент: А\nЯ: Б"_s;
        QTest::newRow("clipboard refuses") << json("{'transcript':[{'role':'buyer','text':'А'}]}") << true << QString();
    }

    void copyTranscript()
    {
        QFETCH(QByteArray, active);
        QFETCH(bool, refuse);
        QFETCH(QString, copied);
        Fixture f;
        QVERIFY(f.bootIntoChat(active));
        // Set after the boot and before the copy, so that the refusal concerns this one write.
        f.clipboard.refuse = refuse;
        f.room.copyTranscript();
        QCOMPARE(f.clipboard.written, refuse ? QStringList() : QStringList{copied});
        QCOMPARE(f.room.isCopied(), !refuse);
        // A refusal is not reported as an error; the missing mark is its only sign.
        QCOMPARE(f.room.error(), QString());
        // The mark lasts for this span on the manual clock and must be gone when it ends. In the
        // refused row it was never set.
        f.timers.advance(roomText::copiedMarkMs);
        QVERIFY(!f.room.isCopied());
    }

    void badgeAndCard_data()
    {
        QTest::addColumn<QByteArray>("active");
        QTest::addColumn<QString>("badge");
        QTest::addColumn<QString>("tone");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("initial");
        // The initial is put in upper case while the name is shown as sent, so "олег" gives "О".
        QTest::newRow("missing state reads as going on")
            << json("{'client':{'name':'олег','status':'занят'},'transcript':[]}") << u"🟢 разговор идёт"_s
            << u"accent"_s << u"олег"_s << u"О"_s;
        // An empty card and no card alike give an empty name and the initial "К".
        QTest::newRow("yellow") << json("{'state':'yellow','client':{},'transcript':[]}") << u"🟡 клиент остывает"_s
                                << u"amber"_s << QString() << u"К"_s;
        QTest::newRow("silent") << json("{'state':'silent','transcript':[]}") << u"🔇 клиент молчит"_s << u"amber"_s
                                << QString() << u"К"_s;
        // A name made of spaces is not the same as a missing one: it is passed on as it is, and
        // the initial becomes a figure instead of "К".
        QTest::newRow("won") << json("{'state':'won','client':{'name':'   '},'transcript':[]}")
                             << u"✅ сделка закрыта"_s << u"accent"_s << u"   "_s << u"👤"_s;
        // Leading spaces are skipped for the initial only, and the name keeps them.
        QTest::newRow("failed") << json("{'state':'failed','client':{'name':'  яна '},'transcript':[]}")
                                << u"❌ сделка провалена"_s << u"red"_s << u"  яна "_s << u"Я"_s;
        // The first letter takes two UTF-16 units. The initial has to hold both, as cutting after
        // one would leave half a character.
        QTest::newRow("unknown state shown as written, on a neutral badge")
            << json("{'state':'paused','client':{'name':'𝒜lex'},'transcript':[]}") << u"⚪ paused"_s
            << u"neutral"_s << u"𝒜lex"_s << u"𝒜"_s;
    }

    void badgeAndCard()
    {
        QFETCH(QByteArray, active);
        QFETCH(QString, badge);
        QFETCH(QString, tone);
        QFETCH(QString, name);
        QFETCH(QString, initial);
        Fixture f;
        QVERIFY(f.bootIntoChat(active));
        QCOMPARE(f.room.badgeText(), badge);
        QCOMPARE(f.room.badgeTone(), tone);
        QCOMPARE(f.room.clientName(), name);
        QCOMPARE(f.room.clientInitial(), initial);
    }

    // The header's count and the debrief's caption: numbers as the service sent them, and no
    // header count unless both are numbers.
    void counts_data()
    {
        QTest::addColumn<QByteArray>("me");
        QTest::addColumn<QString>("header");
        QTest::newRow("both numbers") << json("{'authorized':true,'used':3,'limit':20}") << u"3 / 20"_s;
        // Fractions are shown while whole numbers stay without a decimal point, so the limit reads
        // 10 and not 10.0.
        QTest::newRow("a fraction kept") << json("{'authorized':true,'used':2.5,'limit':10}") << u"2.5 / 10"_s;
        QTest::newRow("limit missing") << json("{'authorized':true,'used':3}") << QString();
        // A number sent as text is not converted. Together with a missing or null limit it leaves
        // the count empty, rather than showing one half of it.
        QTest::newRow("used as text") << json("{'authorized':true,'used':'3','limit':20}") << QString();
        QTest::newRow("limit null") << json("{'authorized':true,'used':3,'limit':null}") << QString();
    }

    void counts()
    {
        QFETCH(QByteArray, me);
        QFETCH(QString, header);
        Fixture f;
        f.server.enqueue({200, me});
        f.room.bootRoom();
        // Authorized without an active conversation leads to Idle, so the count is there before
        // any client has come.
        QTRY_COMPARE(f.room.view(), TrainingRoom::Idle);
        QCOMPARE(f.room.headerCount(), header);
    }

    void transcriptRolesForTheMessageList()
    {
        Fixture f;
        QVERIFY(f.bootIntoChat(json("{'transcript':[{'role':'manager','text':'Вот','images':['data:a','data:b']},"
                                    "{'role':'buyer','text':'Ага'}]}")));
        TranscriptModel *model = f.room.transcript();
        const QHash<int, QByteArray> names = model->roleNames();
        // Looks roles up by the names QML uses. A name missing from the table gives key 0, which
        // is Qt::DisplayRole, so a renamed role shows up as a wrong value in the comparisons
        // below.
        const auto value = [&](int row, const char *role) { return model->data(model->index(row), names.key(role)); };
        QCOMPARE(model->rowCount(), 2);
        QCOMPARE(value(0, "role").toString(), u"manager"_s);
        QCOMPARE(value(0, "text").toString(), u"Вот"_s);
        QCOMPARE(value(0, "images").toStringList(), (QStringList{u"data:a"_s, u"data:b"_s}));
        QCOMPARE(value(0, "hasImages").toBool(), true);
        QCOMPARE(value(1, "hasImages").toBool(), false);
    }

    void photosUnderWayDropped_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("by a new client") << u"start"_s;
        QTest::newRow("by the end of the conversation") << u"finish"_s;
        QTest::newRow("by signing out") << u"signOut"_s;
    }

    // Photos still being prepared belong to the conversation that is over: none arrive later.
    void photosUnderWayDropped()
    {
        QFETCH(QString, operation);
        Fixture f;
        QVERIFY(f.bootIntoChat());
        const PhotoFiles files;
        GatedPreparer gate;
        f.room.composer()->setPhotoPreparer(&gate);
        QSignalSpy prepared(f.room.composer(), &RoomComposer::photosPrepared);
        f.room.composer()->addPhotos(files.urls({u"p1"_s}));
        // Makes sure the preparation has reached the gate, so the operation below interrupts work
        // under way and not work still to begin.
        QVERIFY(gate.awaitArrived(1));
        QVERIFY(f.room.composer()->isPreparingPhotos());

        if (operation == u"start"_s) {
            f.enqueue({200, json("{'transcript':[]}")});
            f.room.startClient();
            QTRY_VERIFY(!f.room.isBusy());
        } else if (operation == u"finish"_s) {
            f.enqueue({200, json("{'result':'won','verdict':'Хорошо','used':1,'limit':5}")});
            f.room.finishConversation();
            QTRY_COMPARE(f.room.view(), TrainingRoom::Debrief);
        } else {
            f.enqueue({200, "{}"});
            f.room.signOut();
            QTRY_COMPARE(f.room.view(), TrainingRoom::Login);
        }
        // The gate is still closed, so it was the operation that ended the preparing state, not
        // the photo being ready.
        QVERIFY(!f.room.composer()->isPreparingPhotos());

        // The preparation ends and its results are handed over, to no one.
        gate.openAll();
        // Waiting for the workers ends the preparation, and sending the posted events delivers
        // whatever it left for this thread. Without both steps the empty spy would prove nothing.
        gate.waitForDone();
        QCoreApplication::sendPostedEvents();
        QCOMPARE(prepared.size(), 0);
        QCOMPARE(f.room.composer()->attachments(), QStringList());
    }

    // The composer's word on photos is the room's error, shown where the room's own are; the
    // next operation replaces it, and the same failure again is said again.
    void composerErrorIsTheRooms()
    {
        Fixture f;
        QVERIFY(f.bootIntoChat());
        const PhotoFiles files;
        PhotoPreparer preparer(nullptr);
        f.room.composer()->setPhotoPreparer(&preparer);
        QSignalSpy prepared(f.room.composer(), &RoomComposer::photosPrepared);
        f.room.composer()->addPhotos(files.urls({u"text"_s}));
        QVERIFY(prepared.wait(15000));
        QCOMPARE(f.room.error(), u"Это не картинка"_s);
        f.enqueue({200, json("{'state':'active','transcript':[],'messages':[]}")});
        f.room.composer()->setText(u"Вот"_s);
        f.room.sendAnswer();
        QTRY_VERIFY(!f.room.isBusy());
        // The answer succeeded and has no error of its own, so the composer's earlier message has
        // been replaced by nothing.
        QCOMPARE(f.room.error(), QString());
        // The same file fails with the same words. Passing on only a changed composer error would
        // leave the room's empty this time.
        f.room.composer()->addPhotos(files.urls({u"text"_s}));
        QVERIFY(prepared.wait(15000));
        QCOMPARE(f.room.error(), u"Это не картинка"_s);
    }

    void photoAddressesFromTheService_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("shown");
        QImage picture(4, 3, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString jpeg = u"data:image/jpeg;base64,"_s + QString::fromLatin1(photofixture::jpeg(picture).toBase64());
        QTest::newRow("JPEG data") << jpeg << true;
        // The type is compared without regard to case.
        QTest::newRow("PNG data, type in capitals") << u"data:IMAGE/PNG;base64,iVBORw0KGgo="_s << true;
        QTest::newRow("WebP data") << u"data:image/webp;base64,UklGRg=="_s << true;
        // base64 is not required: the check looks at the scheme and the picture type.
        QTest::newRow("GIF data without base64") << u"data:image/gif,GIF89a"_s << true;
        QTest::newRow("a file of the machine") << u"file:///etc/passwd"_s << false;
        QTest::newRow("a device that never ends") << u"file:///dev/ptmx"_s << false;
        QTest::newRow("a tracking pixel") << u"http://127.0.0.1:8787/tracking-pixel.png?user=me"_s << false;
        QTest::newRow("the program's own resources") << u"qrc:/Kovena/Frame/Main.qml"_s << false;
        QTest::newRow("a path without a scheme") << u"/etc/passwd"_s << false;
        QTest::newRow("SVG data, which can load more") << u"data:image/svg+xml;base64,PHN2Zz4="_s << false;
        // The type has to match to its end: "pngx" begins with "png" and is still refused.
        QTest::newRow("a type that only begins like one") << u"data:image/pngx;base64,AAAA"_s << false;
        QTest::newRow("HTML data") << u"data:text/html,<img src=x>"_s << false;
        QTest::newRow("empty") << QString() << false;
    }

    // What the service sends as a photo reaches an image element only when it is a picture's
    // data; anything else is never loaded, in the list and in the larger view alike.
    void photoAddressesFromTheService()
    {
        QFETCH(QString, address);
        QFETCH(bool, shown);
        QCOMPARE(PhotoStore::isPicture(address), shown);

        PhotoStore store(nullptr);
        TranscriptModel model;
        model.setPhotoStore(&store);
        TranscriptLine line;
        line.role = u"buyer"_s;
        line.text = u"вот"_s;
        // The same address twice: the model has to give two sources, while the store keeps a
        // single picture.
        line.images = {address, address};
        model.setLines({line});
        const QStringList sources = model.data(model.index(0), TranscriptModel::PhotoSourcesRole).toStringList();
        QCOMPARE(sources.size(), 2);
        // An accepted photo becomes an address of the image provider. A refused one stays in the
        // list as an empty string, so the sources keep the positions of the line's images.
        for (const QString &source : sources)
            QVERIFY2(shown ? source.startsWith(u"image://photo/"_s) : source.isEmpty(), qPrintable(source));
        QCOMPARE(store.size(), shown ? 1 : 0);
        // A picture is kept once, as bytes in the store: its line lets go of the text, which is
        // written again for whoever asks, and the same line polled again is the same line.
        const QStringList kept = shown ? QStringList{QString(), QString()} : line.images;
        QCOMPARE(model.lines().at(0).images, kept);
        // The address is put together again exactly as it was sent, with the capitals of
        // "IMAGE/PNG" and the GIF form without base64 intact.
        QCOMPARE(model.imagesAt(0), line.images);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        TranscriptLine again = line;
        again.images = {QString(address.data(), address.size()), address}; // a copy, not the same text
        model.setLines({again});
        QCOMPARE(reset.size(), 0);
        // One photo fewer makes it a different line although role and text are the same, so the
        // model is reset.
        again.images.removeLast();
        model.setLines({again});
        QCOMPARE(reset.size(), 1);

        // The filter does not depend on the store: without one, accepted addresses are passed on
        // unchanged and refused ones still come out empty.
        TranscriptModel withoutStore;
        withoutStore.setLines({line});
        const QStringList direct = withoutStore.data(withoutStore.index(0), TranscriptModel::PhotoSourcesRole).toStringList();
        const QStringList expected = shown ? QStringList{address, address} : QStringList{QString(), QString()};
        QCOMPARE(direct, expected);
    }

    void photoSizesFromTheService_data()
    {
        QTest::addColumn<QByteArray>("png");
        QTest::addColumn<bool>("decoded");
        // At four bytes a pixel this picture needs 1100 × 825 × 4 = 3,630,000 bytes, against 8000
        // × 6000 × 4 = 192,000,000 for the next one.
        QTest::newRow("a prepared photo") << photofixture::zeroPng({1100, 825}, 8, 2) << true;
        // 183 MB decoded, in a data URL of a quarter of a megabyte.
        QTest::newRow("8000 × 6000 of zeros") << photofixture::zeroPng({8000, 6000}, 8, 2) << false;
    }

    // The program lets Qt allocate what the manager's largest photo needs; what the service sends
    // keeps Qt's usual bound and is refused before it is decoded.
    void photoSizesFromTheService()
    {
        QFETCH(QByteArray, png);
        QFETCH(bool, decoded);
        PhotoStore store(nullptr);
        // Holding looks only at the address, so the oversized picture gets a key as well. Its
        // refusal appears later, in the response.
        const QString key = store.hold(u"data:image/png;base64,"_s + QString::fromLatin1(png.toBase64()));
        QVERIFY(!key.isEmpty());
        // Provider and response belong to the test here, in place of a QML engine. The response is
        // declared second and so is destroyed first.
        std::unique_ptr<QQuickAsyncImageProvider> provider(store.createProvider());
        std::unique_ptr<QQuickImageResponse> response(provider->requestImageResponse(key, {}));
        // Told on this thread, through its event loop.
        QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
        QVERIFY(finished.wait(15000));
        // Without an error the picture was decoded (its texture needs a scene graph this test has not).
        QCOMPARE(response->errorString(), decoded ? QString() : u"the picture claims 8000 × 6000 pixels"_s);
    }

    // Photos scrolled past faster than they decode: the engine deletes some responses while
    // their decoding waits or runs, and cancels others, which must still finish once.
    void photoResponsesGoneBeforeTheirDecoding()
    {
        PhotoStore store(nullptr);
        QImage picture(1600, 1200, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString key =
            store.hold(u"data:image/jpeg;base64,"_s + QString::fromLatin1(photofixture::jpeg(picture).toBase64()));
        auto provider = std::unique_ptr<QQuickAsyncImageProvider>(store.createProvider());
        std::vector<std::unique_ptr<QQuickImageResponse>> kept;
        std::vector<std::unique_ptr<QSignalSpy>> finished;
        std::vector<bool> cancelled;
        // Of the sixty requests, the thirty odd ones are deleted at once, fifteen (0, 4, 8 and so
        // on) are cancelled and the other fifteen are left to decode.
        for (int i = 0; i < 60; ++i) {
            std::unique_ptr<QQuickImageResponse> response(provider->requestImageResponse(key, {400, 0}));
            if (i % 2 == 1)
                continue; // deleted at once, its decoding queued or under way
            // cancelled, finished and kept grow together, once for each response kept, so one
            // index means the same response in all three.
            cancelled.push_back(i % 4 == 0);
            if (cancelled.back())
                response->cancel();
            // The spy is attached after cancel(), so the finish of a cancelled response has to
            // come later, through the event loop; one sent from inside cancel() would be missed
            // and the wait below would run out.
            finished.push_back(std::make_unique<QSignalSpy>(response.get(), &QQuickImageResponse::finished));
            kept.push_back(std::move(response));
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            std::all_of(finished.begin(), finished.end(), [](const auto &spy) { return spy->size() >= 1; }), 30000);
        // The provider goes with the engine: its threads are joined, and nothing more arrives.
        provider.reset();
        QCoreApplication::sendPostedEvents();
        for (size_t i = 0; i < kept.size(); ++i) {
            // Exactly one: the wait above accepts one or more, and a second signal left in the
            // queue has been delivered by now. The engine counts on a single finish for each
            // response.
            QCOMPARE(finished[i]->size(), 1);
            // Only responses that were not cancelled have to end without an error; what a
            // cancelled one reports is left open.
            if (!cancelled[i])
                QCOMPARE(kept[i]->errorString(), QString());
        }
    }

    // Every pending expiry of a room is bound to it: a discarded room drops its reveal and its poll.
    void discardedRoomDropsItsCallbacks()
    {
        Fixture f;
        // A room on the heap, so that it can be destroyed while the timers and the panel it used
        // live on in the fixture.
        auto room = std::make_unique<TrainingRoom>();
        room->setPanel(&f.client.panel);
        room->setTimers(&f.timers);
        room->setClipboard(&f.clipboard);
        f.enqueue({200, json("{'authorized':true,'active':{'transcript':[]}}")});
        room->bootRoom();
        QTRY_COMPARE(room->view(), TrainingRoom::Chat);
        f.enqueue({200, json("{'transcript':[],'messages':['Раз','Два']}")});
        room->composer()->setText(u"Вопрос"_s);
        room->sendAnswer();
        QTRY_VERIFY(room->isTyping());
        // Starts the copy mark's timer, the third expiry that has to be waiting when the room
        // goes.
        room->copyTranscript();
        QVERIFY(f.timers.pending() >= 3); // the typing pause, the poll, the copy mark
        // An answer still on its way when the room goes.
        f.enqueue({200, json("{'authorized':true}"), {}, 200});
        room->setWindowActive(true);
        room.reset();
        for (int i = 0; i < f.timers.pending(); ++i) {
            // Two separate questions: whether the expiry was given an owner at all, and whether
            // that owner is gone. Without the first, a null context could also mean a callback
            // bound to nothing, which would still run.
            QVERIFY(f.timers.hasContext(i));
            QCOMPARE(f.timers.context(i), nullptr);
        }
        // Long enough for the typing pauses and for several poll intervals, so a callback still
        // alive would now run on the destroyed room.
        f.timers.advance(60000);
        // Lets the server answer every request it has received before the fixture is taken down,
        // so that a late reply also meets the missing room.
        QTRY_COMPARE(f.server.answered, f.server.requests.size());
    }
};

QTEST_GUILESS_MAIN(TestTrainingRoom)
#include "tst_trainingroom.moc"
