#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace panel {

// Cryptographic helpers: OS randomness, SHA-256 and comparisons that do not leak timing.
namespace secrets {

// Fills buf from the kernel's CSPRNG (getrandom, else /dev/urandom); aborts when neither works,
// since a token made of weak randomness would be worse than no service.
void randomBytes(void* buf, std::size_t len);
std::uint64_t randomU64();

// URL-safe Base64 of `bytes` fresh random bytes, without padding (32 bytes give 43 characters).
std::string randomToken(std::size_t bytes = 32);
// Uniformly random decimal code of the given length, leading zeros allowed.
std::string randomDigits(std::size_t count);

// Lower-case hex SHA-256 (OpenSSL's libcrypto).
std::string sha256Hex(std::string_view data);

// Compares two texts in time that depends only on their lengths (CRYPTO_memcmp).
bool constantTimeEquals(std::string_view a, std::string_view b);

}  // namespace secrets
}  // namespace panel
