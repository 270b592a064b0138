/*
 * Parses a chapter's description text into its fields, lists what the chapter can drop, and
 * replays expedition drops from a seed. Load walks the text strictly forward through a LineCursor,
 * so the order of its reads is the format itself. FromBundle fetches a text and hands it to Load.
 * A replay needs BeginExpeditionDrop first, then one NextExpeditionDrop per checkpoint; both work
 * on mCurLevel, mCurBoost and the MathU sequence, so a foreign draw in between changes every later
 * roll.
 */
#include "tables/ChapterDesc.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "core/ABM.h"
#include "core/MathU.h"
#include "core/Saturate.h"
#include "platform/Asset.h"
#include "platform/Log.h"
#include "platform/TextParse.h"
#include "tables/GearVariantTable.h"
#include "tables/TableError.h"
#include "tables/TableReader.h"

namespace {

// The pair count is the last fixed field, index 27, and the first pair starts at index 28.
constexpr size_t kEnemyFixedFields = 28;  // up to and including the drop pair count

// One value of a description; a TableError says what is wrong with it.
template <class T>
T ParseValue(std::string_view text) {
  if constexpr (std::is_floating_point_v<T>) {
    return TableReader::ParseFloat(text);
  } else {
    return TableReader::ParseInteger<T>(text);
  }
}

template <class T>
T FieldValue(std::span<const std::string_view> fields, size_t index) {
  // Splitting drops empty pieces and lines vary in length, so the index is checked here and a
  // short line becomes a TableError.
  if (index >= fields.size()) throw TableError(fmt::format("field {0} is missing", index));
  return ParseValue<T>(fields[index]);
}

// Walks a description line by line; every failure names the line (from 1). As with a
// text reader, a line end at the very end of the text opens no further line.
class LineCursor {
 public:
  explicit LineCursor(std::string_view text) : mLines(text) {}

  std::string_view Line() {
    ++mLine;
    std::string_view line;
    if (!mLines.Next(line)) Fail("the text ends early");
    return line;
  }
  // A line of one value, trimmed.
  std::string_view Single() { return TextParse::Trim(Line()); }
  template <class T>
  T Integer() {
    // The line is taken outside Guard: Line already names the line when it fails, and inside Guard
    // that error would be caught and prefixed a second time.
    const std::string_view text = Single();
    return Guard([&] { return ParseValue<T>(text); });
  }
  // The current line's value at a field.
  template <class T>
  T Field(std::span<const std::string_view> fields, size_t index) {
    return Guard([&] { return FieldValue<T>(fields, index); });
  }
  // A line cut at any of the separators, empty pieces dropped.
  std::vector<std::string_view> Fields(std::string_view separators) {
    // Because empty pieces vanish, two separators in a row count as one: "5, TAB, TAB, 7" gives 7
    // at index 1, not 2. The pieces are views, so whatever outlives the text must copy them.
    std::vector<std::string_view> fields;
    const std::string_view line = Line();
    size_t pos = 0;
    while (pos < line.size()) {
      // With no separator left the search gives npos, which the minimum turns into the line's end,
      // so the last piece is kept.
      const size_t end = std::min(line.find_first_of(separators, pos), line.size());
      if (end > pos) fields.push_back(line.substr(pos, end - pos));
      pos = end + 1;
    }
    return fields;
  }

  // Runs a read whose errors do not know the line and rethrows them with it. Fail never returns,
  // so the catch path needs no result.
  template <class F>
  auto Guard(F&& read) -> decltype(read()) {
    try {
      return read();
    } catch (const TableError& e) {
      Fail(e.what());
    }
  }

  [[noreturn]] void Fail(const std::string& what) const {
    throw TableError(fmt::format("chapter description line {0}: {1}", mLine, what));
  }

