/*
 * Turns summon pool lines into rows whose weights are already split into a lucky and a normal
 * side, then answers which pools are open and what rates to show. ReadRow does all the summing, so
 * the rate methods only read finished sums. With a pity streak they scale the lucky side up and
 * the normal side down, and both the hero and the rarity rates take these factors from the same
 * two helpers.
 */
#include "tables/SummonPoolTable.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/Log.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"

namespace {

// One entry group of a line as written: hero kind, type, ten weights.
struct EntryColumns {
  int32_t mPawn = 0;
  SummonPawnType mType = SummonPawnType::Normal;
  SummonPoolTable::RarityArray mWeights{};
};

// Weight sums come from outside text: one that leaves the i32 range fails the line
// instead of wrapping.
void AddWeight(int32_t& sum, int32_t weight, int32_t pool) {
  // The builtin stores the wrapped sum even when it reports overflow; the throw abandons the
  // half-built row, so that value is never kept.
  if (__builtin_add_overflow(sum, weight, &sum)) {
    throw TableError(fmt::format("the weights of summon pool {0} overflow the 32-bit range", pool));
  }
}

// The line the reader stands on, from its first field to its last, for the error log.
std::string_view LineText(TableReader row) {
  // The reader is taken by value, so walking to the end leaves the caller's at the first field.
  // First and last must be views into the same text for the pointer difference to hold.
  const std::string_view first = row.Next();
  std::string_view last = first;
  while (row.HasMore()) last = row.Next();
  return {first.data(), static_cast<size_t>(last.data() + last.size() - first.data())};
}

}  // namespace

void SummonPoolTable::Load(std::string_view text, bool ignoreMeta) {
  Clear();
  TableReader::ForEachRow(text, ignoreMeta, [](TableReader& row) {
    // A bad line is dropped on its own; the rest of the text still loads.
    const std::string_view line = LineText(row);
    try {
      // ReadRow completes before Store runs, so a line that fails halfway leaves no partial row
      // behind. An exception other than TableError still ends the load.
      Store(ReadRow(row), false);
    } catch (const TableError& e) {
      Log::Error("SummonPoolData, {0}", line);
      Log::Exception(e, "SummonPoolData");
    }
  });
}

std::shared_ptr<SummonPoolTable::Data> SummonPoolTable::ReadRow(TableReader& row) {
  auto data = std::make_shared<Data>();
  data->mKind = row.ReadInt32();
  data->mNameKey = row.ReadInt32();
  data->mRequirement = row.ReadInt32();
  data->mType = row.ReadEnum<SummonPoolType>();
  data->mMercyTrigger = row.ReadInt32();
  // Empty pieces are skipped: "3,,7" gives the heroes 3 and 7.
  for (const std::string_view item : TableReader::Split(row.Next(), ',')) {
    if (!item.empty()) data->mBonusPawns.push_back(TableReader::ParseInteger<int32_t>(item));
  }
  data->mBonusSummonPool = row.ReadInt32();
  data->mAllowFreePull = row.ReadInt32() != 0;
  data->mResourceType = row.ReadInt32();
  data->mPrice = row.ReadInt32();
  data->mRequireAccountLevel = row.ReadInt16();
  data->mBeginTime = row.ReadInt64();
  data->mEndTime = row.ReadInt64();
  data->mAssetName = row.ReadString();
  data->mBundleName = row.ReadString();
  data->mPityRarity = row.ReadInt16();
  data->mPityRateIncrement = row.ReadFloat();
  data->mMaxPityStreak = row.ReadInt32();
  const int32_t baseLucky = row.ReadInt32();
  const int32_t baseNormal = row.ReadInt32();
  const std::vector<EntryColumns> groups = row.ReadGroup<EntryColumns>({}, [](TableReader& r) {
    EntryColumns columns;
    columns.mPawn = r.ReadInt32();
    columns.mType = r.ReadEnum<SummonPawnType>();
    columns.mWeights = r.ReadFixed<int32_t, kRarityCount>(&TableReader::ReadInt32);
    return columns;
  });

  // A Normal pool takes its weights from the two base columns; any other pool sums
  // its entries, starting from the base lucky weight.
  const bool normalPool = data->mType == SummonPoolType::Normal;
  // Example: base weights 100 and 900 give a Normal pool 100 lucky of 1000 total, and its entries
  // change neither figure.
  data->mLuckyWeight = baseLucky;
  data->mTotalWeight = 0;
  if (normalPool) {
    data->mTotalWeight = baseLucky;
    AddWeight(data->mTotalWeight, baseNormal, data->mKind);
  }
  for (const EntryColumns& group : groups) {
    // Only a warning: the entry is still stored and its weights still count.
    if (group.mPawn < 1) {
      Log::Warning("an illegal pawn kind {0} is found in summon pool: {1}", group.mPawn, data->mKind);
    }
    // Creates the entry on first sight; a repeat adds to the same sums, and its type replaces the
    // earlier one for the weights that follow.
    Entry& entry = data->mEntries[group.mPawn];
    entry.mPawn = group.mPawn;
    entry.mType = group.mType;
    for (size_t k = 0; k < kRarityCount; ++k) {
      const int32_t weight = group.mWeights[k];
      AddWeight(entry.mRarityRates[k], weight, data->mKind);
      if (!normalPool) AddWeight(data->mTotalWeight, weight, data->mKind);
      // Index k stands for rarity k + 1: with a pity rarity of 5, indexes 4 to 9 can be lucky. In
      // a Normal pool the hero's type plays no part.
      const bool lucky = static_cast<int32_t>(k) + 1 >= data->mPityRarity &&
                         (normalPool || entry.mType == SummonPawnType::TimeLimited);
      if (lucky) {
        AddWeight(entry.mLuckyWeight, weight, data->mKind);
        AddWeight(data->mLuckyWeightEachRarity[k], weight, data->mKind);
        if (!normalPool) AddWeight(data->mLuckyWeight, weight, data->mKind);
      } else {
        AddWeight(entry.mNormalWeight, weight, data->mKind);
        AddWeight(data->mNormalWeightEachRarity[k], weight, data->mKind);
      }
    }
  }
  return data;
}

