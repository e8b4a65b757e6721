// Integration tests: the real server executable on a free loopback port, driven over HTTP.

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <set>

#include "harness.h"

using panel::Json;
using namespace paneltest;

namespace {

// The card's psychotype must be one of these five strings. The tests check membership only, not
// which one the server picks, so a different choice does not break them.
const std::set<std::string> kTypes = {"vlastny", "dostigator", "sistemny", "hranitel", "vyzhiv"};

// A strong manager's line: the two opening turns of the winning run use it, and a single turn with
// it is the ordinary accepted answer elsewhere. StartSayFinish also compares it with the
// transcript, so the server has to return the text unchanged.
const char* kGood =
    "Понимаю вас. Расскажите, сколько сейчас заявок в месяц? Клиенты в среднем экономят 20% времени и "
    "окупают вложения за 3 месяца — это прописано в договоре с гарантией результата.";
// The closing line, sent from the third turn of the winning run onwards. Editing either text can
// change how the server scores the turn, and with it whether the deal is won within the allowed
// turns.
const char* kClose =
    "Понимаю ваши сомнения: по договору есть гарантия возврата, вложения окупаются за 3 месяца. "
    "Давайте оформим договор и начнём на этой неделе?";

// Builds a JSON object in one expression for request bodies. Values are Json, so a ticket taken
// from an earlier answer can be put straight into the next request without unpacking it to a
// string.
Json obj(std::initializer_list<std::pair<const char*, Json>> members) {
    Json j = Json::object();
    for (const auto& [k, v] : members) j.set(k, v);
    return j;
}

// A server with a fixed code in a temporary directory.
struct Fixture {
    // Member order matters: members are destroyed in reverse, so the client goes first, then the
    // server process is stopped, and only then is its data directory deleted. With the directory
    // declared last it would vanish under a running server.
    TempDir dir;
    std::unique_ptr<ServerProcess> server;
    std::unique_ptr<Api> api;

    explicit Fixture(std::vector<std::string> extra = {}) { start(std::move(extra)); }
    void start(std::vector<std::string> extra) {
        // Every start reuses the same data directory, which is what lets a restarted server find
        // earlier users, sign-ins and conversations. The fixed code lets signIn work with its
        // default argument, and a test's own switches are appended after these.
        std::vector<std::string> args = {"--data", dir.path(), "--fixed-code", "123456", "--seed", "1"};
        args.insert(args.end(), extra.begin(), extra.end());
        server = std::make_unique<ServerProcess>(args);
        // The port is known only once the server has started, and a later start may get another
        // one, so the client is rebuilt here each time. A pointer or reference to the old client
        // does not survive a restart.
        api = std::make_unique<Api>(server->port());
    }
    // Switches given to the constructor are not remembered: the new process gets the base switches
    // plus only what is passed here. Anything else that is still in force afterwards must have
    // come from the data directory.
    void restart(std::vector<std::string> extra = {}) {
        // The old process has to end before the new one begins. Without this reset, start would
        // launch the second server while the first still had the same data directory open, because
        // the assignment replaces the old object only after the new one is built.
        server.reset();
        start(std::move(extra));
    }
};

// Checks the shape shared by the JSON refusals: the expected status and a non-empty Russian string
// under "error". A failed ASSERT in here returns from this helper only, so the calling test
// carries on with its next statement.
void expectRussianError(const Answer& a, int status) {
    EXPECT_EQ(a.status, status) << a.raw;
    ASSERT_TRUE(a.body["error"].isString()) << a.raw;
    // error() returns by value; binding the temporary to a const reference keeps it alive until
    // the end of the function.
    const std::string& e = a.error();
    EXPECT_FALSE(e.empty());
    // Cyrillic letters are two UTF-8 bytes starting with 0xD0 or 0xD1.
    EXPECT_TRUE(e.find('\xD0') != std::string::npos || e.find('\xD1') != std::string::npos) << e;
}

}  // namespace

// ---------------------------------------------------------------- sign-in

TEST(SignIn, CodeGivesBearerTokenAndCookie) {
    Fixture f;
    Answer login = f.api->post("/api/room/login", obj({{"login", "123456789"}}));
    ASSERT_EQ(login.status, 200) << login.raw;
    const std::string ticket = login.body["token"].asString();
    EXPECT_GE(ticket.size(), 40u);

    // The answer to login can arrive before the harness has read the console line, so the test
    // waits for it instead of looking at the output straight away.
    auto codeLine = f.server->waitForLine("code for 123456789:");
    ASSERT_TRUE(codeLine);
    EXPECT_EQ(*codeLine, "code for 123456789: 123456");

    Answer verify = f.api->post("/api/room/verify", obj({{"token", ticket}, {"code", "123456"}}));
    ASSERT_EQ(verify.status, 200) << verify.raw;
    const std::string token = verify.body["token"].asString();
    EXPECT_GE(token.size(), 43u);
    EXPECT_TRUE(std::regex_match(token, std::regex("[A-Za-z0-9_-]+")));
    EXPECT_NE(token, ticket);
    const std::string cookie = verify.header("Set-Cookie");
    EXPECT_EQ(cookie.rfind("kovena_session=", 0), 0u) << cookie;
    EXPECT_NE(cookie.find("HttpOnly"), std::string::npos);
    // The cookie's name and equals sign take 15 characters, so the value starts at index 15 and
    // runs up to the first semicolon. For a value "abc" the semicolon is at 18 and the length is
    // 18 - 15 = 3.
    const std::string cookieValue = cookie.substr(15, cookie.find(';') - 15);
    EXPECT_GE(cookieValue.size(), 43u);

    Answer me = f.api->get("/api/room/me", token);
    ASSERT_EQ(me.status, 200);
    EXPECT_TRUE(me.body["authorized"].asBool());
    EXPECT_EQ(me.body["role"].asString(), "manager");
    EXPECT_EQ(me.body["used"].asInt(-1), 0);
    EXPECT_EQ(me.body["limit"].asInt(-1), 20);
    EXPECT_FALSE(me.body["name"].asString().empty());
    // Without a conversation the key is still sent, with the value null. Checking has as well as
    // isNull holds the server to that form.
    EXPECT_TRUE(me.body.has("active"));
    EXPECT_TRUE(me.body["active"].isNull());

    // The log (stderr) shows the requests; neither stream ever shows the token, cookie or ticket.
    ASSERT_TRUE(f.server->waitForLogLine("GET /api/room/me 200"));
    // Each request is logged after its answer goes out, so the two lines may come in either order.
    EXPECT_TRUE(f.server->waitForLogLine("POST /api/room/verify 200"));
    // The two waits above come first on purpose. Looking for something that must be absent proves
    // little until the requests that could have leaked it are in the captured streams.
    for (const std::string& stream : {f.server->output(), f.server->log()}) {
        EXPECT_EQ(stream.find(token), std::string::npos);
        EXPECT_EQ(stream.find(cookieValue), std::string::npos);
        EXPECT_EQ(stream.find(ticket), std::string::npos);
    }
}

