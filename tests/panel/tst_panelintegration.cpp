// The client against the real local panel service over loopback: a whole sign-in, a
// conversation and a sign-out, with the token never in the clear on disk or in any log line.
#include "panelclient.h"
#include "panelrecords.h"
#include "messagerecorder.h"
#include "panelservice.h"

#include <QDirIterator>
#include <QTest>

using namespace kovena;

// The service is a member and the client a local of the one test, so the client is destroyed while
// the service still runs. The steps have to stay in one slot: each relies on the ticket, token or
// session left by an earlier one.
class TestPanelIntegration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A failed check here makes QtTest skip the test itself, so a service that did not start shows
    // up as one clear failure.
    void initTestCase()
    {
        QVERIFY(m_server.isRunning());
        MessageRecorder::install(false);
    }

    void cleanupTestCase()
    {
        MessageRecorder::uninstall();
    }

    void wholeTrainingAgainstTheLocalService()
    {
        PanelClient client(m_server.base() + QLatin1Char('/'));
        PanelApi &api = client.panel;

        QVERIFY(!SessionInfo::fromJson(await(api.me()).answer).authorized);

        const PanelOutcome ticket = await(api.login(QStringLiteral("700100200")));
        QVERIFY2(ticket.ok, qPrintable(ticket.error.message));
        const QString ticketText = ticket.answer.value(QLatin1String("token")).toString();
        QVERIFY(!ticketText.isEmpty());

        // 000000 is sure to be wrong because the service is started with the fixed code 123456.
        // The same ticket is used again just below, so one wrong code must not use it up.
        const PanelOutcome wrong = await(api.verify(ticketText, QStringLiteral("000000")));
        QVERIFY(!wrong.ok);
        QVERIFY(!wrong.error.message.isEmpty());
        QCOMPARE(api.token(), QString());

        QVERIFY(await(api.verify(ticketText, QStringLiteral("123456"))).ok);
        const QString token = api.token();
        // The length matters for the searches below: a very short token could turn up in a file or
        // a log line by chance.
        QVERIFY(token.size() >= 20);

        const SessionInfo me = SessionInfo::fromJson(await(api.me()).answer);
        QVERIFY(me.authorized);
        QVERIFY(me.hasQuotaPair());
        QCOMPARE(me.role, QStringLiteral("manager"));

        const PanelOutcome started = await(api.start());
        QVERIFY2(started.ok, qPrintable(started.error.message));
        const RoomSession session = RoomSession::fromJson(started.answer);
        QVERIFY(session.client.has_value());
        QVERIFY(!session.transcript.isEmpty());

        const PanelOutcome said = await(api.say(QStringLiteral("Здравствуйте! Расскажите, какую задачу вы сейчас решаете?"), {}));
        QVERIFY2(said.ok, qPrintable(said.error.message));
        QVERIFY(!RoomSession::fromJson(said.answer).messages.isEmpty());

        // The conversation lives on the service: me returns it.
        QVERIFY(SessionInfo::fromJson(await(api.me()).answer).active.has_value());

        const PanelOutcome finished = await(api.finish());
        QVERIFY2(finished.ok, qPrintable(finished.error.message));
        const Debrief debrief = Debrief::fromJson(finished.answer);
        QVERIFY(!debrief.verdict.isEmpty());
        // The count in me was read before the training started, so finishing must add exactly one:
        // 3 used becomes 4, and a missing count is taken as 0 and becomes 1.
        QCOMPARE(debrief.used, std::optional<double>(me.used.value_or(0) + 1));

        // Never in the clear: not in any file of the data folder, not in any log line.
        QDirIterator files(client.folder.path(), QDir::Files, QDirIterator::Subdirectories);
        // Searched before the sign-out, while the client still holds the token; afterwards a
        // stored copy might be gone and the search would prove less.
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(token.toUtf8()), qPrintable(file.fileName()));
        }
        for (const QString &line : MessageRecorder::lines())
            QVERIFY(!line.contains(token));
        QVERIFY(!m_server.output().contains(token.toUtf8()));

        QVERIFY(await(api.logout()).ok);
        QCOMPARE(api.token(), QString());
        QVERIFY(!SessionInfo::fromJson(await(api.me()).answer).authorized);
    }

private:
    PanelService m_server{QStringLiteral(KOVENA_PANEL_SERVER), {QStringLiteral("--fixed-code"), QStringLiteral("123456")}};
};

QTEST_GUILESS_MAIN(TestPanelIntegration)
#include "tst_panelintegration.moc"
