#pragma once
// TeamStrategyOptionUnlockTable ("TeamStrategyOptionUnlockData"): which VIP level or
// campaign chapter unlocks each option of a team's battle strategy. A line: key, VIP
// level, campaign chapter (i32 each); the key is section * 1000 + option, the sections
// being 0 target, 1 ultra and 2 support policies. A requirement of 0 or below is none;
// either requirement, once met, unlocks the option, and an option without a row is
// unlocked. A later row under a key replaces the earlier silently.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/SupportPolicyOption.h"
#include "tables/TableRows.h"
#include "tables/TargetPolicyOption.h"
#include "tables/UltraPolicyOption.h"

class TeamStrategyOptionUnlockTable : public KeyedTable<TeamStrategyOptionUnlockTable, int32_t> {
 public:
  struct Data {
    int32_t mKind = 0;
    int32_t mRequireVIPlevel = 0;
    int32_t mRequireCampaignChapter = 0;
  };

  static constexpr int32_t kTargetSection = 0;
  static constexpr int32_t kUltraSection = 1;
  static constexpr int32_t kSupportSection = 2;

  static constexpr std::string_view kAsset = "TeamStrategyOptionUnlockData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::Replace;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The row of section * 1000 + policy; null when there is none.
  static std::shared_ptr<Data> GetUnlockData(int32_t section, int32_t policy);
  static std::shared_ptr<Data> GetUnlockData(TargetPolicyOption option);
  static std::shared_ptr<Data> GetUnlockData(UltraPolicyOption option);
  static std::shared_ptr<Data> GetUnlockData(SupportPolicyOption option);
  // The player-facing unlock condition: by chapter, by chapter or VIP level, or by VIP
  // level; the empty text for no row or no requirement.
  static std::string GetUnlockDesc(const Data* row);
  static std::string GetUnlockDesc(const std::shared_ptr<Data>& row) { return GetUnlockDesc(row.get()); }
};
