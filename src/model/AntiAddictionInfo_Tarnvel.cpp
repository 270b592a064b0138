/*
 * Decodes a fixed 166-byte record in wire order; the two 33-unit texts take 66 bytes each, so the
 * numbers after them start at byte offset 134.
 */
#include "model/AntiAddictionInfo_Tarnvel.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void AntiAddictionInfo_Tarnvel::Read(NetReader& reader) {
  mStatus = reader.ReadI16();
  mFullName = WireRecord::ReadFixedText(reader, 33);
  mIDNum = WireRecord::ReadFixedText(reader, 33);
  mLastPlayDay = reader.ReadI32();
  mLastDayPlayTime = reader.ReadI64();
  mLastRechargeMonth = reader.ReadI32();
  mLastMonthRechargeMoney = reader.ReadF32();
  mDayOfServer = reader.ReadI32();
  mServerTime = reader.ReadI64();
}

}  // namespace DataStructure