 private:
  TextParse::Lines mLines;
  int32_t mLine = 0;
};

// The sum is formed in 64 bits before it is narrowed, so 2147483647 plus 1 stays at 2147483647
// instead of overflowing.
int32_t SaturatedAdd(int32_t a, int64_t b) {
  const int64_t sum = static_cast<int64_t>(a) + b;
  return SaturateToInt32(sum);
}

// Truncation toward zero of a threshold; a value past the 32-bit range (huge weights
// or boosts from data) saturates rather than being undefined.
int64_t TruncateThreshold(float value) {
  // NaN fails both comparisons below and would reach the undefined cast, so it is caught first; 0
  // gives the drop no chance.
  if (std::isnan(value)) return 0;
  // Any limit above 9999 is already a certain hit for a remainder of oddsBase, so this clamp does
  // not alter a roll.
  if (value >= 4294967296.0f) return 4294967296;
  if (value <= -4294967296.0f) return -4294967296;
  return static_cast<int64_t>(value);
}

// Only the replay asks this. AllPossibleDrops has its own rules and does fold repeated heroes and
// gear.
bool Combines(MerchType type) { return type != MerchType::Pawn && type != MerchType::Gear; }

}  // namespace

int32_t ChapterDesc::ExpeditionRewards::WeightAt(size_t i, int32_t level) const {
  // Level 1 reads column 0 and level 300 column 299. Callers rely on the 0 for anything else: the
  // drop list leaves the pool out, and the replay rolls against a limit of 0.
  if (i >= mDropPoolWeight.size() || level < 1 || level > static_cast<int32_t>(kExpeditionLevels)) return 0;
  return mDropPoolWeight[i][static_cast<size_t>(level - 1)];
}

void ChapterDesc::EnemyDesc::Read(std::span<const std::string_view> fields) {
  auto i32 = [&](size_t i) { return FieldValue<int32_t>(fields, i); };
  auto i16 = [&](size_t i) { return FieldValue<int16_t>(fields, i); };
  auto f32 = [&](size_t i) { return FieldValue<float>(fields, i); };
  mID = i32(0);
  mPawnKind = i32(1);
  mLevel = i16(2);
  mIsKeyTarget = i16(3);
  mIsBoss = i16(4);
  mModelScale = f32(5);
  mAppearExpeditionLevelMin = i16(6);
  mAppearExpeditionLevelMax = i16(7);
  mMaxMoveDistance = f32(8);
  mSpawnPostion = {f32(9), f32(10), f32(11)};
  mSpawnOrientation = f32(12);
  mSpawnCount = i32(13);
  mFirstSpawnDelay = f32(14);
  mSpawnInterval = f32(15);
  mAttributeScale.mHitpoint = f32(16);
  mAttributeScale.mMinAttack = f32(17);
  mAttributeScale.mMaxAttack = f32(18);
  mAttributeScale.mDefense = f32(19);
  mAttributeScale.mResistance = f32(20);
  mAttributeScale.mAccuracy = f32(21);
  mAttributeScale.mEvasion = f32(22);
  mAttributeScale.mCriticalRate = f32(23);
  mAttributeScale.mCriticalDamageRate = f32(24);
  mAttributeScale.mParryRate = f32(25);
  mAttributeScale.mParryDamage = f32(26);
  // No column feeds this value, so it is set here rather than read.
  mAttributeScale.mHealReceiveDown = 0.0f;
  // A negative count reads no pairs and a count of 12 reads the first 8, which keeps the writes
  // below inside the fixed arrays.
  const int32_t pairs = std::clamp<int32_t>(i32(kEnemyFixedFields - 1), 0, static_cast<int32_t>(enemyMaxDrops));
  for (size_t k = 0; k < static_cast<size_t>(pairs); ++k) {
    // Pair 0 sits in fields 28 and 29, pair 1 in 30 and 31.
    mDropPoolID[k] = i32(kEnemyFixedFields + 2 * k);
    mDropPoolChance[k] = i32(kEnemyFixedFields + 2 * k + 1);
  }
}

