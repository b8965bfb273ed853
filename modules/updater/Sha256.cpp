// SPDX-License-Identifier: GPL-3.0-or-later
#include "Sha256.h"

#include <openssl/evp.h>

namespace zmrppup {

// Keeps the OpenSSL type out of the header; the digest context is freed together with the hasher.
struct Sha256::Context {
    EVP_MD_CTX* md = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(md); }
};

Sha256::Sha256() : context_(std::make_unique<Context>()) {
    // The context is ready to use right after construction; Finish readies it again.
    EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr);
}

Sha256::~Sha256() = default;

void Sha256::Add(const void* data, std::size_t size) {
    EVP_DigestUpdate(context_->md, data, size);
}

// EVP_DigestFinal_ex writes the 32 bytes, and length is not used. Initialising again lets the same
// object hash a new stream.
Sha256Digest Sha256::Finish() {
    Sha256Digest digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_->md, digest.data(), &length);
    EVP_DigestInit_ex(context_->md, EVP_sha256(), nullptr);
    return digest;
}

// Writes the high nibble first, so byte 0xA5 becomes "a5".
std::string ToHex(const Sha256Digest& digest) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(digest.size() * 2);
    for (std::uint8_t byte : digest) {
        hex += kDigits[byte >> 4];
        hex += kDigits[byte & 0xF];
    }
    return hex;
}

// The length is checked first, so the indexing below stays in range. Each pair gives one byte,
// "A5" or "a5" giving 0xA5, and any other character gives nothing.
std::optional<Sha256Digest> DigestFromHex(std::string_view hex) {
    Sha256Digest digest{};
    if (hex.size() != digest.size() * 2) {
        return std::nullopt;
    }
    const auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    };
    for (std::size_t i = 0; i < digest.size(); ++i) {
        const int high = nibble(hex[2 * i]);
        const int low = nibble(hex[2 * i + 1]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        digest[i] = std::uint8_t(high << 4 | low);
    }
    return digest;
}

}  // namespace zmrppup
