/*
 * Handles UTF-8 text by plain arithmetic on bytes and code points. Validation, folding and the
 * upper-case share walk the text through one decoder and advance by the length it returns; a
 * length of zero makes the first reject the text, the second keep the byte and the third skip it.
 * Folding writes its result back through the encoder at the end. The remaining functions look at
 * bytes without decoding, and no state is kept between calls.
 */
#include "text.h"

#include <cstdint>

namespace panel::text {

namespace {

// Decodes one code point at s[i]; returns its length, 0 when the sequence is malformed.
std::size_t decode(std::string_view s, std::size_t i, std::uint32_t& cp) {
    auto c = static_cast<unsigned char>(s[i]);
    std::size_t len;
    if (c < 0x80) { cp = c; return 1; }
    if ((c & 0xE0) == 0xC0) { len = 2; cp = c & 0x1F; }
    else if ((c & 0xF0) == 0xE0) { len = 3; cp = c & 0x0F; }
    else if ((c & 0xF8) == 0xF0) { len = 4; cp = c & 0x07; }
    else return 0;
    // A sequence cut off by the end of the text is malformed; checking here keeps the loop below
    // from reading past the view.
    if (i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k) {
        auto cc = static_cast<unsigned char>(s[i + k]);
        if ((cc & 0xC0) != 0x80) return 0;
        // Each continuation byte adds six bits: for D0 81 the lead byte leaves 0x10, and 0x10 << 6
        // | 0x01 gives 0x401, the letter Ё.
        cp = (cp << 6) | (cc & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not valid UTF-8.
    if ((len == 2 && cp < 0x80) || (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000)) return 0;
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return 0;
    return len;
}


// Ё (0x401) lies outside the contiguous block А to Я, so it needs its own test; the same holds for
// ё below.
bool isUpper(std::uint32_t cp) {
    return (cp >= 'A' && cp <= 'Z') || (cp >= 0x410 && cp <= 0x42F) || cp == 0x401;
}
bool isLower(std::uint32_t cp) {
    return (cp >= 'a' && cp <= 'z') || (cp >= 0x430 && cp <= 0x44F) || cp == 0x451;
}

}  // namespace

bool isValidUtf8(std::string_view s) {
    std::uint32_t cp;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = decode(s, i, cp);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::size_t length(std::string_view s) {
    std::size_t count = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

// Every replacement takes as many bytes as the letter it replaces, so byte offsets in the result
// match those in the input.
std::string fold(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    std::uint32_t cp;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = decode(s, i, cp);
        if (n == 0) {  // keep malformed bytes as they are
            out += s[i++];
            continue;
        }
        i += n;
        if (cp >= 'A' && cp <= 'Z') cp += 32;
        else if (cp >= 0x410 && cp <= 0x42F) cp += 0x20;
        else if (cp == 0x401 || cp == 0x451) cp = 0x435;  // Ё, ё -> е
        appendUtf8(out, cp);
    }
    return out;
}

// Digits, spaces and punctuation do not count: "ПРИвет 5!" gives 3 of 6, or 0.5. Text without
// letters gives 0.
double upperShare(std::string_view s, std::size_t* letters) {
    std::size_t upper = 0, all = 0;
    std::uint32_t cp;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = decode(s, i, cp);
        if (n == 0) { ++i; continue; }
        i += n;
        if (isUpper(cp)) { ++upper; ++all; }
        else if (isLower(cp)) ++all;
    }
    if (letters) *letters = all;
    return all == 0 ? 0.0 : static_cast<double>(upper) / static_cast<double>(all);
}

std::string trim(std::string_view s) {
    const char* ws = " \t\r\n\f\v";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return std::string(s.substr(b, e - b + 1));
}

bool containsAny(std::string_view haystack, std::initializer_list<std::string_view> needles) {
    for (auto n : needles)
        if (haystack.find(n) != std::string_view::npos) return true;
    return false;
}

// Going byte by byte cannot split a character, because the bytes of multi-byte UTF-8 sequences are
// all 0x80 or above and match no case.
std::string htmlEscape(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += c;
        }
    }
    return out;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace panel::text
