/*
 * Reads a reward whose leading 16-bit type decides which fields follow, so reading the wrong
 * branch would misplace whatever comes next in the message.
 */
#include "model/RealmObtainable.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void RealmObtainable::Read(NetReader& reader) {
  mType = static_cast<RealmObtainableType>(reader.ReadI16());
  switch (mType) {
    case RealmObtainableType::Gear:
      mGearInstance.Read(reader);
      break;
    case RealmObtainableType::Currency:
    case RealmObtainableType::Credit:
    case RealmObtainableType::Energy:
      mAmount = reader.ReadI32();
      break;
    case RealmObtainableType::Other:
      WireRecord::Read(reader, mMerchInfo);
      // Copied so that mAmount holds the quantity here as it does for currency.
      mAmount = mMerchInfo.mData1;
      break;
    default:  // Nothing, Talent and unknown types carry nothing more
      break;
  }
}

}  // namespace DataStructure
