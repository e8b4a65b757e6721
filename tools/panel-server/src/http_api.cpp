/*
 * Puts Service behind HTTP: JSON endpoints under /api/room/ and an HTML admin page with its form
 * posts. installRoutes registers the route handlers, each wrapped by guarded, which turns
 * exceptions into JSON errors. A request first meets the pre-routing check, then its route, then
 * the error handler if the status signals a failure, and finally the logger when one is
 * configured. The room calls pass on both the bearer token and the session cookie, while the admin
 * page goes by the cookie alone. Handlers keep a reference to Service, so it must outlive the
 * server.
 */
#include "http_api.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "admin_page.h"
#include "clock.h"
#include "json.h"
#include "options.h"
#include "service.h"
#include "text.h"

namespace panel {

namespace {

constexpr std::string_view kJsonType = "application/json; charset=utf-8";
// These must match the room routes registered in installRoutes; the error handler uses them to
// answer 405 instead of 404 when only the method is wrong.
const char* const kRoomPaths[] = {"/api/room/me",    "/api/room/login", "/api/room/verify", "/api/room/logout",
                                  "/api/room/start", "/api/room/say",   "/api/room/finish"};

void sendJson(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_header("Cache-Control", "no-store");
    res.set_content(body.dump(), std::string(kJsonType));
}

void sendError(httplib::Response& res, int status, const std::string& message) {
    Json j = Json::object();
    j.set("error", message);
    sendJson(res, status, j);
}

std::string bearerOf(const httplib::Request& req) {
    const std::string h = req.get_header_value("Authorization");
    if (h.size() > 7 && (h.compare(0, 7, "Bearer ") == 0 || h.compare(0, 7, "bearer ") == 0))
        return text::trim(std::string_view(h).substr(7));
    return {};
}

// Walks the header pair by pair and returns the first match. For "a=1; b=2" and the name "b", the
// part "a=1" fails, " b=2" loses its leading space and "2" is returned. The value starts after the
// first '=', so later '=' signs stay in it; no match gives an empty string.
std::string cookieOf(const httplib::Request& req, std::string_view name) {
    const std::string all = req.get_header_value("Cookie");
    std::string_view rest(all);
    while (!rest.empty()) {
        auto semi = rest.find(';');
        std::string_view part = rest.substr(0, semi);
        rest = semi == std::string_view::npos ? std::string_view() : rest.substr(semi + 1);
        while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
        auto eq = part.find('=');
        if (eq != std::string_view::npos && part.substr(0, eq) == name) return std::string(part.substr(eq + 1));
    }
    return {};
}

Credentials credentialsOf(const httplib::Request& req) {
    return {bearerOf(req), cookieOf(req, Service::kCookieName)};
}

// Guarantees its callers a JSON object: empty, non-UTF-8, unparsable and non-object bodies all end
// as ApiError 400. The encoding is checked first, so Json::parse is given valid UTF-8 only.
Json bodyObject(const httplib::Request& req) {
    if (req.body.empty()) throw ApiError(400, "Пустой запрос — ожидался JSON-объект.");
    if (!text::isValidUtf8(req.body)) throw ApiError(400, "Запрос не в кодировке UTF-8.");
    auto j = Json::parse(req.body);
    if (!j) throw ApiError(400, "Не удалось разобрать JSON запроса.");
    if (!j->isObject()) throw ApiError(400, "Ожидался JSON-объект.");
    return std::move(*j);
}

// Runs a handler and turns its refusals and failures into {"error": …} answers.
template <class F>
httplib::Server::Handler guarded(F f) {
    return [f](const httplib::Request& req, httplib::Response& res) {
        try {
            f(req, res);
        } catch (const ApiError& e) {
            sendError(res, e.status(), e.what());
        } catch (const std::exception& e) {
            // The detail goes to stderr only, as what() may hold internals such as SQLite
            // messages; the client gets a general sentence.
            std::fprintf(stderr, "internal error on %s: %s\n", req.path.c_str(), e.what());
            sendError(res, 500, "Внутренняя ошибка сервера. Попробуйте ещё раз.");
        }
    };
}

std::string sessionCookie(const std::string& value, int maxAgeSeconds) {
    return std::string(Service::kCookieName) + "=" + value + "; Path=/; Max-Age=" + std::to_string(maxAgeSeconds) +
           "; HttpOnly; SameSite=Lax";
}

// A form post must come from this page: a foreign Origin is refused.
bool sameOrigin(const httplib::Request& req) {
    const std::string origin = req.get_header_value("Origin");
    if (origin.empty() || origin == "null") return origin.empty();
    return origin == "http://" + req.get_header_value("Host");
}

void redirectHome(httplib::Response& res, const std::string& notice = {}) {
    // 303 makes the browser follow up with a GET, so reloading the page does not repeat the post.
    // The notice enters the URL unescaped, so callers pass plain keys such as "saved".
    res.status = 303;
    res.set_header("Location", notice.empty() ? "/" : "/?notice=" + notice);
}

}  // namespace

// Reduces a Host header to its name before the check: "[::1]:8080" becomes "::1" and
// "localhost:8080" becomes "localhost". An unbracketed value with two or more colons is kept
// whole, as a bare IPv6 address has no port to cut. An empty name is refused.
bool isLoopbackHostHeader(const std::string& host) {
    std::string name = host;
    if (!name.empty() && name.front() == '[') {
        const auto close = name.find(']');
        if (close == std::string::npos) return false;
        name = name.substr(1, close - 1);
    } else if (const auto colon = name.find(':'); colon != std::string::npos && name.find(':', colon + 1) == std::string::npos) {
        name = name.substr(0, colon);
    }
    return !name.empty() && isLoopbackHost(name);
}

void installRoutes(httplib::Server& server, Service& service, const HttpConfig& config) {
    server.set_payload_max_length(config.maxBodyBytes);

    server.Get("/api/room/me", guarded([&](const httplib::Request& req, httplib::Response& res) {
        sendJson(res, 200, service.me(credentialsOf(req)));
    }));
    server.Post("/api/room/login", guarded([&](const httplib::Request& req, httplib::Response& res) {
        sendJson(res, 200, service.login(bodyObject(req)));
    }));
    server.Post("/api/room/verify", guarded([&](const httplib::Request& req, httplib::Response& res) {
        auto v = service.verify(bodyObject(req));
        res.set_header("Set-Cookie", sessionCookie(v.cookie, 30 * 24 * 3600));
        sendJson(res, 200, v.answer);
    }));
    // Logout, start and finish are named because they are installed twice: as ordinary routes and
    // in the pre-routing handler for posts without a length.
    const auto logout = guarded([&](const httplib::Request& req, httplib::Response& res) {
        service.logout(credentialsOf(req));
        res.set_header("Set-Cookie", sessionCookie("", 0));
        Json j = Json::object();
        j.set("ok", true);
        sendJson(res, 200, j);
    });
    const auto start = guarded([&](const httplib::Request& req, httplib::Response& res) {
        sendJson(res, 200, service.start(credentialsOf(req)));
    });
    const auto finish = guarded([&](const httplib::Request& req, httplib::Response& res) {
        sendJson(res, 200, service.finish(credentialsOf(req)));
    });
    server.Post("/api/room/logout", logout);
    server.Post("/api/room/start", start);
    server.Post("/api/room/finish", finish);

    // httplib reads a POST without Content-Length until the connection closes, which stalls a
    // client that sends the three body-less operations without that header. Those are answered
    // before any body is read; other POSTs without a length are refused at once.
    server.set_pre_routing_handler([=, loopbackOnly = config.loopbackHostsOnly](const httplib::Request& req,
                                                                              httplib::Response& res) {
        // This runs before routing, for every path. The body has not been read yet, so the
        // connection is closed; otherwise leftover bytes could be taken for the next request.
        if (loopbackOnly && !isLoopbackHostHeader(req.get_header_value("Host"))) {
            res.set_header("Connection", "close");
            sendError(res, 421, "Запрос адресован не этому сервису.");
            return httplib::Server::HandlerResponse::Handled;
        }
        // With either header the end of the body can be found, so such posts go on to the ordinary
        // routes.
        if (req.method != "POST" || req.has_header("Content-Length") || req.has_header("Transfer-Encoding"))
            return httplib::Server::HandlerResponse::Unhandled;
        res.set_header("Connection", "close");
        // These handlers never look at the body, so they can run before it is read. The lambda
        // holds copies, since the locals are gone once installRoutes returns.
        if (req.path == "/api/room/start") start(req, res);
        else if (req.path == "/api/room/finish") finish(req, res);
        else if (req.path == "/api/room/logout") logout(req, res);
        else sendError(res, 411, "В запросе нет длины тела (Content-Length).");
        return httplib::Server::HandlerResponse::Handled;
    });
    server.Post("/api/room/say", guarded([&, delay = config.sayDelayMs](const httplib::Request& req, httplib::Response& res) {
        Json answer = service.say(credentialsOf(req), bodyObject(req));
        // The answer is already computed, so the delay postpones only its sending; it occupies
        // this request's thread meanwhile.
        if (delay > 0) std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        sendJson(res, 200, answer);
    }));

    server.Get("/", guarded([&](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Cache-Control", "no-store");
        auto viewer = service.userByCookie(cookieOf(req, Service::kCookieName));
        std::string html;
        if (!viewer) html = admin::signInPage();
        else if (viewer->role != "director" && viewer->role != "super") html = admin::noAccessPage(*viewer);
        else {
            // The query carries a key, not text: known keys are swapped for fixed sentences and
            // anything else is cleared, so no wording from the URL reaches the page.
            std::string notice = req.has_param("notice") ? req.get_param_value("notice") : "";
            if (notice == "saved") notice = "Лимит сохранён.";
            else if (notice == "denied") notice = "Менять лимит этого пользователя нельзя.";
            else if (notice == "bad") notice = "Лимит — целое число от 0 до 100000 или пусто.";
            else notice.clear();
            html = admin::dashboardPage(*viewer, service.visibleUsers(*viewer), service.visibleConversations(*viewer, 20),
                                        service, notice);
        }
        res.set_content(html, "text/html; charset=utf-8");
    }));
    server.Post("/admin/logout", guarded([&](const httplib::Request& req, httplib::Response& res) {
        if (!sameOrigin(req)) throw ApiError(403, "Запрос пришёл с чужой страницы.");
        service.logoutCookie(cookieOf(req, Service::kCookieName));
        res.set_header("Set-Cookie", sessionCookie("", 0));
        redirectHome(res);
    }));
    server.Post("/admin/limit", guarded([&](const httplib::Request& req, httplib::Response& res) {
        if (!sameOrigin(req)) throw ApiError(403, "Запрос пришёл с чужой страницы.");
        auto viewer = service.userByCookie(cookieOf(req, Service::kCookieName));
        if (!viewer) return redirectHome(res);
        const std::string id = req.get_param_value("id");
        const std::string raw = text::trim(req.get_param_value("limit"));
        // Blank input leaves this empty, and setLimit receives nullopt, which is distinct from a
        // limit of 0.
        std::optional<int> limit;
        if (!raw.empty()) {
            // At most six characters keep stoi from overflowing, and digits only rule out signs.
            // "100000" passes both checks; "100001" passes this one and is refused by the next.
            if (raw.size() > 6 || raw.find_first_not_of("0123456789") != std::string::npos) return redirectHome(res, "bad");
            limit = std::stoi(raw);
            if (*limit > 100000) return redirectHome(res, "bad");
        }
        try {
            // Caught here and not left to guarded, so that a refused form post ends on the page
            // with a notice instead of a JSON error.
            service.setLimit(*viewer, id, limit);
        } catch (const ApiError&) {
            return redirectHome(res, "denied");
        }
        redirectHome(res, "saved");
    }));

    // Statuses set by httplib itself (404, 405 for a known path, 413) also get an {"error": …} body.
    server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& req, httplib::Response& res) {
        // A body means a handler has already written its own answer, such as through sendError;
        // replacing it would lose the specific message.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        std::string msg;
        int status = res.status;
        bool known = false;
        for (const char* p : kRoomPaths) known = known || req.path == p;
        // httplib reports 404 when a path exists only under another method: GET /api/room/say
        // arrives here as 404, is found among the known paths and leaves as 405.
        if (status == 404 && (known || req.path == "/" || req.path == "/admin/logout" || req.path == "/admin/limit")) {
            status = 405;
            msg = "Этот адрес принимает другой метод запроса.";
        } else if (status == 404) {
            msg = "Нет такого адреса.";
        } else if (status == 413) {
            msg = "Запрос слишком большой — приложите снимки поменьше.";
        } else if (status == 400) {
            msg = "Некорректный запрос.";
        } else {
            msg = "Ошибка запроса (" + std::to_string(status) + ").";
        }
        sendError(res, status, msg);
        return httplib::Server::HandlerResponse::Handled;
    }));

    // The callback is copied into the logger, so it does not depend on config after this function
    // returns.
    if (config.log) {
        server.set_logger([log = config.log, &service](const httplib::Request& req, const httplib::Response& res) {
            // Path only: no query, no headers, so no token, cookie or code ever reaches the log.
            // The time is the service's clock, so the log agrees with the times the service stores.
            log(localTimestamp(service.now()) + " " + req.remote_addr + " " + req.method + " " + req.path + " " +
                std::to_string(res.status) + " in=" + std::to_string(req.body.size()) + "B out=" +
                std::to_string(res.body.size()) + "B");
        });
    }
}

}  // namespace panel
