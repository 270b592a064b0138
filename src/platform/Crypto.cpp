#include "platform/Crypto.h"

#include <openssl/evp.h>

#include "platform/Log.h"

std::array<uint8_t, Crypto::kSha256Size> Crypto::Sha256(std::span<const uint8_t> bytes) {
  std::array<uint8_t, kSha256Size> digest{};
  unsigned int length = 0;
  // The one-shot call fails only when the library itself is broken; the caller then
  // gets zeros rather than an exception in the middle of a frame.
  if (EVP_Digest(bytes.data(), bytes.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != kSha256Size) {
    Log::Error("Crypto: the SHA-256 digest failed.");
    digest.fill(0);
  }
  return digest;
}

std::string Crypto::Sha256Hex(std::string_view text) {
  const auto* data = reinterpret_cast<const uint8_t*>(text.data());
  return ToHex(Sha256(std::span<const uint8_t>(data, text.size())));
}

std::string Crypto::ToHex(std::span<const uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (const uint8_t b : bytes) {
    out += kDigits[b >> 4];
    out += kDigits[b & 0x0f];
  }
  return out;
}
