/*
 * Runs the panel's operations: sign-in with a one-time code, one open conversation per user, a
 * monthly quota, and the lists and limits for administration. login stores a ticket and a code,
 * verify trades them for a session, and later calls find their user through that session's bearer
 * token or cookie. start, say and finish each work on the open conversation inside one
 * transaction. Public methods that use the store take the mutex, which is not recursive, so they
 * share work through private helpers that expect it to be held already.
 */
#include "service.h"

#include <ctime>

#include "debrief.h"
#include "secrets.h"
#include "text.h"

namespace panel {

namespace {

const std::string kBadToken = "Вход не выполнен или истёк — войдите снова.";

// Accepts ASCII digits only. The empty string is refused, so callers need no separate check for
// it.
bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return !s.empty();
}

// Treats an explicit JSON null like a missing field. The result refers into `body`, which must
// outlive it.
const Json& requireField(const Json& body, std::string_view name) {
    const Json* v = body.find(name);
    if (!v || v->isNull()) throw ApiError(400, "В запросе нет поля «" + std::string(name) + "».");
    return *v;
}

const std::string& requireString(const Json& body, std::string_view name) {
    const Json& v = requireField(body, name);
    if (!v.isString()) throw ApiError(400, "Поле «" + std::string(name) + "» должно быть строкой.");
    return v.asString();
}

// Checks that an image is a Base64 JPEG data URL (RFC 2397) whose bytes start like a JPEG file.
bool isJpegDataUrl(const std::string& s) {
    static constexpr std::string_view kPrefix = "data:image/jpeg;base64,";
    if (s.compare(0, kPrefix.size(), kPrefix) != 0) return false;
    std::string_view b64(s);
    b64.remove_prefix(kPrefix.size());
    // Padded Base64 comes in groups of four characters, so the length after the prefix must divide
    // by 4; two groups are the least accepted.
    if (b64.size() < 8 || b64.size() % 4 != 0) return false;
    for (std::size_t i = 0; i < b64.size(); ++i) {
        char c = b64[i];
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
                  (c == '=' && i >= b64.size() - 2);
        if (!ok) return false;
    }
    // The loop lets '=' stand in either of the last two places, so an ending like "=A" gets past
    // it; padding followed by a data character is refused here.
    if (b64.size() >= 2 && b64[b64.size() - 2] == '=' && b64.back() != '=') return false;
    // "/9j/" is the Base64 of the JPEG start-of-image marker FF D8 FF.
    return b64.substr(0, 4) == "/9j/";
}

}  // namespace

// Keeps a reference to `store`, which must outlive the service. An empty clock is refused at once
// rather than at the first request.
Service::Service(Store& store, ServiceConfig config, Clock clock)
    : store_(store), cfg_(std::move(config)), clock_(std::move(clock)) {
    if (!clock_) throw std::invalid_argument("Service needs a clock");
}

std::string Service::monthKey(std::int64_t nowMs) {
    // The quota month follows the server's local calendar.
    return localTime(nowMs, "%Y-%m");
}

Json Service::limitJson(const std::optional<int>& limit) { return limit ? Json(*limit) : Json(); }

// Looks at the bearer token alone, not at the cookie. The database holds only hashes, so the token
// is hashed for the lookup, and the hash that comes back is compared again in constant time. An
// empty token, an unknown one and an expired session all give nullopt. The caller holds the lock.
std::optional<User> Service::userOf(const Credentials& cred, std::int64_t now) {
    if (cred.bearer.empty()) return std::nullopt;
    const std::string hash = secrets::sha256Hex(cred.bearer);
    auto row = store_.sessionByToken(hash, now);
    if (!row || !secrets::constantTimeEquals(row->second, hash)) return std::nullopt;
    return store_.user(row->first);
}

User Service::requireUser(const Credentials& cred, std::int64_t now) {
    auto u = userOf(cred, now);
    if (!u) throw ApiError(401, kBadToken);
    return *u;
}

// An empty name or company is left out, while `active` is always present and is null when no
// conversation is open.
Json Service::sessionInfo(const User& u, std::int64_t now) {
    Json j = Json::object();
    j.set("authorized", true);
    if (!u.name.empty()) j.set("name", u.name);
    if (!u.company.empty()) j.set("company", u.company);
    j.set("used", store_.usedInMonth(u.id, monthKey(now)));
    if (u.limit) j.set("limit", *u.limit);  // an unlimited user has no `limit`
    j.set("role", u.role);
    auto open = store_.openConversation(u.id);
    j.set("active", open ? open->toJson() : Json());
    return j;
}

