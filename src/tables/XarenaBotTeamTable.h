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
#include "tables/Table.h"
#include "tables/TableRows.h"

class XarenaBotTeamTable : public Table {
 public:
  static constexpr size_t kTeamSize = 4;
  static constexpr size_t kColumnsPerMember = 12;
  static constexpr int32_t maxBotGears = 8;

  struct Data {
    int32_t mTeamIndex = 0;
    std::array<BotTeamMember, kTeamSize> mTeam{};
  };

  using Map = TableRows<int32_t, Data>;

  std::string_view assetname() const override { return "XarenaBotTeamData"; }
  void Load(std::string_view text, bool ignoreMeta) override;

  static std::shared_ptr<Data> Get(int32_t teamIndex) { return mDataList.Get(teamIndex); }
  static const Map& GetAll() { return mDataList; }
  static void Clear() { mDataList.Clear(); }

 private:
  static inline Map mDataList;
};
