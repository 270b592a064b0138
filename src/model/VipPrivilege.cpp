/*
 * Reads four i32 in field order, casting the first to the enum without a check.
 */
#include "model/VipPrivilege.h"

#include "net/NetReader.h"

namespace DataStructure {

void VipPrivilege::Read(NetReader& reader) {
  mType = static_cast<VipPrivilegeType>(reader.ReadI32());
  mPeriod = reader.ReadI32();
  mParam0 = reader.ReadI32();
  mParam1 = reader.ReadI32();
}

}  // namespace DataStructure
