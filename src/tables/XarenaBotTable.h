#pragma once
// XarenaBotTable ("XarenaBotData"): the computer opponents of the Xarena by the rank
// they hold. A participant whose id is 0 or below is a bot, found by its rank; its
// three teams come from XarenaBotTeamTable and the screens show the battle power
// given here instead of computing one. Keys are unique: a second row of a rank fails
// the load.
//
// Columns: rank (i32), name key, avatar kind, account level, three team indexes
// (XarenaBotTeamTable keys, team 1 to 3), three battle powers (i32 each).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class XarenaBotTable : public KeyedTable<XarenaBotTable, int32_t> {
 public:
  static constexpr size_t kTeams = 3;

  struct Data {
    int32_t mRank = 0;
    std::string mNamekey;
    int32_t mAvatar = 0;
    int32_t mAccountLevel = 0;
    std::array<int32_t, kTeams> mTeamIndex{};
    std::array<int32_t, kTeams> mBattlePower{};
  };

  static constexpr std::string_view kAsset = "XarenaBotData";
  static constexpr auto kKey = &Data::mRank;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
