// The client against the real local panel service over loopback: a whole sign-in, a
// conversation and a sign-out, with the token never in the clear on disk or in any log line.
#include "cookiejar.h"
#include "localstore.h"
#include "panelapi.h"
#include "panelrecords.h"
#include "secretbox.h"

#include <QDirIterator>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kovena;

namespace {

QStringList logLines;

void recordLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    logLines.append(message);
}

struct Outcome {
    bool ok = false;
    QJsonObject answer;
    PanelError error;
};

Outcome await(PanelReply *reply)
{
    Outcome outcome;
    QEventLoop loop;
    QObject::connect(reply, &PanelReply::succeeded, &loop, [&](const QJsonObject &answer) {
        outcome = {true, answer, {}};
        loop.quit();
    });
    QObject::connect(reply, &PanelReply::failed, &loop, [&](const PanelError &error) {
        outcome = {false, {}, error};
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    return outcome;
}

} // namespace

class TestPanelIntegration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m_server.setProgram(QStringLiteral(KOVENA_PANEL_SERVER));
        m_server.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--data"), m_serverData.path(),
                               QStringLiteral("--fixed-code"), QStringLiteral("123456")});
        m_server.start();
        QVERIFY(m_server.waitForStarted());
        QVERIFY(m_server.waitForReadyRead(10000));
        const QByteArray first = m_server.readLine().trimmed();
        QVERIFY2(first.startsWith("listening on http://"), first.constData());
        m_base = QString::fromLatin1(first.mid(int(sizeof "listening on ") - 1));
        qInstallMessageHandler(recordLog);
    }

    void cleanupTestCase()
    {
        qInstallMessageHandler(nullptr);
        m_server.terminate();
        m_server.waitForFinished(5000);
    }

    void wholeTrainingAgainstTheLocalService()
    {
        QTemporaryDir data;
        LocalStore store(data.path());
        AesGcmSecretBox secrets(keyFileSource(data.filePath(QStringLiteral("token.key"))));
        QNetworkAccessManager network;
        network.setCookieJar(new PersistentCookieJar(data.filePath(QStringLiteral("cookies.sqlite"))));
        PanelApi api(store, secrets, m_base + QLatin1Char('/'), &network);

        QVERIFY(!SessionInfo::fromJson(await(api.me()).answer).authorized);

        const Outcome ticket = await(api.login(QStringLiteral("700100200")));
        QVERIFY2(ticket.ok, qPrintable(ticket.error.message));
        const QString ticketText = ticket.answer.value(QLatin1String("token")).toString();
        QVERIFY(!ticketText.isEmpty());

        const Outcome wrong = await(api.verify(ticketText, QStringLiteral("000000")));
        QVERIFY(!wrong.ok);
        QVERIFY(!wrong.error.message.isEmpty());
        QCOMPARE(api.token(), QString());

        QVERIFY(await(api.verify(ticketText, QStringLiteral("123456"))).ok);
        const QString token = api.token();
        QVERIFY(token.size() >= 20);

        const SessionInfo me = SessionInfo::fromJson(await(api.me()).answer);
        QVERIFY(me.authorized);
        QVERIFY(me.hasQuotaPair());
        QCOMPARE(me.role, QStringLiteral("manager"));

        const Outcome started = await(api.start());
        QVERIFY2(started.ok, qPrintable(started.error.message));
        const RoomSession session = RoomSession::fromJson(started.answer);
        QVERIFY(session.client.has_value());
        QVERIFY(!session.transcript.isEmpty());

        const Outcome said = await(api.say(QStringLiteral("Здравствуйте! Расскажите, какую задачу вы сейчас решаете?"), {}));
        QVERIFY2(said.ok, qPrintable(said.error.message));
        QVERIFY(!RoomSession::fromJson(said.answer).messages.isEmpty());

        // The conversation lives on the service: me returns it.
        QVERIFY(SessionInfo::fromJson(await(api.me()).answer).active.has_value());

        const Outcome finished = await(api.finish());
        QVERIFY2(finished.ok, qPrintable(finished.error.message));
        const Debrief debrief = Debrief::fromJson(finished.answer);
        QVERIFY(!debrief.verdict.isEmpty());
        QCOMPARE(debrief.used, std::optional<double>(me.used.value_or(0) + 1));

        // Never in the clear: not in any file of the data folder, not in any log line.
        QDirIterator files(data.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(token.toUtf8()), qPrintable(file.fileName()));
        }
        for (const QString &line : logLines)
            QVERIFY(!line.contains(token));
        QVERIFY(!m_server.readAllStandardOutput().contains(token.toUtf8()));

        QVERIFY(await(api.logout()).ok);
        QCOMPARE(api.token(), QString());
        QVERIFY(!SessionInfo::fromJson(await(api.me()).answer).authorized);
    }

private:
    QTemporaryDir m_serverData;
    QProcess m_server;
    QString m_base;
};

QTEST_GUILESS_MAIN(TestPanelIntegration)
#include "tst_panelintegration.moc"
