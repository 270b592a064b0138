/*
 * Answers Legion lookups with empty results until a real roster is installed, and keeps the
 * pointer through which current() reaches the one in use.
 */
#include "model/LegionRoster.h"

#include "model/GearInstance.h"
#include "model/LegionGear.h"
#include "model/LegionPawnView.h"

namespace LegionWrapper {

namespace {
const LegionRoster kEmptyRoster;
// Never null, so current() can dereference it unchecked.
const LegionRoster* gRoster = &kEmptyRoster;
}  // namespace

std::shared_ptr<Pawn> LegionRoster::GetLegionPawn(int32_t) const { return nullptr; }
std::vector<DataStructure::LegionGear> LegionRoster::GetGearsByPawn(int32_t) const { return {}; }
const DataStructure::LegionSkill* LegionRoster::GetSkill(int32_t) const { return nullptr; }
std::shared_ptr<DataStructure::GearInstance> LegionRoster::CreateGI(const DataStructure::LegionSkill*) const {
  return nullptr;
}
LegionRoster::Team LegionRoster::GetActiveTeam() const { return {}; }

// Stores the bare pointer without owning it; install null before destroying the roster.
void LegionRoster::Install(const LegionRoster* roster) { gRoster = roster ? roster : &kEmptyRoster; }
const LegionRoster& LegionRoster::current() { return *gRoster; }

}  // namespace LegionWrapper
