/*
 * Turns operating-system randomness into seeds, tokens and codes, and wraps OpenSSL for hashing
 * and comparison. The other random functions draw through randomBytes, which either fills the
 * whole buffer or ends the process, so its callers have no failure to check. No state is kept
 * between calls.
 */
#include "secrets.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <sys/random.h>

namespace panel::secrets {

void randomBytes(void* buf, std::size_t len) {
    auto* p = static_cast<unsigned char*>(buf);
    std::size_t done = 0;
    while (done < len) {
        ssize_t n = ::getrandom(p + done, len - done, 0);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            continue;
        }
        // A signal interrupted the call: retry from the same offset. Another error leaves the
        // loop, and the device then supplies just the bytes still missing.
        if (n < 0 && errno == EINTR) continue;
        break;
    }
    if (done == len) return;
    // Kernels without getrandom: read the device directly.
    FILE* f = std::fopen("/dev/urandom", "rb");
    if (f && std::fread(p + done, 1, len - done, f) == len - done) {
        std::fclose(f);
        return;
    }
    if (f) std::fclose(f);
    std::fputs("fatal: no source of secure randomness\n", stderr);
    std::abort();
}

std::uint64_t randomU64() {
    std::uint64_t v;
    randomBytes(&v, sizeof v);
    return v;
}

std::string randomToken(std::size_t bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string raw(bytes, '\0');
    randomBytes(raw.data(), raw.size());
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (unsigned char c : raw) {
        acc = (acc << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(acc >> bits) & 0x3F];
        }
    }
    // Left-over bits are padded with zeros on the right: 32 bytes are 256 bits, 42 characters take
    // 252 of them, and the last 4 shift left by 2 to form the 43rd.
    if (bits > 0) out += kAlphabet[(acc << (6 - bits)) & 0x3F];
    return out;
}

std::string randomDigits(std::size_t count) {
    std::string out;
    while (out.size() < count) {
        unsigned char b;
        randomBytes(&b, 1);
        // The 250 accepted values give each digit 25 bytes; taking all 256 would give 0 to 5 one
        // more than 6 to 9.
        if (b >= 250) continue;  // rejection keeps every digit equally likely
        out += static_cast<char>('0' + b % 10);
    }
    return out;
}

std::string sha256Hex(std::string_view data) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (EVP_Digest(data.data(), data.size(), digest, &len, EVP_sha256(), nullptr) != 1 || len != 32)
        throw std::runtime_error("SHA-256 failed");
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(2 * len);
    for (unsigned int i = 0; i < len; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 0xF];
    }
    return out;
}

bool constantTimeEquals(std::string_view a, std::string_view b) {
    // Lengths are public (hex hashes, six-digit codes); only the contents must not leak.
    if (a.size() != b.size()) return false;
    return CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

}  // namespace panel::secrets