TEST(SignIn, RandomCodeIsPrintedOnTheConsoleInsteadOfTelegram) {
    // This test starts its own server because Fixture passes --fixed-code, and here the code must
    // be one the server makes up and prints.
    TempDir dir;
    ServerProcess server({"--data", dir.path()});
    Api api(server.port());
    Answer login = api.post("/api/room/login", obj({{"login", "555555555"}}));
    ASSERT_EQ(login.status, 200);
    auto printed = server.waitForCode("555555555");
    ASSERT_TRUE(printed) << server.output();
    const std::string code = *printed;
    // Changes the first digit to the next one, wrapping 9 to 0: "123456" becomes "223456" and
    // "904512" becomes "004512". The result is still all digits but can't equal the real code,
    // which a constant guess could do by chance.
    const std::string wrong = std::string(1, static_cast<char>('0' + (code[0] - '0' + 1) % 10)) + code.substr(1);
    Answer bad = api.post("/api/room/verify", obj({{"token", login.body["token"]}, {"code", wrong}}));
    expectRussianError(bad, 400);
    // The same ticket is sent again after the refusal, so this also shows that one wrong code does
    // not use it up.
    Answer good = api.post("/api/room/verify", obj({{"token", login.body["token"]}, {"code", code}}));
    EXPECT_EQ(good.status, 200) << good.raw;
    EXPECT_TRUE(api.get("/api/room/me", good.body["token"].asString()).body["authorized"].asBool());
}

TEST(SignIn, WrongCodeKeepsTheTicketAndAUsedTicketIsGone) {
    Fixture f;
    Answer login = f.api->post("/api/room/login", obj({{"login", "22222"}}));
    const Json ticket = login.body["token"];
    expectRussianError(f.api->post("/api/room/verify", obj({{"token", ticket}, {"code", "654321"}})), 400);
    Answer ok = f.api->post("/api/room/verify", obj({{"token", ticket}, {"code", "123456"}}));
    EXPECT_EQ(ok.status, 200) << ok.raw;
    // The ticket and code are the pair that has just succeeded, so the refusal can only come from
    // the ticket having been used.
    expectRussianError(f.api->post("/api/room/verify", obj({{"token", ticket}, {"code", "123456"}})), 400);
}

TEST(SignIn, TooManyWrongCodesBurnTheTicket) {
    Fixture f;
    // Held by value, because the Answer it is taken from is a temporary that is gone at the end of
    // this statement.
    const Json ticket = f.api->post("/api/room/login", obj({{"login", "33333"}})).body["token"];
    for (int i = 0; i < 5; ++i)
        expectRussianError(f.api->post("/api/room/verify", obj({{"token", ticket}, {"code", "000000"}})), 400);
    // The sixth attempt carries the right code on purpose: the 429 then depends on the five
    // failures before it and not on the code. The failures themselves each answer 400.
    expectRussianError(f.api->post("/api/room/verify", obj({{"token", ticket}, {"code", "123456"}})), 429);
}

TEST(SignIn, ANewCodeReplacesTheOldOne) {
    Fixture f;
    // Both sign-ins have the same fixed code, so only the ticket tells them apart. The first is
    // refused because a second login for the same id has replaced it.
    const Json first = f.api->post("/api/room/login", obj({{"login", "44444"}})).body["token"];
    const Json second = f.api->post("/api/room/login", obj({{"login", "44444"}})).body["token"];
    EXPECT_NE(first.asString(), second.asString());
    expectRussianError(f.api->post("/api/room/verify", obj({{"token", first}, {"code", "123456"}})), 400);
    EXPECT_EQ(f.api->post("/api/room/verify", obj({{"token", second}, {"code", "123456"}})).status, 200);
}

// Expiry itself is tested in-process with a hand-moved clock (service_tests.cpp); here only
// that the switch reaches the service.
TEST(SignIn, CodeLifetimeFollowsTheSwitch) {
    // Each row pairs extra switches with the lifetime in seconds that login must report. The row
    // without switches pins the default of 300; the other two must come back exactly as given.
    struct Case {
        std::vector<std::string> args;
        int expires;
    };
    const std::vector<Case> cases = {
        {{}, 300},
        {{"--code-ttl-seconds", "1"}, 1},
        {{"--code-ttl-seconds", "86400"}, 86400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expires);
        Fixture f(c.args);
        Answer login = f.api->post("/api/room/login", obj({{"login", "66666"}}));
        ASSERT_EQ(login.status, 200) << login.raw;
        EXPECT_EQ(login.body["expires"].asInt(-1), c.expires);
    }
}

// The body is raw text and not Json, so that a row can hold input no serializer would produce,
// such as cut-off JSON or broken UTF-8. The name appears in the failure message through
// SCOPED_TRACE.
struct BadRequestCase {
    const char* name;
    const char* path;
    std::string body;
    int status;
};