std::vector<int32_t> SummonPoolTable::GetAllInReverseOrder() {
  std::vector<int32_t> kinds;
  kinds.reserve(storage().size());
  for (const auto& [kind, row] : storage()) kinds.push_back(kind);
  std::reverse(kinds.begin(), kinds.end());
  return kinds;
}

bool SummonPoolTable::PoolAvailable(int32_t kind, int64_t realTime) {
  const auto row = Get(kind);
  if (!row) return false;
  switch (row->mType) {
    case SummonPoolType::Normal:
    case SummonPoolType::FriendLimited:
    case SummonPoolType::FactionLimited:
    case SummonPoolType::AppointQuality:
      return true;
    case SummonPoolType::TimeLimited:
      return row->mBeginTime <= realTime && realTime <= row->mEndTime;
    case SummonPoolType::VipLimited: {
      // A level without the privilege gives 0, which opens no pool (not even kind 0).
      const int32_t pool = mSpecialPoolSource ? mSpecialPoolSource() : 0;
      return pool != 0 && pool == kind;
    }
    // Types without a case above, such as ShardExchange and NormalMercy, are reported as closed
    // whatever their time window says.
    default:
      return false;
  }
}

int32_t SummonPoolTable::Entry::GetMinSummonRarity() const {
  for (size_t k = 0; k < kRarityCount; ++k) {
    if (mRarityRates[k] > 0) return static_cast<int32_t>(k) + 1;
  }
  return 1;
}

// The streak is capped: increment 0.05 and maximum 10 give 0.5 for a streak of 10 and of 25 alike.
float SummonPoolTable::Data::GetIncreasedLuckyRates(int32_t pityStreak) const {
  if (pityStreak < 1) return 0.0f;
  return static_cast<float>(std::min(pityStreak, mMaxPityStreak)) * mPityRateIncrement;
}

float SummonPoolTable::Data::GetDecreasedNormalRates(int32_t pityStreak) const {
  if (pityStreak < 1) return 0.0f;
  // Subtracted in 64 bits so that no pair of weights can wrap; a result of 0 would be the divisor
  // below.
  const int64_t normalSide = static_cast<int64_t>(mTotalWeight) - mLuckyWeight;
  if (normalSide == 0) {
    Log::Error("summon pool {0} has no normal weight to give up, its normal rates stay as they are", mKind);
    return 0.0f;
  }
  // The weight the lucky side gains, rounded half to even, comes off the normal side.
  const float gained = std::nearbyint(static_cast<float>(mLuckyWeight) * GetIncreasedLuckyRates(pityStreak));
  // Example: lucky 100 of 1000 with a raise of 0.2 gains 20, and 20 / 900 is about 0.022. The
  // lucky share goes from 0.10 to 0.12 and the normal one from 0.90 to 0.88.
  return gained / static_cast<float>(normalSide);
}

std::array<float, SummonPoolTable::kRarityCount> SummonPoolTable::Data::GetRarityPercentageRates(
    int32_t pityStreak) const {
  std::array<float, kRarityCount> rates{};
  if (mTotalWeight == 0) {
    Log::Error("summon pool {0} has a total weight of 0, its rates are shown as 0", mKind);
    return rates;
  }
  const float total = static_cast<float>(mTotalWeight);
  const float up = 1.0f + GetIncreasedLuckyRates(pityStreak);
  const float down = 1.0f - GetDecreasedNormalRates(pityStreak);
  for (size_t k = 0; k < kRarityCount; ++k) {
    // One rarity can hold both sides: outside a Normal pool, a hero who is not TimeLimited counts
    // as normal even at or above the pity rarity.
    rates[k] = static_cast<float>(mLuckyWeightEachRarity[k]) / total * up +
               static_cast<float>(mNormalWeightEachRarity[k]) / total * down;
  }
  return rates;
}

float SummonPoolTable::Data::GetPawnPercentageRate(int32_t pawn, int32_t pityStreak) const {
  const auto it = mEntries.find(pawn);
  // Tested before the total, so an absent hero in a pool without weight gives 0 without an error.
  if (it == mEntries.end()) return 0.0f;
  if (mTotalWeight == 0) {
    Log::Error("summon pool {0} has a total weight of 0, its rates are shown as 0", mKind);
    return 0.0f;
  }
  const float total = static_cast<float>(mTotalWeight);
  const float up = 1.0f + GetIncreasedLuckyRates(pityStreak);
  const float down = 1.0f - GetDecreasedNormalRates(pityStreak);
  return static_cast<float>(it->second.mLuckyWeight) / total * up +
         static_cast<float>(it->second.mNormalWeight) / total * down;
}

std::vector<int32_t> SummonPoolTable::Data::GetTimeLimitedPawns() const {
  std::vector<int32_t> pawns;
  for (const auto& [kind, entry] : mEntries) {
    if (entry.mType == SummonPawnType::TimeLimited) pawns.push_back(entry.mPawn);
  }
  return pawns;
}