// A missing or expired session is a normal answer here, not a 401 as in start, say and finish.
Json Service::me(const Credentials& cred) {
    std::lock_guard lock(mu_);
    const auto now = clock_();
    auto u = userOf(cred, now);
    if (!u) {
        Json j = Json::object();
        j.set("authorized", false);
        return j;
    }
    return sessionInfo(*u, now);
}

Json Service::login(const Json& body) {
    const std::string id = text::trim(requireString(body, "login"));
    if (!allDigits(id) || id.size() < 5 || id.size() > 15)
        throw ApiError(400, "Telegram ID — это число из 5–15 цифр. Узнать своё: команда /id в боте.");

    std::lock_guard lock(mu_);
    const auto now = clock_();
    // The new account, the removal of old tickets and the new ticket are committed together, so a
    // failure in between does not leave the account half prepared.
    Transaction tx(store_.db());
    store_.purgeExpired(now);
    if (!store_.user(id)) {
        User u;
        u.id = id;
        u.name = "Менеджер " + id;
        u.limit = cfg_.defaultLimit;
        store_.insertUser(u, now);
    }
    // A new code replaces any earlier one for this account.
    store_.deleteTicketsOf(id);
    const std::string ticket = secrets::randomToken(32);
    const std::string code = cfg_.fixedCode ? *cfg_.fixedCode : secrets::randomDigits(6);
    // The store gets the ticket's hash and the client the ticket itself. Times are in
    // milliseconds: a lifetime of 300 seconds adds 300,000.
    store_.putTicket(secrets::sha256Hex(ticket), Ticket{id, code, now + cfg_.codeTtlSeconds * 1000LL, 0});
    tx.commit();

    // Comes after the commit, so a code that is printed belongs to a ticket that verify can find.
    if (cfg_.console) {
        // Stands in for the Telegram bot; scripts and tests read this exact line.
        cfg_.console("code for " + id + ": " + code);
    }
    Json j = Json::object();
    j.set("token", ticket);
    j.set("expires", cfg_.codeTtlSeconds);
    return j;
}

// Checks expiry first, then the attempt count, then the code, so a correct code does not help once
// its ticket has expired or is used up. With a maximum of 5, five wrong codes raise the count from
// 0 to 5; the sixth try gets 429 whatever code it brings, and the ticket is deleted.
Service::Verified Service::verify(const Json& body) {
    const std::string& ticket = requireString(body, "token");
    const std::string code = text::trim(requireString(body, "code"));
    if (code.size() != 6 || !allDigits(code)) throw ApiError(400, "В коде шесть цифр.");

    std::lock_guard lock(mu_);
    const auto now = clock_();
    const std::string ticketHash = secrets::sha256Hex(ticket);
    Transaction tx(store_.db());
    auto t = store_.ticket(ticketHash);
    if (!t) throw ApiError(400, "Запрос кода не найден — запросите новый код.");
    if (now >= t->expiresAt) {
        store_.deleteTicket(ticketHash);
        tx.commit();
        throw ApiError(400, "Код истёк — запросите новый.");
    }
    if (t->attempts >= cfg_.maxCodeAttempts) {
        store_.deleteTicket(ticketHash);
        tx.commit();
        throw ApiError(429, "Слишком много неверных попыток — запросите новый код.");
    }
    if (!secrets::constantTimeEquals(t->code, code)) {
        // Committed before the throw: otherwise the raised count would be lost and the maximum
        // would not be reached.
        store_.countAttempt(ticketHash);
        tx.commit();
        throw ApiError(400, "Неверный код — проверьте и попробуйте ещё раз.");
    }
    // Makes the code work once: the ticket goes in the same transaction that creates the session.
    store_.deleteTicket(ticketHash);
    const std::string token = secrets::randomToken(32);
    const std::string cookie = secrets::randomToken(32);
    // One row holds both hashes, so the bearer token and the cookie share an expiry time. The LL
    // suffix makes the product 64-bit: 30 days are 2,592,000,000 ms, more than a 32-bit int can
    // hold.
    store_.putSession(secrets::sha256Hex(token), secrets::sha256Hex(cookie), t->userId, now,
                      now + cfg_.sessionDays * 24LL * 3600 * 1000);
    tx.commit();

    Json j = Json::object();
    j.set("token", token);
    return {std::move(j), cookie};
}

