#pragma once

#include <httplib.h>

#include <csignal>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "json.h"

namespace paneltest {

// A fresh directory under /tmp, removed with its contents at the end of the test.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Outcome of running the server executable to completion (for switches it refuses).
struct ExitResult {
    int code = -1;
    std::string output;  // stdout and stderr together
};
ExitResult runToExit(const std::vector<std::string>& args);

// The real server executable, started with `--host 127.0.0.1 --port 0` plus `args`; stopped with
// SIGTERM on destruction. Standard output and standard error are kept apart, because scripts rely
// on stdout holding only the address line and the code lines.
class ServerProcess {
public:
    explicit ServerProcess(std::vector<std::string> args);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int port() const { return port_; }  // parsed from the first stdout line
    std::string output() const;          // standard output so far
    std::string log() const;             // standard error so far (the request log)
    // Wait until standard output (waitForLine) or standard error (waitForLogLine) holds `needle`;
    // return the whole line.
    std::optional<std::string> waitForLine(const std::string& needle,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(10));
    std::optional<std::string> waitForLogLine(const std::string& needle,
                                              std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Waits for the n-th (1-based) "code for <id>: <code>" line of this id; returns its code.
    std::optional<std::string> waitForCode(const std::string& telegramId, int nth = 1,
                                           std::chrono::milliseconds timeout = std::chrono::seconds(10));
    int stop(int signal = SIGTERM);  // sends `signal` and waits; returns the exit code (128+N if killed)

private:
    std::optional<std::string> waitIn(const std::string ServerProcess::*stream, const std::string& needle,
                                      std::chrono::milliseconds timeout);
    pid_t pid_ = -1;
    int outFd_ = -1;
    int errFd_ = -1;
    int port_ = 0;
    int exitCode_ = -1;
    std::thread reader_;
    mutable std::mutex mu_;
    std::condition_variable cv_;
    std::string out_;
    std::string err_;
    bool eof_ = false;
};

// The "code for <id>: <code>" lines of a server's standard output, in order, as (id, code).
std::vector<std::pair<std::string, std::string>> codeLines(const std::string& output);

// One HTTP answer, with the body decoded when it is JSON.
struct Answer {
    int status = 0;
    panel::Json body;
    std::string raw;
    httplib::Headers headers;
    std::string header(const std::string& name) const;
    std::string error() const { return body["error"].asString(); }
};

// A small client of the seven room operations over loopback.
class Api {
public:
    explicit Api(int port);
    Answer get(const std::string& path, const std::string& token = {}, const std::string& cookie = {});
    Answer post(const std::string& path, const std::optional<panel::Json>& body, const std::string& token = {});
    Answer postRaw(const std::string& path, const std::string& body, const std::string& contentType,
                   const httplib::Headers& extra = {});
    // Full sign-in with a known code; returns the bearer token (fails the test when it cannot).
    std::string signIn(const std::string& telegramId, const std::string& code = "123456",
                       std::string* cookie = nullptr);
    Answer say(const std::string& token, const std::string& text, const std::vector<std::string>& images = {});

private:
    int port_;
    Answer finish(httplib::Result r);
};

// A valid small JPEG as a data URL (tiny but with a real JPEG header).
std::string jpegDataUrl(int variant = 0);

}  // namespace paneltest
