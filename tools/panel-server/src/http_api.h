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
    // Answer only requests addressed to a loopback name (Host "127.0.0.1:8787", "localhost", "[::1]"),
    // so a web page elsewhere cannot reach the service by rebinding a name of its own to 127.0.0.1.
    // Off when the service is opened to the network on purpose.
    bool loopbackHostsOnly = true;
};

// Whether a Host header value names a loopback host, with or without a port.
bool isLoopbackHostHeader(const std::string& host);

// Routes of the seven room operations and the administration page onto an httplib server.
void installRoutes(httplib::Server& server, Service& service, const HttpConfig& config);

}  // namespace panel
