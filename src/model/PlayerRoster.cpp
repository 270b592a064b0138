/*
 * Supplies the answers given while no other roster is installed, and holds the pointer through
 * which current() reaches the one in use. The lookups here report nothing owned, while the three
 * gear counts do real work: they walk the virtual gears(), so a subclass that overrides only
 * gears() gets counts matching its own list. Install swaps the pointer without taking ownership.
 */
#include "model/PlayerRoster.h"

#include "model/GearView.h"
#include "model/TalentInstance.h"
#include "model/TeamInstance.h"

namespace Wrapper {

namespace {
const PlayerRoster kEmptyRoster;
// Never null: it starts at the empty roster and Install falls back to it, so current() can
// dereference it unchecked.
const PlayerRoster* gRoster = &kEmptyRoster;
}  // namespace

std::shared_ptr<Pawn> PlayerRoster::GetPawn(int32_t) const { return nullptr; }
std::shared_ptr<Gear> PlayerRoster::GetGear(int32_t) const { return nullptr; }
std::shared_ptr<Loadout> PlayerRoster::GetLoadout(int32_t) const { return nullptr; }
const PlayerRoster::GearList& PlayerRoster::gears() const {
  // The caller gets a reference, so the empty list has to outlive the call.
  static const GearList kNone;
  return kNone;
}
namespace {
template <class Keep>
int32_t CountGears(const PlayerRoster::GearList& gears, Keep keep) {
  int32_t count = 0;
  for (const auto& gear : gears)
    if (gear && keep(*gear)) ++count;
  return count;
}
}  // namespace

int32_t PlayerRoster::AmountOfUnequippedGear() const {
  return CountGears(gears(), [](const Gear& g) {
    return (g.type() == GearType::Weapon || g.type() == GearType::Armor) && !g.hasEquipPawn();
  });
}
int32_t PlayerRoster::AmountOfSkillScroll() const {
  // An exclusive pawn of 0 marks a scroll bound to no hero.
  return CountGears(gears(), [](const Gear& g) { return g.type() == GearType::Skill && g.exclusivePawn() == 0; });
}
int32_t PlayerRoster::AmountOfUnequippedGem() const {
  return CountGears(gears(), [](const Gear& g) { return g.type() == GearType::Gem && !g.hasEquipPawn(); });
}

const PlayerRoster::PawnList& PlayerRoster::pawns() const {
  static const PawnList kNone;
  return kNone;
}
std::shared_ptr<DataStructure::TeamInstance> PlayerRoster::GetOrCreateTeam(int32_t) const { return nullptr; }
int32_t PlayerRoster::barrackCapacity() const { return 0; }
bool PlayerRoster::FeatureCheck(UnlockableFeature, int32_t) const { return false; }
int64_t PlayerRoster::UseableResource(int32_t) const { return 0; }
bool PlayerRoster::inRealmMode() const { return false; }
// Position 0 is a real place in the team, so "not in it" has to be -1.
int32_t PlayerRoster::GetInActiveTeamIndex(int32_t) const { return -1; }
int32_t PlayerRoster::GetActiveTeamLoadoutID(int32_t) const { return 0; }
PlayerRoster::PawnList PlayerRoster::activeTeamPawns() const { return {}; }
std::vector<DataStructure::TalentInstance> PlayerRoster::talents() const { return {}; }
const DataStructure::AccountInfo* PlayerRoster::accountInfo() const { return nullptr; }
int32_t PlayerRoster::totalOverLimitLevelCap() const { return 0; }
std::optional<int32_t> PlayerRoster::CrystalLevelOf(int32_t) const { return std::nullopt; }
int64_t PlayerRoster::GetStock(MerchType, int32_t) const { return 0; }

void PlayerRoster::Install(const PlayerRoster* roster) { gRoster = roster ? roster : &kEmptyRoster; }
const PlayerRoster& PlayerRoster::current() { return *gRoster; }

}  // namespace Wrapper
