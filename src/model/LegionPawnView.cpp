/*
 * Joins a Legion record to the general hero view and keeps the hero's skill choice until it is
 * sent. Equipping or removing a skill writes to the shared record, raises mSkillDirty and updates
 * the loadout; SyncSkillSetting later sends the record and lowers the flag. Team and skill lookups
 * go through the installed LegionRoster.
 */
#include "model/LegionPawnView.h"

#include <algorithm>
#include <utility>

#include "model/GearView.h"
#include "model/LegionLoadoutView.h"
#include "model/LegionRoster.h"
#include "model/LegionSkill.h"
#include "model/PawnLoadoutInstance.h"
#include "model/ServerRequestBattle.h"

namespace LegionWrapper {

namespace {

// Gives the private constructor a record in every case, since it takes the address of the record's
// mInstance.
std::shared_ptr<DataStructure::LegionPawn> OrEmpty(std::shared_ptr<DataStructure::LegionPawn> record) {
  return record ? std::move(record) : std::make_shared<DataStructure::LegionPawn>();
}

}  // namespace

Pawn::Pawn(std::shared_ptr<DataStructure::LegionPawn> record) : Pawn(OrEmpty(std::move(record)), Held{}) {}

// The general view shares the record's hero instance (an aliasing pointer keeps the
// whole record alive).
Pawn::Pawn(std::shared_ptr<DataStructure::LegionPawn> record, Held)
    : Wrapper::Pawn(std::shared_ptr<DataStructure::PawnInstance>(record, &record->mInstance)),
      mLegionPawn(std::move(record)) {}

const std::shared_ptr<Loadout>& Pawn::loadout() const {
  if (!mLoadout) {
    // Only the hero id is filled in here; the slots start from the fresh record's defaults.
    auto record = std::make_shared<DataStructure::PawnLoadoutInstance>();
    record->mPawnID = mLegionPawn->mInstance.mID;
    mLoadout = std::make_shared<Loadout>(std::move(record));
  }
  return mLoadout;
}

Wrapper::Pawn::LoadoutPtr Pawn::activeTeamLoadout() const { return loadout(); }

bool Pawn::isInActiveTeam() const {
  const auto team = LegionRoster::current().GetActiveTeam();
  // Compares ids, not pointers, so another view of the same hero still counts.
  return std::any_of(team.begin(), team.end(), [this](const auto& member) { return member && member->id() == id(); });
}

int32_t Pawn::GetDisplaySkinKind() const {
  const auto skin = loadout()->skin();
  return skin ? skin->kind() : 0;
}

void Pawn::EquipSkill(const Wrapper::Gear& skill, int32_t place) {
  if (skill.type() != GearType::Skill) return;
  const auto* owned = LegionRoster::current().GetSkill(skill.id());
  if (!owned || owned->mPawn != id()) return;
  auto& record = *mLegionPawn;
  switch (skill.subType()) {
    case 0:
      record.mUltra = owned->mID;
      break;
    case 1:
      // Only passives use the place; for the ultra it is ignored. A refused place returns before
      // the dirty flag is raised.
      if (place < 0 || static_cast<std::size_t>(place) >= record.mPassives.size()) return;
      record.mPassives[static_cast<std::size_t>(place)] = owned->mID;
      break;
    default:
      return;
  }
  mSkillDirty = true;
  loadout()->Refresh();
}

void Pawn::RemoveSkill(int32_t id) {
  auto& record = *mLegionPawn;
  std::replace(record.mPassives.begin(), record.mPassives.end(), id, 0);
  if (record.mUltra == id) record.mUltra = 0;
  mSkillDirty = true;
  loadout()->RemoveSkill(id);
}

void Pawn::SyncSkillSetting() {
  if (!mSkillDirty) return;
  ServerRequest::LegionPawnSkillSync(*mLegionPawn);
  // Later calls send nothing until another skill change.
  mSkillDirty = false;
}

}  // namespace LegionWrapper
