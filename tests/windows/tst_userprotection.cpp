/*
 * Seals sample secrets with protectForUser and checks that unprotectForUser gives them back for
 * the same purpose and gives nothing for altered input. The stored form is a prefix followed by
 * Base64 text; rawOf and sealedOf convert between that form and the bytes inside it, so that the
 * second test can change or cut the bytes and still offer well-formed Base64. This separates
 * refusals caused by the content from those caused by the text form.
 */
#include "check.h"

#include "identity.h"
#include "windows/userprotection.h"

#include <windows.h>
// After windows.h, whose types it uses.
#include <wincrypt.h>

#include <string>
#include <string_view>

using namespace kovena;

namespace {

const std::string purpose = identity::identifier;

struct Secret {
    const char *name;
    std::string bytes;
};

// The explicit length on the binary entry is needed because construction from a plain const char *
// would stop at its first zero byte. The 10 covers the nine written characters and the literal's
// own terminator.
const Secret secrets[] = {
    {"token", "tok-3f9a1c0b77e24d5e9a3c"},
    {"empty", ""},
    {"binary with zero bytes", std::string("\x00\xff\x10 zero\x00", 10)},
    {"Cyrillic UTF-8", "\xd1\x82\xd0\xbe\xd0\xba\xd0\xb5\xd0\xbd"},
    {"long", std::string(5000, 'q')},
};

// The first call only reports the decoded length, the second fills the buffer. The text must start
// with the prefix, which is cut off by length without being compared.
std::string rawOf(const std::string &sealed)
{
    const std::string text = sealed.substr(win::protectedPrefix.size());
    DWORD length = 0;
    CryptStringToBinaryA(text.data(), DWORD(text.size()), CRYPT_STRING_BASE64, nullptr, &length, nullptr, nullptr);
    std::string bytes(length, '\0');
    CryptStringToBinaryA(text.data(), DWORD(text.size()), CRYPT_STRING_BASE64, reinterpret_cast<BYTE *>(bytes.data()),
                         &length, nullptr, nullptr);
    return bytes;
}

std::string sealedOf(const std::string &raw)
{
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    DWORD length = 0;
    CryptBinaryToStringA(reinterpret_cast<const BYTE *>(raw.data()), DWORD(raw.size()), flags, nullptr, &length);
    std::string text(length, '\0');
    CryptBinaryToStringA(reinterpret_cast<const BYTE *>(raw.data()), DWORD(raw.size()), flags, text.data(), &length);
    // The sizing call counts a terminating zero, the writing call does not, so the text is
    // shortened to what was really written.
    text.resize(length);
    return std::string(win::protectedPrefix) + text;
}

} // namespace

TEST_CASE(protectedSecretsOpenForTheSameUserAndPurpose)
{
    for (const Secret &secret : secrets) {
        check::Row row(secret.name);
        const auto sealed = win::protectForUser(secret.bytes, purpose);
        if (!CHECK(sealed.has_value()))
            continue;
        CHECK(sealed->rfind(win::protectedPrefix, 0) == 0);
        // A value of a few bytes could turn up in Base64 text by chance, so only longer ones are
        // searched for.
        if (secret.bytes.size() > 4)
            CHECK(sealed->find(secret.bytes) == std::string::npos);
        // Every value is text that the store keeps as it is.
        CHECK(sealed->find_first_of("\r\n\t ") == std::string::npos);
        CHECK(win::unprotectForUser(*sealed, purpose) == secret.bytes);
        // A fresh salt each time: equal secrets do not give equal stored values.
        CHECK(win::protectForUser(secret.bytes, purpose) != sealed);
    }
}

TEST_CASE(anythingElseDoesNotOpen)
{
    const std::string sealed = win::protectForUser(std::string(5000, 'q'), purpose).value_or("");
    CHECK(!sealed.empty());
    const std::string raw = rawOf(sealed);
    CHECK(raw.size() > 5000);
    // Flipping the lowest bit of one byte keeps the length, so only the content differs from a
    // value that opens.
    const auto flipped = [&](std::size_t at) {
        std::string bytes = raw;
        bytes[at] = char(bytes[at] ^ 0x01);
        return sealedOf(bytes);
    };
    const struct {
        const char *name;
        std::string text;
        std::string purpose;
    } others[] = {
        {"another purpose (another program of the same user)", sealed, "ru.kovena.other"},
        {"no purpose", sealed, ""},
        {"a byte of the cipher text changed", flipped(raw.size() / 2), purpose},
        {"the signature's last byte changed", flipped(raw.size() - 1), purpose},
        {"cut short", sealedOf(raw.substr(0, raw.size() - 8)), purpose},
        {"only its first half", sealedOf(raw.substr(0, raw.size() / 2)), purpose},
        {"the prefix alone", std::string(win::protectedPrefix), purpose},
        {"not Base64", std::string(win::protectedPrefix) + "!!!!", purpose},
        {"Base64 with a line break", sealed.substr(0, 40) + "\r\n" + sealed.substr(40), purpose},
        {"without the prefix", sealed.substr(win::protectedPrefix.size()), purpose},
        {"the Linux form", "kv1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA", purpose},
        {"plain text", "tok-3f9a1c0b77e24d5e9a3c", purpose},
        {"empty", "", purpose},
    };
    for (const auto &other : others) {
        check::Row row(other.name);
        CHECK(!win::unprotectForUser(other.text, other.purpose).has_value());
    }
    // The original still opens: the refusals above changed nothing.
    CHECK(win::unprotectForUser(sealed, purpose) == std::string(5000, 'q'));
}
