/*
 * Holds one fingerprint per path, the latest to fail, so changed bytes no longer match.
 */
#include "platform/AssetFailures.h"

#include "platform/Crc32.h"

uint64_t AssetFailures::Fingerprint(std::string_view bytes) {
  // Size sits above the CRC: 3 bytes with CRC 0x10 give 0x300000010.
  return (static_cast<uint64_t>(bytes.size()) << 32) ^ Crc32::Of(bytes);
}

bool AssetFailures::Known(std::string_view path, uint64_t fingerprint) const {
  const auto it = mFailed.find(path);
  return it != mFailed.end() && it->second == fingerprint;
}

void AssetFailures::Remember(std::string_view path, uint64_t fingerprint) {
  if (auto it = mFailed.find(path); it != mFailed.end()) it->second = fingerprint;
  else mFailed.emplace(std::string(path), fingerprint);
}
