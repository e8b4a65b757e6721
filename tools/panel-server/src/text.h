#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <cstdint>

namespace panel::text {

// UTF-8 helpers for the Russian texts the buyer reads; no locale is involved, so results
// do not depend on the machine's settings.

bool isValidUtf8(std::string_view s);
// Number of code points (for Russian and Latin text, the number of characters).
std::size_t length(std::string_view s);
// Lower-cases Latin and Cyrillic letters and folds "ё" into "е", so keyword stems match either spelling.
std::string fold(std::string_view s);
// Share of upper-case letters among all Latin and Cyrillic letters, and the letter count.
double upperShare(std::string_view s, std::size_t* letters = nullptr);
std::string trim(std::string_view s);
bool containsAny(std::string_view haystack, std::initializer_list<std::string_view> needles);
std::string htmlEscape(std::string_view s);
// Appends one code point in UTF-8.
void appendUtf8(std::string& out, std::uint32_t cp);

}  // namespace panel::text
