#pragma once
// EventEarlyAdopterTable ("EventEarlyAdopterData"): two sets of early-stage quests with
// their points, and per set three reward tiers unlocked by points. The first set
// (quest kinds below 2001, tiers 1 to 3) serves the early adopter event, the second
// (kinds from 2001, tiers 4 to 6) the early stage quest event. Hot-fix rows are
// dropped.
//
// The text holds quest lines (kind, group, points), then a separator line whose first
// field is 0, then tier lines (tier, points needed, four merchandise triples; a
// triple of type 0 is an empty slot). Only lines without any field are skipped. A
// tier outside 1 to 6 fails the load; a tier given twice keeps the later line.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"

class EventEarlyAdopterTable : public TableBase<EventEarlyAdopterTable> {
 public:
  static constexpr int32_t mNewQuestStart = 2001;
  static constexpr int32_t mNewTierStart = 4;
  static constexpr size_t kTierCount = 3;

  struct Quest {
    int32_t mKind = 0;
    int32_t mGroup = 0;  // the page of the quest within its set
    int32_t mPoints = 0;
  };

  struct RewardTier {
    int32_t mTier = 0;
    int32_t mPointRequirement = 0;
    std::array<std::shared_ptr<MerchInfo>, 4> mRewards{};
  };

  using Quests = std::vector<std::shared_ptr<Quest>>;
  using Tiers = std::array<std::shared_ptr<RewardTier>, kTierCount>;

  static constexpr std::string_view kAsset = "EventEarlyAdopterData";
  static constexpr size_t kMinFields = 1;
  static void ReadLine(TableReader& row);

  static const Quests& GetAll() { return mQuestList; }
  static const Quests& GetAllNew() { return mNewQuestList; }
  // New lists of a set's quests of one group, in text order.
  static Quests GetQuestGroup(int32_t group);
  static Quests GetQuestGroupNew(int32_t group);
  // Entry 0 to 2 of a set's tiers (tier index + 1, or + 4 for the second set); null
  // outside 0 to 2 or for a tier no line filled.
  static std::shared_ptr<RewardTier> GetTier(int16_t index);
  static std::shared_ptr<RewardTier> GetTierNew(int16_t index);
  static int32_t GetGroupMax() { return mGroupMax; }
  static int32_t GetGroupMaxNew() { return mNewGroupMax; }
  static int32_t GetPointMax() { return mPointMax; }
  static int32_t GetPointMaxNew() { return mNewPointMax; }
  // Empties both sets; the next line read is a quest line.
  static void Clear();

 private:
  static inline bool mTierSection = false;  // past the separator line
  static inline Quests mQuestList;
  static inline Tiers mTierList{};
  static inline int32_t mGroupMax = 0;
  static inline int32_t mPointMax = 0;
  static inline Quests mNewQuestList;
  static inline Tiers mNewTierList{};
  static inline int32_t mNewGroupMax = 0;
  static inline int32_t mNewPointMax = 0;
};
