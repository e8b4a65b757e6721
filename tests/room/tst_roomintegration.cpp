// The training room against the real local panel service over loopback: a whole conversation
// with photos, a lapsed sign-in found by a poll and the conversation back after signing in again.
#include "manualtimers.h"
#include "panelclient.h"
#include "panelservice.h"
#include "trainingroom.h"

#include <QSignalSpy>
#include <QTest>

using namespace kovena;
using namespace Qt::StringLiterals;

namespace {

const QString account = u"700100300"_s;

bool signIn(PanelApi &panel)
{
    const PanelOutcome ticket = await(panel.login(account));
    if (!ticket.ok)
        return false;
    return await(panel.verify(ticket.answer.value(u"token"_s).toString(), u"123456"_s)).ok;
}

/** Lets the room's operation end, moving the manual clock through every typing pause. */
bool settle(TrainingRoom &room, ManualTimers &timers)
{
    return QTest::qWaitFor(
        [&] {
            if (room.isTyping())
                timers.advance(1700);
            return !room.isBusy();
        },
        15000);
}

} // namespace

class TestRoomIntegration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_service.isRunning()); }

    void wholeConversationAgainstTheLocalService()
    {
        PanelClient client(m_service.base());
        QVERIFY(signIn(client.panel));
        ManualTimers timers;
        RecordingClipboard clipboard;
        TrainingRoom room;
        room.setPanel(&client.panel);
        room.setTimers(&timers);
        room.setClipboard(&clipboard);

        room.bootRoom();
        QTRY_COMPARE(room.view(), TrainingRoom::Idle);
        const double usedBefore = room.info().usedValue().toDouble();

        // A new client: only the buyer's lines, each revealed behind its pause.
        room.startClient();
        QVERIFY(settle(room, timers));
        QCOMPARE(room.error(), QString());
        QCOMPARE(room.view(), TrainingRoom::Chat);
        QVERIFY(room.transcript()->count() > 0);
        for (const TranscriptLine &line : room.transcript()->lines())
            QCOMPARE(line.role, u"buyer"_s);
        QVERIFY(!room.clientName().isEmpty());

        // A text answer, then a photo-only one; the buyer's replies follow each.
        room.composer()->setText(u"Здравствуйте! Какую задачу вы сейчас решаете?"_s);
        room.sendAnswer();
        QVERIFY(settle(room, timers));
        QCOMPARE(room.error(), QString());
        const QString photo = u"data:image/jpeg;base64,/9j/AAAAAA=="_s;
        room.composer()->setAttachments({photo, photo});
        const int before = room.transcript()->count();
        room.sendAnswer();
        QCOMPARE(room.transcript()->lines().at(before).text, u"(фото)"_s);
        QVERIFY(settle(room, timers));
        QCOMPARE(room.error(), QString());

        QSignalSpy polled(&room, &TrainingRoom::pollEnded);
        room.pollSession();
        QVERIFY(polled.wait());
        QVERIFY(room.lastSync().isValid());
        const int onScreen = room.transcript()->count();

        room.copyTranscript();
        QCOMPARE(clipboard.written.size(), 1);
        QVERIFY(clipboard.written.first().contains(u"Я: Здравствуйте! Какую задачу вы сейчас решаете?"_s));

        // The sign-in lapses behind the room's back: the next poll shows the room's sign-in form.
        QVERIFY(await(client.panel.logout()).ended);
        room.pollSession();
        QVERIFY(polled.wait());
        QCOMPARE(room.view(), TrainingRoom::Login);

        // Signing in again brings the conversation back from the service.
        QVERIFY(signIn(client.panel));
        room.signInDone();
        QTRY_COMPARE(room.view(), TrainingRoom::Chat);
        // Line for line as the service keeps it, the photos with the manager's photo-only line.
        const auto service = SessionInfo::fromJson(await(client.panel.me()).answer).active;
        QVERIFY(service.has_value());
        QVERIFY(service->transcript.size() >= onScreen);
        QCOMPARE(room.transcript()->count(), service->transcript.size());
        bool photosKept = false;
        for (int i = 0; i < room.transcript()->count(); ++i) {
            const TranscriptLine &line = room.transcript()->lines().at(i);
            QCOMPARE(line.role, service->transcript.at(i).role);
            QCOMPARE(line.text, service->transcript.at(i).text);
            QCOMPARE(line.images, service->transcript.at(i).images);
            photosKept = photosKept || (line.role == u"manager"_s && line.images == QStringList{photo, photo});
        }
        QVERIFY(photosKept);

        // The debrief replaces the chat, and the header's count moves on.
        room.finishConversation();
        QVERIFY(settle(room, timers));
        QCOMPARE(room.error(), QString());
        QCOMPARE(room.view(), TrainingRoom::Debrief);
        QVERIFY(!room.debriefVerdict().isEmpty());
        QCOMPARE(room.info().usedValue().toDouble(), usedBefore + 1);
        QCOMPARE(room.info().usedValue(), room.debriefUsed());

        QSignalSpy views(&room, &TrainingRoom::viewChanged);
        room.signOut();
        QVERIFY(views.wait());
        QCOMPARE(room.view(), TrainingRoom::Login);
        QCOMPARE(client.panel.token(), QString());
    }

    // The service stops in the middle of a conversation: polls stay silent, an answer ends in the
    // transport message after its own line, and once the service is back on its port and folder
    // the next answer goes through into the same conversation.
    void serviceStoppedMidConversation()
    {
        PanelService service(
            QStringLiteral(KOVENA_PANEL_SERVER),
            {QStringLiteral("--fixed-code"), QStringLiteral("123456"), QStringLiteral("--seed"), QStringLiteral("11")});
        QVERIFY(service.isRunning());
        PanelClient client(service.base());
        QVERIFY(signIn(client.panel));
        ManualTimers timers;
        TrainingRoom room;
        room.setPanel(&client.panel);
        room.setTimers(&timers);
        room.bootRoom();
        QTRY_COMPARE(room.view(), TrainingRoom::Idle);
        room.startClient();
        QVERIFY(settle(room, timers));
        room.composer()->setText(u"Добрый день! Что сейчас важнее всего для вашего бизнеса?"_s);
        room.sendAnswer();
        QVERIFY(settle(room, timers));
        QCOMPARE(room.error(), QString());
        const QList<TranscriptLine> before = room.transcript()->lines();

        service.stop();
        QVERIFY(!service.isRunning());
        QSignalSpy polled(&room, &TrainingRoom::pollEnded);
        room.pollSession();
        QVERIFY(polled.wait());
        QCOMPARE(room.error(), QString());
        QCOMPARE(room.view(), TrainingRoom::Chat);
        QCOMPARE(room.transcript()->lines(), before);

        const QString lost = u"Понимаю. Давайте обсудим сроки."_s;
        room.composer()->setText(lost);
        room.sendAnswer();
        QVERIFY(settle(room, timers));
        QCOMPARE(room.error(), QString::fromUtf8(panelText::unreachable));
        QCOMPARE(room.transcript()->count(), before.size() + 1);
        QCOMPARE(room.transcript()->lines().last().role, u"manager"_s);
        QCOMPARE(room.transcript()->lines().last().text, lost);
        QCOMPARE(room.composer()->text(), QString());
        room.pollSession();
        QVERIFY(polled.wait());
        QCOMPARE(room.error(), QString::fromUtf8(panelText::unreachable));
        QCOMPARE(room.view(), TrainingRoom::Chat);
        QCOMPARE(room.transcript()->count(), before.size() + 1);

        QVERIFY(service.restart());
        QCOMPARE(service.base(), client.panel.baseAddress());
        const QString next = u"Сколько точек у вас сейчас работает?"_s;
        room.composer()->setText(next);
        room.sendAnswer();
        QVERIFY(settle(room, timers));
        QCOMPARE(room.error(), QString());
        QCOMPARE(room.view(), TrainingRoom::Chat);
        const QList<TranscriptLine> after = room.transcript()->lines();
        QVERIFY(after.size() > before.size() + 2);
        QCOMPARE(after.mid(0, before.size()), before);
        QCOMPARE(after.at(before.size() + 1).text, next);
        QCOMPARE(after.last().role, u"buyer"_s);

        // The service kept the conversation across its restart: what it had, then the next answer
        // and the buyer's reply; the answer sent while it was away never reached it.
        const auto active = SessionInfo::fromJson(await(client.panel.me()).answer).active;
        QVERIFY(active.has_value());
        QCOMPARE(active->transcript.mid(0, before.size()), before);
        QCOMPARE(active->transcript.at(before.size()).text, next);
        QCOMPARE(active->transcript.size(), after.size() - 1);
    }

    // A service that cannot be reached: boot ends in the room's "no connection" view with the
    // message, not in its sign-in form, and again after each retry.
    void unreachableService()
    {
        PanelClient client(u"http://127.0.0.1:1"_s);
        TrainingRoom room;
        room.setPanel(&client.panel);
        room.bootRoom();
        QTRY_COMPARE(room.view(), TrainingRoom::Offline);
        QCOMPARE(room.error(), QString::fromUtf8(panelText::unreachable));
        room.reconnect();
        QCOMPARE(room.error(), QString());
        QCOMPARE(room.view(), TrainingRoom::Boot);
        QTRY_COMPARE(room.view(), TrainingRoom::Offline);
        QCOMPARE(room.error(), QString::fromUtf8(panelText::unreachable));
    }

private:
    PanelService m_service{
        QStringLiteral(KOVENA_PANEL_SERVER),
        {QStringLiteral("--fixed-code"), QStringLiteral("123456"), QStringLiteral("--seed"), QStringLiteral("7")}};
};

QTEST_GUILESS_MAIN(TestRoomIntegration)
#include "tst_roomintegration.moc"
