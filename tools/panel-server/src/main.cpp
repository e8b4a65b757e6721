// Entry point of the local panel service: parses the command line, opens the store and serves HTTP.

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "clock.h"
#include "http_api.h"
#include "options.h"
#include "service.h"
#include "store.h"

namespace {

std::mutex g_out;

// Standard output carries only the lines scripts read (the address, the sign-in codes); the
// request log goes to standard error so it can never interleave with them.
void printTo(std::FILE* f, const std::string& line) {
    std::lock_guard lock(g_out);
    std::fputs(line.c_str(), f);
    std::fputc('\n', f);
    std::fflush(f);  // often a pipe (tests, scripts): never hold lines back
}
void printOut(const std::string& line) { printTo(stdout, line); }
void printLog(const std::string& line) { printTo(stderr, line); }

}  // namespace

int main(int argc, char** argv) {
    using namespace panel;
    std::string error;
    auto opts = parseOptions(argc, argv, error);
    if (!opts) {
        std::fprintf(stderr, "panel-server: %s\n\n%s", error.c_str(), usage().c_str());
        return 2;
    }
    if (opts->help) {
        std::fputs(usage().c_str(), stdout);
        return 0;
    }
    if (!opts->allowRemote && !isLoopbackHost(opts->host)) {
        std::fprintf(stderr,
                     "panel-server: refusing to listen on %s: not a loopback address "
                     "(add --allow-remote if you really mean it)\n",
                     opts->host.c_str());
        return 2;
    }

    // Signals are taken by one thread with sigwait, so the server stops cleanly on Ctrl+C or SIGTERM.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    std::signal(SIGPIPE, SIG_IGN);

    try {
        std::error_code ec;
        std::filesystem::create_directories(opts->dataDir, ec);
        if (!std::filesystem::is_directory(opts->dataDir)) {
            std::fprintf(stderr, "panel-server: cannot use %s as the data folder%s%s\n", opts->dataDir.c_str(),
                         ec ? ": " : "", ec ? ec.message().c_str() : "");
            return 1;
        }
        const std::string dbPath = databasePath(opts->dataDir);
        Store store(dbPath);
        ServiceConfig sc;
        sc.fixedCode = opts->fixedCode;
        sc.codeTtlSeconds = opts->codeTtlSeconds;
        sc.defaultLimit = opts->defaultLimit;
        sc.seed = opts->seed;
        sc.psychotype = opts->psychotype;
        sc.console = printOut;
        Service service(store, sc, systemClock());
        for (const auto& u : opts->users) service.applyUser(u);

        httplib::Server server;
        HttpConfig hc;
        hc.maxBodyBytes = opts->maxBodyBytes;
        hc.sayDelayMs = opts->delayMs;
        if (!opts->quiet) hc.log = printLog;
        hc.loopbackHostsOnly = !opts->allowRemote;
        installRoutes(server, service, hc);

        int port = opts->port;
        if (port == 0) {
            port = server.bind_to_any_port(opts->host);
            if (port < 0) port = -1;
        } else if (!server.bind_to_port(opts->host, port)) {
            port = -1;
        }
        if (port < 0) {
            std::fprintf(stderr, "panel-server: cannot listen on %s:%d\n", opts->host.c_str(), opts->port);
            return 1;
        }
        const std::string shownHost = opts->host.find(':') != std::string::npos ? "[" + opts->host + "]" : opts->host;
        // The first line on stdout, always: callers take the real port from it.
        printOut("listening on http://" + shownHost + ":" + std::to_string(port));
        if (!opts->quiet)
            printLog("database " + dbPath + ", body limit " + std::to_string(opts->maxBodyBytes) + " bytes");

        std::atomic<bool> listenDone{false};
        std::atomic<bool> signalled{false};
        std::thread stopper([&] {
            int sig = 0;
            sigwait(&stopSignals, &sig);
            signalled = true;
            // server.stop() does nothing until listening has begun, so a signal that comes
            // right after the bind is retried rather than lost.
            while (!listenDone) {
                if (server.is_running()) {
                    server.stop();
                    return;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        const bool ok = server.listen_after_bind();
        listenDone = true;
        // If listening ended on its own, the stopper still waits for a signal: send it one.
        if (!signalled) pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
        if (!opts->quiet) printLog("stopped");
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "panel-server: %s\n", e.what());
        return 1;
    }
}
