#pragma once
// PawnTable: one definition row per hero kind (asset "PawnData"), keyed by kind in
// text order, plus the skins each hero can wear (registered by the gear table).
// Columns: kind, pull rarity min/max, shard rarity (i16), class, trait, constellation,
// default weapon, default-gear count n and n gear kinds (below 1: no filler column,
// one 0 stored), gender, attack interval (below 0.05 stored as 0.05), ultra gain,
// attack multiplier, 4 primary bases, 4 growths, 11 combat bases, 7 texts (as they
// stand), 3 variant weights, faction, grade (i16), attribute groups (level, limit
// break), strategy preset, max rarity, weapon lock, ultra lock flag, tier, drop skill,
// alias, harmonic id. A kind seen again is copied into the stored row (same object,
// skins kept) with a warning. Hot-fix rows are dropped.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/Faction.h"
#include "tables/KeyedTable.h"
#include "tables/PawnGender.h"
#include "tables/TableReader.h"
#include "tables/TableRows.h"

class PawnTable : public KeyedTable<PawnTable, int32_t> {
 public:
  static constexpr int32_t kSkinSlots = 16;
  static constexpr float kMinAttackInterval = 0.05f;
  static constexpr TableReader::GroupRule kDefaultGearRule{.mFillerAfterZero = false, .mOneZeroWhenEmpty = true};

  struct Data {
    int32_t mKind = 0;
    int16_t mPullRarityMin = 0;
    int16_t mPullRarityMax = 0;
    int16_t mShardExchangeRarity = 0;
    int32_t mBaseClass = 0;
    int32_t mTrait = 0;
    int32_t mConstellation = 0;
    int32_t mDefaultWeapon = 0;
    int32_t mNumDefaultGears = 0;
    std::vector<int32_t> mDefaultGear;
    PawnGender mGender = PawnGender::Male;
    float mAtkBaseInterval = 0.0f;
    float mUltraGainPerAtk = 0.0f;
    float mAtkMultiplier = 0.0f;
    float mVitalityBase = 0.0f;
    float mStrengthBase = 0.0f;
    float mDexterityBase = 0.0f;
    float mWisdomBase = 0.0f;
    float mVitalityGrowth = 0.0f;
    float mStrengthGrowth = 0.0f;
    float mDexterityGrowth = 0.0f;
    float mWisdomGrowth = 0.0f;
    float mHPBase = 0.0f;
    float mMinAttackBase = 0.0f;
    float mMaxAttackBase = 0.0f;
    float mDefenseBase = 0.0f;
    float mResistanceBase = 0.0f;
    float mAccuracyBase = 0.0f;
    float mEvasionBase = 0.0f;
    float mCriticalRateBase = 0.0f;
    float mCriticalDamageRateBase = 0.0f;
    float mParryRateBase = 0.0f;
    float mParryDamageBase = 0.0f;
    std::string mNameID;
    std::string mIconBundleName;
    std::string mIconBundleAssetName;
    std::string mModelBundleName;
    std::string mModelBundleAssetName;
    std::string mVoiceOverBundleName;
    std::string mVoiceOverAssetName;
    std::array<int32_t, 3> mVariantWeight{};
    Faction mFaction = Faction::All;
    int16_t mGrade = 0;
    int32_t mAttributeGroup = 0;
    int32_t mAttributeGroupLimitBreak = 0;
    int32_t mStrategyPreset = 0;
    int32_t mMaxRarity = 0;
    int32_t mLockWeaponType = 0;
    bool mLockUltraSkill = false;
    int32_t mTier = 0;
    int32_t mDropSkill = 0;
    int32_t mAlias = 0;
    int32_t mHarmonicID = 0;
    // Filled by skin registration, not by the text.
    int32_t mNumSkins = 0;
    std::array<int32_t, kSkinSlots> mSkinKinds{};
  };

  static constexpr std::string_view kAsset = "PawnData";
  static constexpr auto kKey = &Data::mKind;
  // The line's row; null for a kind already stored, which takes the line's values.
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  // Adds a skin gear kind to the hero's next free slot; a known skin, an absent hero or
  // a 17th skin changes nothing.
  static void RegisterSkin(int32_t pawnKind, int32_t skinKind);
  // The slot 0..15 holding the skin kind; -1 when the hero is absent or none holds it.
  static int32_t SkinIndex(int32_t pawnKind, int32_t skinKind);
  // The first default gear kind that the gear table holds as a skill; 0 when the hero
  // is absent or none qualifies.
  static int32_t GetMainSkillKind(int32_t pawnKind);

  static std::shared_ptr<Data> Parse(TableReader& row);
};
