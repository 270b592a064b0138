#pragma once
// Wrapper::Pawn: the run-time view of one hero. It joins a PawnInstance record (shared
// with the player cache for an owned hero) with the hero's table rows and keeps what
// the screens need around it: the effective and displayed level, the experience
// bookkeeping of level-up animations, the level caps, the passive skill and gem places,
// the hero's loadouts, the displayed skin and model name, and the three strategy
// presets. The requests name heroes through it. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "model/PawnInstance.h"
#include "tables/ClassTable.h"
#include "tables/ConstellationTable.h"
#include "tables/GearTable.h"
#include "tables/MerchInfo.h"
#include "tables/PawnTable.h"

class NetReader;
namespace DataStructure {
class BattleStrategy;
class FetterBaseInstance;
}  // namespace DataStructure

namespace Wrapper {

class Gear;
class Loadout;

class Pawn {
 public:
  using LoadoutPtr = std::shared_ptr<Loadout>;

  // A view over the record, which it shares.
  explicit Pawn(std::shared_ptr<DataStructure::PawnInstance> pi);
  // A fetter or aid member, over a new record.
  explicit Pawn(const DataStructure::FetterBaseInstance& member);
  // A preview (summons) over a new record of these four values.
  Pawn(int32_t kind, int32_t pawnID, int16_t rarity, int16_t level);
  virtual ~Pawn() = default;
  Pawn(const Pawn&) = delete;
  Pawn& operator=(const Pawn&) = delete;

  const std::shared_ptr<PawnTable::Data>& data() const { return mData; }
  const DataStructure::PawnInstance& instance() const { return *mInstance; }
  int32_t id() const { return mInstance->mID; }
  int32_t kind() const { return mInstance->mKind; }
  // The hero row's faction and base class; 0 for a kind with no row.
  int32_t faction() const;
  int32_t baseClass() const;
  int16_t variant() const { return mInstance->mVariant; }
  int16_t rarity() const { return mInstance->mRarity; }
  int32_t exp() const { return mInstance->mExperience; }
  int16_t awakeningTier() const { return mInstance->mAwakeningTier; }
  int16_t limitBreakLevel() const { return mInstance->mLimitBreakCount; }
  int64_t aidID() const { return mInstance->mAidID; }
  void aidID(int64_t value) { mInstance->mAidID = value; }
  std::string name() const;

  // The effective level: a hero in a resonating crystal slot takes the crystal's level,
  // at most its tier's limit; otherwise the record's.
  virtual int32_t level() const;
  virtual int32_t dispLevel() const { return useDispLevel ? mDispLevel : level(); }
  virtual void dispLevel(int16_t value) { mDispLevel = value; }
  virtual const std::array<int16_t, 4>& limitBreakPoints() const { return mInstance->mLimitBreakPoints; }
  int32_t prevLevel() const { return mPreviousLevel; }
  int32_t prevExp() const { return mPreviousExp; }
  int32_t lastGrowth() const { return mLastGrowth; }
  int32_t softLevelCap() const;
  int32_t hardLevelCap() const;
  // Passive skill places: 0 below an origin rarity of 3, else (rarity - 3) / 3.
  int32_t skillLoad() const;
  // The highest usable gem place: level / 20.
  virtual int32_t gemLoad() const { return level() / 20; }
  virtual int32_t GemSlotUnlockLevel(int16_t index) const { return index > 0 ? index * 20 : 0; }
  const std::shared_ptr<ConstellationTable::Data>& constellation() const;
  const std::shared_ptr<ClassTable::Data>& classData() const;
  // Whether the skill's class mask admits the hero (a mask below 1 admits every class).
  bool CanUseSkill(const Gear& skill) const;

  // Equipment hints over the active-team loadout and the owned gear. A loadout that
  // cannot change (a template) is never offered anything.
  // Whether a worn weapon or armour piece (only slotGear when given) can reach its next
  // quality with what the player holds.
  bool HasUpgradeableGear(bool allGear, const Gear* slotGear) const;
  bool HasBetterGearToEquip() const;
  bool HasBetterGearToEquipOnSlot(GearType type, int32_t subType) const;
  // The best weapon and armour by body part (the worn ones where nothing beats them);
  // whether any differs from what is worn.
  bool GetMostGearToEquip(std::shared_ptr<Gear>& targetWeapon, std::array<std::shared_ptr<Gear>, 3>& targetArmor) const;
  // The best core gem and common gems for restrictCount places; true whenever common
  // places are composed.
  bool GetMostStarStonesToEquip(std::vector<std::shared_ptr<Gear>>& targetStarStones, int32_t restrictCount) const;
  bool HasBattleSkillToEquip() const;
  // Whether passive place index is open and empty and an owned skill fits it.
  bool HasSkillToEquip(int32_t index) const;
  // False with "pawn_skill_already_learned" when the hero holds a skill of the kind.
  bool CanLearnSkill(const Gear& skill, std::string& explain) const;
  // Active-team heroes first by position, then by level descending and kind ascending.
  static int PawnComparer(const Pawn& a, const Pawn& b);

