/*
 * Keeps users, sign-in tickets, sessions and conversations in one SQLite database. The constructor
 * sets up the connection and the schema; the other methods run their own SQL without opening a
 * transaction, so a caller that needs several to succeed together wraps them in one, as Service
 * does. Tokens, tickets and cookies arrive already hashed. A conversation is one row plus its
 * `lines`: openConversation joins them into an object, saveConversation writes progress back, and
 * closeConversation stamps the finish time, after which the conversation is no longer found as
 * open.
 */
#include "store.h"

namespace panel {

namespace {

// The partial index one_open_conversation covers only rows without a finish time, so SQLite itself
// refuses a second open conversation for a user while allowing many closed ones. `month` stays
// NULL until closing, which keeps an open conversation out of the quota count. A NULL
// monthly_limit means no limit, and `seq` is the line's zero-based position in the transcript. The
// role check refuses a value outside the three listed, so a new role has to be added here too.
constexpr std::string_view kSchema = R"sql(
CREATE TABLE IF NOT EXISTS users(
    id TEXT PRIMARY KEY,
    name TEXT NOT NULL DEFAULT '',
    company TEXT NOT NULL DEFAULT '',
    role TEXT NOT NULL DEFAULT 'manager' CHECK (role IN ('manager', 'director', 'super')),
    monthly_limit INTEGER,
    created_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS tickets(
    ticket_hash TEXT PRIMARY KEY,
    user_id TEXT NOT NULL,
    code TEXT NOT NULL,
    expires_at INTEGER NOT NULL,
    attempts INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS sessions(
    token_hash TEXT PRIMARY KEY,
    cookie_hash TEXT NOT NULL UNIQUE,
    user_id TEXT NOT NULL REFERENCES users(id),
    created_at INTEGER NOT NULL,
    expires_at INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS conversations(
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    user_id TEXT NOT NULL REFERENCES users(id),
    seed TEXT NOT NULL,
    card TEXT NOT NULL,
    state TEXT NOT NULL,
    turns INTEGER NOT NULL,
    memory TEXT NOT NULL,
    started_at INTEGER NOT NULL,
    finished_at INTEGER,
    month TEXT,
    result TEXT,
    verdict TEXT,
    warning TEXT
);
CREATE UNIQUE INDEX IF NOT EXISTS one_open_conversation ON conversations(user_id) WHERE finished_at IS NULL;
CREATE INDEX IF NOT EXISTS conversations_by_month ON conversations(user_id, month);
CREATE TABLE IF NOT EXISTS lines(
    conversation_id INTEGER NOT NULL REFERENCES conversations(id),
    seq INTEGER NOT NULL,
    role TEXT NOT NULL,
    text TEXT NOT NULL,
    images TEXT,
    PRIMARY KEY (conversation_id, seq)
);
)sql";

// A line's images as stored: a JSON list, or NULL when there are none.
void bindImages(Statement& st, int column, const std::vector<std::string>& images) {
    // openConversation turns this NULL back into an empty list without parsing anything.
    if (images.empty()) {
        st.bindNull(column);
        return;
    }
    Json arr = Json::array();
    for (const auto& img : images) arr.push(img);
    st.bind(column, arr.dump());
}

}  // namespace

Store::Store(const std::string& path) : db_(path) {
    db_.exec("PRAGMA journal_mode=WAL");
    // Under WAL this level keeps the database consistent after a power cut, though the latest
    // commits may be lost; in return, commits wait less for the disk.
    db_.exec("PRAGMA synchronous=NORMAL");
    db_.exec("PRAGMA foreign_keys=ON");
    migrate();
}

// Runs at every start. IF NOT EXISTS leaves present tables as they are, so a column added to
// kSchema alone would not reach an existing database.
void Store::migrate() {
    Transaction tx(db_);
    db_.exec(kSchema);
    tx.commit();
}

std::optional<User> Store::user(const std::string& id) {
    Statement st(db_, "SELECT id, name, company, role, monthly_limit FROM users WHERE id = ?1");
    st.bind(1, id);
    if (!st.step()) return std::nullopt;
    // Filled by position, so the SELECT's columns must stay in the order of User's fields; users()
    // depends on the same order.
    return User{st.getText(0), st.getText(1), st.getText(2), st.getText(3), st.getOptionalInt(4)};
}

std::vector<User> Store::users() {
    Statement st(db_, "SELECT id, name, company, role, monthly_limit FROM users ORDER BY company, name, id");
    std::vector<User> out;
    while (st.step()) out.push_back({st.getText(0), st.getText(1), st.getText(2), st.getText(3), st.getOptionalInt(4)});
    return out;
}

void Store::insertUser(const User& u, std::int64_t now) {
    Statement st(db_, "INSERT INTO users(id, name, company, role, monthly_limit, created_at) VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    st.bind(1, u.id).bind(2, u.name).bind(3, u.company).bind(4, u.role).bind(5, u.limit).bind(6, now);
    st.run();
}

// Writes all fields except the id and the creation time, so `u` should come from a fresh read. An
// id that does not exist changes nothing.
void Store::updateUser(const User& u) {
    Statement st(db_, "UPDATE users SET name = ?2, company = ?3, role = ?4, monthly_limit = ?5 WHERE id = ?1");
    st.bind(1, u.id).bind(2, u.name).bind(3, u.company).bind(4, u.role).bind(5, u.limit);
    st.run();
}

// The attempt count starts at 0 whatever t.attempts holds.
void Store::putTicket(const std::string& ticketHash, const Ticket& t) {
    Statement st(db_, "INSERT INTO tickets(ticket_hash, user_id, code, expires_at, attempts) VALUES (?1, ?2, ?3, ?4, 0)");
    st.bind(1, ticketHash).bind(2, t.userId).bind(3, t.code).bind(4, t.expiresAt);
    st.run();
}

std::optional<Ticket> Store::ticket(const std::string& ticketHash) {
    Statement st(db_, "SELECT user_id, code, expires_at, attempts FROM tickets WHERE ticket_hash = ?1");
    st.bind(1, ticketHash);
    if (!st.step()) return std::nullopt;
    return Ticket{st.getText(0), st.getText(1), st.getInt(2), static_cast<int>(st.getInt(3))};
}

// The addition happens in SQL, so it does not depend on a count the caller read earlier.
void Store::countAttempt(const std::string& ticketHash) {
    Statement st(db_, "UPDATE tickets SET attempts = attempts + 1 WHERE ticket_hash = ?1");
    st.bind(1, ticketHash).run();
}

void Store::deleteTicket(const std::string& ticketHash) {
    Statement st(db_, "DELETE FROM tickets WHERE ticket_hash = ?1");
    st.bind(1, ticketHash).run();
}

void Store::deleteTicketsOf(const std::string& userId) {
    Statement st(db_, "DELETE FROM tickets WHERE user_id = ?1");
    st.bind(1, userId).run();
}

void Store::purgeExpired(std::int64_t now) {
    // Expired tickets are kept a day so that a late attempt still reads "expired", not "unknown".
    Statement t(db_, "DELETE FROM tickets WHERE expires_at < ?1");
    t.bind(1, static_cast<std::int64_t>(now - 24LL * 3600 * 1000)).run();
    // Sessions need no extra day: both lookups already refuse them from the moment they expire, so
    // this only clears out dead rows.
    Statement s(db_, "DELETE FROM sessions WHERE expires_at < ?1");
    s.bind(1, now).run();
}

void Store::putSession(const std::string& tokenHash, const std::string& cookieHash, const std::string& userId,
                       std::int64_t now, std::int64_t expiresAt) {
    Statement st(db_, "INSERT INTO sessions(token_hash, cookie_hash, user_id, created_at, expires_at) VALUES (?1, ?2, ?3, ?4, ?5)");
    st.bind(1, tokenHash).bind(2, cookieHash).bind(3, userId).bind(4, now).bind(5, expiresAt);
    st.run();
}

// Returns the user's id together with the stored hash, which Service::userOf compares once more. A
// session whose expiry equals `now` already counts as expired.
std::optional<std::pair<std::string, std::string>> Store::sessionByToken(const std::string& tokenHash,
                                                                         std::int64_t now) {
    Statement st(db_, "SELECT user_id, token_hash FROM sessions WHERE token_hash = ?1 AND expires_at > ?2");
    st.bind(1, tokenHash).bind(2, now);
    if (!st.step()) return std::nullopt;
    return std::make_pair(st.getText(0), st.getText(1));
}

std::optional<std::string> Store::sessionByCookie(const std::string& cookieHash, std::int64_t now) {
    Statement st(db_, "SELECT user_id FROM sessions WHERE cookie_hash = ?1 AND expires_at > ?2");
    st.bind(1, cookieHash).bind(2, now);
    if (!st.step()) return std::nullopt;
    return st.getText(0);
}

void Store::revokeByToken(const std::string& tokenHash) {
    Statement st(db_, "DELETE FROM sessions WHERE token_hash = ?1");
    st.bind(1, tokenHash).run();
}

void Store::revokeByCookie(const std::string& cookieHash) {
    Statement st(db_, "DELETE FROM sessions WHERE cookie_hash = ?1");
    st.bind(1, cookieHash).run();
}

// Loads the user's unfinished conversation with its whole transcript. The unique index guarantees
// at most one such row, so a single step is enough.
std::optional<Conversation> Store::openConversation(const std::string& userId) {
    Statement st(db_,
                 "SELECT id, seed, card, state, turns, memory FROM conversations WHERE user_id = ?1 AND finished_at IS NULL");
    st.bind(1, userId);
    if (!st.step()) return std::nullopt;
    Conversation c;
    c.id = st.getInt(0);
    // Reads back the decimal text written by insertConversation; stoull covers the full unsigned
    // 64-bit range.
    c.seed = std::stoull(st.getText(1));
    // Text that does not parse is passed on as a null Json instead of being reported here.
    c.card = ClientCard::fromJson(Json::parse(st.getText(2)).value_or(Json()));
    c.state = st.getText(3);
    c.turns = static_cast<int>(st.getInt(4));
    c.memory = BuyerMemory::fromJson(Json::parse(st.getText(5)).value_or(Json()));

    // The order matters: a line's index in the transcript must equal its seq, since
    // saveConversation and updateLineImages address lines by that index.
    Statement ls(db_, "SELECT role, text, images FROM lines WHERE conversation_id = ?1 ORDER BY seq");
    ls.bind(1, c.id);
    while (ls.step()) {
        Line l{ls.getText(0), ls.getText(1), {}};
        if (!ls.isNull(2)) {
            const Json images = Json::parse(ls.getText(2)).value_or(Json());  // named: a range-for would not keep it alive
            for (const auto& i : images.asArray()) l.images.push_back(i.asString());
        }
        c.transcript.push_back(std::move(l));
    }
    return c;
}

void Store::insertConversation(const std::string& userId, Conversation& c, std::int64_t now) {
    Statement st(db_,
                 "INSERT INTO conversations(user_id, seed, card, state, turns, memory, started_at) "
                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)");
    // The seed is kept as text: SQLite integers are signed and seeds use all 64 bits.
    st.bind(1, userId).bind(2, std::to_string(c.seed)).bind(3, c.card.toJson().dump()).bind(4, c.state);
    st.bind(5, c.turns).bind(6, c.memory.toJson().dump()).bind(7, now);
    st.run();
    // The id must be in `c` before saveConversation runs, because the lines are stored under it.
    // The caller sees it too, as `c` is a reference.
    c.id = db_.lastInsertId();
    saveConversation(c);
}

// Writes only what changes as a conversation goes on; seed, card and start time stay as inserted.
void Store::saveConversation(const Conversation& c) {
    Statement st(db_, "UPDATE conversations SET state = ?2, turns = ?3, memory = ?4 WHERE id = ?1");
    st.bind(1, c.id).bind(2, c.state).bind(3, c.turns).bind(4, c.memory.toJson().dump());
    st.run();

    Statement count(db_, "SELECT COUNT(*) FROM lines WHERE conversation_id = ?1");
    count.bind(1, c.id);
    count.step();
    auto stored = static_cast<std::size_t>(count.getInt(0));
    for (std::size_t i = stored; i < c.transcript.size(); ++i) {
        const Line& l = c.transcript[i];
        Statement ins(db_, "INSERT INTO lines(conversation_id, seq, role, text, images) VALUES (?1, ?2, ?3, ?4, ?5)");
        ins.bind(1, c.id).bind(2, static_cast<std::int64_t>(i)).bind(3, l.role).bind(4, l.text);
        bindImages(ins, 5, l.images);
        ins.run();
    }
}

// `index` is the line's place in the transcript. An empty list clears the column to NULL.
void Store::updateLineImages(std::int64_t conversationId, std::size_t index, const std::vector<std::string>& images) {
    Statement st(db_, "UPDATE lines SET images = ?3 WHERE conversation_id = ?1 AND seq = ?2");
    st.bind(1, conversationId).bind(2, static_cast<std::int64_t>(index));
    bindImages(st, 3, images);
    st.run();
}

// Setting the finish time takes the row out of the one-open index, so the user can start another
// conversation, and setting `month` makes it count towards the quota. State, turns and lines stay
// as last saved.
void Store::closeConversation(std::int64_t id, const std::string& result, const std::string& verdict,
                              const std::optional<std::string>& warning, std::int64_t now, const std::string& month) {
    Statement st(db_,
                 "UPDATE conversations SET finished_at = ?2, month = ?3, result = ?4, verdict = ?5, warning = ?6 WHERE id = ?1");
    st.bind(1, id).bind(2, now).bind(3, month).bind(4, result).bind(5, verdict);
    if (warning) st.bind(6, *warning);
    else st.bindNull(6);
    st.run();
}

// Counts open and closed conversations alike. COUNT(*) yields one row even when nothing matches,
// so the result of step needs no check.
int Store::conversationsStarted(const std::string& userId) {
    Statement st(db_, "SELECT COUNT(*) FROM conversations WHERE user_id = ?1");
    st.bind(1, userId);
    st.step();
    return static_cast<int>(st.getInt(0));
}

// A conversation counts for the month in which it was closed: one begun in March and finished in
// April uses April's quota. Open ones have a NULL month, which equals no value in SQL, and are
// left out.
int Store::usedInMonth(const std::string& userId, const std::string& month) {
    Statement st(db_, "SELECT COUNT(*) FROM conversations WHERE user_id = ?1 AND month = ?2");
    st.bind(1, userId).bind(2, month);
    st.step();
    return static_cast<int>(st.getInt(0));
}

// The newest come first, because AUTOINCREMENT gives later conversations higher ids. Open ones are
// included, with their missing result turned into an empty string. SQLite takes a negative LIMIT
// as no limit, so `count` should not be negative.
std::vector<ConversationSummary> Store::recentConversations(int count) {
    Statement st(db_,
                 "SELECT c.id, c.user_id, u.name, c.card, c.state, c.turns, COALESCE(c.result, ''), c.started_at "
                 "FROM conversations c JOIN users u ON u.id = c.user_id ORDER BY c.id DESC LIMIT ?1");
    st.bind(1, count);
    std::vector<ConversationSummary> out;
    while (st.step()) {
        ConversationSummary s;
        s.id = st.getInt(0);
        s.userId = st.getText(1);
        s.userName = st.getText(2);
        // The client's name and type have no columns of their own, so the card is parsed for each
        // row; the transcript is not loaded.
        auto card = ClientCard::fromJson(Json::parse(st.getText(3)).value_or(Json()));
        s.clientName = card.name;
        s.psychotype = card.psychotype;
        s.state = st.getText(4);
        s.turns = static_cast<int>(st.getInt(5));
        s.result = st.getText(6);
        s.startedAt = st.getInt(7);
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace panel
