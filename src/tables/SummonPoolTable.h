#pragma once
// SummonPoolTable ("SummonPoolData"): every summon pool the client offers: its kind,
// presentation, price, gates, time window and heroes with per-rarity weights, and the
// pity mechanism that raises the lucky (rarer) weights with the player's pity streak.
// The server draws; this table decides which pools are open and what rates to show.
//
// A line: kind, name key, chapter requirement, type, mercy trigger, bonus heroes
// (one field, kinds cut at ","), bonus pool, free pull, resource type (3005, the
// FriendPoint merchandise type, means friend points), price, account level (i16),
// begin and end time (i64 server seconds), asset, bundle, pity rarity (i16), pity
// increment (f32), maximum pity streak, base lucky weight, base normal weight, then an
// entry count and per entry: hero kind, SummonPawnType, ten weights (rarity 1 to 10).
//
// A Normal pool takes its lucky and total weights from the two base weights alone;
// any other pool sums its entries' weights (plus the base lucky weight in the lucky
// one), and there only TimeLimited heroes at or above the pity rarity count as lucky.
//
// A kind that occurs twice, in the text or from a hot-fix row, replaces the earlier row
// with a warning and keeps its place. A line that fails to parse is dropped with an
// error and loading goes on; a bad hot-fix row propagates to the hot-fix pass.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <tsl/ordered_map.h>

#include "core/Hook.h"
#include "tables/KeyedTable.h"
#include "tables/SummonPawnType.h"
#include "tables/SummonPoolType.h"
#include "tables/TableRows.h"

class TableReader;

class SummonPoolTable : public KeyedTable<SummonPoolTable, int32_t> {
 public:
  static constexpr size_t kRarityCount = 10;
  using RarityArray = std::array<int32_t, kRarityCount>;

  // One hero of a pool; a hero listed twice adds its weights to one entry.
  struct Entry {
    int32_t mPawn = 0;
    SummonPawnType mType = SummonPawnType::Normal;
    RarityArray mRarityRates{};
    int32_t mLuckyWeight = 0;
    int32_t mNormalWeight = 0;

    // The lowest rarity (1 to 10) with a weight above 0; 1 when there is none.
    int32_t GetMinSummonRarity() const;
  };

  struct Data {
    int32_t mKind = 0;
    int32_t mNameKey = 0;
    int32_t mRequirement = 0;  // campaign chapter the player must have reached
    SummonPoolType mType = SummonPoolType::Normal;
    int32_t mMercyTrigger = 0;
    std::vector<int32_t> mBonusPawns;
    int32_t mBonusSummonPool = 0;
    bool mAllowFreePull = false;
    int32_t mResourceType = 0;
    int32_t mPrice = 0;
    int16_t mRequireAccountLevel = 0;
    int64_t mBeginTime = 0;  // first and last second of a TimeLimited pool
    int64_t mEndTime = 0;
    std::string mAssetName;
    std::string mBundleName;
    int16_t mPityRarity = 0;  // lowest rarity whose weights count as lucky
    float mPityRateIncrement = 0.0f;
    int32_t mMaxPityStreak = 0;
    int32_t mLuckyWeight = 0;
    int32_t mTotalWeight = 0;
    RarityArray mLuckyWeightEachRarity{};
    RarityArray mNormalWeightEachRarity{};
    tsl::ordered_map<int32_t, Entry> mEntries;  // by hero kind, in order of first appearance

    // The pity streak is the player's for this pool; rates are fractions. A streak
    // below 1 gives the plain weights.
    float GetIncreasedLuckyRates(int32_t pityStreak) const;
    // The share the normal side gives up so that the total stays the same; 0 with a
    // logged error when every weight of the pool is lucky.
    float GetDecreasedNormalRates(int32_t pityStreak) const;
    // The rate of each rarity; all 0 with a logged error for a pool without weight.
    std::array<float, kRarityCount> GetRarityPercentageRates(int32_t pityStreak) const;
    // The rate of one hero; 0 when the hero is not in the pool, and 0 with a logged
    // error for a pool without weight.
    float GetPawnPercentageRate(int32_t pawn, int32_t pityStreak) const;
    // The hero kinds of the TimeLimited entries, in entry order.
    std::vector<int32_t> GetTimeLimitedPawns() const;
  };

  using Map = TableRows<int32_t, Data>;
  // Parameter 1 of the VIP privilege OpenSpecialSummonPool (26) at the player's current
  // VIP level, 0 when that level lacks the privilege. The VIP cache installs it.
  using SpecialPoolSource = std::function<int32_t()>;

  static constexpr std::string_view kAsset = "SummonPoolData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::ReplaceWithWarning;
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);
  // Its own rule: a bad line is logged and dropped, and the rest of the text loads.
  void Load(std::string_view text, bool ignoreMeta) override;

  // Every pool kind, the most recently added first.
  static std::vector<int32_t> GetAllInReverseOrder();
  // Whether the pool is open at server time realTime: Normal, FriendLimited,
  // FactionLimited and AppointQuality always; TimeLimited inside its window, both
  // ends included; VipLimited while the special-pool parameter names the pool; no
  // other type, and no pool without a row.
  static bool PoolAvailable(int32_t kind, int64_t realTime);

  // None installed: the parameter is 0 and no VipLimited pool opens.
  static void SetSpecialPoolSource(SpecialPoolSource source) { mSpecialPoolSource = std::move(source); }

 private:
  static inline HookFor<SpecialPoolSource> mSpecialPoolSource{"SummonPoolTable::mSpecialPoolSource"};
};
