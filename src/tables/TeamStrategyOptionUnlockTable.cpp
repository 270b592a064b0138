/*
 * Reads the unlock rows, finds the row of a strategy option and words its condition for the
 * player. The three option overloads only supply their section number and share one key
 * calculation. GetUnlockDesc works from the row alone, so a caller looks the row up first and may
 * pass on a null result.
 */
#include "tables/TeamStrategyOptionUnlockTable.h"

#include <fmt/format.h>

#include <limits>

#include "core/Localization.h"
#include "net/StringHelper.h"
#include "platform/Log.h"
#include "tables/TableReader.h"

namespace {

// A localised text with its numbered placeholders filled; a text whose placeholders
// do not parse is shown as it stands.
template <class... Args>
std::string FormatLocalized(std::string_view key, const Args&... args) {
  const std::string text = Localization::Get(key);
  try {
    // The text is known only at run time, so its placeholders cannot be checked at compile time;
    // one naming an argument that was not passed throws here.
    return fmt::format(fmt::runtime(text), args...);
  } catch (const fmt::format_error& e) {
    Log::Error("TeamStrategyOptionUnlockData: the text of {0} does not format: {1}", key, e.what());
    return text;
  }
}

}  // namespace

std::shared_ptr<TeamStrategyOptionUnlockTable::Data> TeamStrategyOptionUnlockTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mRequireVIPlevel = row.ReadInt32();
  data->mRequireCampaignChapter = row.ReadInt32();
  return data;
}

std::shared_ptr<TeamStrategyOptionUnlockTable::Data> TeamStrategyOptionUnlockTable::GetUnlockData(int32_t section,
                                                                                                  int32_t policy) {
  // Section 2, policy 3 gives key 2003. A policy outside 0 to 999 runs into another section: 0 and
  // 1001 give the key of section 1, policy 1. The sum is made in 64 bits so that large arguments
  // cannot wrap onto an existing key.
  const int64_t key = static_cast<int64_t>(section) * 1000 + policy;
  if (key < std::numeric_limits<int32_t>::min() || key > std::numeric_limits<int32_t>::max()) return nullptr;
  return storage().Get(static_cast<int32_t>(key));
}

std::shared_ptr<TeamStrategyOptionUnlockTable::Data> TeamStrategyOptionUnlockTable::GetUnlockData(
    TargetPolicyOption option) {
  return GetUnlockData(kTargetSection, static_cast<int32_t>(option));
}

std::shared_ptr<TeamStrategyOptionUnlockTable::Data> TeamStrategyOptionUnlockTable::GetUnlockData(
    UltraPolicyOption option) {
  return GetUnlockData(kUltraSection, static_cast<int32_t>(option));
}

std::shared_ptr<TeamStrategyOptionUnlockTable::Data> TeamStrategyOptionUnlockTable::GetUnlockData(
    SupportPolicyOption option) {
  return GetUnlockData(kSupportSection, static_cast<int32_t>(option));
}

std::string TeamStrategyOptionUnlockTable::GetUnlockDesc(const Data* row) {
  if (!row) return {};
  const int32_t chapter = row->mRequireCampaignChapter;
  const int32_t vip = row->mRequireVIPlevel;
  // Chapter 5 with VIP 0 names the chapter alone; with VIP 3 the next branch names both.
  if (chapter > 0 && vip < 1) {
    return FormatLocalized("team_strategy_policy_unlock_condition_chapter",
                           StringHelper::CampaignChapterString(chapter));
  }
  if (chapter > 0) {
    return FormatLocalized("team_strategy_policy_unlock_condition_both", StringHelper::CampaignChapterString(chapter),
                           vip);
  }
  if (vip > 0) return FormatLocalized("team_strategy_policy_unlock_condition_vip", vip);
  return {};
}
