#pragma once
// AlertEventTable ("AlertEventData"): which kinds of broadcast event alerts the alert
// ticker shows. Columns: kind, active flag, event type, three integers not kept. A
// kind given twice is an error that ends loading.

#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class AlertEventTable : public KeyedTable<AlertEventTable, int32_t> {
 public:
  enum class AlertEventType : int32_t {
    None = 0,
    SummonRarity = 1,
    PawnMergeRarity = 2,
    ArenaRankingTier = 3,
    Challenge1_Floor = 4,
    Challenge2_Floor = 5,
    Challenge3_Floor = 6,
    Challenge4_Floor = 7,
    Challenge5_Floor = 8,
    ChapterPassed = 9,
    GuildChapterVictory = 10,
    GuildLevelUp = 11,
    GuildWarVictory = 12,
    TradeMonthCard = 13,
    TradeGrowthPlan = 14,
    MilestoneUpgrade = 15,
    TarotCardReward = 16,
    TarotPawnRarity = 17,
  };

  struct Data {
    int32_t mKind = 0;
    int32_t mActived = 0;
    AlertEventType mType = AlertEventType::None;
  };

  static constexpr std::string_view kAsset = "AlertEventData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