// Each section is cleared just before it is filled, so loading again replaces the old content.
// After a throw, the sections not yet reached still hold what they had before.
void ChapterDesc::Load(std::string_view text) {
  LineCursor in(text);
  mOffensiveOrDefensive = static_cast<OffensiveOrDefensive>(in.Integer<int32_t>());

  const auto objective = in.Fields(Separator);
  mObjective = static_cast<BattleObjectiveType>(in.Field<int32_t>(objective, 0));
  // The second field is required only for a timed objective; for the others it may be absent and
  // is ignored if present.
  mObjectiveDuration = mObjective == BattleObjectiveType::TimedSurvival ? in.Field<float>(objective, 1) : 0.0f;

  mChapterLevel = in.Integer<int32_t>();
  mFixedRewards = {};
  mFixedRewards.mBaseExp = in.Integer<int32_t>();
  mFixedRewards.mNumRewards = in.Integer<int32_t>();
  for (int32_t i = 0; i < mFixedRewards.mNumRewards; ++i) {
    const auto fields = in.Fields(Separator);
    auto merch = std::make_shared<MerchInfo>();
    merch->Set(in.Field<int32_t>(fields, 0), in.Field<int32_t>(fields, 1), in.Field<int32_t>(fields, 2));
    mFixedRewards.mRewards.push_back(std::move(merch));
  }

  mPools.clear();
  const int32_t poolCount = in.Integer<int32_t>();
  for (int32_t i = 0; i < poolCount; ++i) {
    const auto fields = in.Fields(Separator);
    DropPool pool;
    pool.mID = in.Field<int32_t>(fields, 0);
    pool.mSize = in.Field<int32_t>(fields, 1);
    // A size of 0 or less leaves both lists empty, and the draw later treats such a pool as having
    // nothing to pick.
    if (pool.mSize > 0) {
      // Every drop takes five fields: a size the line cannot hold fails before allocating.
      if (static_cast<size_t>(pool.mSize) > fields.size() / 5)
        in.Fail(fmt::format("pool size {0} exceeds the line", pool.mSize));
      // The check above only bounds the allocation. A size of 3 needs 17 fields; a line of 15
      // passes it and then fails below with field 15 missing.
      pool.mWeights.resize(static_cast<size_t>(pool.mSize));
      pool.mDrops.resize(static_cast<size_t>(pool.mSize));
      for (size_t k = 0; k < pool.mWeights.size(); ++k) {
        // Fields 0 and 1 are the id and size, so drop 0 starts at field 2 and drop 1 at field 7.
        const size_t at = 2 + 5 * k;
        pool.mWeights[k] = in.Field<int32_t>(fields, at);
        pool.mDrops[k].mMerch.Set(in.Field<int32_t>(fields, at + 1), in.Field<int32_t>(fields, at + 2),
                                  in.Field<int32_t>(fields, at + 3));
        pool.mDrops[k].mVariation = in.Field<int32_t>(fields, at + 4);
      }
    }
    mPools.push_back(std::move(pool));
  }

  mExpeditionRewards.reset();
  if (in.Integer<int32_t>() > 0) {
    // Built aside and moved in at the end, so a fault in this section leaves the chapter with no
    // expedition rewards rather than half of them.
    ExpeditionRewards rewards;
    rewards.mMoneyPerHourFormula = std::string(in.Single());
    rewards.mNumPools = in.Integer<int32_t>();
    for (int32_t i = 0; i < rewards.mNumPools; ++i) {
      const auto fields = in.Fields(SeparatorIgnoreSpace);
      rewards.mDropPoolID.push_back(in.Field<int32_t>(fields, 0));
      // Grows together with mDropPoolID, since entry i of one belongs to entry i of the other.
      // Field 0 is the id, so level 1 is field 1.
      auto& weights = rewards.mDropPoolWeight.emplace_back();
      for (size_t level = 0; level < kExpeditionLevels; ++level) weights[level] = in.Field<int32_t>(fields, level + 1);
    }
    // This line has no leading id, so level 1 is field 0 here.
    const auto clear = in.Fields(SeparatorIgnoreSpace);
    for (size_t level = 0; level < kExpeditionLevels; ++level)
      rewards.mClearRewards[level] = in.Field<int32_t>(clear, level);
    // These lines must still be consumed, or the enemy count would be read from the first of them.
    for (int skipped = 0; skipped < 3; ++skipped) in.Line();
    mExpeditionRewards = std::move(rewards);
  }

  mEnemies.clear();
  const int32_t enemyCount = in.Integer<int32_t>();
  for (int32_t i = 0; i < enemyCount; ++i) {
    const auto fields = in.Fields(SeparatorIgnoreSpace);
    // Read throws errors that do not know their line, so Guard adds it.
    in.Guard([&] { mEnemies.emplace_back().Read(fields); });
  }

  mOpeningSequence.clear();
  const int32_t openingCount = in.Integer<int32_t>();
  for (int32_t i = 0; i < openingCount; ++i) mOpeningSequence.emplace_back(in.Single());
  mEndingSequence.clear();
  const int32_t endingCount = in.Integer<int32_t>();
  for (int32_t i = 0; i < endingCount; ++i) mEndingSequence.emplace_back(in.Single());
}

