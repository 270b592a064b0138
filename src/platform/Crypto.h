#pragma once
// Digests through OpenSSL's libcrypto. The state caches digest the device identifier
// into the device identity; login uses the same helper.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class Crypto {
 public:
  static constexpr std::size_t kSha256Size = 32;

  // The SHA-256 digest of the bytes.
  static std::array<uint8_t, kSha256Size> Sha256(std::span<const uint8_t> bytes);
  // The SHA-256 digest of the text's bytes (UTF-8 as it stands), as 64 lower-case
  // hexadecimal digits.
  static std::string Sha256Hex(std::string_view text);
  // Two lower-case hexadecimal digits per byte.
  static std::string ToHex(std::span<const uint8_t> bytes);
};
