// The request routine against each fault of a service seen over loopback: every call ends, in the
// message its outcome calls for, without blocking the caller and without the token going astray.
#include "faultmatrix.h"
#include "panelclient.h"
#include "panelrecords.h"

#include <QSslConfiguration>
#include <QTest>

using namespace kovena;
using namespace Qt::StringLiterals;

namespace {

const QByteArray token = "tok-faults-5e6f7a8b9c0d";

void storeToken(PanelClient &client)
{
    const auto sealed = client.secrets.seal(token);
    QVERIFY(sealed.has_value());
    client.store.setValue(QString::fromLatin1(PanelApi::tokenKey), *sealed);
    QCOMPARE(client.panel.token(), QString::fromLatin1(token));
}

} // namespace

class TestFaultMatrix : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyFaultEndsInItsMessage_data()
    {
        QTest::addColumn<QString>("fault");
        for (const QString &name : FaultScene::names())
            QTest::newRow(qPrintable(name)) << name;
    }

    void everyFaultEndsInItsMessage()
    {
        QFETCH(QString, fault);
        FaultScene scene(fault);
        PanelClient client(scene.base());
        storeToken(client);
        if (scene.limit)
            client.panel.setInactivityLimit(*scene.limit);

        PanelReply *reply = client.panel.me();
        bool ended = false;
        connect(reply, &PanelReply::succeeded, this, [&ended] { ended = true; });
        connect(reply, &PanelReply::failed, this, [&ended] { ended = true; });
        // The call never holds the caller up: it has not ended when it returns.
        QVERIFY(!ended);
        const PanelOutcome outcome = await(reply);
        QVERIFY2(outcome.ended, "the call never ended");
        if (scene.expected) {
            QVERIFY2(!outcome.ok, "a failure was taken for an answer");
            QCOMPARE(outcome.error, *scene.expected);
        } else {
            QVERIFY2(outcome.ok, qPrintable(outcome.error.message));
            QCOMPARE(SessionInfo::fromJson(outcome.answer).authorized, scene.authorized);
        }
        const QString leak = scene.tokenLeak(token);
        QVERIFY2(leak.isEmpty(), qPrintable(leak));
        // The token is where it was: no fault signs the user out.
        QCOMPARE(client.panel.token(), QString::fromLatin1(token));
    }

    // The https row fails for its certificate alone: trusted, the same service answers.
    void aTrustedCertificateIsAnswered()
    {
        const QSslConfiguration server = selfSignedServer();
        QVERIFY(!server.localCertificate().isNull());
        ScriptedServer service(server);
        service.enqueue({200, "{\"authorized\":true}"});
        const QSslConfiguration original = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = original;
        trusting.addCaCertificate(server.localCertificate());
        QSslConfiguration::setDefaultConfiguration(trusting);
        PanelClient client(service.base());
        storeToken(client);
        const PanelOutcome outcome = await(client.panel.me());
        QSslConfiguration::setDefaultConfiguration(original);
        QVERIFY2(outcome.ok, qPrintable(outcome.error.message));
        QVERIFY(SessionInfo::fromJson(outcome.answer).authorized);
        QCOMPARE(service.requests.size(), 1);
        QCOMPARE(service.requests.first().headers.value("authorization"), "Bearer " + token);
    }
};

QTEST_GUILESS_MAIN(TestFaultMatrix)
#include "tst_faultmatrix.moc"