TEST(SignIn, BadRequestsAreErrorsWithRussianText) {
    Fixture f;
    // The login rows cover wrong types, ids that are not digits or are too short, and text that
    // does not parse; the byte 0xC0 never occurs in valid UTF-8. The last verify row is well
    // formed and still gets 400, because no such ticket was issued.
    const std::vector<BadRequestCase> cases = {
        {"empty object", "/api/room/login", "{}", 400},
        {"number instead of string", "/api/room/login", R"({"login":123456789})", 400},
        {"letters in id", "/api/room/login", R"({"login":"12a45"})", 400},
        {"too short id", "/api/room/login", R"({"login":"1234"})", 400},
        {"not json", "/api/room/login", "login=12345", 400},
        {"array", "/api/room/login", "[1,2]", 400},
        {"trailing garbage", "/api/room/login", R"({"login":"12345"} x)", 400},
        {"invalid utf-8", "/api/room/login", "{\"login\":\"12345\xC0\"}", 400},
        {"empty body", "/api/room/login", "", 400},
        {"missing code", "/api/room/verify", R"({"token":"abc"})", 400},
        {"short code", "/api/room/verify", R"({"token":"abc","code":"12345"})", 400},
        {"code as number", "/api/room/verify", R"({"token":"abc","code":123456})", 400},
        {"unknown ticket", "/api/room/verify", R"({"token":"abc","code":"123456"})", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRussianError(f.api->postRaw(c.path, c.body, "application/json"), c.status);
    }
}

// ---------------------------------------------------------------- me and logout

TEST(Me, MissingOrBadTokensAreAnswersNotErrors) {
    Fixture f;
    const std::string token = f.api->signIn("12345");
    std::string tampered = token;
    // Replaces one character and keeps the length: 'A' becomes 'B', anything else becomes 'A'. The
    // choice is needed because writing a constant would leave the token valid whenever it already
    // held that character.
    tampered[5] = tampered[5] == 'A' ? 'B' : 'A';
    // Besides missing and meaningless values, the list has near misses: a valid token under the
    // wrong scheme, one with a single character changed, and one with a character added. The last
    // would pass if the server compared only the beginning.
    const std::vector<httplib::Headers> cases = {
        {},
        {{"Authorization", "Bearer "}},
        {{"Authorization", "Bearer garbage"}},
        {{"Authorization", "Basic " + token}},
        {{"Authorization", "Bearer " + tampered}},
        {{"Authorization", "Bearer " + token + "x"}},
    };
    for (const auto& h : cases) {
        // Uses the HTTP library directly because the Authorization header has to be sent exactly
        // as listed, while Api::get takes a bare token.
        httplib::Client cli("127.0.0.1", f.server->port());
        auto r = cli.Get("/api/room/me", h);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 200);
        // Comparing the whole body, not just the flag, also fails if the server adds any other
        // field to the answer for a caller it does not know.
        EXPECT_EQ(r->body, R"({"authorized":false})");
    }
    EXPECT_TRUE(f.api->get("/api/room/me", token).body["authorized"].asBool());
}

TEST(Logout, RevokesOnlyThatSignIn) {
    Fixture f;
    const std::string first = f.api->signIn("12345");
    // A second sign-in of the same user gets its own session and leaves the first one valid. That
    // independence is what the checks after the logout rely on.
    const std::string second = f.api->signIn("12345");
    Answer out = f.api->post("/api/room/logout", std::nullopt, first);
    EXPECT_EQ(out.status, 200);
    // Max-Age=0 tells a browser to drop the cookie at once. The bearer token is checked separately
    // below, since it has to stop working on the server.
    EXPECT_NE(out.header("Set-Cookie").find("Max-Age=0"), std::string::npos);
    EXPECT_FALSE(f.api->get("/api/room/me", first).body["authorized"].asBool());
    // The same dead token gets different treatment by operation: me answers 200 with authorized
    // false, while start refuses with 401.
    expectRussianError(f.api->post("/api/room/start", std::nullopt, first), 401);
    EXPECT_TRUE(f.api->get("/api/room/me", second).body["authorized"].asBool());
    // Logging out without a token still answers.
    EXPECT_EQ(f.api->post("/api/room/logout", std::nullopt).status, 200);
}

// ---------------------------------------------------------------- the room

