// The two-step sign-in against a scripted panel service: input rules, guards, outcomes.
#include "panelclient.h"
#include "scriptedserver.h"
#include "signinflow.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace kovena;
using Answer = ScriptedServer::Answer;

namespace {

// The two screens word the same refusal differently, so each variant is compared with its own full
// text.
const QString welcomeInvalid = QStringLiteral("Telegram ID — это число. Узнать своё: /id в боте.");
const QString roomInvalid = QStringLiteral("Telegram ID — это число. Узнать своё: команда /id в боте.");

/** Nothing was sent before: the next request the server sees is a probe made now. */
void verifyNothingWasSent(ScriptedServer &server, PanelApi &panel, qsizetype before)
{
    // A stray request sent earlier would show up in one of two ways: the count goes past before +
    // 1, or the last target is not the probe's path. Waiting for the probe avoids guessing how
    // long silence must last.
    panel.me();
    QTRY_COMPARE(server.requests.size(), before + 1);
    QCOMPARE(server.requests.last().target, QByteArray("/api/room/me"));
}

QJsonObject bodyOf(const ScriptedServer::Request &request)
{
    // A body that is not a JSON object yields an empty object, so a later lookup gives an empty
    // string and the comparison fails instead of crashing.
    return QJsonDocument::fromJson(request.body).object();
}

} // namespace

