#pragma once
// LegionWrapper::LegionRoster: what the Legion hero and loadout views read of the Legion
// cache (a library above this one): the Legion heroes by id, each hero's Legion gear,
// the Legion skills and the active team. The state library implements it and installs
// it; until then the empty roster answers: no hero, no gear, no skill, an empty team.
// Main thread only. The installer keeps its roster alive while it is installed.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace DataStructure {
class GearInstance;
class LegionGear;
class LegionSkill;
}  // namespace DataStructure

namespace LegionWrapper {

class Pawn;

class LegionRoster {
 public:
  static constexpr int kTeamSize = 4;
  using Team = std::array<std::shared_ptr<Pawn>, kTeamSize>;

  virtual ~LegionRoster() = default;

  // The Legion hero of the id, or null.
  virtual std::shared_ptr<Pawn> GetLegionPawn(int32_t pawnID) const;
  // A copy of the hero's Legion gear in arrival order; empty without.
  virtual std::vector<DataStructure::LegionGear> GetGearsByPawn(int32_t pawnID) const;
  // The Legion skill of the id, or null.
  virtual const DataStructure::LegionSkill* GetSkill(int32_t skillID) const;
  // A new gear instance of the skill (its id, kind and owner as the exclusive hero);
  // null for no skill.
  virtual std::shared_ptr<DataStructure::GearInstance> CreateGI(const DataStructure::LegionSkill* skill) const;
  // Slot i: the Legion hero of active id i, null where none.
  virtual Team GetActiveTeam() const;

  // The roster every Legion view reads; null puts the empty one back.
  static void Install(const LegionRoster* roster);
  static const LegionRoster& current();
};

}  // namespace LegionWrapper
