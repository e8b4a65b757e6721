/*
 * Turns the command line into an Options value, or into an error text when something is missing or
 * malformed. Each argument is first split into a switch and its value, then checked and stored by
 * one branch of a chain; the required switches are tested after the loop, so their order does not
 * matter. The small parsers at the top accept a text only as a whole and leave their output
 * untouched on failure. The loopback test and the database path are separate helpers that the
 * entry point calls with the parsed values.
 */
#include "options.h"

#include <arpa/inet.h>

#include <charconv>

#include "catalog.h"

namespace panel {

namespace {

// Both bounds are inclusive and the whole text must be consumed, so "80x", an empty text, a
// leading space and a leading plus sign are all refused. A value too large for T fails through ec.
template <class T>
bool parseNumber(const std::string& s, T& out, T min, T max) {
    T v{};
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || p != s.data() + s.size() || v < min || v > max) return false;
    out = v;
    return true;
}

// Empty fields are kept, because their position carries meaning: "12345:manager::Acme" gives four
// parts, the third one empty. Even an empty text gives one part.
std::vector<std::string> splitColons(const std::string& s) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        auto pos = s.find(':', start);
        parts.push_back(s.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
        if (pos == std::string::npos) break;
        start = pos + 1;
    }
    return parts;
}

// An empty optional means no limit, whereas 0 is an ordinary limit of zero; the return value alone
// tells whether the text was valid.
bool parseLimit(const std::string& s, std::optional<int>& out) {
    if (s == "none" || s == "unlimited" || s == "-") {
        out.reset();
        return true;
    }
    int v;
    if (!parseNumber(s, v, 0, 100000)) return false;
    out = v;
    return true;
}

