#pragma once
// PopupBundleInstance: a timed popup offer; reading it makes it active with its bubble shown.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class PopupBundleInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 12;

  void Read(NetReader& reader);

  int32_t mBundleID = 0;
  int64_t mEndTime = 0;
  bool mActive = false;        // not on the wire
  bool mActiveBubble = false;  // not on the wire
};

}  // namespace DataStructure