std::vector<std::shared_ptr<MerchInfo>> ChapterDesc::AllPossibleDrops(bool combine, int32_t expeditionLevel,
                                                                      bool ignoreMoney0) const {
  // Pools that no expedition entry names stay in at any level. Those named are first all taken
  // out, then put back if they have weight at this level. Two passes are needed because an id may
  // be listed twice, and a listing of weight 0 must not undo one with weight.
  std::vector<bool> included(mPools.size(), true);
  if (mExpeditionRewards) {
    const auto& ids = mExpeditionRewards->mDropPoolID;
    for (const int32_t id : ids) {
      for (size_t p = 0; p < mPools.size(); ++p) {
        if (mPools[p].mID == id) included[p] = false;
      }
    }
    for (size_t i = 0; i < ids.size(); ++i) {
      if (mExpeditionRewards->WeightAt(i, expeditionLevel) <= 0) continue;
      for (size_t p = 0; p < mPools.size(); ++p) {
        if (mPools[p].mID == ids[i]) included[p] = true;
      }
    }
  }

  std::vector<std::shared_ptr<MerchInfo>> list;
  for (size_t p = 0; p < mPools.size(); ++p) {
    if (!included[p]) continue;
    for (const Drop& drop : mPools[p].mDrops) {
      const MerchInfo& merch = drop.mMerch;
      if (ignoreMoney0 && merch.mType == MerchType::Money0) continue;
      if (merch.mType == MerchType::Gear) {
        const int32_t root = GearVariantTable::GetRootGearKind(merch.mData0);
        if (root != 0 && root != merch.mData0) continue;  // a variant: its root stands for it
      }
      bool merged = false;
      if (combine) {
        for (const auto& entry : list) {
          if (entry->mType != merch.mType) continue;
          switch (merch.mType) {
            case MerchType::Pawn:
            case MerchType::Gear:
              // A repeated hero or gear is dropped from the list without adding any amount.
              merged = entry->mData0 == merch.mData0;
              break;
            case MerchType::PawnShard:
            case MerchType::GearShard:
            case MerchType::SkinShard:
              if (entry->mData0 == merch.mData0) {
                entry->mData1 = SaturatedAdd(entry->mData1, merch.mData1);
                merged = true;
              }
              break;
            default:
              // The remaining types merge by type alone, and the first entry's mData0 stands for
              // the sum.
              entry->mData1 = SaturatedAdd(entry->mData1, merch.mData1);
              merged = true;
              break;
          }
          if (merged) break;
        }
      }
      // The list holds copies, so the sums above do not reach into the pools.
      if (!merged) list.push_back(std::make_shared<MerchInfo>(merch));
    }
  }
  return list;
}

// For a rarity total of 10 and a level total of 100 this is about 1.3 x 1.25 = 1.625.
float ChapterDesc::CalcuateBoostRateFromRarityAndLevel(int64_t rarityTotal, int64_t levelTotal) {
  // One rounding per step: no fused multiply-add, no wider intermediate.
  const float rarityPart = static_cast<float>(rarityTotal) * boostPerRarity;
  const float rarityFactor = rarityPart + 1.0f;
  const float levelPart = static_cast<float>(levelTotal) * boostPerLevel;
  const float levelFactor = levelPart + 1.0f;
  const float factor = rarityFactor * levelFactor;
  return factor;
}

void ChapterDesc::BeginExpeditionDrop(int16_t expeditionLevel, int64_t rarityTotal, int64_t levelTotal, int32_t seed) {
  // Level 1 becomes index 0; a level of 0 or less is held there too and replays as level 1.
  mCurLevel = std::max(0, static_cast<int32_t>(expeditionLevel) - 1);
  mCurBoost = CalcuateBoostRateFromRarityAndLevel(rarityTotal, levelTotal);
  MathU::SrandSeq(seed);
}

