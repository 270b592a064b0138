#pragma once
// AbilityTable ("AbilityData"): one row per ability kind: the ability type the battle
// builds, its variant, the effect, the bounds of its three parameters, its text keys,
// its ultra-charge figures and the groups it belongs to. Rows are kept by kind and,
// per roll group, by kind again. A kind given twice, in the text or from a hot-fix
// row, replaces the earlier row with a warning; an entry the kind left in another
// roll group stays there.

#include <tsl/ordered_map.h>

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tables/BattleAbilityType.h"
#include "tables/BattleEffectType.h"
#include "tables/KeyedTable.h"
#include "tables/TableRows.h"

class TableReader;

class AbilityTable : public KeyedTable<AbilityTable, int32_t> {
 public:
  // Designer bookkeeping: the gear kind the ability was authored for (0 when absent).
  struct DataMeta {
    int32_t mGearKind = 0;
  };

  struct Data {
    int32_t mKind = 0;
    BattleAbilityType mType = BattleAbilityType::Nothing;
    int32_t mTypeVariant = 0;  // selects the sections of the ability's parameter text
    BattleEffectType mEffectType = BattleEffectType::Nothing;
    // [parameter][0] lower bound, [parameter][1] upper bound.
    std::array<std::array<float, 2>, 3> mParameterBounds{};
    // Per parameter the middle of its bounds.
    std::array<float, 3> mParameterBaseValue{};
    std::string mBehaviorModule;
    int32_t mRollGroup = 0;
    std::string mNameID;
    std::string mDescID;
    std::string mDescFullID;
    float mSuperChargeRequirement = 0.0f;
    float mAnimClipDuration = kMinAnimClipDuration;  // seconds; never below the minimum
    int32_t mRequiredFaction = 0;                    // 0: any hero
    int32_t mGrowthGroup = 0;                        // GrowthGroupTable kind
    int32_t mUltraPolicyGroup = 0;
    int32_t mUnlockLevelWithStarStone = 0;  // star-stone quality before the ability applies
    DataMeta mMeta;
  };

  using Map = TableRows<int32_t, Data>;

  static constexpr float kMinAnimClipDuration = 0.05f;

  static constexpr std::string_view kAsset = "AbilityData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::ReplaceWithWarning;
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // The rows of a roll group in the group's order; empty for an unknown group.
  static std::vector<std::shared_ptr<Data>> GetAllInGroup(int32_t group);
  // One row of the group picked uniformly (unseeded generator) among its kinds not in
  // `exclude`; null for an unknown group or when every kind is excluded.
  static std::shared_ptr<Data> GetRandomInGroup(int32_t group, std::span<const int32_t> exclude = {});

  static void Clear();

  // The designer editor's writes: a row stored under its kind (and filed in its roll
  // group), and a kind removed from the rows and every roll group.
  static void Put(const std::shared_ptr<Data>& row) { Store(row, true); }
  static bool Remove(int32_t kind) {
    for (auto it = mGroupList.begin(); it != mGroupList.end(); ++it) it.value().Remove(kind);
    return storage().Remove(kind);
  }

 private:
  friend TableBase<AbilityTable>;
  // Files the row under its roll group too.
  static void Added(const std::shared_ptr<Data>& data);

  static inline tsl::ordered_map<int32_t, Map> mGroupList;
};
