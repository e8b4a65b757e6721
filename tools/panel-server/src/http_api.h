#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace httplib {
class Server;
}

namespace panel {

class Service;

// Settings of the HTTP layer.
struct HttpConfig {
    std::size_t maxBodyBytes = 12u * 1024 * 1024;  // larger requests get 413
    int sayDelayMs = 0;                            // artificial pause before answering `say`
    std::function<void(const std::string&)> log;   // one line per request; empty = silent
};

// Routes of the seven room operations and the administration page onto an httplib server.
void installRoutes(httplib::Server& server, Service& service, const HttpConfig& config);

}  // namespace panel