  // What the hero gives back when it is reset or used up: the experience and silver of
  // its levels and its awakening materials; its drop skill; its main loadout's gear
  // (the ultra excepted).
  std::vector<MerchInfo> GetReturnRewards() const;
  std::optional<MerchInfo> GetDropSkill() const;
  std::vector<MerchInfo> GetReturnGears() const;
  std::vector<MerchInfo> GetReturnMerchList(bool containDropSkill) const;
  // The rewards of all the heroes merged by type and data0, then the drop skills, then
  // the gear, neither merged.
  static std::vector<MerchInfo> GetReturnMerchList(std::span<const std::shared_ptr<Pawn>> pawns, bool containGears,
                                                   bool containDropSkill);

  const std::vector<LoadoutPtr>& loadouts() const { return mLoadouts; }
  LoadoutPtr mainLoadout() const { return mMainLoadouts.empty() ? nullptr : mMainLoadouts.front(); }
  // The loadout the active team names for the hero, else the main loadout (a mode's
  // view answers with the loadout it fights in).
  virtual LoadoutPtr activeTeamLoadout() const;
  virtual bool isInActiveTeam() const;

  // Local level-up after a battle, up to the soft cap.
  void GainExp(int32_t gain);
  void UpdateLevelAndExp();
  void ClearExpRecord();
  // The hero-update message's values, in wire order.
  void UpdateFromServer(NetReader& reader);
  // A copy of the record's values (aid id and upgrade time at their defaults).
  DataStructure::PawnInstance GetPawnInstance() const;

  void AddLoadout(const LoadoutPtr& lo);
  // 0 when lo is the first loadout, else -1.
  int32_t IndexOfLoadout(const Loadout* lo) const;
  LoadoutPtr GetLoadoutOfType(int16_t type) const;
  LoadoutPtr GetLoadoutTemplate(int16_t index) const;

  std::shared_ptr<Gear> GetActiveTeamSkin() const;
  virtual int32_t GetDisplaySkinKind() const;
  void SetDisplaySkinKind(int32_t kind);
  std::string GetModelAssetName() const;
  std::string GetModelAssetName(int32_t skinKind) const;

  // The strategy preset 0 to 2, or null for another index.
  const DataStructure::BattleStrategy* GetStrategy(int16_t preset) const;
  // Set entry index of a policy list of the preset and of its data list; true when
  // either changed. A preset or index out of range changes nothing.
  bool UpdateStrategyPolicy(int16_t preset, int32_t index, int16_t policy, int32_t data);
  bool UpdateUltraPolicy(int16_t preset, int32_t index, int16_t policy, int32_t data);
  bool UpdateSupportPolicy(int16_t preset, int32_t index, int16_t policy, int32_t data);

  bool useDispLevel = false;
  // A rating the hero's card shows instead of one computed from the roster's loadouts:
  // an enemy's, rated from the records its battle came with. Negative: none.
  float dispPowerRating = -1.0f;

 protected:
  // Whether this view is a Legion hero's (its weapons count for reinforcement hints
  // without an id).
  virtual bool IsLegionView() const { return false; }

  std::shared_ptr<DataStructure::PawnInstance> mInstance;

 private:
  void RememberLevelAndExp();
  bool IsBetterGear(const Gear* curGear, const Gear* oldGear, GearType type, int32_t subType) const;
  bool IsBetterCoreStarStone(const Gear* curStarStone, const Gear* oldStarStone) const;
  void GetBetterCommonStarStoneComposition(std::vector<std::shared_ptr<Gear>>& out,
                                           std::span<const std::shared_ptr<Gear>> candidates,
                                           int32_t restrictCommonCount) const;

  std::shared_ptr<PawnTable::Data> mData;
  mutable std::shared_ptr<ConstellationTable::Data> mConstellation;
  mutable std::shared_ptr<ClassTable::Data> mClassData;
  mutable bool mConstellationLooked = false;
  mutable bool mClassLooked = false;
  int32_t mPreviousLevel = 0;
  int32_t mPreviousExp = 0;
  int32_t mLastGrowth = 0;
  int32_t mDisplaySkinkind = 0;
  int16_t mDispLevel = 0;
  std::vector<LoadoutPtr> mMainLoadouts;
  std::vector<LoadoutPtr> mLoadouts;
};

}  // namespace Wrapper
