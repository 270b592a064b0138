#pragma once
// FestivalBundleInfo: a festival bundle.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class FestivalBundleInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 12;

  void Read(NetReader& reader);

  int32_t mBundle = 0;  // bundle kind
  int32_t mCount = 0;   // bought
  int32_t mState = 0;   // state code
};

}  // namespace DataStructure
