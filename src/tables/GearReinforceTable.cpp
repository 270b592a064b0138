/*
 * Reads the reinforcement steps and answers what added experience does to a piece. Reading a row
 * also raises the recorded maximum of its rarity, and that maximum ends the walks that spend
 * experience. Those walks start at quality + 1 and look up one step at a time, in quality order.
 * The material cost first asks for the reached quality and then sums up to it, while the
 * experience still required runs to the quality the caller names.
 */
#include "tables/GearReinforceTable.h"

#include <algorithm>
#include <limits>

#include "core/Defines.h"
#include "tables/TableReader.h"

namespace {

// Sums run in 64 bits so that large table values cannot wrap; results are clamped
// back to the i32 the callers take.
int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

std::shared_ptr<GearReinforceTable::Data> GearReinforceTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mQuality = row.ReadInt16();
  data->mMinRarity = row.ReadInt16();
  data->mMaterialCount = row.ReadInt32();
  data->mMoneyPrice = row.ReadInt32();
  data->mSuccessRate = row.ReadInt32();
  data->mScale = row.ReadFloat();
  data->mRequiresMatchingSubtype = row.ReadInt16();
  data->mRarity = row.ReadInt32();
  data->mRequireExp = row.ReadInt32();
  // The rarity addresses the per-rarity maximum: outside 1 to 5 it fails the table.
  row.CheckRange(7, "rarity", data->mRarity, 1, Defines::MaxGearRarity);
  // The range check must come first, because rarity - 1 is the index here. Rarity 1 uses slot 0
  // and rarity 5 slot 4. The slots start at 0, so a negative quality never shows up as a maximum.
  int32_t& max = mMaxQualityList[static_cast<size_t>(data->mRarity - 1)];
  max = std::max<int32_t>(max, data->mQuality);
  return data;
}

// The maxima are gathered while rows are read, so they must go with the rows; a stale one would
// keep the walks running over steps that no longer exist.
void GearReinforceTable::Clear() {
  storage().clear();
  mMaxQualityList.fill(0);
}

std::shared_ptr<GearReinforceTable::Data> GearReinforceTable::Get(int16_t quality, int32_t rarity) {
  return FirstWhere([&](const Data& row) { return row.mQuality == quality && row.mRarity == rarity; });
}

int32_t GearReinforceTable::MaxQualityAtRarity(int32_t rarity) {
  if (rarity < 1 || rarity > Defines::MaxGearRarity) return 0;
  return mMaxQualityList[static_cast<size_t>(rarity - 1)];
}

namespace {

// The step reaching quality `step`, or none when the quality is outside i16.
std::shared_ptr<GearReinforceTable::Data> Step(int32_t step, int32_t rarity) {
  // Checked before narrowing: a piece at quality 32767 asks for step 32768, which does not fit an
  // int16_t and would otherwise select some other quality.
  if (step < std::numeric_limits<int16_t>::min() || step > std::numeric_limits<int16_t>::max()) return nullptr;
  return GearReinforceTable::Get(static_cast<int16_t>(step), rarity);
}

}  // namespace

// Compares the held plus added experience with the running sum of the steps. With steps of 100 and
// 200, 30 held and 120 added, the total of 150 covers 100 but not 300, so a piece at quality 0
// reaches 1. A piece already at or above the maximum keeps its quality.
int32_t GearReinforceTable::GetReachedQuality(int32_t rarity, int16_t quality, int32_t experience, int32_t addedExp) {
  const int32_t max = MaxQualityAtRarity(rarity);
  const int64_t total = static_cast<int64_t>(addedExp) + experience;
  int64_t sum = 0;
  int32_t i = quality;
  while (i < max) {
    if (const auto step = Step(i + 1, rarity)) {
      sum += step->mRequireExp;
      if (total < sum) break;
    }
    ++i;
  }
  return i;
}

int32_t GearReinforceTable::GetExpToSpare(int32_t rarity, int16_t quality, int32_t experience, int32_t addedExp) {
  const int32_t max = MaxQualityAtRarity(rarity);
  int64_t left = static_cast<int64_t>(addedExp) + experience;
  int32_t i = quality;
  while (i < max) {
    ++i;
    const auto step = Step(i, rarity);
    if (!step) continue;
    // Here the steps are subtracted instead of summed: 150 points against steps of 100 and 200
    // leave 50. Once the maximum is reached, whatever remains is returned.
    if (left < step->mRequireExp) break;
    left -= step->mRequireExp;
  }
  return ClampToInt32(left);
}

int32_t GearReinforceTable::GetMaterialCost(int32_t rarity, int16_t quality, int32_t experience, int32_t addedExp) {
  const int32_t reached = GetReachedQuality(rarity, quality, experience, addedExp);
  int64_t cost = 0;
  for (int32_t i = quality + 1; i <= reached; ++i) {
    if (const auto step = Step(i, rarity)) cost += step->mMaterialCount;
  }
  return ClampToInt32(cost);
}

int32_t GearReinforceTable::GetExpRequired(int32_t rarity, int16_t quality, int32_t experience, int32_t nextQuality) {
  int64_t required = 0;
  for (int32_t i = quality + 1; i <= nextQuality; ++i) {
    if (const auto step = Step(i, rarity)) required += step->mRequireExp;
  }
  // Steps of 100 and 200 with 30 held leave 270 to gain. The result is negative when the held
  // experience exceeds the sum.
  return ClampToInt32(required - experience);
}

int32_t GearReinforceTable::GetSilverCost(int32_t rarity, int16_t quality, int32_t experience, int32_t addedExp) {
  if (addedExp == 0) return 0;
  const int32_t max = MaxQualityAtRarity(rarity);
  const int64_t target = static_cast<int64_t>(experience) + addedExp;
  int64_t sum = 0;
  int64_t charged = experience;
  float total = 0.0f;
  for (int32_t i = quality + 1; i <= max; ++i) {
    const auto step = Step(i, rarity);
    if (!step) continue;
    sum += step->mRequireExp;
    // The experience runs out inside this step, so only the points beyond those already charged
    // are priced and no later step is touched.
    if (target < sum) {
      total += static_cast<float>((target - charged) * step->mMoneyPrice);
      break;
    }
    total += static_cast<float>(std::min<int64_t>(target - charged, step->mRequireExp) * step->mMoneyPrice);
    charged = std::max<int64_t>(sum, experience);
  }
  // Truncated toward zero, kept inside i32.
  if (!(total < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
  // The lower bound is inclusive because -2147483648 is a valid int32_t. Converting a float
  // outside the range would be undefined behaviour, so both bounds come before the cast.
  if (!(total >= -2147483648.0f)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(total);
}
