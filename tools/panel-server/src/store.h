#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "buyer.h"
#include "db.h"

namespace panel {

// A user of the service, keyed by Telegram account number.
struct User {
    std::string id;
    std::string name;
    std::string company;
    std::string role = "manager";    // "manager", "director" or "super"
    std::optional<int> limit;        // monthly quota; none means unlimited
};

// A pending sign-in: the code sent for one ticket.
struct Ticket {
    std::string userId;
    std::string code;
    std::int64_t expiresAt = 0;  // ms since the epoch
    int attempts = 0;
};

// A finished or running conversation as listed on the administration page.
struct ConversationSummary {
    std::int64_t id = 0;
    std::string userId;
    std::string userName;
    std::string clientName;
    std::string psychotype;
    std::string state;
    int turns = 0;
    std::string result;   // empty while running
    std::int64_t startedAt = 0;
};

// Persistent state of the service in one SQLite file (WAL): users, sign-ins, sessions, conversations.
class Store {
public:
    explicit Store(const std::string& path);

    Db& db() { return db_; }

    std::optional<User> user(const std::string& id);
    std::vector<User> users();
    void insertUser(const User& u, std::int64_t now);
    void updateUser(const User& u);

    void putTicket(const std::string& ticketHash, const Ticket& t);
    std::optional<Ticket> ticket(const std::string& ticketHash);
    void countAttempt(const std::string& ticketHash);
    void deleteTicket(const std::string& ticketHash);
    void deleteTicketsOf(const std::string& userId);
    void purgeExpired(std::int64_t now);

    void putSession(const std::string& tokenHash, const std::string& cookieHash, const std::string& userId,
                    std::int64_t now, std::int64_t expiresAt);
    // A live session found by the hash of its token: {user id, stored hash}.
    std::optional<std::pair<std::string, std::string>> sessionByToken(const std::string& tokenHash, std::int64_t now);
    // The user behind a live session, found by the hash of its cookie.
    std::optional<std::string> sessionByCookie(const std::string& cookieHash, std::int64_t now);
    void revokeByToken(const std::string& tokenHash);
    void revokeByCookie(const std::string& cookieHash);

    std::optional<Conversation> openConversation(const std::string& userId);
    void insertConversation(const std::string& userId, Conversation& c, std::int64_t now);
    // Writes the state, turns and memory, and appends transcript lines not yet stored.
    void saveConversation(const Conversation& c);
    // Rewrites the images of the stored line `index` of a conversation (after older ones were dropped).
    void updateLineImages(std::int64_t conversationId, std::size_t index, const std::vector<std::string>& images);
    void closeConversation(std::int64_t id, const std::string& result, const std::string& verdict,
                           const std::optional<std::string>& warning, std::int64_t now, const std::string& month);
    int conversationsStarted(const std::string& userId);
    int usedInMonth(const std::string& userId, const std::string& month);
    std::vector<ConversationSummary> recentConversations(int count);

private:
    Db db_;
    void migrate();
};

}  // namespace panel
