/*
 * Reads mission shop rows, computes the sub types of their quests and selects the events running
 * at a given time.
 */
#include "tables/MissionShopTable.h"

#include "tables/TableReader.h"

std::shared_ptr<MissionShopTable::Data> MissionShopTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mID = row.ReadInt32();
  data->mIsOpen = row.ReadFlag();
  data->mStartTime = row.ReadInt64();
  data->mEndTime = row.ReadInt64();
  data->mNameKey = row.ReadString();
  data->mPawn = row.ReadInt32();
  data->mSkin = row.ReadInt32();
  data->mTraitKey = row.ReadString();
  data->mSkillDescKey = row.ReadString();
  data->mPawnDescKey = row.ReadString();
  data->mSkinDescKey = row.ReadString();
  return data;
}

// Mission 12 with a sub type of value 3 gives 123. Results stay distinct only while sub type
// values lie in 0 to 9: mission 1 with 13 and mission 2 with 3 would both give 23.
int32_t MissionShopTable::GetQuestSubType(int32_t mission, RechargeMissionSubType subType) {
  // Wraps like the 32-bit product it stands for rather than overflowing.
  return static_cast<int32_t>(static_cast<uint32_t>(mission) * 10u + static_cast<uint32_t>(subType));
}

// The end is exclusive, so back-to-back events do not overlap: at time 200 a window of 100 to 200
// is over and one of 200 to 300 is running.
MissionShopTable::Rows MissionShopTable::GetActiveQuest(int64_t serverTime) {
  return AllWhere(
      [serverTime](const Data& data) { return data.mStartTime <= serverTime && serverTime < data.mEndTime; });
}
