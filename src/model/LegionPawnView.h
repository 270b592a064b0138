#pragma once
// LegionWrapper::Pawn: the view of one Legion hero, one per LegionPawn record of the
// Legion cache. It wraps the record (a copy of one of the player's heroes with the dead
// flag, life left and the chosen Legion ultra and passives) and shares the record's hero
// instance with the general hero view it extends. Its team is the Legion active team,
// its skin the one its Legion loadout holds, and its skill choice is kept here until
// SyncSkillSetting sends it. Main thread only.

#include <cstdint>
#include <memory>

#include "model/LegionPawn.h"
#include "model/PawnView.h"

namespace LegionWrapper {

class Loadout;

class Pawn : public Wrapper::Pawn {
 public:
  explicit Pawn(std::shared_ptr<DataStructure::LegionPawn> record);

  DataStructure::LegionPawn& legionPI() { return *mLegionPawn; }
  const DataStructure::LegionPawn& legionPI() const { return *mLegionPawn; }
  bool dead() const { return mLegionPawn->mDead; }
  // Life left, a share 0 to 1.
  float lifePercent() const { return mLegionPawn->mLifePercent; }
  // The ultra or a passive changed and has not been sent.
  bool skillDirty() const { return mSkillDirty; }

  // The hero's Legion loadout, made on first use over a fresh record of the hero's id.
  const std::shared_ptr<Loadout>& loadout() const;

  // The Legion loadout: the hero fights, and is rated, in it.
  LoadoutPtr activeTeamLoadout() const override;
  // Whether a hero of the Legion active team has this hero's id.
  bool isInActiveTeam() const override;
  // The gear kind of the skin in the Legion loadout; 0 without one.
  int32_t GetDisplaySkinKind() const override;

  // Chooses one of this hero's Legion skills: a skill view (gear type 0) whose id names
  // a Legion skill of this hero becomes the ultra (sub type 0) or the passive at place 0
  // or 1 (sub type 1); the loadout is rebuilt at once. Anything else changes nothing.
  void EquipSkill(const Wrapper::Gear& skill, int32_t place);
  // Takes the skill id off the ultra and both passives and out of the loadout.
  void RemoveSkill(int32_t id);
  // Sends the skill choice when it changed since the last send.
  void SyncSkillSetting();

 protected:
  bool IsLegionView() const override { return true; }

 private:
  struct Held {};
  // record is not null.
  Pawn(std::shared_ptr<DataStructure::LegionPawn> record, Held);

  std::shared_ptr<DataStructure::LegionPawn> mLegionPawn;
  bool mSkillDirty = false;
  mutable std::shared_ptr<Loadout> mLoadout;
};

}  // namespace LegionWrapper
