// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zmrppup {

using Sha256Digest = std::array<std::uint8_t, 32>;

// SHA-256 of a stream of bytes, fed in pieces.
class Sha256 {
  public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(const void* data, std::size_t size);
    // The digest of everything added; the hasher starts over afterwards.
    Sha256Digest Finish();

  private:
    struct Context;
    std::unique_ptr<Context> context_;
};

// 64 lower-case hexadecimal digits.
std::string ToHex(const Sha256Digest& digest);
// Exactly 64 hexadecimal digits of either case, else nothing.
std::optional<Sha256Digest> DigestFromHex(std::string_view hex);

}  // namespace zmrppup
