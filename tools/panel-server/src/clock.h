#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace panel {

// Milliseconds since the Unix epoch. The service asks this instead of the wall clock so that
// code expiry, session lifetimes and the quota month can be tested without waiting.
// It may be called from several request threads at once.
using Clock = std::function<std::int64_t()>;

// The real wall clock.
Clock systemClock();

// The instant @p ms in the server's local time, written by strftime's @p format.
std::string localTime(std::int64_t ms, const char* format);

// "YYYY-MM-DD HH:MM:SS" in the server's local time, for the request log.
inline std::string localTimestamp(std::int64_t ms) { return localTime(ms, "%Y-%m-%d %H:%M:%S"); }

}  // namespace panel