// Either credential deletes the whole session row, so signing out with one ends the other as well.
// Values that match no session change nothing.
void Service::logout(const Credentials& cred) {
    std::lock_guard lock(mu_);
    if (!cred.bearer.empty()) store_.revokeByToken(secrets::sha256Hex(cred.bearer));
    if (!cred.cookie.empty()) store_.revokeByCookie(secrets::sha256Hex(cred.cookie));
}

std::uint64_t Service::nextSeed(const User& u) {
    if (!cfg_.seed) return secrets::randomU64();
    // Reproducible: the n-th conversation of a given user always meets the same buyer.
    std::uint64_t h = *cfg_.seed ^ 0x9E3779B97F4A7C15ull;
    // The cast makes a byte above 127 give the same seed whether the platform's char is signed or
    // not.
    for (char c : u.id) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001B3ull;
    // The count covers open and closed conversations. For a user's first one it is 0 and leaves h
    // as it is, so start has to call this before it inserts the new row.
    return h ^ (static_cast<std::uint64_t>(store_.conversationsStarted(u.id)) * 0xD6E8FEB86659FD93ull);
}

Json Service::start(const Credentials& cred) {
    std::lock_guard lock(mu_);
    const auto now = clock_();
    User u = requireUser(cred, now);
    const std::string month = monthKey(now);
    Transaction tx(store_.db());
    auto open = store_.openConversation(u.id);
    int used = store_.usedInMonth(u.id, month);
    // A conversation left open counts as soon as a new one replaces it.
    const int wouldUse = used + (open ? 1 : 0);
    // With a limit of 20 and 18 used, an open conversation makes 19 and a new one may start. With
    // 19 used it makes 20 and the call is refused; the open conversation stays and can still be
    // finished as the 20th. Nothing has been written at this point.
    if (u.limit && wouldUse >= *u.limit)
        throw ApiError(403, "Лимит тренировок на этот месяц исчерпан (" + std::to_string(used) + " из " +
                                std::to_string(*u.limit) + "). Попросите руководителя увеличить лимит.");
    // Closing has to come before the insert below, because the database accepts only one open
    // conversation per user.
    if (open) {
        auto d = writeDebrief(*open, used + 1, u.limit);
        store_.closeConversation(open->id, d.result, d.verdict, d.warning, now, month);
    }
    Conversation c = Buyer::open(nextSeed(u), cfg_.psychotype);
    store_.insertConversation(u.id, c, now);
    tx.commit();
    return c.toJson();
}

// Checks the body before taking the lock, so a malformed request does not hold up others. It also
// means that such a request gets 400 even when its credentials are bad.
Json Service::say(const Credentials& cred, const Json& body) {
    const std::string& textValue = requireString(body, "text");
    std::vector<std::string> images;
    if (const Json* imgs = body.find("images"); imgs && !imgs->isNull()) {
        if (!imgs->isArray()) throw ApiError(400, "Поле «images» должно быть списком.");
        if (imgs->asArray().size() > cfg_.maxImages)
            throw ApiError(400, "Больше " + std::to_string(cfg_.maxImages) + " фото за раз клиент не посмотрит.");
        for (const auto& i : imgs->asArray()) {
            if (!i.isString() || !isJpegDataUrl(i.asString()))
                throw ApiError(400, "Фото должно прийти как JPEG-картинка (data:image/jpeg;base64,…).");
            images.push_back(i.asString());
        }
    }
    const std::string trimmed = text::trim(textValue);
    // Photos without text are a valid answer; only the lack of both is refused.
    if (trimmed.empty() && images.empty()) throw ApiError(400, "Пустой ответ — напишите что-нибудь клиенту.");
    if (text::length(trimmed) > cfg_.maxTextLength)
        throw ApiError(400, "Слишком длинный ответ — не больше " + std::to_string(cfg_.maxTextLength) + " знаков.");

    std::lock_guard lock(mu_);
    const auto now = clock_();
    User u = requireUser(cred, now);
    Transaction tx(store_.db());
    auto c = store_.openConversation(u.id);
    if (!c) throw ApiError(409, "Разговор не начат — начните с нового клиента.");
    auto reply = Buyer::answer(*c, trimmed, images);
    // Bounds the transcript that `me` and `say` send back and the database keeps.
    const auto changed = c->keepNewestImages(cfg_.maxStoredImages);
    // saveConversation adds new lines but does not touch stored ones, so each line whose images
    // were dropped is rewritten separately.
    store_.saveConversation(*c);
    for (std::size_t i : changed) store_.updateLineImages(c->id, i, c->transcript[i].images);
    tx.commit();

    Json j = c->toJson();
    // Adds the replies to this answer alone, next to the conversation's own fields.
    Json msgs = Json::array();
    for (const auto& m : reply.messages) msgs.push(m);
    j.set("messages", std::move(msgs));
    return j;
}

