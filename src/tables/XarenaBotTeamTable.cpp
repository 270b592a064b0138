#include "tables/XarenaBotTeamTable.h"

#include "tables/TableReader.h"

std::shared_ptr<XarenaBotTeamTable::Data> XarenaBotTeamTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mTeamIndex = row.ReadInt32();
  for (size_t k = 0; k < kTeamSize; ++k) {
    BotTeamMember& member = data->mTeam[k];
    member.mKind = row.ReadInt32();
    member.mRarity = row.ReadInt16();
    member.mLevel = row.ReadInt16();
    // The member's other nine columns are skipped; the last member's need not exist.
    if (k + 1 < kTeamSize) row.Skip(kColumnsPerMember - 3);
  }
  return data;
}