// Qt Test feeds each slot from the function of the same name ending in _data, where there is one.
// Tests that expect answers build their own server first, then a client on its address, then the
// flow, so queued answers and request counts start from zero and the flow is normally destroyed
// before the panel it uses.
class TestSignInFlow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inputFilter_data()
    {
        QTest::addColumn<bool>("codeField");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("id: letters, dashes, spaces vanish") << false << "12a3-4 5" << "12345";
        QTest::newRow("id: padded paste") << false << "  700100200 " << "700100200";
        QTest::newRow("id: Cyrillic only") << false << "абв" << "";
        // Arabic-Indic digits count as digits for QChar::isDigit(), but the service's number is
        // plain 0 to 9, so they are dropped and "45" remains.
        QTest::newRow("id: other scripts' digits are not digits") << false << QString::fromUtf8("١٢٣45") << "45";
        QTest::newRow("code: six digits") << true << "123456" << "123456";
        QTest::newRow("code: seventh digit cut off") << true << "1234567" << "123456";
        // The code is cut to six characters first and filtered afterwards: "12-34-56" becomes
        // "12-34-" and then "1234". Filtering first would have given all six digits.
        QTest::newRow("code: cut before filtering") << true << "12-34-56" << "1234";
        // The same order again: the cut leaves "a1b2c3", and the filter leaves "123".
        QTest::newRow("code: mixed paste") << true << "a1b2c3d4" << "123";
    }

    void inputFilter()
    {
        QFETCH(bool, codeField);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        // Typing sends nothing, so the flow works here without a panel.
        SignInFlow flow(nullptr, QStringLiteral("welcome"));
        // Each field has its own change signal. The spy must exist before the setter runs, because
        // the signal comes during the call.
        QSignalSpy changed(&flow, codeField ? &SignInFlow::codeChanged : &SignInFlow::telegramIdChanged);
        codeField ? flow.setCode(input) : flow.setTelegramId(input);
        QCOMPARE(codeField ? flow.code() : flow.telegramId(), expected);
        // The field shows the cleaned text even when it equals what was there before.
        QVERIFY(!changed.isEmpty());
    }

    void requestCodeChecksTheNumber_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("sent");
        QTest::addColumn<QString>("message");
        // The limit is five digits, counted after filtering: "1234" is refused, while "12a34-5"
        // becomes "12345" and passes.
        QTest::newRow("four digits refused") << "welcome" << "1234" << false << welcomeInvalid;
        QTest::newRow("empty refused") << "welcome" << "" << false << welcomeInvalid;
        QTest::newRow("room wording") << "room" << "1234" << false << roomInvalid;
        QTest::newRow("five digits accepted") << "welcome" << "12a34-5" << true << "";
    }

    void requestCodeChecksTheNumber()
    {
        QFETCH(QString, variant);
        QFETCH(QString, id);
        QFETCH(bool, sent);
        QFETCH(QString, message);
        ScriptedServer server;
        // The answer is queued for the refused rows as well. There the probe in
        // verifyNothingWasSent takes it instead of a login.
        server.enqueue({200, "{\"token\":\"t-1\"}"});
        PanelClient client(server.base());
        SignInFlow flow(&client.panel, variant);
        flow.setTelegramId(id);
        flow.requestCode();
        // Read before the event loop has run, so a refusal must set its message inside
        // requestCode() itself.
        QCOMPARE(flow.message(), message);
        if (sent) {
            QTRY_COMPARE(server.requests.size(), 1);
            QCOMPARE(server.requests.first().target, QByteArray("/api/room/login"));
            // The number travels as a JSON string in its filtered form; toString() on a JSON
            // number would return an empty string and fail here.
            QCOMPARE(bodyOf(server.requests.first()).value(QLatin1String("login")).toString(), QStringLiteral("12345"));
            QTRY_COMPARE(flow.step(), SignInFlow::CodeStep);
        } else {
            // A refused number must not leave the flow busy, or the user could not try again.
            QVERIFY(!flow.isBusy());
            verifyNothingWasSent(server, client.panel, 0);
            QCOMPARE(flow.step(), SignInFlow::IdStep);
        }
    }

    // The number is remembered in the store just when the service accepts it. Both failures keep
    // the flow on the first step, one with the service's own text and one with the panel's fixed
    // text for a missing answer.
    void requestCodeOutcome_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hangUp");
        QTest::addColumn<SignInFlow::Step>("step");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("storedId");
        QTest::newRow("code sent") << 200 << QByteArray("{\"token\":\"t-1\"}") << false << SignInFlow::CodeStep << "" << "700100200";
        QTest::newRow("refused with the service's text")
            << 404 << QByteArray("{\"error\":\"Такого пользователя нет\"}") << false << SignInFlow::IdStep << "Такого пользователя нет" << "";
        QTest::newRow("no answer") << 0 << QByteArray() << true << SignInFlow::IdStep
                                   << QString::fromUtf8(panelText::unreachable) << "";
    }

    void requestCodeOutcome()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, hangUp);
        QFETCH(SignInFlow::Step, step);
        QFETCH(QString, message);
        QFETCH(QString, storedId);
        ScriptedServer server;
        // Qt may resend once on a dropped connection; every attempt hangs up.
        for (int i = 0; i < 3; ++i)
            server.enqueue({status, body, {}, 50, hangUp});
        PanelClient client(server.base());
        SignInFlow flow(&client.panel, QStringLiteral("welcome"));
        QSignalSpy busy(&flow, &SignInFlow::busyChanged);
        QSignalSpy codeFocus(&flow, &SignInFlow::codeFocusWanted);
        flow.setTelegramId(QStringLiteral("700100200"));
        flow.requestCode();
        // Busy must be set before requestCode() returns, since that is what stops a second press
        // made before the answer arrives.
        QVERIFY(flow.isBusy());
        QTRY_VERIFY(!flow.isBusy());
        // One signal for going busy and one for becoming free again.
        QCOMPARE(busy.size(), 2);
        QCOMPARE(flow.step(), step);
        QCOMPARE(flow.message(), message);
        // The empty default makes a key that was never written compare equal to the empty storedId
        // of the failure rows.
        QCOMPARE(client.store.value(QString::fromLatin1(SignInFlow::lastIdKey), QString()), storedId);
        QCOMPARE(codeFocus.size(), step == SignInFlow::CodeStep ? 1 : 0);
        if (step == SignInFlow::CodeStep)
            QCOMPARE(flow.ticket(), QStringLiteral("t-1"));
        // Whatever the outcome, the typed number stays in the field, so a retry needs no retyping.
        QCOMPARE(flow.telegramId(), QStringLiteral("700100200"));
    }

    void busyGuardsButtonsAndEnter()
    {
        ScriptedServer server;
        server.enqueue({200, "{\"token\":\"t-1\"}", {}, 300});
        PanelClient client(server.base());
        SignInFlow flow(&client.panel, QStringLiteral("welcome"));
        flow.setTelegramId(QStringLiteral("700100200"));
        flow.requestCode();
        // Both this second request and the submit below arrive while the first is in flight and
        // must be dropped, which the count of one confirms.
        flow.requestCode();
        flow.submitCode();
        QTRY_COMPARE(flow.step(), SignInFlow::CodeStep);
        QCOMPARE(server.requests.size(), 1);

        server.enqueue({400, "{\"error\":\"Неверный код\"}", {}, 300});
        flow.setCode(QStringLiteral("111111"));
        flow.submitCode();
        // The same guard on the second step: neither a repeated submit nor a request for a new
        // code gets through while a code is being checked. The total of two is one login and one
        // check.
        flow.submitCode();
        flow.requestCode();
        QTRY_VERIFY(!flow.isBusy());
        QCOMPARE(server.requests.size(), 2);
    }

    void submitCode()
    {
        ScriptedServer server;
        server.enqueue({200, "{\"token\":\"t-1\"}"});
        PanelClient client(server.base());
        SignInFlow flow(&client.panel, QStringLiteral("welcome"));
        QSignalSpy done(&flow, &SignInFlow::done);
        QSignalSpy codeFocus(&flow, &SignInFlow::codeFocusWanted);
        flow.setTelegramId(QStringLiteral("700100200"));
        flow.requestCode();
        QTRY_COMPARE(flow.step(), SignInFlow::CodeStep);

        // Five digits: the message alone, nothing sent.
        flow.setCode(QStringLiteral("12345"));
        flow.submitCode();
        QCOMPARE(flow.message(), QStringLiteral("В коде шесть цифр"));
        // This answer is for the probe on the next line. The login was request one, so the helper
        // is told that one request came before.
        server.enqueue({200, "{\"authorized\":false}"});
        verifyNothingWasSent(server, client.panel, 1);

        // A wrong code: the service's text, an empty focused field, the same ticket.
        server.enqueue({401, "{\"error\":\"Неверный или просроченный код\"}"});
        flow.setCode(QStringLiteral("000000"));
        flow.submitCode();
        QTRY_VERIFY(!flow.isBusy());
        QCOMPARE(flow.message(), QStringLiteral("Неверный или просроченный код"));
        QCOMPARE(flow.code(), QString());
        // The field was focused once on entering the code step and once after the wrong code. The
        // five-digit refusal adds no focus request.
        QCOMPARE(codeFocus.size(), 2);
        QCOMPARE(flow.step(), SignInFlow::CodeStep);
        QCOMPARE(done.size(), 0);
        // The ticket from the first step is not a session: the panel has no token until a code is
        // accepted.
        QCOMPARE(client.panel.token(), QString());

        server.enqueue({200, "{\"token\":\"bearer-0123456789abcdef\"}"});
        flow.setCode(QStringLiteral("123456"));
        flow.submitCode();
        QTRY_COMPARE(done.size(), 1);
        QVERIFY(!flow.isBusy());
        QCOMPARE(flow.message(), QString());
        QCOMPARE(client.panel.token(), QStringLiteral("bearer-0123456789abcdef"));
        // The four are the login, the probe, the wrong code and the right code, so the last one
        // sits at index 3.
        QCOMPARE(server.requests.size(), 4);
        QCOMPARE(server.requests.at(3).target, QByteArray("/api/room/verify"));
        // Compared byte by byte, so "token" must come before "code"; a QJsonObject would write its
        // keys sorted, the other way round. The ticket is still "t-1", which shows that a wrong
        // code does not use it up.
        QCOMPARE(server.requests.at(3).body, QByteArray("{\"token\":\"t-1\",\"code\":\"123456\"}"));
    }

    void returnToIdKeepsTheNumber()
    {
        ScriptedServer server;
        server.enqueue({200, "{\"token\":\"t-1\"}"});
        server.enqueue({401, "{\"error\":\"Неверный код\"}"});
        PanelClient client(server.base());
        SignInFlow flow(&client.panel, QStringLiteral("room"));
        QSignalSpy idFocus(&flow, &SignInFlow::idFocusWanted);
        flow.setTelegramId(QStringLiteral("700100200"));
        flow.requestCode();
        QTRY_COMPARE(flow.step(), SignInFlow::CodeStep);
        flow.setCode(QStringLiteral("000000"));
        flow.submitCode();
        QTRY_COMPARE(flow.message(), QStringLiteral("Неверный код"));
        // Leaves a half-typed code in the field so that the return has something to clear.
        flow.setCode(QStringLiteral("12"));

        // Going back drops the message and the code but keeps the number, and asks for focus on
        // the number field once.
        flow.returnToId();
        QCOMPARE(flow.step(), SignInFlow::IdStep);
        QCOMPARE(flow.message(), QString());
        QCOMPARE(flow.code(), QString());
        QCOMPARE(flow.telegramId(), QStringLiteral("700100200"));
        QCOMPARE(idFocus.size(), 1);
    }

    void failedSessionAfterTheCodeGoesBackToTheNumber()
    {
        ScriptedServer server;
        server.enqueue({200, "{\"token\":\"t-1\"}"});
        server.enqueue({200, "{\"token\":\"bearer-0123456789abcdef\"}"});
        PanelClient client(server.base());
        SignInFlow flow(&client.panel, QStringLiteral("welcome"));
        QSignalSpy done(&flow, &SignInFlow::done);
        QSignalSpy idFocus(&flow, &SignInFlow::idFocusWanted);
        flow.setTelegramId(QStringLiteral("700100200"));
        flow.requestCode();
        QTRY_COMPARE(flow.step(), SignInFlow::CodeStep);
        flow.setCode(QStringLiteral("123456"));
        flow.submitCode();
        QTRY_COMPARE(done.size(), 1);

        // The code was accepted and done was emitted, but the caller could not open the session.
        // It hands the reason back, and the flow returns to the first step with that reason as its
        // message, because a new code is needed.
        flow.sessionFailed(QStringLiteral("Сервер недоступен"));
        QCOMPARE(flow.message(), QStringLiteral("Сервер недоступен"));
        QCOMPARE(flow.step(), SignInFlow::IdStep);
        QCOMPARE(flow.telegramId(), QStringLiteral("700100200"));
        QCOMPARE(flow.code(), QString());
        QVERIFY(!flow.isBusy());
        QCOMPARE(idFocus.size(), 1);
        // One press asks for a new code for the same number.
        server.enqueue({200, "{\"token\":\"t-2\"}"});
        // submit() acts according to the step. On the number step it requests a code, so the
        // second login carries the kept number.
        flow.submit();
        QTRY_COMPARE(flow.step(), SignInFlow::CodeStep);
        QCOMPARE(bodyOf(server.requests.last()).value(QStringLiteral("login")).toString(), QStringLiteral("700100200"));
    }

    void noWayBackWhileACodeIsChecked()
    {
        ScriptedServer server;
        server.enqueue({200, "{\"token\":\"t-1\"}"});
        PanelClient client(server.base());
        SignInFlow flow(&client.panel, QStringLiteral("welcome"));
        QSignalSpy done(&flow, &SignInFlow::done);
        flow.setTelegramId(QStringLiteral("700100200"));
        flow.requestCode();
        QTRY_COMPARE(flow.step(), SignInFlow::CodeStep);
        server.enqueue({200, "{\"token\":\"bearer-0123456789abcdef\"}", {}, 200});
        flow.setCode(QStringLiteral("123456"));
        flow.submitCode();
        // The check is still in flight, so the return must be ignored. No event loop runs before
        // the next two comparisons, so the answer cannot have changed the state in between.
        flow.returnToId();
        QCOMPARE(flow.step(), SignInFlow::CodeStep);
        QCOMPARE(flow.code(), QStringLiteral("123456"));
        // The ignored return must not cancel the check either: its answer still completes the
        // sign-in.
        QTRY_COMPARE(done.size(), 1);
    }

    void stepTextsFollowTheStep()
    {
        ScriptedServer server;
        server.enqueue({200, "{\"token\":\"t-1\"}"});
        PanelClient client(server.base());
        SignInFlow flow(&client.panel, QStringLiteral("room"));
        QCOMPARE(flow.headline(), QStringLiteral("Вход для менеджера"));
        QCOMPARE(flow.buttonText(), QStringLiteral("Получить код"));
        flow.setTelegramId(QStringLiteral("700100200"));
        // The same submit() serves the button on both steps, while its label changes from asking
        // for a code to signing in.
        flow.submit();
        QTRY_COMPARE(flow.step(), SignInFlow::CodeStep);
        QCOMPARE(flow.headline(), QStringLiteral("Код из бота"));
        QCOMPARE(flow.description(), QStringLiteral("Шесть цифр ушли вам в Telegram. Код живёт пять минут."));
        QCOMPARE(flow.buttonText(), QStringLiteral("Войти"));
    }

    void lastNumberFillsANewScreen()
    {
        // No server is needed, because a new flow takes the number from the client's store and
        // sends nothing.
        PanelClient client(QStringLiteral("http://127.0.0.1:9"));
        client.store.setValue(QString::fromLatin1(SignInFlow::lastIdKey), QStringLiteral("700100200"));
        // Both screens read the same key, so a number used on one is offered on the other.
        for (const QString &variant : {QStringLiteral("welcome"), QStringLiteral("room")}) {
            SignInFlow flow(&client.panel, variant);
            QCOMPARE(flow.telegramId(), QStringLiteral("700100200"));
        }
    }

    void replacedScreenDropsTheAnswer()
    {
        ScriptedServer server;
        server.enqueue({200, "{\"token\":\"t-1\"}", {}, 200});
        PanelClient client(server.base());
        auto *flow = new SignInFlow(&client.panel, QStringLiteral("welcome"));
        QSignalSpy step(flow, &SignInFlow::stepChanged);
        // Watches the network manager because the flow will be gone by the time the answer comes
        // and cannot signal anything.
        QSignalSpy finished(&client.network, &QNetworkAccessManager::finished);
        flow->setTelegramId(QStringLiteral("700100200"));
        flow->requestCode();
        // Deleted while the request is in flight. A successful answer would normally store the
        // number and move to the next step, so an untouched store shows that the answer was
        // dropped.
        delete flow;
        // The client has handled the answer once the network reports the request finished.
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(client.store.value(QString::fromLatin1(SignInFlow::lastIdKey)), std::nullopt);
        QCOMPARE(step.size(), 0);
    }

    void doneMayReplaceTheScreen()
    {
        ScriptedServer server;
        server.enqueue({200, "{\"token\":\"t-1\"}"});
        server.enqueue({200, "{\"token\":\"bearer-0123456789abcdef\"}"});
        PanelClient client(server.base());
        // QPointer turns null by itself when the object is destroyed, which lets the test see the
        // deletion without touching freed memory.
        QPointer<SignInFlow> flow = new SignInFlow(&client.panel, QStringLiteral("welcome"));
        // The room answers onDone by starting afresh, which destroys the form at once.
        connect(flow, &SignInFlow::done, this, [&flow] { delete flow.data(); });
        flow->setTelegramId(QStringLiteral("700100200"));
        flow->requestCode();
        QTRY_COMPARE(flow->step(), SignInFlow::CodeStep);
        flow->setCode(QStringLiteral("123456"));
        // The handler of done deletes the flow in the middle of its own signal. After emitting it,
        // the flow must not use its members any more, so anything it still has to update must come
        // before.
        flow->submitCode();
        QTRY_VERIFY(flow.isNull());
    }

    void screensWordThingsDifferently()
    {
        // Texts depend on the variant alone, so no panel is needed.
        SignInFlow welcome(nullptr, QStringLiteral("welcome"));
        SignInFlow room(nullptr, QStringLiteral("room"));
        QCOMPARE(welcome.texts().value(QStringLiteral("codePlaceholder")).toString(), QStringLiteral("••••••"));
        QCOMPARE(room.texts().value(QStringLiteral("codePlaceholder")).toString(), QStringLiteral("——————"));
        // A missing key and an empty text both read as an empty string here, so either way the
        // welcome screen has no site link.
        QCOMPARE(welcome.texts().value(QStringLiteral("siteLink")).toString(), QString());
        QCOMPARE(room.texts().value(QStringLiteral("siteLink")).toString(), QStringLiteral("← на сайт"));
        QCOMPARE(room.texts().value(QStringLiteral("caption")).toString(), QStringLiteral("KOVENA · КОМНАТА"));
        // The lifetime of the code is written with a digit on the welcome screen and as a word in
        // the room.
        QCOMPARE(welcome.texts().value(QStringLiteral("descriptionCode")).toString(),
                 QStringLiteral("Шесть цифр ушли вам в Telegram. Код живёт 5 минут."));
        QCOMPARE(room.texts().value(QStringLiteral("descriptionCode")).toString(),
                 QStringLiteral("Шесть цифр ушли вам в Telegram. Код живёт пять минут."));
    }
};

// The core event loop is enough for the sockets and for the QTRY checks, which keep processing
// events while they wait.
QTEST_GUILESS_MAIN(TestSignInFlow)
#include "tst_signinflow.moc"
