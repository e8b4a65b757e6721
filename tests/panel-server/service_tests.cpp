// In-process tests of the service's rules that depend on time (code expiry, session lifetime, the
// quota month, the times it stores and logs), with a clock the test moves by hand: no waiting;
// and of the cap on the photos a conversation keeps.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "harness.h"
#include "http_api.h"
#include "service.h"
#include "store.h"

using namespace panel;
using paneltest::TempDir;

namespace {

// Times are in milliseconds throughout, and each unit builds on the one above: kDay is 24 * 60 *
// 60 * 1000 = 86,400,000. The 64-bit type matters below, where 1738065600 * kSecond would overflow
// a 32-bit int.
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kMinute = 60 * kSecond;
constexpr std::int64_t kHour = 60 * kMinute;
constexpr std::int64_t kDay = 24 * kHour;

// Local time is within 14 hours of UTC everywhere, so these noons, days away from a month's edge,
// fall in the same month in every time zone: the tests do not depend on where they run.
// January and February are six days apart: a session (30 days) outlives the change of month.
constexpr std::int64_t kJan28 = 1738065600 * kSecond;      // 2025-01-28 12:00 UTC
constexpr std::int64_t kFeb03 = 1738584000 * kSecond;      // 2025-02-03 12:00 UTC
constexpr std::int64_t kJun15of2001 = 992606400 * kSecond;  // 2001-06-15 12:00 UTC

// The code tests expect status 400 with either text, so the wording alone tells an expired ticket
// from a forgotten one. Both are compared in full and have to match the service letter for letter.
const std::string kExpired = "Код истёк — запросите новый.";
const std::string kUnknownTicket = "Запрос кода не найден — запросите новый код.";

// A clock that moves only when the test moves it; atomic because request threads read it too.
class ManualClock {
public:
    // `ms` counts from the Unix epoch, like the constants above.
    explicit ManualClock(std::int64_t ms) : ms_(ms) {}
    // The returned function holds `this` and reads the time afresh on each call, so a later
    // advance() or set() shows at once. The ManualClock therefore has to outlive whatever keeps
    // the function.
    Clock clock() {
        return [this] { return ms_.load(); };
    }
    void advance(std::int64_t ms) { ms_ += ms; }
    // The time may also go backwards: one quota test returns from February to January to read the
    // earlier month again.
    void set(std::int64_t ms) { ms_ = ms; }

private:
    std::atomic<std::int64_t> ms_;
};

// The fixed code equals the default argument of ServiceFixture::verify, so a test can sign in
// without knowing a random code. Change the two together.
ServiceConfig testConfig() {
    ServiceConfig c;
    c.fixedCode = "123456";
    c.seed = 1;
    return c;
}

// The limit applies to users with none of their own, such as those the quota tests create simply
// by signing in.
ServiceConfig withLimit(std::optional<int> limit) {
    ServiceConfig c = testConfig();
    c.defaultLimit = limit;
    return c;
}

// The refusal `f` throws; a test failure when it throws none.
struct Refusal {
    // Status 0 is what remains when nothing was thrown. It equals no status the tests expect, so
    // the comparison after refusalOf fails as well.
    int status = 0;
    std::string message;
};
// Only ApiError counts as a refusal; any other exception passes through and fails the test under
// its own message. ADD_FAILURE does not stop the test, hence the empty Refusal returned at the
// end.
template <class F>
Refusal refusalOf(F&& f) {
    try {
        f();
    } catch (const ApiError& e) {
        return {e.status(), e.what()};
    }
    ADD_FAILURE() << "expected a refusal";
    return {};
}

// A service on a fresh database, its clock at `start`.
struct ServiceFixture {
    // Members are built in the order they are declared, not the order written here, so `clock` is
    // ready when `service` receives its function.
    explicit ServiceFixture(ServiceConfig config = testConfig(), std::int64_t start = kJan28)
        : clock(start), service(store, std::move(config), clock.clock()) {}

    // The order of these four members matters. The directory must exist before the store opens its
    // file in it, and the service needs both store and clock. Destruction runs in reverse, so the
    // service goes first and the directory last.
    TempDir dir;
    Store store{dir.file("panel.sqlite")};
    ManualClock clock;
    Service service;

