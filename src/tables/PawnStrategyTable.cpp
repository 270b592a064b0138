#include "tables/PawnStrategyTable.h"

#include "tables/TableReader.h"

void PawnStrategyTable::Load(std::string_view text, bool ignoreMeta) {
  mRows.Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    const int32_t kind = row.ReadInt32();
    const BattleTargetPolicy policy = row.ReadEnum<BattleTargetPolicy>();
    const int16_t data = row.ReadInt16();
    std::shared_ptr<Preset> preset = mRows.Get(kind);
    if (!preset) {
      preset = std::make_shared<Preset>();
      mRows.AddUnique(kind, preset);
    }
    preset->mPolicy.push_back(policy);
    preset->mData.push_back(data);
  });
}
