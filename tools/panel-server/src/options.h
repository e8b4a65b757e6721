#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "service.h"

namespace panel {

// The server's command line.
struct Options {
    std::string host = "127.0.0.1";
    int port = -1;  // required; 0 picks a free port
    bool allowRemote = false;
    std::string dataDir;  // required; holds the SQLite file, created when missing
    std::optional<std::uint64_t> seed;
    std::optional<std::string> fixedCode;
    int codeTtlSeconds = 300;
    std::optional<int> defaultLimit = 20;
    std::vector<Service::UserPatch> users;
    std::string psychotype;
    int delayMs = 0;
    std::size_t maxBodyBytes = 12 * 1024 * 1024;
    bool quiet = false;
    bool help = false;
};

// Parses argv; on a bad switch, or when --port or --data is missing (unless --help is given),
// returns nullopt and puts the reason in `error`.
std::optional<Options> parseOptions(int argc, char** argv, std::string& error);
// The SQLite file inside the --data folder.
std::string databasePath(const std::string& dataDir);
std::string usage();
bool isLoopbackHost(const std::string& host);

}  // namespace panel
