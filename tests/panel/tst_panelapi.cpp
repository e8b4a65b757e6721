/*
 * Drives the panel client through real HTTP exchanges with a scripted server and checks both ends:
 * the outcome the caller gets and the request the server recorded. A test queues answers first,
 * builds a PanelClient on the server's address, then awaits the reply, because answers are handed
 * out in the order requests arrive. A request that finds nothing queued still gets an answer that
 * counts as success, so several tests queue nothing. State that must survive a restart, such as
 * cookies and their key, lives in a folder apart from the client's own. The last test needs no
 * server and feeds JSON straight to the record readers.
 */
#include "panelclient.h"
#include "panelrecords.h"
#include "scriptedserver.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkCookie>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>


using namespace kovena;

namespace {

using Answer = ScriptedServer::Answer;

} // namespace

class TestPanelApi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Rows reach the test of the same name without _data, once per row. An invalid QVariant in
    // soft or statusSeen means the value is absent, which the test tells apart from false or a
    // number. Successful rows leave message, soft and statusSeen blank since the test returns
    // before reading them.
    void answersBecomeResultsOrErrors_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QVariant>("soft");
        QTest::addColumn<QVariant>("statusSeen");
        const QString unreachable = QString::fromUtf8(panelText::unreachable);
        const QString photo = QString::fromUtf8(panelText::photoTooLarge);
        QTest::newRow("200 object") << 200 << QByteArray("{\"authorized\":true}") << true << "" << QVariant() << QVariant();
        // A non-empty error text makes a failure of any answer, even one with status 200, and that
        // status is still reported with the error.
        QTest::newRow("200 with error") << 200 << QByteArray("{\"error\":\"Код неверный\"}") << false << "Код неверный" << QVariant() << QVariant(200);
        QTest::newRow("error with soft") << 400 << QByteArray("{\"error\":\"x\",\"soft\":true}") << false << "x" << QVariant(true) << QVariant(400);
        // An explicit false must survive as false: reading it as absent would fail this row, just
        // as reading a missing soft as false would fail the row above the last pair with error
        // text.
        QTest::newRow("error with soft false") << 409 << QByteArray("{\"error\":\"y\",\"soft\":false}") << false << "y" << QVariant(false) << QVariant(409);
        // The 413 rows fix the precedence: the service's own error text wins, and the photo
        // message is used just when the body offers none, as with a proxy's plain text page.
        QTest::newRow("413 with error text") << 413 << QByteArray("{\"error\":\"Слишком много\"}") << false << "Слишком много" << QVariant() << QVariant(413);
        QTest::newRow("413 plain") << 413 << QByteArray("Request Entity Too Large") << false << photo << QVariant() << QVariant(413);
        // A failing status without a usable error text falls back to the unreachable message with
        // soft set to true, yet keeps its status. An HTML page, an empty object and the number 42
        // as error all end this way.
        QTest::newRow("500 error page") << 500 << QByteArray("<html>oops</html>") << false << unreachable << QVariant(true) << QVariant(500);
        QTest::newRow("404 empty object") << 404 << QByteArray("{}") << false << unreachable << QVariant(true) << QVariant(404);
        QTest::newRow("200 not json") << 200 << QByteArray("hello") << true << "" << QVariant() << QVariant();
        QTest::newRow("200 array") << 200 << QByteArray("[1]") << true << "" << QVariant() << QVariant();
        // An empty error string does not count as an error, so with status 200 the call succeeds.
        QTest::newRow("empty error is no error") << 200 << QByteArray("{\"error\":\"\"}") << true << "" << QVariant() << QVariant();
        QTest::newRow("error not a string") << 500 << QByteArray("{\"error\":42}") << false << unreachable << QVariant(true) << QVariant(500);
    }

    void answersBecomeResultsOrErrors()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        QFETCH(QVariant, soft);
        QFETCH(QVariant, statusSeen);
        ScriptedServer server;
        server.enqueue({status, body});
        PanelClient client(server.base());
        const PanelOutcome outcome = await(client.panel.me());
        QVERIFY(outcome.ended);
        QCOMPARE(outcome.ok, ok);
        // The error fields mean something for a failure only, so successful rows stop here.
        if (ok)
            return;
        QCOMPARE(outcome.error.message, message);
        // Both sides are QVariant, so an absent value equals an invalid one and differs from
        // QVariant(false).
        QCOMPARE(outcome.error.softValue(), soft);
        QCOMPARE(outcome.error.statusValue(), statusSeen);
    }

    // A web page served with status 200, as a catch-all route might do, is turned into an empty
    // object and not into an error. The reader then finds no authorized field and reports false,
    // so the user appears signed out.
    void aNonJsonSuccessReadsAsSignedOut()
    {
        ScriptedServer server;
        server.enqueue({200, "<!doctype html>"});
        PanelClient client(server.base());
        const PanelOutcome outcome = await(client.panel.me());
        QVERIFY(outcome.ok);
        QCOMPARE(outcome.answer, QJsonObject());
        QVERIFY(!SessionInfo::fromJson(outcome.answer).authorized);
    }

    void noAnswerAtAllIsTheTransportMessage()
    {
        ScriptedServer server;
        // Qt's HTTP layer itself may try a dropped connection again; every attempt is dropped.
        for (int i = 0; i < 4; ++i)
            server.enqueue({200, "{}", {}, 0, true});
        // Two ways to get no HTTP status are covered: a connection that opens and is dropped, and
        // below it one to port 1, where normally nobody listens and the connection is refused.
        PanelClient hungUp(server.base());
        PanelOutcome outcome = await(hungUp.panel.me());
        QVERIFY(outcome.ended && !outcome.ok);
        // Status is nullopt because no response arrived, unlike the 500 and 404 rows above, which
        // share the message and soft flag but carry a number. The extra parentheses keep the
        // commas inside the braces from splitting the macro's arguments.
        QCOMPARE(outcome.error, (PanelError{QString::fromUtf8(panelText::unreachable), true, std::nullopt}));

        PanelClient refused(QStringLiteral("http://127.0.0.1:1"));
        outcome = await(refused.panel.me());
        QCOMPARE(outcome.error, (PanelError{QString::fromUtf8(panelText::unreachable), true, std::nullopt}));
    }

    void addressesDropOneTrailingSlash_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("bare") << "" << QByteArray("/api/room/me");
        QTest::newRow("one slash") << "/" << QByteArray("/api/room/me");
        QTest::newRow("prefix") << "/panel" << QByteArray("/panel/api/room/me");
        // Exactly one slash is removed: "/panel//" becomes "/panel/", and appending "/api/room/me"
        // gives "/panel//api/room/me". Stripping every trailing slash would fail this row.
        QTest::newRow("two slashes keep one") << "/panel//" << QByteArray("/panel//api/room/me");
    }

    void addressesDropOneTrailingSlash()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, target);
        ScriptedServer server;
        PanelClient client(server.base() + suffix);
        QVERIFY(await(client.panel.me()).ended);
        // Using value(0) instead of an index yields an empty request if none arrived, so the
        // comparison fails cleanly where operator[] would be out of range.
        QCOMPARE(server.requests.value(0).target, target);
    }

    // Bodies are compared byte for byte, so key order and spacing are part of the expectation. An
    // empty body column also means that no Content-Type may be sent.
    void requestsCarryTheirDocumentedShape_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QByteArray>("path");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("me") << "me" << QByteArray("GET") << QByteArray("/api/room/me") << QByteArray();
        // The login must travel as a string: as a JSON number 0012345 would lose its leading
        // zeros.
        QTest::newRow("login digits as a string") << "login" << QByteArray("POST") << QByteArray("/api/room/login") << QByteArray("{\"login\":\"0012345\"}");
        // The order token, code is deliberate in the expected bytes. QJsonObject keeps its keys
        // sorted and would write code first, so building this body through it would fail the row.
        QTest::newRow("verify ticket then code") << "verify" << QByteArray("POST") << QByteArray("/api/room/verify") << QByteArray("{\"token\":\"t-1\",\"code\":\"042042\"}");
        QTest::newRow("logout without body") << "logout" << QByteArray("POST") << QByteArray("/api/room/logout") << QByteArray();
        QTest::newRow("start without body") << "start" << QByteArray("POST") << QByteArray("/api/room/start") << QByteArray();
        QTest::newRow("say text alone") << "say" << QByteArray("POST") << QByteArray("/api/room/say") << QByteArray("{\"text\":\"Добрый день\"}");
        // With a photo and no words, text is still present as an empty string, while the row with
        // text alone has no images key at all.
        QTest::newRow("say photo only") << "sayPhoto" << QByteArray("POST") << QByteArray("/api/room/say") << QByteArray("{\"text\":\"\",\"images\":[\"data:image/jpeg;base64,AAAA\"]}");
        QTest::newRow("finish without body") << "finish" << QByteArray("POST") << QByteArray("/api/room/finish") << QByteArray();
    }

    void requestsCarryTheirDocumentedShape()
    {
        QFETCH(QString, operation);
        QFETCH(QByteArray, method);
        QFETCH(QByteArray, path);
        QFETCH(QByteArray, body);
        ScriptedServer server;
        PanelClient client(server.base());
        PanelApi &api = client.panel;
        // The last branch takes every name not matched before it, so a new row needs its own
        // branch here, or it would silently call finish and fail on the path.
        PanelReply *reply = operation == "me"       ? api.me()
            : operation == "login"                  ? api.login(QStringLiteral("0012345"))
            : operation == "verify"                 ? api.verify(QStringLiteral("t-1"), QStringLiteral("042042"))
            : operation == "logout"                 ? api.logout()
            : operation == "start"                  ? api.start()
            : operation == "say"                    ? api.say(QStringLiteral("Добрый день"), {})
            : operation == "sayPhoto"               ? api.say(QString(), {QStringLiteral("data:image/jpeg;base64,AAAA")})
                                                    : api.finish();
        QVERIFY(await(reply).ok);
        QCOMPARE(server.requests.size(), 1);
        const auto &request = server.requests.first();
        QCOMPARE(request.method, method);
        QCOMPARE(request.target, path);
        QCOMPARE(request.body, body);
        // A missing header reads as an empty QByteArray, so one comparison covers both the calls
        // with a body and those without.
        QCOMPARE(request.headers.value("content-type"), body.isEmpty() ? QByteArray() : QByteArray("application/json"));
        // Nothing stored yet: no Authorization header at all.
        QVERIFY(!request.headers.contains("authorization"));
    }

    // Sign-in stores the token sealed; later requests carry it; sign-out removes it even on failure.
    void tokenLifecycle()
    {
        // The four answers are used in this order: verify, me, the logout that fails, the logout
        // that succeeds. Adding a call in between shifts the rest.
        ScriptedServer server;
        const QByteArray token = "tok-3f9a1c0b77e24d5e9a3c";
        server.enqueue({200, "{\"token\":\"tok-3f9a1c0b77e24d5e9a3c\"}"});
        server.enqueue({200, "{\"authorized\":false}"});
        server.enqueue({500, "down"});
        server.enqueue({200, "{}"});
        PanelClient client(server.base());
        QVERIFY(await(client.panel.verify(QStringLiteral("ticket"), QStringLiteral("123456"))).ok);
        QCOMPARE(client.panel.token(), QString::fromUtf8(token));

        // An answer of me with authorized false leaves the token in place.
        QVERIFY(await(client.panel.me()).ok);
        QCOMPARE(server.requests[1].headers.value("authorization"), "Bearer " + token);
        QCOMPARE(client.panel.token(), QString::fromUtf8(token));

        // Not a byte of the token in the clear anywhere in the data folder.
        QDirIterator files(client.folder.path(), QDir::Files, QDirIterator::Subdirectories);
        // The scan has to run while the token is still stored, that is before the logout below;
        // afterwards it would pass whatever the storage format.
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(!file.readAll().contains(token), qPrintable(file.fileName()));
        }

        const PanelOutcome failed = await(client.panel.logout());
        QVERIFY(!failed.ok);
        QCOMPARE(client.panel.token(), QString());
        // The raw entry is checked as well, because token() is also empty for a stored value that
        // fails to decrypt. Only this shows that the entry is really gone.
        QVERIFY(!client.store.value(QString::fromLatin1(PanelApi::tokenKey)).has_value());
        QVERIFY(await(client.panel.logout()).ok);
        QVERIFY(!server.requests.last().headers.contains("authorization"));
    }

    void redirectsStayWithTheService_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("ok");
        QTest::newRow("the same origin is followed") << "same" << true;
        QTest::newRow("another host is not") << "elsewhere" << false;
        QTest::newRow("a loop ends") << "loop" << false;
    }

    void redirectsStayWithTheService()
    {
        QFETCH(QString, where);
        QFETCH(bool, ok);
        const QByteArray token = "tok-redirect-0c1d2e3f";
        ScriptedServer service;
        ScriptedServer elsewhere(QHostAddress(QStringLiteral("127.0.0.2")));
        elsewhere.enqueue({200, "{\"authorized\":true}"});
        service.enqueue({200, "{\"token\":\"" + token + "\"}"});
        if (where == QLatin1String("same")) {
            service.enqueue({302, "", {"Location: /api/room/me?again=1"}});
            service.enqueue({200, "{\"authorized\":true}"});
        } else if (where == QLatin1String("elsewhere")) {
            service.enqueue({302, "", {"Location: " + elsewhere.base().toUtf8() + "/api/room/me"}});
        } else {
            // Three times the limit is queued so that the client's own limit ends the loop. With
            // too few redirects, the server's default answer would end it with a success.
            for (int i = 0; i < 3 * PanelApi::maxRedirects; ++i)
                service.enqueue({302, "", {"Location: /api/room/me"}});
        }
        PanelClient client(service.base());
        // Verify stores the token and is request 0, which is why the header check at the end
        // starts at index 1.
        QVERIFY(await(client.panel.verify(QStringLiteral("ticket"), QStringLiteral("123456"))).ok);

        const PanelOutcome outcome = await(client.panel.me());
        QVERIFY(outcome.ended);
        QCOMPARE(outcome.ok, ok);
        if (!ok)
            QCOMPARE(outcome.error.message, QString::fromUtf8(panelText::unreachable));
        // The token goes to the service's own origin only, and a loop is cut short (Qt may resend a
        // request once on a dropped connection, so only well before the scripted answers run out).
        QVERIFY(elsewhere.requests.isEmpty());
        QVERIFY(service.requests.size() < 1 + 3 * PanelApi::maxRedirects);
        for (qsizetype i = 1; i < service.requests.size(); ++i)
            QCOMPARE(service.requests[i].headers.value("authorization"), "Bearer " + token);
    }

    void verifyWithoutTokenLeavesTheStoreAlone()
    {
        ScriptedServer server;
        server.enqueue({200, "{\"token\":\"first\"}"});
        // This answer succeeds but has no token field, so the second verify must keep "first" and
        // neither clear nor overwrite it.
        server.enqueue({200, "{\"ok\":true}"});
        PanelClient client(server.base());
        QVERIFY(await(client.panel.verify(QStringLiteral("a"), QStringLiteral("111111"))).ok);
        QVERIFY(await(client.panel.verify(QStringLiteral("b"), QStringLiteral("222222"))).ok);
        QCOMPARE(client.panel.token(), QStringLiteral("first"));
    }

    void aTokenThatDoesNotDecryptCountsAsNone()
    {
        ScriptedServer server;
        PanelClient client(server.base());
        // One value is plain text, the other has the kv1: prefix but does not open. Both must read
        // as no token, and the request must still go out, without an Authorization header.
        for (const QString &stored : {QStringLiteral("plain-token"), QStringLiteral("kv1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA")}) {
            client.store.setValue(QString::fromLatin1(PanelApi::tokenKey), stored);
            QCOMPARE(client.panel.token(), QString());
            QVERIFY(await(client.panel.me()).ended);
            QVERIFY(!server.requests.last().headers.contains("authorization"));
        }
    }

    void slowAnswersAndOverlappingRequestsComplete()
    {
        ScriptedServer server;
        server.enqueue({200, "{\"n\":1}", {}, 1500});
        server.enqueue({200, "{\"n\":2}"});
        PanelClient client(server.base());
        QList<int> seen;
        // Both calls are made before either signal is connected. Nothing is lost, since answers
        // are delivered only once the event loop runs, which happens in the wait below.
        for (PanelReply *reply : {client.panel.say(QStringLiteral("a"), {}), client.panel.me()})
            connect(reply, &PanelReply::succeeded, this, [&seen](const QJsonObject &answer) { seen << answer.value("n").toInt(); });
        // Whichever request the server takes first waits 1.5 s; both still end, neither is cut.
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, 10000);
        // The order does not depend on which request arrives first: the first one taken gets n 1
        // after the delay, the second gets n 2 at once. Answers queued behind one another would
        // give 1, 2 instead.
        QCOMPARE(seen, (QList<int>{2, 1}));
    }

    void cookiesAreCarriedAndOutliveARestart()
    {
        ScriptedServer server;
        // Max-Age makes sid persistent, while temp has no expiry and is a session cookie. Both
        // belong in the second request, only sid in the first one after the restart.
        server.enqueue({200, "{}", {"Set-Cookie: sid=abc123; Max-Age=3600; Path=/; HttpOnly", "Set-Cookie: temp=1; Path=/"}});
        QTemporaryDir shared;
        const QString jarFile = shared.filePath(QStringLiteral("cookies.sqlite"));
        // The box and its key file sit outside the inner block, so the second client opens the jar
        // with the same key as the first.
        AesGcmSecretBox secrets(keyFileSource(shared.filePath(QStringLiteral("token.key"))));
        {
            PanelClient client(server.base());
            // The network manager takes ownership of the jar, so leaving the block destroys it
            // with the client, which stands for the end of a run.
            client.network.setCookieJar(new PersistentCookieJar(jarFile, secrets));
            QVERIFY(await(client.panel.me()).ok);
            QVERIFY(await(client.panel.me()).ok);
            QCOMPARE(server.requests[1].headers.value("cookie").split(';').size(), 2);
            // The cookie signs its holder in: nothing on disk reads it in clear.
            for (const char *suffix : {"", "-wal"}) {
                // SQLite may hold fresh rows in the -wal file, so both files are searched. This
                // must happen while the jar is open: closing the last connection normally removes
                // the -wal file, and open would then fail.
                QFile stored(jarFile + QLatin1String(suffix));
                QVERIFY(stored.open(QIODevice::ReadOnly));
                QVERIFY(!stored.readAll().contains("abc123"));
            }
        }
        PanelClient restarted(server.base());
        restarted.network.setCookieJar(new PersistentCookieJar(jarFile, secrets));
        QVERIFY(await(restarted.panel.me()).ok);
        // The persistent cookie came back; the session cookie ended with the run.
        QCOMPARE(server.requests[2].headers.value("cookie"), QByteArray("sid=abc123"));
        // Under another key it opens to nothing, as a token would.
        AesGcmSecretBox otherKey(keyFileSource(shared.filePath(QStringLiteral("other.key"))));
        PanelClient elsewhere(server.base());
        elsewhere.network.setCookieJar(new PersistentCookieJar(jarFile, otherKey));
        QVERIFY(await(elsewhere.panel.me()).ok);
        QCOMPARE(server.requests[3].headers.value("cookie"), QByteArray());
    }

    // The cookies an older version stored in clear are taken once and sealed at once.
    void cookiesInClearAreSealed()
    {
        ScriptedServer server;
        QTemporaryDir shared;
        const QString jarFile = shared.filePath(QStringLiteral("cookies.sqlite"));
        {
            sqlite3 *db = nullptr;
            QCOMPARE(sqlite3_open(QFile::encodeName(jarFile).constData(), &db), SQLITE_OK);
            // The row is written as a Set-Cookie line in a raw text column. Its expiry is computed
            // two days ahead so that the cookie is still valid whenever the test runs, and its
            // domain matches the server's host.
            const QByteArray sql = "CREATE TABLE cookies (raw TEXT NOT NULL); INSERT INTO cookies VALUES ('"
                + QNetworkCookie("sid", "old-456").toRawForm() + "; expires="
                + QDateTime::currentDateTimeUtc().addDays(2).toString(Qt::RFC2822Date).toLatin1() + "; domain=127.0.0.1; path=/')";
            QCOMPARE(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
            sqlite3_close(db);
        }
        AesGcmSecretBox secrets(keyFileSource(shared.filePath(QStringLiteral("token.key"))));
        PanelClient client(server.base());
        client.network.setCookieJar(new PersistentCookieJar(jarFile, secrets));
        QVERIFY(await(client.panel.me()).ok);
        // The cookie must be usable in the very run that converts it, and the search that follows
        // shows the clear text is gone from both database files, not merely superseded.
        QCOMPARE(server.requests[0].headers.value("cookie"), QByteArray("sid=old-456"));
        for (const char *suffix : {"", "-wal"}) {
            QFile stored(jarFile + QLatin1String(suffix));
            QVERIFY(stored.open(QIODevice::ReadOnly));
            QVERIFY(!stored.readAll().contains("old-456"));
        }
    }

    void aDamagedCookieFileIsMovedAside()
    {
        ScriptedServer server;
        server.enqueue({200, "{}", {"Set-Cookie: sid=abc123; Max-Age=3600; Path=/"}});
        QTemporaryDir shared;
        const QString jarFile = shared.filePath(QStringLiteral("cookies.sqlite"));
        {
            QFile file(jarFile);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // The file must have content: SQLite accepts an empty file as a new database, whereas
            // these bytes lack its header and are rejected.
            file.write(QByteArray(4096, '\x17'));
        }
        // The expectation has to be set before the jar is opened. It also makes the test fail if
        // the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^damaged database moved aside: .*cookies\\.sqlite\\.damaged-")));
        AesGcmSecretBox secrets(keyFileSource(shared.filePath(QStringLiteral("token.key"))));
        {
            PanelClient client(server.base());
            client.network.setCookieJar(new PersistentCookieJar(jarFile, secrets));
            QVERIFY(await(client.panel.me()).ok);
        }
        PanelClient restarted(server.base());
        restarted.network.setCookieJar(new PersistentCookieJar(jarFile, secrets));
        QVERIFY(await(restarted.panel.me()).ok);
        QCOMPARE(server.requests[1].headers.value("cookie"), QByteArray("sid=abc123"));
        // Exactly one moved file shows that the second start found a sound database and did not
        // set it aside again.
        QCOMPARE(QDir(shared.path()).entryList({QStringLiteral("cookies.sqlite.damaged-*")}, QDir::Files).size(), 1);
    }

    void readersTolerateAnything()
    {
        // Invalid JSON gives an empty object here and no error, so a typo in one of the literals
        // below would look like missing fields.
        const auto parse = [](const char *json) { return QJsonDocument::fromJson(json).object(); };
        // Values of the wrong type are read as absent and not converted: "true" does not
        // authorize, and "3" is no number, so the quota pair is incomplete even though limit is
        // 10. An array for active gives no session.
        const SessionInfo odd = SessionInfo::fromJson(
            parse("{\"authorized\":\"true\",\"name\":5,\"used\":\"3\",\"limit\":10,\"active\":[],\"role\":null}"));
        QVERIFY(!odd.authorized);
        QCOMPARE(odd.name, QString());
        QVERIFY(!odd.hasQuotaPair());
        QCOMPARE(odd.limit, std::optional<double>(10));
        QVERIFY(!odd.active.has_value());

        // Bad entries are dropped one by one without losing their neighbours: the 5 in the
        // transcript goes, leaving two lines with the manager's at index 1, and the 1 among its
        // images goes too.
        const SessionInfo full = SessionInfo::fromJson(parse(
            "{\"authorized\":true,\"name\":\"Анна\",\"company\":\"ООО Ромашка\",\"used\":3,\"limit\":20,\"role\":\"director\","
            "\"active\":{\"client\":{\"name\":\"Игорь\",\"niche\":7},\"turns\":2,\"transcript\":[{\"role\":\"buyer\",\"text\":\"Здравствуйте\"},5,"
            "{\"role\":\"manager\",\"text\":\"Добрый день\",\"images\":[\"data:image/jpeg;base64,AA\",1]}]}}"));
        QVERIFY(full.authorized && full.hasQuotaPair());
        QCOMPARE(full.role, QStringLiteral("director"));
        QVERIFY(full.active.has_value());
        // The JSON has no state for this session, so the value comes from the reader's default.
        QCOMPARE(full.active->state, QStringLiteral("active"));
        QCOMPARE(full.active->client->name, QStringLiteral("Игорь"));
        QCOMPARE(full.active->client->niche, QString());
        QCOMPARE(full.active->transcript.size(), 2);
        QCOMPARE(full.active->transcript[1].images, QStringList{QStringLiteral("data:image/jpeg;base64,AA")});

        // The null is skipped and not turned into an empty message, and an object in place of the
        // transcript list reads as an empty list.
        const RoomSession said = RoomSession::fromJson(parse("{\"state\":\"silent\",\"messages\":[\"a\",null,\"b\"],\"transcript\":{}}"));
        QCOMPARE(said.state, QStringLiteral("silent"));
        QCOMPARE(said.messages, (QStringList{"a", "b"}));
        QVERIFY(said.transcript.isEmpty());

        // The doubled backslash reaches the parser as a JSON escape, so the verdict holds a real
        // line break. With used alone, limit stays unset and does not become zero.
        const Debrief debrief = Debrief::fromJson(parse("{\"result\":\"won\",\"verdict\":\"Хорошо\\nДальше\",\"used\":4}"));
        QVERIFY(debrief.won());
        QCOMPARE(debrief.verdict, QStringLiteral("Хорошо\nДальше"));
        QVERIFY(!debrief.limit.has_value());
        QVERIFY(!Debrief::fromJson({}).won());
    }
};

// The main made here runs a QCoreApplication, which supplies the event loop without needing a
// display. The moc include is required because a class with Q_OBJECT is defined in a source file.
QTEST_GUILESS_MAIN(TestPanelApi)
#include "tst_panelapi.moc"
