#pragma once
// MissionShopTable ("MissionShopData"): the mission shop events, each with a sale
// window, a featured hero and skin and the texts of its pages, as a list in text
// order (repeated ids kept; lookups return the first). Hot-fix rows are dropped. The
// quests of an event carry the sub type mission x 10 + sub type (GetQuestSubType).
//
// Columns: id, open flag, start (inclusive) and end (exclusive) as i64 server
// seconds, name key, hero kind, skin kind, trait key, skill description key, hero
// description key, skin description key.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/RechargeMissionSubType.h"

class MissionShopTable : public ListTable<MissionShopTable> {
 public:
  struct Data {
    int32_t mID = 0;
    bool mIsOpen = false;  // kept with the row; nothing reads it
    int64_t mStartTime = 0;
    int64_t mEndTime = 0;
    std::string mNameKey;
    int32_t mPawn = 0;
    int32_t mSkin = 0;
    std::string mTraitKey;
    std::string mSkillDescKey;
    std::string mPawnDescKey;
    std::string mSkinDescKey;
  };

  using Rows = std::vector<std::shared_ptr<Data>>;

  static constexpr std::string_view kAsset = "MissionShopData";
  static constexpr auto kLookupKey = &Data::mID;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static int32_t GetQuestSubType(int32_t mission, RechargeMissionSubType subType);
  // A new list of the events running at the server time (start <= time < end), in
  // text order; the first is the running event, none means no event runs.
  static Rows GetActiveQuest(int64_t serverTime);
};
