#pragma once
// ArenaBotTable ("ArenaBotData"): the computer opponents the Arena shows in place of
// players. An opponent whose player id is below 1 is a bot of kind -id. Keys are
// unique: a second row of a kind fails the load.
//
// Columns: kind (i32), tier shown (i16), name key, account level shown (i16), avatar
// kind (i32). The team has four empty places; the text does not fill them.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "tables/BotTeamMember.h"
#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class ArenaBotTable : public KeyedTable<ArenaBotTable, int32_t> {
 public:
  static constexpr size_t kTeamSize = 4;

  struct Data {
    int32_t mKind = 0;
    int16_t mTier = 0;
    std::string mNameKey;
    int16_t mAccountLevel = 0;
    int32_t mAvatar = 0;
    std::array<BotTeamMember, kTeamSize> mTeam{};
  };

  static constexpr std::string_view kAsset = "ArenaBotData";
  static constexpr auto kKey = &Data::mKind;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
};
