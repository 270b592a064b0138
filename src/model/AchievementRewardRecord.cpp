/*
 * Fills the record from five consecutive bytes, the achievement before the flag.
 */
#include "model/AchievementRewardRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void AchievementRewardRecord::Read(NetReader& reader) {
  mAchievement = reader.ReadI32();
  mRewarded = reader.ReadBool();
}

}  // namespace DataStructure
