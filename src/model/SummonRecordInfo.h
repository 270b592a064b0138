#pragma once
// SummonRecordInfo: a summon broadcast line.

#include <cstddef>
#include <cstdint>
#include <string>

class NetReader;

namespace DataStructure {

class SummonRecordInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 42;

  void Read(NetReader& reader);

  int32_t mPawnKind = 0;
  int32_t mPawnRarity = 0;
  std::string mNickName;  // who summoned
};

}  // namespace DataStructure