Json Service::finish(const Credentials& cred) {
    std::lock_guard lock(mu_);
    const auto now = clock_();
    User u = requireUser(cred, now);
    const std::string month = monthKey(now);
    Transaction tx(store_.db());
    auto c = store_.openConversation(u.id);
    if (!c) throw ApiError(409, "Разговор не начат — разбирать пока нечего.");
    // Read before closing, because afterwards the query would already include this conversation: 7
    // used so far gives 8.
    const int usedAfter = store_.usedInMonth(u.id, month) + 1;
    auto d = writeDebrief(*c, usedAfter, u.limit);
    store_.closeConversation(c->id, d.result, d.verdict, d.warning, now, month);
    tx.commit();

    Json j = Json::object();
    j.set("result", d.result);
    j.set("verdict", d.verdict);
    if (d.warning) j.set("warning", *d.warning);
    j.set("used", usedAfter);
    if (u.limit) j.set("limit", *u.limit);
    return j;
}

User Service::applyUser(const UserPatch& p) {
    std::lock_guard lock(mu_);
    Transaction tx(store_.db());
    auto existing = store_.user(p.id);
    // A new account starts from these defaults and an existing one from its stored values; the
    // patch is then laid over them, so fields it leaves out keep their value.
    User u = existing.value_or(User{p.id, "Менеджер " + p.id, "", "manager", cfg_.defaultLimit});
    if (p.role) u.role = *p.role;
    if (p.name) u.name = *p.name;
    if (p.company) u.company = *p.company;
    if (p.limit) u.limit = *p.limit;
    if (existing) store_.updateUser(u);
    else store_.insertUser(u, clock_());
    tx.commit();
    return u;
}

std::optional<User> Service::userByCookie(const std::string& cookie) {
    if (cookie.empty()) return std::nullopt;
    std::lock_guard lock(mu_);
    auto id = store_.sessionByCookie(secrets::sha256Hex(cookie), clock_());
    if (!id) return std::nullopt;
    return store_.user(*id);
}

// Takes no lock, which lets setLimit call it while holding the mutex. A director may edit managers
// of the same company, but not other directors or their own account.
bool Service::mayEdit(const User& viewer, const User& target) const {
    if (viewer.role == "super") return true;
    return viewer.role == "director" && target.role == "manager" && target.company == viewer.company;
}

// A super user gets all accounts and any other viewer those of the same company. The role is not
// checked further here.
std::vector<Service::UserRow> Service::visibleUsers(const User& viewer) {
    std::lock_guard lock(mu_);
    const auto month = monthKey(clock_());
    std::vector<UserRow> out;
    for (auto& u : store_.users()) {
        if (viewer.role != "super" && u.company != viewer.company) continue;
        UserRow row{u, store_.usedInMonth(u.id, month), {}};
        if (auto c = store_.openConversation(u.id)) row.activeState = c->state;
        out.push_back(std::move(row));
    }
    return out;
}

std::vector<ConversationSummary> Service::visibleConversations(const User& viewer, int count) {
    std::lock_guard lock(mu_);
    std::vector<ConversationSummary> out;
    // Reads four rows for each one wanted, since rows of other companies are dropped below: a
    // count of 50 reads the newest 200 and stops once 50 are kept.
    for (auto& s : store_.recentConversations(count * 4)) {
        if (viewer.role != "super") {
            auto owner = store_.user(s.userId);
            if (!owner || owner->company != viewer.company) continue;
        }
        out.push_back(std::move(s));
        if (static_cast<int>(out.size()) >= count) break;
    }
    return out;
}

// Reads the user again under the lock, because updateUser writes back the name, company and role
// too, and an older copy would undo changes made meanwhile. A limit of nullopt removes the quota.
void Service::setLimit(const User& viewer, const std::string& userId, std::optional<int> limit) {
    std::lock_guard lock(mu_);
    auto target = store_.user(userId);
    if (!target) throw ApiError(404, "Нет такого пользователя.");
    if (!mayEdit(viewer, *target)) throw ApiError(403, "Менять лимит этого пользователя вам нельзя.");
    target->limit = limit;
    store_.updateUser(*target);
}

void Service::logoutCookie(const std::string& cookie) {
    if (cookie.empty()) return;
    std::lock_guard lock(mu_);
    store_.revokeByCookie(secrets::sha256Hex(cookie));
}

}  // namespace panel
