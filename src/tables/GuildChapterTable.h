#pragma once
// GuildChapterTable ("GuildChapterData"): the guild campaign, a chain of boss chapters
// that a whole guild fights in turn, wearing down one shared boss hit point pool. File
// order is the challenge order, and each chapter names the one before it. Kinds are
// unique: a second row of a kind fails the load. After loading, a chain that breaks
// (a row whose prerequisite is not the previous row's kind) is logged once; the rows
// stay as they are.
//
// Columns: kind, prerequisite (i32); order key, name key, banner picture (an asset of
// the bundle "portraits/banner") (text); boss hit points (i64); battle reward count n
// (i32) and n merchandise triples; final reward count m (i32) and m triples. A count
// below 1 reads no further column for its group.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/TableRows.h"

class ChapterDesc;

class GuildChapterTable : public KeyedTable<GuildChapterTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    int32_t mPrerequisite = 0;
    std::string mOrderKey;
    std::string mNameKey;
    std::string mBanner;
    std::shared_ptr<ChapterDesc> mDesc;  // not filled by this table
    int64_t mBossHitPoints = 0;          // shared by the whole guild
    std::vector<std::shared_ptr<MerchInfo>> mBattleRewards;
    std::vector<std::shared_ptr<MerchInfo>> mFinalRewards;
  };

  using List = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "GuildChapterData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first chapter in challenge order whose kind is greater than `chapter` (0 gives
  // the first chapter); null when there is none.
  static std::shared_ptr<Data> GetNextChapter(int32_t chapter);
  static const List& GetAllByChallengeOrder() { return mChallengeOrderList; }

  static void Clear() {
    storage().Clear();
    mChallengeOrderList.clear();
  }

 private:
  static void CheckChallengeOrder();

  friend TableBase<GuildChapterTable>;
  static void Added(const std::shared_ptr<Data>& data);
  static void Loaded();
  static inline List mChallengeOrderList;
};
