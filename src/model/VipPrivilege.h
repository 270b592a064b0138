#pragma once
// VipPrivilege: a VIP privilege granted.

#include <cstddef>
#include <cstdint>

#include "tables/VipPrivilegeType.h"

class NetReader;

namespace DataStructure {

class VipPrivilege {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 16;

  void Read(NetReader& reader);

  VipPrivilegeType mType{};
  int32_t mPeriod = 0;  // window of the grant
  int32_t mParam0 = 0;
  int32_t mParam1 = 0;
};

}  // namespace DataStructure
