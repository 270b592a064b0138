/*
 * Reads the rights of each guild position and answers whether a position holds a given one.
 * HasPermission finds the row through Get and maps the permission to that row's flag.
 */
#include "tables/GuildOfficialTable.h"

#include "tables/TableReader.h"

std::shared_ptr<GuildOfficialTable::Data> GuildOfficialTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  // Rights are granted by any value but 0, unlike the table flags that need > 0.
  const auto right = [&row] { return row.ReadInt32() != 0; };
  data->position = row.ReadInt32();
  data->name = row.ReadInt32();
  data->canAppoint = right();
  data->canKickout = right();
  data->canOpenPVEBattle = right();
  data->canEditInfo = right();
  data->canSendRecuitMsg = right();
  data->canReviewApplication = right();
  data->canOperateGuildWar = right();
  return data;
}

std::shared_ptr<GuildOfficialTable::Data> GuildOfficialTable::Get(int16_t position) {
  return First(&Data::position, position);
}

bool GuildOfficialTable::HasPermission(int16_t position, GuildPermission permission) {
  const auto row = Get(position);
  if (!row) return false;
  // There is no default case: a value outside the enumeration leaves the switch and is refused by
  // the final return. A new permission needs its own case here, or it is refused too.
  switch (permission) {
    case GuildPermission::Appoint:
      return row->canAppoint;
    case GuildPermission::Kickout:
      return row->canKickout;
    case GuildPermission::OpenPVEBattle:
      return row->canOpenPVEBattle;
    case GuildPermission::ModifyInfo:
      return row->canEditInfo;
    case GuildPermission::SendRecuitMsg:
      return row->canSendRecuitMsg;
    case GuildPermission::ReviewApplication:
      return row->canReviewApplication;
    case GuildPermission::GuildWar:
      return row->canOperateGuildWar;
  }
  return false;
}
