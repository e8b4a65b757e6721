#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "clock.h"
#include "json.h"
#include "store.h"

namespace panel {

// A refusal to be sent as {"error": message} with the given HTTP status.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string message) : std::runtime_error(message), status_(status) {}
    int status() const { return status_; }

private:
    int status_;
};

// Settings of the service itself (the command line fills them).
struct ServiceConfig {
    std::optional<std::string> fixedCode;    // same code for every sign-in (tests)
    int codeTtlSeconds = 300;
    int maxCodeAttempts = 5;
    std::optional<int> defaultLimit = 20;    // quota of a new user; none = unlimited
    std::optional<std::uint64_t> seed;       // makes the buyers reproducible
    std::string psychotype;                  // forces the buyer's type when not empty
    int sessionDays = 30;
    std::size_t maxImages = 3;               // per answer
    std::size_t maxStoredImages = 12;        // per conversation; older ones are dropped
    std::size_t maxTextLength = 4000;
    // Where the stand-in for the Telegram bot writes the code.
    std::function<void(const std::string&)> console;
};

// What a request carries to identify its user.
struct Credentials {
    std::string bearer;  // from "Authorization: Bearer …"
    std::string cookie;  // the session cookie's value
};

// The panel service's operations, independent of HTTP; each one runs under one lock.
class Service {
public:
    // Every "now" of the service (code expiry, sessions, the quota month, conversation times)
    // comes from `clock`; the program passes systemClock(), tests a clock they move by hand.
    Service(Store& store, ServiceConfig config, Clock clock);

    static constexpr const char* kCookieName = "kovena_session";

    Json me(const Credentials& cred);
    Json login(const Json& body);
    struct Verified {
        Json answer;
        std::string cookie;  // value of the session cookie to set
    };
    Verified verify(const Json& body);
    void logout(const Credentials& cred);
    Json start(const Credentials& cred);
    Json say(const Credentials& cred, const Json& body);
    Json finish(const Credentials& cred);

    // Adds a user or changes the given fields of an existing one (command line, admin page).
    struct UserPatch {
        std::string id;
        std::optional<std::string> role, name, company;
        std::optional<std::optional<int>> limit;  // set: outer; unlimited: inner none
    };
    User applyUser(const UserPatch& patch);

    // Data for the administration page.
    struct UserRow {
        User user;
        int used = 0;
        std::string activeState;  // empty when no conversation runs
    };
    std::optional<User> userByCookie(const std::string& cookie);
    std::vector<UserRow> visibleUsers(const User& viewer);
    std::vector<ConversationSummary> visibleConversations(const User& viewer, int count);
    bool mayEdit(const User& viewer, const User& target) const;
    void setLimit(const User& viewer, const std::string& userId, std::optional<int> limit);
    void logoutCookie(const std::string& cookie);

    static std::string monthKey(std::int64_t nowMs);
    std::int64_t now() const { return clock_(); }

private:
    Store& store_;
    ServiceConfig cfg_;
    Clock clock_;
    std::mutex mu_;

    std::optional<User> userOf(const Credentials& cred, std::int64_t now);
    User requireUser(const Credentials& cred, std::int64_t now);
    Json sessionInfo(const User& u, std::int64_t now);
    std::uint64_t nextSeed(const User& u);
    static Json limitJson(const std::optional<int>& limit);
};

}  // namespace panel
