/*
 * Gathers reinforcement lines into one group per skin, with a step for each quality. Loaded looks
 * for gaps once the lines are in, and Get returns a single step.
 */
#include "tables/SkinReinforceTable.h"

#include "platform/Log.h"
#include "tables/TableReader.h"

void SkinReinforceTable::ReadLine(TableReader& row) {
  const int32_t skinKind = row.ReadInt32();
  const int16_t quality = row.ReadInt16();
  auto step = std::make_shared<ReinforceData>();
  step->mMaterialCount = row.ReadInt32();
  step->mMoneyPrice = row.ReadInt32();
  step->mSuccessRate = row.ReadInt32();
  step->mScale = row.ReadFloat();
  // The quality addresses the step: outside 1 to 4 it fails the table.
  row.CheckRange(1, "quality", quality, 1, kQualityCount);
  // Quality 1 goes to index 0. A repeated skin and quality replaces the earlier step.
  GroupOf(skinKind)->mQualityList[static_cast<size_t>(quality - 1)] = std::move(step);
}

void SkinReinforceTable::Loaded() {
  for (const auto& [kind, data] : storage()) {
    for (const auto& step : data->mQualityList) {
      // Only the first gap is logged; the groups stay as they are.
      if (!step) {
        Log::Error("Error found in SkinReinforceData, Please Check it.");
        return;
      }
    }
  }
}

std::shared_ptr<SkinReinforceTable::ReinforceData> SkinReinforceTable::Get(int32_t skinKind, int16_t quality) {
  if (quality < 1 || quality > kQualityCount) return nullptr;
  const auto data = storage().Get(skinKind);
  // Null also when the skin's group lacks that step, so callers must check.
  return data ? data->mQualityList[static_cast<size_t>(quality - 1)] : nullptr;
}
