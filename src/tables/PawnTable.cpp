/*
 * Parses hero lines, updates heroes that are already stored, and keeps the skin slots of each
 * hero. ReadRow leaves the parsing to Parse, then either hands over the new row or overwrites the
 * stored one. RegisterSkin writes into stored rows only, so a hero must be loaded before its skins
 * are registered. GetMainSkillKind also reads GearTable, so it finds a skill only once the gear
 * rows are loaded.
 */
#include "tables/PawnTable.h"

#include <algorithm>

#include "platform/Log.h"
#include "tables/GearTable.h"
#include "tables/GearType.h"

std::shared_ptr<PawnTable::Data> PawnTable::Parse(TableReader& row) {
  auto data = std::make_shared<Data>();
  Data& d = *data;
  d.mKind = row.ReadInt32();
  d.mPullRarityMin = row.ReadInt16();
  d.mPullRarityMax = row.ReadInt16();
  d.mShardExchangeRarity = row.ReadInt16();
  d.mBaseClass = row.ReadInt32();
  d.mTrait = row.ReadInt32();
  d.mConstellation = row.ReadInt32();
  d.mDefaultWeapon = row.ReadInt32();
  // The count as written (a copy of the cursor reads it), then the group under the rule.
  d.mNumDefaultGears = TableReader(row).ReadInt32();
  // The cursor still stands on the count, so ReadGroup reads it again. With a count of 0,
  // mNumDefaultGears is 0 while mDefaultGear holds one 0, so loop over the vector rather than up
  // to the count.
  d.mDefaultGear = row.ReadGroup<int32_t>(kDefaultGearRule, &TableReader::ReadInt32);
  d.mGender = row.ReadEnum<PawnGender>();
  d.mAtkBaseInterval = std::max(row.ReadFloat(), kMinAttackInterval);
  d.mUltraGainPerAtk = row.ReadFloat();
  d.mAtkMultiplier = row.ReadFloat();
  // The order of this list is the column order. Swapping two entries would exchange their values
  // without any error, since all of them are floats.
  for (float* f : {&d.mVitalityBase, &d.mStrengthBase, &d.mDexterityBase, &d.mWisdomBase, &d.mVitalityGrowth,
                   &d.mStrengthGrowth, &d.mDexterityGrowth, &d.mWisdomGrowth, &d.mHPBase, &d.mMinAttackBase,
                   &d.mMaxAttackBase, &d.mDefenseBase, &d.mResistanceBase, &d.mAccuracyBase, &d.mEvasionBase,
                   &d.mCriticalRateBase, &d.mCriticalDamageRateBase, &d.mParryRateBase, &d.mParryDamageBase}) {
    *f = row.ReadFloat();
  }
  for (std::string* s : {&d.mNameID, &d.mIconBundleName, &d.mIconBundleAssetName, &d.mModelBundleName,
                         &d.mModelBundleAssetName, &d.mVoiceOverBundleName, &d.mVoiceOverAssetName}) {
    *s = row.ReadString();
  }
  d.mVariantWeight = row.ReadFixed<int32_t, 3>(&TableReader::ReadInt32);
  d.mFaction = row.ReadEnum<Faction>();
  d.mGrade = row.ReadInt16();
  d.mAttributeGroup = row.ReadInt32();
  d.mAttributeGroupLimitBreak = row.ReadInt32();
  d.mStrategyPreset = row.ReadInt32();
  d.mMaxRarity = row.ReadInt32();
  d.mLockWeaponType = row.ReadInt32();
  d.mLockUltraSkill = row.ReadFlag();
  d.mTier = row.ReadInt32();
  d.mDropSkill = row.ReadInt32();
  d.mAlias = row.ReadInt32();
  d.mHarmonicID = row.ReadInt32();
  return data;
}

std::shared_ptr<PawnTable::Data> PawnTable::ReadRow(TableReader& row) {
  std::shared_ptr<Data> data = Parse(row);
  const std::shared_ptr<Data> stored = Get(data->mKind);
  if (!stored) return data;
  Log::Warning("Hot-fixing PawnData {0}, if this is not intended, then there is probably an issue within the table. ",
               data->mKind);
  // The stored object stays (holders keep a live row) and keeps its skins.
  const int32_t numSkins = stored->mNumSkins;
  // Copied out before the whole-row assignment below, which would otherwise replace the registered
  // skins with the empty slots of the freshly parsed row.
  const std::array<int32_t, kSkinSlots> skins = stored->mSkinKinds;
  *stored = std::move(*data);
  stored->mNumSkins = numSkins;
  stored->mSkinKinds = skins;
  // The line's values now live in the stored object and data has been moved from, so there is no
  // new row to hand over.
  return nullptr;
}

void PawnTable::RegisterSkin(int32_t pawnKind, int32_t skinKind) {
  const std::shared_ptr<Data> data = Get(pawnKind);
  if (!data) return;
  // Slots fill from 0 without gaps, so this count is also the next free index: with three skins
  // registered, a new one goes into slot 3 and the count becomes 4.
  const int32_t used = std::clamp(data->mNumSkins, 0, kSkinSlots);
  for (int32_t i = 0; i < used; ++i) {
    if (data->mSkinKinds[static_cast<size_t>(i)] == skinKind) return;
  }
  if (used >= kSkinSlots) return;
  data->mSkinKinds[static_cast<size_t>(used)] = skinKind;
  data->mNumSkins = used + 1;
}

int32_t PawnTable::SkinIndex(int32_t pawnKind, int32_t skinKind) {
  const std::shared_ptr<Data> data = Get(pawnKind);
  if (!data) return -1;
  for (int32_t i = 0; i < kSkinSlots; ++i) {
    if (data->mSkinKinds[static_cast<size_t>(i)] == skinKind) return i;
  }
  return -1;
}

int32_t PawnTable::GetMainSkillKind(int32_t pawnKind) {
  const std::shared_ptr<Data> data = Get(pawnKind);
  if (!data) return 0;
  for (const int32_t gearKind : data->mDefaultGear) {
    // Gear kinds without a gear row are passed over, and column order decides between several
    // skills.
    const std::shared_ptr<GearTable::Data> gear = GearTable::Get(gearKind);
    if (gear && gear->mType == GearType::Skill) return gearKind;
  }
  return 0;
}
