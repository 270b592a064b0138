/*
 * Reads the guild boss chapters and keeps a second list of them in file order beside the keyed
 * rows. Added fills that list row by row, Loaded checks its chain once it is complete, and
 * GetNextChapter walks it.
 */
#include "tables/GuildChapterTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

std::shared_ptr<GuildChapterTable::Data> GuildChapterTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mPrerequisite = row.ReadInt32();
  data->mOrderKey = row.ReadString();
  data->mNameKey = row.ReadString();
  data->mBanner = row.ReadString();
  data->mBossHitPoints = row.ReadInt64();
  data->mBattleRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  data->mFinalRewards = row.ReadGroup<std::shared_ptr<MerchInfo>>({}, &MerchInfo::Read);
  return data;
}

void GuildChapterTable::Added(const std::shared_ptr<Data>& data) { mChallengeOrderList.push_back(data); }

void GuildChapterTable::Loaded() { CheckChallengeOrder(); }

void GuildChapterTable::CheckChallengeOrder() {
  // Starts at the second row, so the first row's prerequisite is not checked. Kinds 1, 2, 5 need
  // prerequisites 1 and 2 on the last two.
  for (size_t i = 1; i < mChallengeOrderList.size(); ++i) {
    if (mChallengeOrderList[i]->mPrerequisite != mChallengeOrderList[i - 1]->mKind) {
      Log::Error("The Guild Chapter Data is not correctly sorted by the challenge order. please check it.");
      return;
    }
  }
}

std::shared_ptr<GuildChapterTable::Data> GuildChapterTable::GetNextChapter(int32_t chapter) {
  for (const auto& row : mChallengeOrderList) {
    if (row->mKind > chapter) return row;
  }
  return nullptr;
}