// An empty text does not count as digits. Callers keep the text itself rather than a number, so
// leading zeros survive.
bool allDigits(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

bool isLoopbackHost(const std::string& host) {
    if (host == "localhost") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    if (inet_pton(AF_INET6, host.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
    return false;
}

std::string usage() {
    return R"(panel-server — local stand-in for the Kovena panel service

Usage: panel-server --port N --data DIR [--host 127.0.0.1] [--fixed-code DDDDDD] [--max-body BYTES] [switches]

  --port N               port to listen on (required); 0 picks a free port
  --data DIR             folder for the service's data (required; created when missing);
                         the database is DIR/panel.sqlite
  --host ADDR            address to listen on (default 127.0.0.1); non-loopback needs --allow-remote
  --fixed-code DDDDDD    use this sign-in code instead of a random one (tests, demos)
  --max-body BYTES       largest request body in bytes (default 12582912 = 12 MiB); larger ones get 413
  --allow-remote         permit a non-loopback --host
  --seed N               make buyers reproducible (the n-th conversation of a user is always the same)
  --psychotype ID        always play this type: vlastny, dostigator, sistemny, hranitel, vyzhiv
  --code-ttl-seconds N   lifetime of a sign-in code (default 300)
  --default-limit N      monthly quota of a new user (default 20; "none" for unlimited)
  --user ID:ROLE[:NAME[:COMPANY[:LIMIT]]]
                         add or update a user (repeatable); ROLE is manager, director or super;
                         LIMIT is a number or "none"; fields left out keep their stored values
  --delay-ms N           pause N ms before answering "say" (to watch the typing indicator)
  --quiet                no request log on standard error
  --help                 this text

Standard output: first "listening on http://HOST:PORT", then "code for <telegram id>: <code>"
for every sign-in code. The request log and errors go to standard error.
)";
}

std::string databasePath(const std::string& dataDir) { return dataDir + "/panel.sqlite"; }

// On failure the result is empty and error says why; parsing stops at the first problem. When a
// switch that holds a single value is repeated, the last one wins.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        std::string value;
        // Accepts "--port=8080" as well as "--port 8080". The split is at the first equals sign,
        // so a value may contain more of them.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = a.substr(eq + 1);
            a = a.substr(0, eq);
        } else if (a != "--allow-remote" && a != "--quiet" && a != "--help" && a != "-h") {
            if (i + 1 >= argc) {
                error = "missing value for " + a;
                return std::nullopt;
            }
            value = argv[++i];
        }
        // By now a holds only the switch name, so the message does not repeat the value.
        auto bad = [&](const std::string& why) {
            error = "bad value for " + a + ": " + why;
            return std::nullopt;
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--allow-remote") o.allowRemote = true;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--host") o.host = value;
        else if (a == "--port") {
            if (!parseNumber(value, o.port, 0, 65535)) return bad("a port number 0..65535");
        } else if (a == "--data") {
            if (value.empty()) return bad("a folder");
            o.dataDir = value;
        } else if (a == "--db") {
            // Named here so an old command line gets a pointer instead of "unknown switch".
            error = "--db was replaced by --data DIR (the database is DIR/panel.sqlite)";
            return std::nullopt;
        } else if (a == "--seed") {
            std::uint64_t s;
            // The type is spelled out because the literal 0 is an int and the upper bound is not,
            // so T could not be deduced from both.
            if (!parseNumber<std::uint64_t>(value, s, 0, UINT64_MAX)) return bad("a non-negative integer");
            o.seed = s;
        } else if (a == "--psychotype") {
            if (!catalog::psychotype(value)) return bad("one of vlastny, dostigator, sistemny, hranitel, vyzhiv");
            o.psychotype = value;
        } else if (a == "--fixed-code") {
            if (value.size() != 6 || !allDigits(value)) return bad("six digits");
            o.fixedCode = value;
        } else if (a == "--code-ttl-seconds") {
            if (!parseNumber(value, o.codeTtlSeconds, 1, 86400)) return bad("seconds, 1..86400");
        } else if (a == "--default-limit") {
            if (!parseLimit(value, o.defaultLimit)) return bad("a number 0..100000 or \"none\"");
        } else if (a == "--user") {
            auto parts = splitColons(value);
            // Fields have no escape for a colon: one inside a name would shift the rest, and a
            // sixth part is refused.
            if (parts.size() < 2 || parts.size() > 5) return bad("ID:ROLE[:NAME[:COMPANY[:LIMIT]]]");
            Service::UserPatch p;
            p.id = parts[0];
            if (!allDigits(p.id) || p.id.size() < 5 || p.id.size() > 15) return bad("ID must be 5..15 digits");
            if (parts[1] != "manager" && parts[1] != "director" && parts[1] != "super")
                return bad("ROLE must be manager, director or super");
            p.role = parts[1];
            // Fields missing from the end are not assigned at all, so the patch can tell them from
            // fields that were given.
            if (parts.size() > 2) p.name = parts[2];
            if (parts.size() > 3) p.company = parts[3];
            if (parts.size() > 4) {
                // Parsed separately so that "none" assigns an empty limit to the patch, while a
                // missing fifth field assigns nothing.
                std::optional<int> lim;
                if (!parseLimit(parts[4], lim)) return bad("LIMIT must be a number or \"none\"");
                p.limit = lim;
            }
            // Repeated switches add up in command line order, the order in which the entry point
            // applies them.
            o.users.push_back(std::move(p));
        } else if (a == "--delay-ms") {
            if (!parseNumber(value, o.delayMs, 0, 60000)) return bad("milliseconds, 0..60000");
        } else if (a == "--max-body") {
            // The upper bound is 1 shifted left by 30, which is the 1073741824 named in the
            // message.
            if (!parseNumber<std::size_t>(value, o.maxBodyBytes, 1024, std::size_t{1} << 30))
                return bad("bytes, 1024..1073741824");
        } else {
            error = "unknown switch " + a;
            return std::nullopt;
        }
    }
    // Port 0 was a valid choice above, so only a negative value means that none was given. A help
    // request skips both required switches, though a bad switch beside it has already failed in
    // the loop.
    if (!o.help && o.port < 0) {
        error = "missing --port N";
        return std::nullopt;
    }
    if (!o.help && o.dataDir.empty()) {
        error = "missing --data DIR";
        return std::nullopt;
    }
    return o;
}

}  // namespace panel
