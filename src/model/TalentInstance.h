#pragma once
// TalentInstance: a talent and its level.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class TalentInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 6;

  void Read(NetReader& reader);

  int32_t mKind = 0;
  int16_t mLevel = 0;
};

}  // namespace DataStructure
