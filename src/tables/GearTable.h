#pragma once
// GearTable ("GearData"): one definition row per gear kind (weapons, armour,
// jewellery, skill scrolls, gems, star stones, talents, skins). Besides every row by
// kind it keeps an index of the skills and one of the complete skins (rarity 5 marks
// an incomplete skin), and hands every complete skin to PawnTable so that its hero
// lists it. Rows are shared between the maps. A kind that occurs twice, in the text
// or from a hot-fix row, replaces the earlier row with a warning; the two indexes are
// only ever set, never pruned.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tables/GearType.h"
#include "tables/KeyedTable.h"
#include "tables/TableReader.h"
#include "tables/TableRows.h"

class GearTable : public KeyedTable<GearTable, int32_t> {
 public:
  // Designer bookkeeping behind the data columns.
  struct DataMeta {
    int32_t mOrder = 0;
    std::string mComment;
    bool mObsolete = false;
  };

  struct Data {
    int32_t mKind = 0;
    int32_t mRarity = 0;
    GearType mType = GearType::Skill;
    int32_t mSubType = 0;
    int32_t mApplicableClass = 0;  // bit (class id & 31) per allowed class
    int32_t mRequiredWeapon = 0;   // bit (weapon subtype + 1) per allowed weapon; below 2: none
    float mMinRange = 0.0f;
    float mMaxRange = 0.0f;
    float mPreferredRange = 0.0f;
    bool mDealMagicDamage = false;
    int32_t mFaction = 0;
    int32_t mFactionBoost = 0;
    std::array<int32_t, 3> mHarmonicKind{};
    std::array<int32_t, 3> mHarmonicRequirement{};
    std::array<int32_t, 5> mAbilityKind{};
    int32_t mAbilityGroup = 0;
    int32_t mNumRolledAbilitiesForGearRefine = 0;
    std::array<int32_t, 4> mNumRolledAbilitiesForGearDropWeight{};
    std::string mNameID;
    std::string mDescID;
    std::string mIconBundleName;
    std::string mIconBundleAssetName;
    std::string mModelBundleName;
    std::string mModelBundleAssetName;
    DataMeta mMeta;
  };

  using Map = TableRows<int32_t, Data>;

  static constexpr std::string_view kAsset = "GearData";
  static constexpr auto kKey = &Data::mKind;
  static constexpr DuplicateKeys kDuplicates = DuplicateKeys::ReplaceWithWarning;
  static constexpr bool kHotfix = true;
  static std::shared_ptr<Data> ReadRow(TableReader& row);

  static const Map& GetAllSkin() { return mSkinList; }
  static const Map& GetAllSkills() { return mSkillList; }
  // The passive skills (type Skill, subtype 1) of the skill index, in index order.
  static std::vector<std::shared_ptr<Data>> GetPassiveSkills();
  static bool IsIncompleteSkin(const Data& row);
  static bool IsValidSkinKind(int32_t skinKind);
  static bool IsValidSkinKindForPawn(int32_t skinKind, int32_t pawnKind);

  // Empties the three maps.
  static void Clear();

  // The designer editor's writes: a row stored under its kind (and filed in the
  // indexes), and a kind removed from the rows and the indexes.
  static void Put(const std::shared_ptr<Data>& row) { Store(row, true); }
  static bool Remove(int32_t kind) {
    mSkillList.Remove(kind);
    mSkinList.Remove(kind);
    return storage().Remove(kind);
  }

  // The class count: a count of 0 is followed by a filler column, a negative one by
  // nothing; no class stores nothing.
  static constexpr TableReader::GroupRule kClassRule{.mFillerAfterZero = true, .mOneZeroWhenEmpty = false};
  // The incomplete-skin rarity.
  static constexpr int32_t kIncompleteSkinRarity = 5;

 private:
  friend TableBase<GearTable>;
  static void Added(const std::shared_ptr<Data>& data);

  static inline Map mSkillList;
  static inline Map mSkinList;
};