TEST(Room, StartSayFinish) {
    Fixture f;
    const std::string token = f.api->signIn("12345");
    Answer start = f.api->post("/api/room/start", std::nullopt, token);
    ASSERT_EQ(start.status, 200) << start.raw;
    const Json& card = start.body["client"];
    for (const char* field : {"name", "status", "request", "niche"}) {
        EXPECT_TRUE(card[field].isString()) << field;
        EXPECT_FALSE(card[field].asString().empty()) << field;
    }
    EXPECT_EQ(kTypes.count(card["psychotype"].asString()), 1u);
    EXPECT_EQ(start.body["state"].asString(), "active");
    EXPECT_EQ(start.body["turns"].asInt(-1), 0);
    // card and opening refer into start.body, so start must stay alive and unchanged until the
    // last use of opening further down. Each later answer therefore has its own variable.
    const auto& opening = start.body["transcript"].asArray();
    ASSERT_GE(opening.size(), 1u);
    for (const auto& l : opening) {
        EXPECT_EQ(l["role"].asString(), "buyer");
        EXPECT_FALSE(l["text"].asString().empty());
    }
    EXPECT_FALSE(start.body.has("messages"));

    // The conversation in progress comes back through `me`.
    Answer me = f.api->get("/api/room/me", token);
    // Comparing the dumps covers every field at once, including the transcript. It holds only
    // before the first say, which adds lines and moves the turn counter.
    EXPECT_EQ(me.body["active"].dump(), start.body.dump());

    Answer say = f.api->say(token, kGood);
    ASSERT_EQ(say.status, 200) << say.raw;
    EXPECT_EQ(say.body["turns"].asInt(), 1);
    const auto& msgs = say.body["messages"].asArray();
    ASSERT_GE(msgs.size(), 1u);
    ASSERT_LE(msgs.size(), 3u);
    const auto& tr = say.body["transcript"].asArray();
    // The transcript is the whole conversation, so it grows by the manager's line plus the
    // replies. With 2 opening lines and 2 replies it has 2 + 1 + 2 = 5 entries: the manager at
    // index 2, the replies at 3 and 4.
    ASSERT_EQ(tr.size(), opening.size() + 1 + msgs.size());
    EXPECT_EQ(tr[opening.size()]["role"].asString(), "manager");
    EXPECT_EQ(tr[opening.size()]["text"].asString(), kGood);
    EXPECT_FALSE(tr[opening.size()].has("images"));
    for (std::size_t i = 0; i < msgs.size(); ++i) {
        EXPECT_EQ(tr[opening.size() + 1 + i]["role"].asString(), "buyer");
        EXPECT_EQ(tr[opening.size() + 1 + i]["text"].asString(), msgs[i].asString());
    }

    // Photos travel with the manager's line, in order; a photo-only answer has empty text.
    Answer photos = f.api->say(token, "", {jpegDataUrl(0), jpegDataUrl(1)});
    ASSERT_EQ(photos.status, 200) << photos.raw;
    EXPECT_EQ(photos.body["turns"].asInt(), 2);
    const auto& tr2 = photos.body["transcript"].asArray();
    // The previous transcript's size is the index of the first new entry, which is the manager's
    // line with the photos. Earlier entries must keep their places for this to hold.
    const Json& line = tr2[tr.size()];
    EXPECT_EQ(line["role"].asString(), "manager");
    EXPECT_EQ(line["text"].asString(), "");
    ASSERT_EQ(line["images"].asArray().size(), 2u);
    EXPECT_EQ(line["images"].asArray()[0].asString(), jpegDataUrl(0));
    EXPECT_EQ(line["images"].asArray()[1].asString(), jpegDataUrl(1));

    Answer fin = f.api->post("/api/room/finish", std::nullopt, token);
    ASSERT_EQ(fin.status, 200) << fin.raw;
    EXPECT_TRUE(fin.body["result"].isString());
    EXPECT_NE(fin.body["verdict"].asString().find("Психотип"), std::string::npos);
    EXPECT_EQ(fin.body["used"].asInt(-1), 1);
    EXPECT_EQ(fin.body["limit"].asInt(-1), 20);

    Answer after = f.api->get("/api/room/me", token);
    EXPECT_TRUE(after.body["active"].isNull());
    EXPECT_EQ(after.body["used"].asInt(-1), 1);
    // The user is still signed in, so the refusal is 409 for having no conversation in progress,
    // not the 401 given for a missing sign-in.
    expectRussianError(f.api->post("/api/room/finish", std::nullopt, token), 409);
    expectRussianError(f.api->say(token, "Здравствуйте"), 409);
}

TEST(Room, OperationsNeedASignIn) {
    Fixture f;
    expectRussianError(f.api->post("/api/room/start", std::nullopt), 401);
    expectRussianError(f.api->say("nope", "Здравствуйте"), 401);
    expectRussianError(f.api->post("/api/room/finish", std::nullopt, "nope"), 401);
}

// Three equally weak answers move the state one step each: active, yellow, silent. Repeating the
// same text keeps the input constant, so only the count of weak turns can explain the change.
TEST(Room, WeakAnswersLeadToSilenceWithASystemLine) {
    Fixture f;
    const std::string token = f.api->signIn("12345");
    ASSERT_EQ(f.api->post("/api/room/start", std::nullopt, token).status, 200);
    std::vector<std::string> states;
    Answer last;
    for (int i = 0; i < 3; ++i) {
        last = f.api->say(token, "ок");
        ASSERT_EQ(last.status, 200) << last.raw;
        states.push_back(last.body["state"].asString());
    }
    EXPECT_EQ(states, (std::vector<std::string>{"active", "yellow", "silent"}));
    // On the silent turn the usual one to three replies are replaced by an empty list, and the
    // transcript ends with a system line. The conversation remains open until finish is called,
    // which then reports it as failed.
    EXPECT_TRUE(last.body["messages"].asArray().empty());
    EXPECT_EQ(last.body["transcript"].asArray().back()["role"].asString(), "system");
    Answer fin = f.api->post("/api/room/finish", std::nullopt, token);
    EXPECT_EQ(fin.body["result"].asString(), "failed");
}

TEST(Room, RudenessFailsTheDealAndGoodWorkWinsIt) {
    // Rudeness needs only two turns to fail the deal, against three weak answers for silence. Even
    // after the state is "failed", finish still has to be called to collect the result and warning
    // before the next start.
    Fixture f;
    const std::string token = f.api->signIn("12345");
    ASSERT_EQ(f.api->post("/api/room/start", std::nullopt, token).status, 200);
    EXPECT_EQ(f.api->say(token, "Вы что, тупой?").body["state"].asString(), "yellow");
    EXPECT_EQ(f.api->say(token, "Отвали уже").body["state"].asString(), "failed");
    Answer lost = f.api->post("/api/room/finish", std::nullopt, token);
    EXPECT_EQ(lost.body["result"].asString(), "failed");
    ASSERT_TRUE(lost.body["warning"].isString());

    ASSERT_EQ(f.api->post("/api/room/start", std::nullopt, token).status, 200);
    std::string state;
    // Sends two strong lines and then the closing one until the deal is won, stopping after at
    // most 8 turns. The exact turn of the win is left open, and the limit keeps a deal that is
    // never won from looping forever.
    for (int i = 0; i < 8 && state != "won"; ++i) state = f.api->say(token, i < 2 ? kGood : kClose).body["state"].asString();
    EXPECT_EQ(state, "won");
    Answer won = f.api->post("/api/room/finish", std::nullopt, token);
    EXPECT_EQ(won.body["result"].asString(), "won");
    // Both conversations count towards the quota, the failed one as well as the won one.
    EXPECT_EQ(won.body["used"].asInt(), 2);
}

