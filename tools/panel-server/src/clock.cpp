/*
 * Reads the wall clock as epoch milliseconds and renders such instants as local time text.
 */
#include "clock.h"

#include <chrono>
#include <ctime>

namespace panel {

Clock systemClock() {
    return [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

std::string localTime(std::int64_t ms, const char* format) {
    std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    // localtime_r writes into the local tm, so concurrent request threads share no buffer.
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, format, &tm);
    return buf;
}

}  // namespace panel
