#pragma once
// The assets a cache failed to make, remembered per asset path with a fingerprint of
// the bytes that failed: a damaged asset is parsed, and its fault logged, once, and
// later loads of it give null at once. The same path with other bytes (a bundle
// downloaded again, a file rewritten) is parsed afresh. Each cache keeps its own.
// Main thread. Users: platform (bundles, resources).

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class AssetFailures {
 public:
  static uint64_t Fingerprint(std::string_view bytes);
  // Whether the asset of the path already failed with bytes of this fingerprint.
  bool Known(std::string_view path, uint64_t fingerprint) const;
  void Remember(std::string_view path, uint64_t fingerprint);
  void Clear() { mFailed.clear(); }
  std::size_t size() const { return mFailed.size(); }

 private:
  std::map<std::string, uint64_t, std::less<>> mFailed;
};
