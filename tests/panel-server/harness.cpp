/*
 * Runs the panel server as a child process and talks to it over HTTP on the loopback address. A
 * ServerProcess starts the executable, and its reader thread gathers stdout and stderr in two
 * strings guarded by one mutex; the wait methods sleep on a condition variable until a wanted line
 * or the end of both streams arrives. The constructor returns only once the server has printed its
 * address, so the port is known by the time an Api is built on it. Each Api call turns the HTTP
 * reply into an Answer. For commands that end by themselves, runToExit collects the output and
 * exit code without a thread.
 */
#include "harness.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cerrno>
#include <filesystem>
#include <regex>
#include <stdexcept>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#ifndef PANEL_SERVER_EXE
#error "PANEL_SERVER_EXE must name the server executable"
#endif

namespace paneltest {

TempDir::TempDir() {
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real name.
    std::string tmpl = (std::filesystem::temp_directory_path() / "kovena-ps-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    // The error code overload reports a failed removal here instead of throwing out of the
    // destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

namespace {

// Starts the server with its stdout on `outFd` and its stderr on `errFd` (or on the same pipe
// as stdout when `errFd` is null).
pid_t spawn(const std::vector<std::string>& args, int& outFd, int* errFd) {
    // Everything the child needs is built before fork: other threads may hold the allocator's lock.
    std::string exe = PANEL_SERVER_EXE;
    // execv wants writable char pointers. They point into these strings, so the vector must not
    // change once the pointers are taken.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    argv.push_back(exe.data());
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    int out[2];
    int err[2] = {-1, -1};
    // Close-on-exec drops the original descriptors in the child, while the copies made by dup2
    // stay open. It also keeps a server from inheriting another one's write end, which would hold
    // back the end of that stream.
    if (pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    if (errFd && pipe2(err, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(errFd ? err[1] : out[1], STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit skips the exit handlers and buffered output
        // inherited from the test process.
        _exit(127);
    }
    // The parent must give up its write end, or reading would never come to an end of file after
    // the child exits.
    close(out[1]);
    outFd = out[0];
    if (errFd) {
        close(err[1]);
        *errFd = err[0];
    }
    return pid;
}

// Follows the shell's convention for signals: a process ended by SIGTERM, number 15, gives 143.
int exitCodeOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

// The complete line of `text` that holds `needle`, if that line has ended.
std::optional<std::string> lineWith(const std::string& text, const std::string& needle) {
    for (auto pos = text.find(needle); pos != std::string::npos; pos = text.find(needle, pos + 1)) {
        // Widens the hit to its whole line. In "a\nfoo bar\n" the needle "bar" is at 6, the break
        // before it at 1 and the one after it at 9, so the result is "foo bar".
        auto start = text.rfind('\n', pos);
        start = start == std::string::npos ? 0 : start + 1;
        auto end = text.find('\n', pos);
        if (end == std::string::npos) return std::nullopt;  // wait for the whole line
        return text.substr(start, end - start);
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> codeLines(const std::string& output) {
    static const std::regex kCode("code for ([0-9]+): ([0-9]{6})");
    std::vector<std::pair<std::string, std::string>> codes;
    std::size_t start = 0;
    // Only lines that have ended are looked at, so a code that has arrived in part is not taken
    // for a whole one.
    for (auto end = output.find('\n'); end != std::string::npos; start = end + 1, end = output.find('\n', start)) {
        std::smatch m;
        const std::string line = output.substr(start, end - start);
        // The whole line has to fit: "code for 42: 123456" gives the pair 42 and 123456, while the
        // same words inside a longer line are skipped.
        if (std::regex_match(line, m, kCode)) codes.emplace_back(m[1], m[2]);
    }
    return codes;
}

// Both streams share one pipe, so the output holds them together. It is read to its end before
// waitpid, since a child blocked on a full pipe would never exit. There is no time limit: the
// arguments must make the server stop by itself.
ExitResult runToExit(const std::vector<std::string>& args) {
    int fd = -1;
    pid_t pid = spawn(args, fd, nullptr);
    ExitResult r;
    char buf[4096];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0) r.output.append(buf, static_cast<size_t>(n));
    close(fd);
    int status = 0;
    waitpid(pid, &status, 0);
    r.code = exitCodeOf(status);
    return r;
}

ServerProcess::ServerProcess(std::vector<std::string> args) {
    // Port 0 lets the system choose a free port, so servers running side by side do not collide.
    args.insert(args.begin(), {"--host", "127.0.0.1", "--port", "0"});
    pid_ = spawn(args, outFd_, &errFd_);
    // Draining both pipes all the time keeps the server from blocking on a full one while a test
    // is busy elsewhere.
    reader_ = std::thread([this] {
        pollfd fds[2] = {{outFd_, POLLIN, 0}, {errFd_, POLLIN, 0}};
        std::string* sinks[2] = {&out_, &err_};
        int open = 2;
        char buf[4096];
        while (open > 0) {
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR) continue;
                break;
            }
            for (int i = 0; i < 2; ++i) {
                // A hang-up can come without readable data; it still has to lead to a read, whose
                // result of 0 is what closes the stream below.
                if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
                ssize_t n = read(fds[i].fd, buf, sizeof buf);
                // Taken only after the read, so tests looking at the text are not held up by it.
                std::lock_guard lock(mu_);
                if (n <= 0) {
                    fds[i].fd = -1;  // poll skips negative descriptors
                    --open;
                } else {
                    sinks[i]->append(buf, static_cast<size_t>(n));
                }
                cv_.notify_all();
            }
        }
        std::lock_guard lock(mu_);
        // Also set when poll fails, so that waiting tests wake up instead of sitting out their
        // timeout.
        eof_ = true;
        cv_.notify_all();
    });
    // The first stdout line must be the address and nothing else: clients read the port from it.
    std::string first;
    {
        std::unique_lock lock(mu_);
        // A server that dies at startup ends the wait through eof_ rather than after the full ten
        // seconds. Without a complete line, first stays empty and the match below fails.
        cv_.wait_for(lock, std::chrono::seconds(10), [&] { return out_.find('\n') != std::string::npos || eof_; });
        auto end = out_.find('\n');
        if (end != std::string::npos) first = out_.substr(0, end);
    }
    std::smatch m;
    if (!std::regex_match(first, m, std::regex("listening on http://127\\.0\\.0\\.1:([0-9]+)"))) {
        // The destructor does not run when a constructor throws, so the child and the thread are
        // ended here. Afterwards the reader has finished and the message can quote the complete
        // stderr.
        stop();
        throw std::runtime_error("server did not start; first line: \"" + first + "\"; stderr: " + log());
    }
    port_ = std::stoi(m[1]);
}

ServerProcess::~ServerProcess() { stop(); }

std::string ServerProcess::output() const {
    std::lock_guard lock(mu_);
    return out_;
}

std::string ServerProcess::log() const {
    std::lock_guard lock(mu_);
    return err_;
}

// Searches everything received since the start, so a line printed before the call counts too.
// Gives nothing on a timeout or when the streams end without the line.
std::optional<std::string> ServerProcess::waitIn(const std::string ServerProcess::*stream, const std::string& needle,
                                                 std::chrono::milliseconds timeout) {
    std::unique_lock lock(mu_);
    std::optional<std::string> found;
    cv_.wait_for(lock, timeout, [&] {
        found = lineWith(this->*stream, needle);
        return found.has_value() || eof_;
    });
    return found;
}

std::optional<std::string> ServerProcess::waitForLine(const std::string& needle, std::chrono::milliseconds timeout) {
    return waitIn(&ServerProcess::out_, needle, timeout);
}

std::optional<std::string> ServerProcess::waitForLogLine(const std::string& needle,
                                                         std::chrono::milliseconds timeout) {
    return waitIn(&ServerProcess::err_, needle, timeout);
}

// Counts from 1 among the codes for this id only: with nth 2, the second code printed for it is
// returned. The output is parsed afresh at each wake-up, hence the counter local to the predicate.
std::optional<std::string> ServerProcess::waitForCode(const std::string& telegramId, int nth,
                                                      std::chrono::milliseconds timeout) {
    std::unique_lock lock(mu_);
    std::optional<std::string> found;
    cv_.wait_for(lock, timeout, [&] {
        int seen = 0;
        for (const auto& [id, code] : codeLines(out_))
            if (id == telegramId && ++seen == nth) found = code;
        return found.has_value() || eof_;
    });
    return found;
}

int ServerProcess::stop(int signal) {
    // Makes a second call harmless, such as the destructor's after an explicit stop. It also keeps
    // kill from getting 0 or -1, which address whole groups of processes.
    if (pid_ <= 0) return exitCode_;
    kill(pid_, signal);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    exitCode_ = exitCodeOf(status);
    // The reader ends when both pipes do, so it is joined after the child's exit; the descriptors
    // are closed last because the thread polls them until then.
    if (reader_.joinable()) reader_.join();
    if (outFd_ >= 0) close(outFd_);
    if (errFd_ >= 0) close(errFd_);
    outFd_ = errFd_ = -1;
    return exitCode_;
}

std::string Answer::header(const std::string& name) const {
    auto it = headers.find(name);
    return it == headers.end() ? std::string() : it->second;
}

Api::Api(int port) : port_(port) {}

Answer Api::finish(httplib::Result r) {
    Answer a;
    if (!r) {
        // Records a test failure without throwing; the caller goes on with a default Answer.
        ADD_FAILURE() << "no HTTP answer: " << httplib::to_string(r.error());
        return a;
    }
    a.status = r->status;
    a.raw = r->body;
    a.headers = r->headers;
    // A body that is not JSON leaves a default value here, and raw still has the text.
    a.body = panel::Json::parse(r->body).value_or(panel::Json());
    return a;
}

Answer Api::get(const std::string& path, const std::string& token, const std::string& cookie) {
    httplib::Client cli("127.0.0.1", port_);
    cli.set_read_timeout(std::chrono::seconds(20));
    httplib::Headers h;
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    if (!cookie.empty()) h.emplace("Cookie", cookie);
    return finish(cli.Get(path, h));
}

// Without a value no body is sent at all, which differs from sending a JSON null.
Answer Api::post(const std::string& path, const std::optional<panel::Json>& body, const std::string& token) {
    httplib::Client cli("127.0.0.1", port_);
    cli.set_read_timeout(std::chrono::seconds(20));
    httplib::Headers h;
    if (!token.empty()) h.emplace("Authorization", "Bearer " + token);
    if (body) return finish(cli.Post(path, h, body->dump(), "application/json"));
    return finish(cli.Post(path, h));
}

// Sends the bytes and content type as given, so a test can post what post() could not produce,
// such as malformed JSON.
Answer Api::postRaw(const std::string& path, const std::string& body, const std::string& contentType,
                    const httplib::Headers& extra) {
    httplib::Client cli("127.0.0.1", port_);
    cli.set_read_timeout(std::chrono::seconds(30));
    cli.set_write_timeout(std::chrono::seconds(30));
    return finish(cli.Post(path, extra, body, contentType));
}

// Signs in with two requests: the token from the login answer goes back with the code, and the
// verify answer brings the session token returned here. A wrong status is recorded, but the steps
// still run on.
std::string Api::signIn(const std::string& telegramId, const std::string& code, std::string* cookie) {
    panel::Json login = panel::Json::object();
    login.set("login", telegramId);
    Answer l = post("/api/room/login", login);
    EXPECT_EQ(l.status, 200) << l.raw;
    panel::Json verify = panel::Json::object();
    verify.set("token", l.body["token"].asString());
    verify.set("code", code);
    Answer v = post("/api/room/verify", verify);
    EXPECT_EQ(v.status, 200) << v.raw;
    if (cookie) {
        // Keeps only the name and value: "a=b; Path=/" becomes "a=b", the form that get() sends
        // back as a Cookie header.
        std::string sc = v.header("Set-Cookie");
        *cookie = sc.substr(0, sc.find(';'));
    }
    return v.body["token"].asString();
}

Answer Api::say(const std::string& token, const std::string& text, const std::vector<std::string>& images) {
    panel::Json body = panel::Json::object();
    body.set("text", text);
    if (!images.empty()) {
        panel::Json arr = panel::Json::array();
        for (const auto& i : images) arr.push(i);
        body.set("images", std::move(arr));
    }
    return post("/api/room/say", body, token);
}

// Even variants give the first body and odd ones the second, so a test can have two images that
// differ.
std::string jpegDataUrl(int variant) {
    // FF D8 FF E0 … is the start of a JFIF file; the rest only needs to be valid Base64.
    static const char* kBodies[] = {"/9j/4AAQSkZJRgABAQAAAQABAAD/2wBDAAgGBgcGBQgHBwcJCQgKDBQNDAsLDBkSEw8U",
                                    "/9j/4AAQSkZJRgABAgAAAQABAAD/2wBDAAMCAgICAgMCAgIDAwMDBAYEBAQEBAgGBgUG"};
    return std::string("data:image/jpeg;base64,") + kBodies[variant % 2];
}

}  // namespace paneltest