TEST(Room, SayRejectsBadInput) {
    Fixture f;
    const std::string token = f.api->signIn("12345");
    ASSERT_EQ(f.api->post("/api/room/start", std::nullopt, token).status, 200);
    const std::string img = jpegDataUrl();
    struct Case { const char* name; std::string body; };
    // Where img is spliced in, the raw literal ends with the opening quote of the first photo and
    // the next literals supply the remaining quotes. The payload of "png photo" returns under a
    // JPEG label in "not a jpeg", so the label alone must not be enough. A missing text is refused
    // even with a photo, though an empty one is accepted.
    const std::vector<Case> cases = {
        {"four photos", R"({"text":"Смотрите","images":[")" + img + "\",\"" + img + "\",\"" + img + "\",\"" + img + "\"]}"},
        {"png photo", R"({"text":"Смотрите","images":["data:image/png;base64,iVBORw0KGgo="]})"},
        {"not base64", R"({"text":"Смотрите","images":["data:image/jpeg;base64,/9j/*@!!"]})"},
        {"not a jpeg", R"({"text":"Смотрите","images":["data:image/jpeg;base64,iVBORw0KGgo="]})"},
        {"images not a list", R"({"text":"Смотрите","images":"data:image/jpeg;base64,/9j/4AAQ"})"},
        {"image not a string", R"({"text":"Смотрите","images":[42]})"},
        {"no text", R"({"images":[")" + img + "\"]}"},
        {"text a number", R"({"text":5})"},
        {"nothing to say", R"({"text":"   "})"},
        {"bad json", R"({"text":"Здравствуйте")"},
    };
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectRussianError(f.api->postRaw("/api/room/say", c.body, "application/json", auth), 400);
    }
    // Nesting beyond 64 containers is answered like malformed JSON.
    for (const auto& body : {std::string(R"({"text":"Здравствуйте")"),
                             R"({"text":"x","more":)" + std::string(64, '[') + std::string(64, ']') + "}"}) {
        // The second body has balanced brackets and a valid text, so only its depth is wrong: the
        // outer object plus 64 arrays makes 65 nested containers. Both bodies must give the very
        // same message.
        Answer a = f.api->postRaw("/api/room/say", body, "application/json", auth);
        EXPECT_EQ(a.status, 400);
        EXPECT_EQ(a.error(), "Не удалось разобрать JSON запроса.");
    }
    // None of them counted as a turn.
    EXPECT_EQ(f.api->get("/api/room/me", token).body["active"]["turns"].asInt(-1), 0);
}

// ---------------------------------------------------------------- quota

// Counting by month is tested in-process with a hand-moved clock (service_tests.cpp); a zero
// limit refuses in any month, so the answer on the wire is checked here without the calendar.
TEST(Quota, ExhaustedLimitIsA403WithRussianText) {
    // A limit of zero blocks start but not signing in, and me keeps working. The "0 из 0" in the
    // message below is the used count followed by the limit.
    Fixture f({"--default-limit", "0"});
    const std::string token = f.api->signIn("12345");
    Answer refused = f.api->post("/api/room/start", std::nullopt, token);
    expectRussianError(refused, 403);
    EXPECT_EQ(refused.error(),
              "Лимит тренировок на этот месяц исчерпан (0 из 0). Попросите руководителя увеличить лимит.");
    Answer me = f.api->get("/api/room/me", token);
    EXPECT_EQ(me.body["used"].asInt(-1), 0);
    EXPECT_EQ(me.body["limit"].asInt(-1), 0);
    EXPECT_TRUE(me.body["active"].isNull());
}

TEST(Quota, UsersFromTheCommandLine) {
    // The fields after the id are role, name, company and monthly limit, separated by colons;
    // "none" in the last place means no limit.
    Fixture f({"--user", "77777:super:Анна Петрова:Kovena:none", "--user", "88888:director:Олег:Kovena:5"});
    const std::string super = f.api->signIn("77777");
    Answer me = f.api->get("/api/room/me", super);
    EXPECT_EQ(me.body["role"].asString(), "super");
    EXPECT_EQ(me.body["name"].asString(), "Анна Петрова");
    EXPECT_EQ(me.body["company"].asString(), "Kovena");
    EXPECT_FALSE(me.body.has("limit"));  // unlimited
    // Use is still counted for a user without a limit: the three rounds must report 1, 2 and 3.
    // The limit field stays absent instead of holding a special number.
    for (int i = 1; i <= 3; ++i) {
        ASSERT_EQ(f.api->post("/api/room/start", std::nullopt, super).status, 200);
        Answer fin = f.api->post("/api/room/finish", std::nullopt, super);
        EXPECT_EQ(fin.body["used"].asInt(), i);
        EXPECT_FALSE(fin.body.has("limit"));
    }
    Answer director = f.api->get("/api/room/me", f.api->signIn("88888"));
    EXPECT_EQ(director.body["role"].asString(), "director");
    EXPECT_EQ(director.body["limit"].asInt(), 5);

    // A restart with a partial --user keeps the fields it leaves out.
    f.restart({"--user", "88888:manager"});
    // Only the role was given on the second start. The name and the limit of 5 can therefore come
    // only from what the first run stored in the data directory.
    Answer again = f.api->get("/api/room/me", f.api->signIn("88888"));
    EXPECT_EQ(again.body["role"].asString(), "manager");
    EXPECT_EQ(again.body["name"].asString(), "Олег");
    EXPECT_EQ(again.body["limit"].asInt(), 5);
}

// ---------------------------------------------------------------- persistence

TEST(Persistence, ConversationAndSignInSurviveARestart) {
    Fixture f;
    const std::string token = f.api->signIn("12345");
    ASSERT_EQ(f.api->post("/api/room/start", std::nullopt, token).status, 200);
    ASSERT_EQ(f.api->say(token, kGood, {jpegDataUrl()}).status, 200);
    const Json before = f.api->get("/api/room/me", token).body;
    ASSERT_FALSE(before["active"].isNull());

    // Stopped explicitly, ahead of restart, so that the exit status can be checked. The token is
    // then used again without a new sign-in, which shows that sessions are kept on disk too.
    EXPECT_EQ(f.server->stop(), 0);
    f.restart();

    const Json after = f.api->get("/api/room/me", token).body;
    EXPECT_TRUE(after["authorized"].asBool());
    EXPECT_EQ(after["active"].dump(), before["active"].dump());
    Answer next = f.api->say(token, "А какие сроки для вас важны?");
    ASSERT_EQ(next.status, 200);
    // The turn before the restart was the first, so 2 shows that the counter went on from the
    // stored value.
    EXPECT_EQ(next.body["turns"].asInt(), 2);
    EXPECT_EQ(f.api->post("/api/room/finish", std::nullopt, token).body["used"].asInt(), 1);
}

// ---------------------------------------------------------------- HTTP details

TEST(Http, OversizedBodiesGet413) {
    Fixture f;
    const std::string token = f.api->signIn("12345");
    ASSERT_EQ(f.api->post("/api/room/start", std::nullopt, token).status, 200);
    // The filler is 13 * 1024 * 1024 = 13,631,488 characters, all legal in base64, so the request
    // is well-formed JSON and is refused for its size. The client must receive a readable 413
    // answer, not just a dropped connection.
    std::string huge = R"({"text":"x","images":["data:image/jpeg;base64,/9j/)" + std::string(13 * 1024 * 1024, 'A') + "\"]}";
    Answer a = f.api->postRaw("/api/room/say", huge, "application/json", {{"Authorization", "Bearer " + token}});
    expectRussianError(a, 413);
    // The server is still there, and the conversation did not move.
    EXPECT_EQ(f.api->get("/api/room/me", token).body["active"]["turns"].asInt(-1), 0);
}

TEST(Http, BodyLimitIsInBytesAndInclusive) {
    Fixture f({"--max-body", "4096"});
    const std::string token = f.api->signIn("12345");
    ASSERT_EQ(f.api->post("/api/room/start", std::nullopt, token).status, 200);
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    // JSON allows whitespace before the closing brace: pad the body to an exact size.
    auto bodyOf = [](std::size_t size) {
        // This text is 62 bytes in UTF-8, as its 24 Cyrillic letters take two bytes each. For 4096
        // the padding is 4096 - 62 - 1 = 4033 spaces, the 1 being the closing brace. The 4097-byte
        // body has only 4073 characters, so a limit counted in characters would let it through.
        // The size must be at least 63, or the unsigned subtraction wraps.
        std::string b = R"({"text":"Расскажите о ваших клиентах?")";
        return b + std::string(size - b.size() - 1, ' ') + "}";
    };
    EXPECT_EQ(f.api->postRaw("/api/room/say", bodyOf(4096), "application/json", auth).status, 200);
    expectRussianError(f.api->postRaw("/api/room/say", bodyOf(4097), "application/json", auth), 413);
}

TEST(Http, BodyLimitFollowsTheSwitch) {
    Fixture f({"--max-body", "1048576"});
    const std::string token = f.api->signIn("12345");
    ASSERT_EQ(f.api->post("/api/room/start", std::nullopt, token).status, 200);
    httplib::Headers auth{{"Authorization", "Bearer " + token}};
    // One photo is 27 + 716,800 = 716,827 characters and fits into 1,048,576 bytes. Two make
    // 1,433,654 and do not, so the same kind of request passes or fails on total size alone.
    const std::string img = "data:image/jpeg;base64,/9j/" + std::string(700 * 1024, 'A');
    EXPECT_EQ(f.api->postRaw("/api/room/say", R"({"text":"Вот","images":[")" + img + "\"]}", "application/json", auth).status, 200);
    expectRussianError(
        f.api->postRaw("/api/room/say", R"({"text":"Вот","images":[")" + img + "\",\"" + img + "\"]}", "application/json", auth),
        413);
}

TEST(Http, UnknownPathsAndWrongMethods) {
    Fixture f;
    // No token is sent, so a wrong method is reported before any question of sign-in. A known path
    // with the wrong method gives 405, an unknown path 404, and both carry the JSON error even
    // outside /api.
    expectRussianError(f.api->get("/api/room/start"), 405);
    expectRussianError(f.api->postRaw("/api/room/me", "{}", "application/json"), 405);
    expectRussianError(f.api->get("/api/room/nothing"), 404);
    expectRussianError(f.api->get("/favicon.ico"), 404);
}

TEST(Http, BodylessPostWithoutContentLengthIsServed) {
    Fixture f;
    const std::string token = f.api->signIn("12345");
    // The request is written to a plain socket so that it has exactly the headers shown, with
    // neither Content-Length nor Transfer-Encoding. In HTTP/1.1 such a request has no body, and
    // the server must not wait for one.
    int s = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(s, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(f.server->port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    // If the server did wait for a body, recv would give up after 10 seconds and end the read
    // loop, so the test fails instead of hanging.
    timeval tv{10, 0};
    setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    // The blank line ends the request, but the socket is left open for sending. The server
    // therefore cannot take a closed connection as the sign that the request is complete.
    const std::string req = "POST /api/room/start HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + token + "\r\n\r\n";
    ASSERT_EQ(send(s, req.data(), req.size(), 0), static_cast<ssize_t>(req.size()));
    std::string resp;
    char buf[4096];
    ssize_t n;
    while (resp.find("\r\n\r\n") == std::string::npos && (n = recv(s, buf, sizeof buf, 0)) > 0) resp.append(buf, n);
    close(s);
    EXPECT_EQ(resp.rfind("HTTP/1.1 200", 0), 0u) << resp.substr(0, 200);
    EXPECT_FALSE(f.api->get("/api/room/me", token).body["active"].isNull());
}

TEST(Http, DelaySwitchIsAcceptedAndSayStillAnswers) {
    // The test shows that the delay switch is accepted and say still succeeds; it does not measure
    // the time taken.
    Fixture f({"--delay-ms", "50", "--quiet"});
    const std::string token = f.api->signIn("12345");
    ASSERT_EQ(f.api->post("/api/room/start", std::nullopt, token).status, 200);
    EXPECT_EQ(f.api->say(token, kGood).status, 200);
    // Quiet: the code line is still printed, the request lines are not.
    EXPECT_EQ(f.server->waitForCode("12345"), "123456");
    EXPECT_EQ(f.server->output().find("POST /api/room/say"), std::string::npos);
    EXPECT_EQ(f.server->log().find("POST /api/room/say"), std::string::npos);
}

// ---------------------------------------------------------------- administration page

TEST(AdminPage, SignInFormThenRoleDependentViews) {
    // Two companies are needed to tell the director's view from the full one. The last user has
    // neither company nor limit, since trailing fields may be left out.
    Fixture f({"--user", "90001:director:Ольга:Север", "--user", "90002:manager:Пётр:Север",
               "--user", "90003:manager:Иван:Юг", "--user", "90004:super:Админ"});
    Answer anon = f.api->get("/");
    EXPECT_EQ(anon.status, 200);
    EXPECT_NE(anon.header("Content-Type").find("text/html"), std::string::npos);
    EXPECT_NE(anon.raw.find("Получить код"), std::string::npos);

    std::string managerCookie, directorCookie, superCookie;
    // signIn stores the session cookie in its third argument. The page is then requested with an
    // empty token, so the cookie alone decides which view is shown.
    f.api->signIn("90002", "123456", &managerCookie);
    f.api->signIn("90001", "123456", &directorCookie);
    f.api->signIn("90004", "123456", &superCookie);

    EXPECT_NE(f.api->get("/", {}, managerCookie).raw.find("Нет доступа"), std::string::npos);

    Answer director = f.api->get("/", {}, directorCookie);
    EXPECT_NE(director.raw.find("Директорская панель"), std::string::npos);
    EXPECT_NE(director.raw.find("90002"), std::string::npos);  // own company
    EXPECT_EQ(director.raw.find("90003"), std::string::npos);  // another company

    Answer super = f.api->get("/", {}, superCookie);
    EXPECT_NE(super.raw.find("Полный доступ"), std::string::npos);
    EXPECT_NE(super.raw.find("90003"), std::string::npos);
}

TEST(AdminPage, DirectorSetsLimitsOfOwnManagersOnly) {
    Fixture f({"--user", "90001:director:Ольга:Север", "--user", "90002:manager:Пётр:Север",
               "--user", "90003:manager:Иван:Юг"});
    std::string cookie;
    f.api->signIn("90001", "123456", &cookie);
    const std::string peter = f.api->signIn("90002");
    const std::string ivan = f.api->signIn("90003");
    // The cookie string from signIn goes into the header unchanged. The managers' bearer tokens
    // are used only to read back through the API what the director's form changed.
    httplib::Headers h{{"Cookie", cookie}};

    Answer ok = f.api->postRaw("/admin/limit", "id=90002&limit=7", "application/x-www-form-urlencoded", h);
    EXPECT_EQ(ok.status, 303);
    EXPECT_EQ(f.api->get("/api/room/me", peter).body["limit"].asInt(), 7);

    // An empty limit field removes the limit, which the API shows by leaving the field out. This
    // is different from 0, which would block every start.
    Answer unlimited = f.api->postRaw("/admin/limit", "id=90002&limit=", "application/x-www-form-urlencoded", h);
    EXPECT_EQ(unlimited.status, 303);
    EXPECT_FALSE(f.api->get("/api/room/me", peter).body.has("limit"));

    // A manager of another company cannot be changed. The refusal is a redirect with "denied" in
    // its address, so the limit is read back as well: it must still be the default 20.
    Answer denied = f.api->postRaw("/admin/limit", "id=90003&limit=99", "application/x-www-form-urlencoded", h);
    EXPECT_NE(denied.header("Location").find("denied"), std::string::npos);
    EXPECT_EQ(f.api->get("/api/room/me", ivan).body["limit"].asInt(), 20);

    // The cookie still belongs to the signed-in director, so only the Origin header can cause the
    // 403. The read-back checks that the limit is still absent and was not set to 1.
    httplib::Headers foreign{{"Cookie", cookie}, {"Origin", "http://evil.example"}};
    expectRussianError(f.api->postRaw("/admin/limit", "id=90002&limit=1", "application/x-www-form-urlencoded", foreign), 403);
    EXPECT_FALSE(f.api->get("/api/room/me", peter).body.has("limit"));

    // Signing out of the page ends that cookie's session.
    EXPECT_EQ(f.api->postRaw("/admin/logout", "", "application/x-www-form-urlencoded", h).status, 303);
    // The old cookie is sent again by hand, as if the browser had kept it. Getting the sign-in
    // form shows that the session was ended on the server and not merely cleared in the browser.
    EXPECT_NE(f.api->get("/", {}, cookie).raw.find("Получить код"), std::string::npos);
}

// ---------------------------------------------------------------- command line of the executable

TEST(Executable, RefusesNonLoopbackWithoutPermission) {
    TempDir dir;
    // runToExit is used because this process is expected to end by itself. Status 2 marks a
    // refused command line throughout these tests, while a data folder that cannot be used gives
    // 1.
    ExitResult r = runToExit({"--host", "0.0.0.0", "--port", "0", "--data", dir.path()});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("loopback"), std::string::npos) << r.output;
}

TEST(Executable, RefusesBadSwitches) {
    // --port and --data are missing as well, yet the output has to mention the switch with the
    // malformed value.
    ExitResult r = runToExit({"--fixed-code", "12"});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.output.find("--fixed-code"), std::string::npos);
    ExitResult help = runToExit({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find("--code-ttl-seconds"), std::string::npos);
}

TEST(Executable, RequiresPortAndData) {
    TempDir dir;
    ExitResult noData = runToExit({"--port", "0"});
    EXPECT_EQ(noData.code, 2);
    EXPECT_NE(noData.output.find("--data"), std::string::npos) << noData.output;
    ExitResult noPort = runToExit({"--data", dir.path()});
    EXPECT_EQ(noPort.code, 2);
    EXPECT_NE(noPort.output.find("--port"), std::string::npos) << noPort.output;
    ExitResult oldDb = runToExit({"--port", "0", "--db", dir.file("x.sqlite")});
    EXPECT_EQ(oldDb.code, 2);
    EXPECT_NE(oldDb.output.find("--data"), std::string::npos) << oldDb.output;
    // Port and data folder are both given here, so the unknown switch is the only reason left for
    // status 2.
    ExitResult oldMb = runToExit({"--port", "0", "--data", dir.path(), "--max-body-mb", "1"});
    EXPECT_EQ(oldMb.code, 2);
}

TEST(Executable, HelpShowsTheUsageLine) {
    // The usage line is compared word for word, so adding, renaming or reordering switches in it
    // means updating this text too.
    ExitResult help = runToExit({"--help"});
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.output.find(
                  "Usage: panel-server --port N --data DIR [--host 127.0.0.1] [--fixed-code DDDDDD] [--max-body BYTES]"),
              std::string::npos)
        << help.output;
}

TEST(Executable, StdoutHoldsOnlyTheAddressAndCodeLines) {
    TempDir dir;
    ServerProcess server({"--data", dir.path()});
    Api api(server.port());
    // The first id comes back at the end, to show that a repeated login prints a line of its own
    // and that lines stay in request order.
    for (const char* id : {"700100200", "700100201", "700100200"})
        ASSERT_EQ(api.post("/api/room/login", obj({{"login", id}})).status, 200);
    ASSERT_TRUE(server.waitForCode("700100200", 2)) << server.output();
    ASSERT_TRUE(server.waitForCode("700100201")) << server.output();
    api.get("/api/room/me");
    api.get("/nothing");
    // Output is copied only after the last request has been logged. Request lines that went to
    // stdout by mistake would then have had their chance to show up in the count.
    ASSERT_TRUE(server.waitForLogLine("GET /nothing 404")) << server.log();

    const std::string out = server.output();
    std::vector<std::string> lines;
    // Splits at each newline: for "a\nb\n" it takes "a" from 0 to 1, continues at 2, takes "b",
    // and stops when no newline is left. Text after the last newline would be skipped, which is
    // why the final character is checked separately below.
    for (std::size_t start = 0, end; (end = out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(out.substr(start, end - start));
    ASSERT_EQ(lines.size(), 4u) << out;
    EXPECT_EQ(lines[0], "listening on http://127.0.0.1:" + std::to_string(server.port()));
    const auto codes = codeLines(out);
    ASSERT_EQ(codes.size(), 3u) << out;
    EXPECT_EQ(codes[0].first, "700100200");
    EXPECT_EQ(codes[1].first, "700100201");
    EXPECT_EQ(codes[2].first, "700100200");
    for (std::size_t i = 1; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], "code for " + codes[i - 1].first + ": " + codes[i - 1].second);
    EXPECT_EQ(out.back(), '\n');
    EXPECT_EQ(server.stop(), 0);
}

TEST(Executable, DataFolderIsCreatedAndHoldsTheDatabase) {
    TempDir dir;
    // Neither "nested" nor "data" exists yet, so the server has to create the missing parent
    // folder too.
    const std::string data = dir.file("nested/data");
    {
        ServerProcess server({"--data", data, "--fixed-code", "123456"});
        Api api(server.port());
        const std::string token = api.signIn("31415926");
        EXPECT_TRUE(api.get("/api/room/me", token).body["authorized"].asBool());
        EXPECT_TRUE(std::filesystem::is_regular_file(data + "/panel.sqlite"));
        EXPECT_EQ(server.stop(), 0);
    }
    // A file where the folder should be is refused, not overwritten.
    const std::string file = dir.file("plain-file");
    // Opening for writing creates an empty file, and its size of 0 is compared again at the end to
    // show that the refused start wrote nothing into it.
    std::fclose(std::fopen(file.c_str(), "w"));
    ExitResult r = runToExit({"--port", "0", "--data", file});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.output.find("data folder"), std::string::npos) << r.output;
    EXPECT_EQ(std::filesystem::file_size(file), 0u);
}

TEST(Executable, StopsWithStatusZeroOnSigint) {
    TempDir dir;
    ServerProcess server({"--data", dir.path()});
    // A process killed by the signal would give 128 + 2 = 130, so 0 shows that the server caught
    // SIGINT and shut down in an orderly way.
    EXPECT_EQ(server.stop(SIGINT), 0);
}

TEST(Executable, StopsWithStatusZeroOnSigtermRightAfterStarting) {
    // A signal that lands between the address line and the start of listening must not be lost.
    TempDir dir;
    // The constructor takes the port from the first line the server prints, so stop sends its
    // signal very early. Timing differs from run to run, and five rounds give a lost signal more
    // chances to show.
    for (int i = 0; i < 5; ++i) {
        ServerProcess server({"--data", dir.path()});
        EXPECT_EQ(server.stop(), 0);
    }
}

// ---------------------------------------------------------------- addressed hosts

// A web page elsewhere may rebind a name of its own to 127.0.0.1: only requests addressed to a
// loopback name are answered, unless the service was opened to the network on purpose.
TEST(Hosts, OnlyLoopbackNamesAreAnswered) {
    Fixture f;
    const std::string port = std::to_string(f.server->port());
    struct Case {
        std::string host;
        int status;
    };
    for (const Case& c : std::vector<Case>{{"127.0.0.1:" + port, 200},
                                           {"localhost:" + port, 200},
                                           {"[::1]:" + port, 200},
                                           {"127.0.0.1", 200},
                                           {"rebound.example:" + port, 421},
                                           {"rebound.example", 421},
                                           {"127.0.0.1.rebound.example:" + port, 421},
                                           {"", 421}}) {
        httplib::Client cli("127.0.0.1", f.server->port());
        const auto r = cli.Get("/api/room/me", {{"Host", c.host}});
        ASSERT_TRUE(r) << c.host;
        EXPECT_EQ(r->status, c.status) << c.host;
        if (c.status == 421) {
            // The parse result is tested before it is used, so a refusal that is not JSON fails
            // the check instead of reading an empty result.
            const auto body = Json::parse(r->body);
            ASSERT_TRUE(body && (*body)["error"].isString()) << r->body;
        }
    }
}

TEST(Hosts, AnOpenedServiceAnswersAnyName) {
    // The server still listens on loopback only, so the test opens nothing to the network. It is
    // --allow-remote itself, not the address, that turns off the check of the Host name.
    Fixture f({"--allow-remote", "--host", "127.0.0.1"});
    httplib::Client cli("127.0.0.1", f.server->port());
    const auto r = cli.Get("/api/room/me", {{"Host", "panel.example"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
}
