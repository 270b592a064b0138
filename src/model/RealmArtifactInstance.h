#pragma once
// RealmArtifactInstance: an artifact of a Realm run.

#include <cstddef>
#include <cstdint>

#include "model/RealmArtifactType.h"

class NetReader;

namespace DataStructure {

class RealmArtifactInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 20;

  void Read(NetReader& reader);

  RealmArtifactType mType{};      // key
  int64_t mLastActivateTime = 0;  // last use
  int32_t mParameter = 0;
  int32_t mAvaliableCount = 0;  // uses left
};

}  // namespace DataStructure
