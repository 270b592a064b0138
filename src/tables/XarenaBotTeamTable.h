#pragma once
// XarenaBotTeamTable ("XarenaBotTeamData"): the teams the Xarena bots field, by team
// index. Keys are unique: a second row of an index fails the load.
//
// Columns: team index (i32), then four members of twelve columns each: hero kind
// (i32), rarity and level (i16), and nine columns that are not read. The fourth
// member's nine are not needed, so a row holds at least 40 fields.

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "tables/BotTeamMember.h"
#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class XarenaBotTeamTable : public KeyedTable<XarenaBotTeamTable, int32_t> {
 public:
  static constexpr size_t kTeamSize = 4;
  static constexpr size_t kColumnsPerMember = 12;
  static constexpr int32_t maxBotGears = 8;

  struct Data {
    int32_t mTeamIndex = 0;
    std::array<BotTeamMember, kTeamSize> mTeam{};
  };

  static constexpr std::string_view kAsset = "XarenaBotTeamData";
  static constexpr auto kKey = &Data::mTeamIndex;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
