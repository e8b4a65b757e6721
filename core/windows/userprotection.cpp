#include "userprotection.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
// After windows.h, whose types they use.
#include <dpapi.h>
#include <wincrypt.h>

#include <limits>

namespace kovena::win {

namespace {

/** A blob that DPAPI allocated, freed when it goes out of scope. */
struct LocalBlob : DATA_BLOB {
    LocalBlob()
        : DATA_BLOB{0, nullptr}
    {
    }
    LocalBlob(const LocalBlob &) = delete;
    LocalBlob &operator=(const LocalBlob &) = delete;
    ~LocalBlob() { LocalFree(pbData); }
    [[nodiscard]] std::string bytes() const
    {
        return pbData ? std::string(reinterpret_cast<const char *>(pbData), cbData) : std::string();
    }
};

/** A view of @p bytes as DPAPI's input; DPAPI does not write to it. */
DATA_BLOB viewOf(std::string_view bytes)
{
    // An empty secret still needs a valid pointer.
    static const char nothing = 0;
    return {DWORD(bytes.size()), reinterpret_cast<BYTE *>(const_cast<char *>(bytes.empty() ? &nothing : bytes.data()))};
}

bool fitsInDword(std::string_view bytes)
{
    return bytes.size() < std::numeric_limits<DWORD>::max() / 2;
}

std::optional<std::string> base64(const std::string &bytes)
{
    const DWORD flags = CRYPT_STRING_BASE64 | CRYPT_STRING_NOCRLF;
    DWORD length = 0;
    if (!CryptBinaryToStringA(reinterpret_cast<const BYTE *>(bytes.data()), DWORD(bytes.size()), flags, nullptr,
                              &length))
        return std::nullopt;
    std::string text(length, '\0');
    if (!CryptBinaryToStringA(reinterpret_cast<const BYTE *>(bytes.data()), DWORD(bytes.size()), flags, text.data(),
                              &length))
        return std::nullopt;
    text.resize(length);
    return text;
}

std::optional<std::string> fromBase64(std::string_view text)
{
    // The decoder skips characters outside the alphabet; a stored value never holds any.
    for (const char c : text) {
        const bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+'
            || c == '/' || c == '=';
        if (!alphabet)
            return std::nullopt;
    }
    DWORD length = 0;
    if (text.empty()
        || !CryptStringToBinaryA(text.data(), DWORD(text.size()), CRYPT_STRING_BASE64, nullptr, &length, nullptr,
                                 nullptr))
        return std::nullopt;
    std::string bytes(length, '\0');
    if (!CryptStringToBinaryA(text.data(), DWORD(text.size()), CRYPT_STRING_BASE64,
                              reinterpret_cast<BYTE *>(bytes.data()), &length, nullptr, nullptr))
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace

std::optional<std::string> protectForUser(std::string_view secret, std::string_view purpose)
{
    if (!fitsInDword(secret) || !fitsInDword(purpose))
        return std::nullopt;
    DATA_BLOB in = viewOf(secret);
    DATA_BLOB entropy = viewOf(purpose);
    LocalBlob out;
    // No prompt ever: the program has no console and may run with nobody watching.
    if (!CryptProtectData(&in, L"Kovena", &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::nullopt;
    const auto text = base64(out.bytes());
    if (!text)
        return std::nullopt;
    return std::string(protectedPrefix) + *text;
}

std::optional<std::string> unprotectForUser(std::string_view sealed, std::string_view purpose)
{
    if (sealed.substr(0, protectedPrefix.size()) != protectedPrefix || !fitsInDword(sealed) || !fitsInDword(purpose))
        return std::nullopt;
    const auto bytes = fromBase64(sealed.substr(protectedPrefix.size()));
    if (!bytes)
        return std::nullopt;
    DATA_BLOB in = viewOf(*bytes);
    DATA_BLOB entropy = viewOf(purpose);
    LocalBlob out;
    if (!CryptUnprotectData(&in, nullptr, &entropy, nullptr, nullptr, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::nullopt;
    std::string secret = out.bytes();
    // The plain text leaves DPAPI's buffer before it is freed.
    if (out.pbData)
        SecureZeroMemory(out.pbData, out.cbData);
    return secret;
}

} // namespace kovena::win
