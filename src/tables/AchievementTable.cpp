#include "tables/AchievementTable.h"

#include "tables/TableReader.h"

void AchievementTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    auto data = std::make_shared<Data>();
    data->mID = row.ReadInt32();
    data->mType = row.ReadEnum<LeaderboardType>();
    data->mScore = row.ReadInt32();
    data->mNameKey = row.ReadString();
    data->mDescKey = row.ReadString();
    data->mReward = MerchInfo::Read(row);
    mData.push_back(data);
  });
}

std::shared_ptr<AchievementTable::Data> AchievementTable::Get(int32_t id) {
  for (const auto& data : mData) {
    if (data->mID == id) return data;
  }
  return nullptr;
}

AchievementTable::Rows AchievementTable::GetAll(LeaderboardType type) {
  if (type == LeaderboardType::Count_1) return mData;
  Rows rows;
  for (const auto& data : mData) {
    if (data->mType == type) rows.push_back(data);
  }
  return rows;
}
