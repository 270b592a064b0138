#pragma once
// QuestTable ("QuestData"): every quest of the account by kind (daily quests,
// milestones, mission-shop quests, main-story and event quests), with its condition,
// requirement, texts and four reward slots. Keys are unique: a second row of a kind
// fails the load.
//
// Columns: kind, type, subtype, condition, condition type, condition key,
// requirement (i32 each), name key, description key (texts as written), then four
// merchandise triples; a slot whose type is 0 is empty.
//
// The quest order (Comparer) reads the player's quest records, which live above the
// tables: the player cache installs the lookup with SetQuestLookup.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Hook.h"
#include "tables/KeyedTable.h"
#include "tables/MerchInfo.h"
#include "tables/QuestCondition.h"
#include "tables/QuestConditionType.h"
#include "tables/QuestStatusFlags.h"
#include "tables/QuestType.h"
#include "tables/TableRows.h"

class QuestTable : public KeyedTable<QuestTable, int32_t> {
 public:
  static constexpr size_t kRewardSlots = 4;

  struct Data {
    int32_t mKind = 0;
    QuestType mType = QuestType::Nothing;
    int32_t mSubType = 0;
    QuestCondition mCondition = QuestCondition::Nothing;
    QuestConditionType mConditionType = QuestConditionType::Equal;
    int32_t mConditionKey = 0;
    int32_t mConditionReq = 0;
    std::string mNameKey;
    std::string mDescKey;
    std::array<std::shared_ptr<MerchInfo>, kRewardSlots> mRewards;
  };

  // What the quest order needs of the player's record of a quest.
  struct QuestProgress {
    int32_t mProgression = 0;
    QuestStatusFlags mStatus = QuestStatusFlags::None;
  };
  // The player's record of a quest kind; nullopt when the player has none.
  using QuestLookup = std::function<std::optional<QuestProgress>(int32_t kind)>;

  using Map = TableRows<int32_t, Data>;

  static constexpr std::string_view kAsset = "QuestData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // Appends the reward slots of the kind's row whose type is not Nothing, in slot
  // order (the stored triples, shared); nothing for a kind without a row.
  static void GetValidMerchInfoList(int32_t kind, std::vector<std::shared_ptr<MerchInfo>>& list);

  // The quest order, as a three-way comparison (negative: a first): ready quests,
  // then quests neither ready nor claimed, then claimed ones; by kind within each.
  static int Comparer(const Data& a, const Data& b);
  static int Comparer(int32_t kindA, int32_t kindB);

  // Installs the record lookup of the quest order; none: no quest has a record.
  static void SetQuestLookup(QuestLookup lookup) { mQuestLookup = std::move(lookup); }

 private:
  static inline HookFor<QuestLookup> mQuestLookup{"QuestTable::mQuestLookup"};
};
