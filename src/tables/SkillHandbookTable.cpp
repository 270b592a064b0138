#include "tables/SkillHandbookTable.h"

#include "tables/PawnTable.h"
#include "tables/TableReader.h"

void SkillHandbookTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(
      text, ignoreMeta,
      [](TableReader& row) {
        const int32_t kind = row.ReadInt32();
        if (kind > 0) mDataList.push_back(kind);
      },
      1);
}

int32_t SkillHandbookTable::GetSourcePawn(int32_t kind) {
  // No skill has a kind below 1; heroes without a drop skill hold 0 there.
  if (kind < 1) return 0;
  for (const auto& [pawnKind, pawn] : PawnTable::GetAll()) {
    if (pawn->mDropSkill == kind) return pawn->mKind;
  }
  return 0;
}
