#pragma once
// RealmMerchantInstance: purchases of a Realm merchant row in this run.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class RealmMerchantInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 8;

  void Read(NetReader& reader);

  int32_t mKind = 0;    // merchant row kind (key)
  int32_t mRepeat = 0;  // times bought this run
};

}  // namespace DataStructure