void ChapterDesc::NextExpeditionDrop(std::vector<std::shared_ptr<MerchInfo>>& storage, float boost) {
  if (!mExpeditionRewards) return;
  const auto& rewards = *mExpeditionRewards;
  for (size_t i = 0; i < rewards.mDropPoolID.size(); ++i) {
    const int32_t poolID = rewards.mDropPoolID[i];
    // Such an entry takes no draw at all, unlike one whose weight is 0.
    if (poolID <= 0) continue;
    // Levels past the last column weigh 0: the pool still draws, so the sequence
    // stays in step with the server's.
    const int32_t weight = rewards.WeightAt(i, mCurLevel + 1);
    // Weight 2500, crew boost 1.25 and booster 0.5 give 3125, then 4687.5, cut to 4687: a
    // remainder of 4686 drops and 4687 does not.
    const float scaled = static_cast<float>(weight) * mCurBoost;
    const float boostFactor = 1.0f + boost;
    const float product = boostFactor * scaled;
    const int64_t threshold = TruncateThreshold(product);
    const int32_t r = MathU::RandSeq();
    if (r % oddsBase >= threshold) continue;
    // The item is drawn before the storage is looked at, so a full storage uses up the same draws
    // as an empty one.
    const std::shared_ptr<MerchInfo> item = SingleExpeditionDropFromPool(poolID);
    // Merging comes before the size limit, so a full storage still grows the amounts it has and
    // loses only new kinds of items.
    if (TryCombineDrops(storage, *item)) continue;
    if (storage.size() < maxAccumulatedExpeditionMerch) storage.push_back(item);
  }
}

std::shared_ptr<MerchInfo> ChapterDesc::SingleExpeditionDropFromPool(int32_t poolID) {
  auto item = std::make_shared<MerchInfo>();
  const DropPool* pool = FindPool(poolID);
  if (!pool || pool->mWeights.empty()) return item;
  // A sum below 1 returns -1 without a draw; so does a pool whose weights take no draw.
  const int32_t k = MathU::WeightedRandomSeq(pool->mWeights);
  // Covers the -1 of a draw without a pick before it is used as an index.
  if (k < 0 || static_cast<size_t>(k) >= pool->mDrops.size()) return item;
  const Drop& drop = pool->mDrops[static_cast<size_t>(k)];
  *item = drop.mMerch;
  // The extra draw happens only for a positive variation. An amount of 100 with variation 10 ends
  // between 90 and 109.
  if (drop.mVariation > 0)
    item->mData1 = SaturatedAdd(item->mData1, MathU::RangeRandomSeq(-drop.mVariation, drop.mVariation));
  return item;
}

// Changes the stored item in place, so others holding the same pointer see the new amount. False
// tells the caller to add the item itself.
bool ChapterDesc::TryCombineDrops(std::vector<std::shared_ptr<MerchInfo>>& storage, const MerchInfo& item) {
  if (!Combines(item.mType)) return false;
  for (const auto& entry : storage) {
    if (entry->mType == item.mType && entry->mData0 == item.mData0) {
      entry->mData1 = SaturatedAdd(entry->mData1, item.mData1);
      return true;
    }
  }
  return false;
}

const ChapterDesc::DropPool* ChapterDesc::FindPool(int32_t poolID) const {
  for (const DropPool& pool : mPools) {
    // The first pool with the id wins, and the pointer is good only until mPools changes.
    if (pool.mID == poolID) return &pool;
  }
  return nullptr;
}

std::shared_ptr<ChapterDesc> ChapterDesc::FromBundle(const std::string& assetName) {
  std::shared_ptr<ChapterDesc> desc;
  try {
    const auto asset = ABM::Load<TextAsset>(std::string(kBundle), assetName);
    if (!asset) return nullptr;
    // Set before Load runs, so a parse fault still returns the part that was read, while a failure
    // to fetch the asset returns null.
    desc = std::make_shared<ChapterDesc>();
    desc->Load(asset->text());
  } catch (const std::exception& e) {
    Log::Error("load chapter desc error, {0}, {1}", e.what(), assetName);
  }
  return desc;
}