    // First step of signing in: the answer's "token" is a ticket for verify(), not yet a session,
    // and "expires" is the code's lifetime in seconds.
    Json login(const std::string& id) {
        Json body = Json::object();
        body.set("login", id);
        return service.login(body);
    }
    // Second step: trades the ticket and the code for a session. The session's token is in
    // `answer`, its cookie in `cookie`; a refused code throws ApiError, which refusalOf catches.
    Service::Verified verify(const std::string& ticket, const std::string& code = "123456") {
        Json body = Json::object();
        body.set("token", ticket);
        body.set("code", code);
        return service.verify(body);
    }
    // Runs both steps and keeps only the session token; the second field of Credentials stays
    // empty, so these tests identify the user by token alone.
    Credentials signIn(const std::string& id) {
        return {verify(login(id)["token"].asString()).answer["token"].asString(), {}};
    }
};

}  // namespace

// ---------------------------------------------------------------- sign-in codes

TEST(CodeExpiry, ACodeWorksUntilItsLifetimeEnds) {
    struct Case {
        const char* name;
        std::optional<int> ttlSeconds;  // none: the default
        std::int64_t elapsed;
        bool accepted;
    };
    // The end of the lifetime is exclusive: with the default 300 seconds a code is good at 299,999
    // ms and refused at 300,000. The one-second rows show that the configured value moves the same
    // edge.
    const Case cases[] = {
        {"at once", std::nullopt, 0, true},
        {"last millisecond of five minutes", std::nullopt, 5 * kMinute - 1, true},
        {"five minutes", std::nullopt, 5 * kMinute, false},
        {"an hour", std::nullopt, kHour, false},
        {"shortened, last millisecond", 1, kSecond - 1, true},
        {"shortened, one second", 1, kSecond, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceConfig config = testConfig();
        if (c.ttlSeconds) config.codeTtlSeconds = *c.ttlSeconds;
        // Each row has its own database and clock, so an earlier row's ticket or elapsed time
        // cannot affect the next.
        ServiceFixture f(config);
        const Json login = f.login("123456789");
        EXPECT_EQ(login["expires"].asInt(-1), c.ttlSeconds.value_or(300));
        const std::string ticket = login["token"].asString();
        f.clock.advance(c.elapsed);
        if (c.accepted) {
            const std::string token = f.verify(ticket).answer["token"].asString();
            // Acceptance means more than the absence of a refusal: the token handed out must open
            // a working session.
            EXPECT_TRUE(f.service.me({token, {}})["authorized"].asBool());
        } else {
            Refusal r = refusalOf([&] { f.verify(ticket); });
            EXPECT_EQ(r.status, 400);
            EXPECT_EQ(r.message, kExpired);
            // The refusal uses the ticket up.
            EXPECT_EQ(refusalOf([&] { f.verify(ticket); }).message, kUnknownTicket);
        }
    }
}

TEST(CodeExpiry, AnUnusedExpiredTicketReadsExpiredForADayThenIsForgotten) {
    struct Case {
        const char* name;
        std::int64_t afterExpiry;
        const std::string& message;
    };
    // Here the edge is inclusive: exactly 24 hours after expiry the ticket is still remembered,
    // one millisecond later it is gone. Counted from the login, that is 5 minutes plus 24 hours.
    const Case cases[] = {
        {"a day after expiry", kDay, kExpired},
        {"a day and a millisecond after expiry", kDay + 1, kUnknownTicket},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceFixture f;
        const std::string ticket = f.login("123456789")["token"].asString();
        f.clock.advance(5 * kMinute + c.afterExpiry);
        // The second login uses another id, so the first ticket's fate depends on its age and not
        // on a newer ticket for the same person.
        f.login("987654321");  // any sign-in clears out old tickets
        Refusal r = refusalOf([&] { f.verify(ticket); });
        EXPECT_EQ(r.status, 400);
        EXPECT_EQ(r.message, c.message);
    }
}

// ---------------------------------------------------------------- sessions

TEST(Sessions, TheTokenAndTheCookieLastThirtyDays) {
    struct Case {
        const char* name;
        std::int64_t elapsed;
        bool alive;
    };
    // As with codes, the end is exclusive: a session lives through millisecond 30 * kDay - 1 and
    // is dead at 30 * kDay.
    const Case cases[] = {
        {"a day", kDay, true},
        {"last millisecond", 30 * kDay - 1, true},
        {"thirty days", 30 * kDay, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServiceFixture f;
        // One verify() yields both the token and the cookie, so the checks below can look each of
        // them up after the same elapsed time.
        const auto v = f.verify(f.login("123456789")["token"].asString());
        const Credentials cred{v.answer["token"].asString(), {}};
        f.clock.advance(c.elapsed);
        EXPECT_EQ(f.service.me(cred)["authorized"].asBool(), c.alive);
        EXPECT_EQ(f.service.userByCookie(v.cookie).has_value(), c.alive);
        if (!c.alive) {
            // me() answers a dead session instead of throwing, and the full text is compared so
            // that no other field slips in. start() needs a user and refuses with 401.
            EXPECT_EQ(f.service.me(cred).dump(), R"({"authorized":false})");
            EXPECT_EQ(refusalOf([&] { f.service.start(cred); }).status, 401);
        }
    }
}

// ---------------------------------------------------------------- the monthly quota

TEST(QuotaMonth, TrainingsCountAtFinishAndTheLimitStopsStart) {
    // With a limit of 2, `used` reads 0 after the first start and 1 after its finish, then 1 and 2
    // for the second. The finish that reaches the limit also carries the warning about the last
    // training.
    ServiceFixture f(withLimit(2));
    const Credentials me = f.signIn("12345");
    for (int i = 1; i <= 2; ++i) {
        f.service.start(me);
        EXPECT_EQ(f.service.me(me)["used"].asInt(-1), i - 1);  // not counted yet
        const Json fin = f.service.finish(me);
        EXPECT_EQ(fin["used"].asInt(-1), i);
        EXPECT_EQ(fin["limit"].asInt(-1), 2);
        if (i == 2) {
            EXPECT_NE(fin["warning"].asString().find("последняя"), std::string::npos);
        }
    }
    Refusal r = refusalOf([&] { f.service.start(me); });
    EXPECT_EQ(r.status, 403);
    EXPECT_EQ(r.message, "Лимит тренировок на этот месяц исчерпан (2 из 2). Попросите руководителя увеличить лимит.");
    // The refused start must leave no trace: the count stays at 2 and no conversation is left
    // open.
    const Json after = f.service.me(me);
    EXPECT_EQ(after["used"].asInt(-1), 2);
    EXPECT_TRUE(after["active"].isNull());
}

TEST(QuotaMonth, ANewMonthStartsFromZero) {
    ServiceFixture f(withLimit(2));
    const Credentials me = f.signIn("12345");
    for (int i = 0; i < 2; ++i) {
        f.service.start(me);
        f.service.finish(me);
    }
    EXPECT_EQ(refusalOf([&] { f.service.start(me); }).status, 403);

    // The session from January is still valid six days later, so the same credentials serve. The
    // count belongs to the current month: it reads 0, and the next finish makes it 1 rather than
    // 3.
    f.clock.set(kFeb03);
    EXPECT_EQ(f.service.me(me)["used"].asInt(-1), 0);
    f.service.start(me);
    EXPECT_EQ(f.service.finish(me)["used"].asInt(-1), 1);
}

TEST(QuotaMonth, ATrainingCountsInTheMonthItFinishes) {
    ServiceFixture f(withLimit(1));
    const Credentials me = f.signIn("12345");
    f.service.start(me);
    // The month changes while the conversation is open. Its finish fills February's limit of 1,
    // and going back to January shows that nothing was counted there.
    f.clock.set(kFeb03);
    EXPECT_EQ(f.service.finish(me)["used"].asInt(-1), 1);
    EXPECT_EQ(refusalOf([&] { f.service.start(me); }).status, 403);
    f.clock.set(kJan28);
    EXPECT_EQ(f.service.me(me)["used"].asInt(-1), 0);
}

TEST(QuotaMonth, AConversationReplacedByANewOneCounts) {
    ServiceFixture f(withLimit(2));
    const Credentials me = f.signIn("12345");
    // Starting over an open conversation ends it and counts it, so after two starts `used` is 1
    // and the second conversation is active. A third start would need a count of 2 plus a free
    // place, more than the limit of 2 allows.
    const Json first = f.service.start(me);
    const Json second = f.service.start(me);
    EXPECT_NE(first["id"].asInt(), second["id"].asInt());
    const Json now = f.service.me(me);
    EXPECT_EQ(now["used"].asInt(-1), 1);
    EXPECT_EQ(now["active"]["id"].asInt(), second["id"].asInt());
    // With one training left, replacing the running one would use it up: refused, nothing lost.
    EXPECT_EQ(refusalOf([&] { f.service.start(me); }).status, 403);
    EXPECT_EQ(f.service.me(me)["active"]["id"].asInt(), second["id"].asInt());
    EXPECT_EQ(f.service.finish(me)["used"].asInt(-1), 2);
}

// ---------------------------------------------------------------- stored and logged times

TEST(ServiceClock, ConversationsAreStampedWithTheServiceClock) {
    ServiceFixture f;
    // The super user is there only to read the list; the conversations belong to 12345.
    Service::UserPatch super;
    super.id = "90004";
    super.role = "super";
    const User admin = f.service.applyUser(super);
    const Credentials me = f.signIn("12345");
    f.clock.advance(7 * kMinute);
    f.service.start(me);
    f.clock.advance(kHour);
    f.service.start(me);
    const auto rows = f.service.visibleConversations(admin, 10);
    // ASSERT rather than EXPECT, because the next lines index two rows and would read past the end
    // of a shorter list.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].startedAt, kJan28 + 7 * kMinute + kHour);  // newest first
    EXPECT_EQ(rows[1].startedAt, kJan28 + 7 * kMinute);
}

TEST(ServiceClock, TheRequestLogShowsTheServiceClock) {
    // A start in 2001 is far from the real date, so a log line stamped from the system clock could
    // not pass.
    ServiceFixture f(testConfig(), kJun15of2001);
    // The log callback runs on a server thread, so `mu` guards `lines`. All three are declared
    // before the server and the listener, and so outlive the threads that use them.
    std::mutex mu;
    std::condition_variable cv;
    std::vector<std::string> lines;
    HttpConfig hc;
    hc.log = [&](const std::string& line) {
        std::lock_guard lock(mu);
        lines.push_back(line);
        cv.notify_all();
    };
    httplib::Server server;
    installRoutes(server, f.service, hc);
    // The system picks a free port, so parallel runs do not collide. Binding comes before the
    // thread starts, which makes the port known here and lets the next check leave while there is
    // still no thread to join.
    const int port = server.bind_to_any_port("127.0.0.1");
    ASSERT_GT(port, 0);
    std::thread listener([&] { server.listen_after_bind(); });
    // A failed ASSERT returns from the test at once, and destroying a std::thread that was not
    // joined ends the whole program. This guard stops the server and joins on each way out.
    struct Stop {
        httplib::Server& server;
        std::thread& listener;
        ~Stop() {
            server.stop();
            listener.join();
        }
    } stop{server, listener};
    // stop() is ignored until listening has begun.
    for (int i = 0; i < 2000 && !server.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(server.is_running());

    EXPECT_EQ(paneltest::Api(port).get("/api/room/me").status, 200);
    // The lock is declared after `stop`, so it is released before ~Stop joins the listener. Held
    // during the join, it could block a log callback waiting for `mu`, and the join would never
    // end.
    std::unique_lock lock(mu);
    // httplib logs a request after its answer has gone out.
    ASSERT_TRUE(cv.wait_for(lock, std::chrono::seconds(10), [&] { return !lines.empty(); }));
    // rfind with position 0 tests for a prefix. Only year and month are compared, since noon UTC
    // on the 15th is already the 16th in the easternmost zones.
    EXPECT_EQ(lines[0].rfind("2001-06-", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find(" GET /api/room/me 200 "), std::string::npos) << lines[0];
}

// ---------------------------------------------------------------- photos kept per conversation

namespace {

constexpr std::size_t kPhotoBytes = 16 * 1024;

// A distinct JPEG data URL of about 16 KiB per number, so the size of `me` shows what is kept.
std::string numberedPhoto(int n) {
    // Four digits and the terminating zero fit easily; the longest case below numbers its photos
    // up to 0029. "/9j/" is how a JPEG's first three bytes look in base64, and four digits plus
    // 16,384 letters keep the length a multiple of four, so no padding is needed.
    char id[8];
    std::snprintf(id, sizeof id, "%04d", n);
    return "data:image/jpeg;base64,/9j/" + std::string(id) + std::string(kPhotoBytes, 'A');
}

}  // namespace

TEST(StoredPhotos, AConversationKeepsItsNewestPhotosAndAllItsTexts) {
    struct Case {
        const char* name;
        std::vector<int> photosPerAnswer;
        int firstKept;  // photos are numbered from 0 in the order sent; older ones are dropped
    };
    // `firstKept` is the number of photos sent minus the cap of 12, or 0 below it: 3+3+3+3+1 = 13
    // gives 1, and ten answers of three give 30 - 12 = 18. With {2, 3, 3, 3, 3} photos 0 and 1 go,
    // which empties the first answer.
    const std::vector<Case> cases = {
        {"one photo", {1}, 0},
        {"exactly the cap", {3, 3, 3, 3}, 0},
        {"the cap with text-only answers between", {3, 0, 3, 0, 3, 3}, 0},
        {"one over: the oldest line keeps its two later photos", {3, 3, 3, 3, 1}, 1},
        {"an answer's photos all dropped", {2, 3, 3, 3, 3}, 2},
        {"a long conversation", {3, 3, 3, 3, 3, 3, 3, 3, 3, 3}, 18},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.name);
        ServiceFixture f;
        const auto cred = f.signIn("100200300");
        f.service.start(cred);

        std::vector<std::string> texts;
        // The number runs on across answers, so a photo's number is its place in the whole
        // conversation.
        int sent = 0;
        Json lastSay;
        for (std::size_t a = 0; a < tc.photosPerAnswer.size(); ++a) {
            std::vector<std::string> photos;
            for (int k = 0; k < tc.photosPerAnswer[a]; ++k) photos.push_back(numberedPhoto(sent++));
            texts.push_back("Ответ " + std::to_string(a + 1));
            Json body = Json::object();
            body.set("text", texts.back());
            Json arr = Json::array();
            for (const auto& p : photos) arr.push(p);
            // A text-only answer sends an empty array instead of leaving the field out.
            body.set("images", std::move(arr));
            lastSay = f.service.say(cred, body);
        }
        std::vector<std::string> expected;
        for (int n = tc.firstKept; n < sent; ++n) expected.push_back(numberedPhoto(n));

        const Json me = f.service.me(cred);
        // A reference into `me`, which has to stay alive while the transcript is read.
        const Json& transcript = me["active"]["transcript"];
        // `say` and `me` show the same transcript.
        EXPECT_EQ(lastSay["transcript"].dump(), transcript.dump());

        std::vector<std::string> managerTexts, shown;
        for (const auto& line : transcript.asArray()) {
            if (line["role"].asString() != "manager") continue;
            managerTexts.push_back(line["text"].asString());
            for (const auto& i : line["images"].asArray()) shown.push_back(i.asString());
        }
        // Texts are compared with everything that was sent, photos only with the newest: dropping
        // an answer's photos must not remove its line.
        EXPECT_EQ(managerTexts, texts);
        EXPECT_EQ(shown, expected);
        // Twelve photos take 196,608 bytes, and 32 KiB are left for texts and markup. The 30
        // photos of the longest case would need 491,520, so the bound fails if old ones come
        // along.
        EXPECT_LT(me.dump().size(), 12 * kPhotoBytes + 32 * 1024);

        // The database holds exactly those photos.
        std::vector<std::string> stored;
        // Reads the table directly, past the service, so photos hidden from the transcript but
        // left on disk would show up. Ordering by `seq` gives the order of sending that `expected`
        // has.
        Statement st(f.store.db(), "SELECT images FROM lines WHERE images IS NOT NULL ORDER BY conversation_id, seq");
        while (st.step()) {
            const Json images = Json::parse(st.getText(0)).value_or(Json());
            for (const auto& i : images.asArray()) stored.push_back(i.asString());
        }
        EXPECT_EQ(stored, expected);
    }
}
