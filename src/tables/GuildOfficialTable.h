#pragma once
// GuildOfficialTable ("GuildOfficialData"): per guild position (GuildPosition: guild
// master 1, vice guild master 2, junior 3), its name and the seven rights it holds. A
// list in file order with no key check: of two rows of one position, lookups find the
// first.
//
// Columns: position (i32); name (i32, its decimal text is the localisation key); then
// seven rights as integers, granted when not 0 (a negative value grants too): appoint,
// kick out, open guild boss battles, edit info, send recruiting messages, review
// applications, operate the guild war.

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "tables/GuildPermission.h"
#include "tables/KeyedTable.h"

class GuildOfficialTable : public ListTable<GuildOfficialTable> {
 public:
  struct Data {
    int32_t position = 0;
    int32_t name = 0;
    bool canAppoint = false;
    bool canKickout = false;
    bool canOpenPVEBattle = false;
    bool canEditInfo = false;
    bool canSendRecuitMsg = false;
    bool canReviewApplication = false;
    bool canOperateGuildWar = false;
  };

  static constexpr std::string_view kAsset = "GuildOfficialData";
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The first row of the position, or null.
  static std::shared_ptr<Data> Get(int16_t position);
  // The position's flag for the permission; false without a row and for a value
  // outside GuildPermission.
  static bool HasPermission(int16_t position, GuildPermission permission);
};
