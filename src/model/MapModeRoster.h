#pragma once
// MapModeWrapper::MapModeRoster: what the map-mode hero, gear and loadout views read of
// the map-mode caches (a library above this one): the season level every map-mode hero
// takes, the Realm run's heroes, gear and party, and the map leaders of Explore and Maze.
// The state library implements it and installs it; until then the empty roster answers:
// level 0, nothing held, no party, no leader. Main thread only. The installer keeps its
// roster alive while it is installed.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace RealmWrapper {
class Gear;
class Pawn;
}  // namespace RealmWrapper
namespace ExploreWrapper {
class Pawn;
}
namespace MazeWrapper {
class Pawn;
}

namespace MapModeWrapper {

class MapModeRoster {
 public:
  static constexpr int kPartySize = 4;
  using RealmGearList = std::vector<std::shared_ptr<RealmWrapper::Gear>>;
  using Party = std::array<std::shared_ptr<RealmWrapper::Pawn>, kPartySize>;

  virtual ~MapModeRoster() = default;

  // The Realm save state's level: the level of every Realm, Explore and Maze hero.
  virtual int16_t seasonLevel() const;
  // The first Realm hero or gear with the id, in list order; null when none.
  virtual std::shared_ptr<RealmWrapper::Pawn> GetPawn(int32_t id) const;
  virtual std::shared_ptr<RealmWrapper::Gear> GetGear(int32_t id) const;
  // The Realm run's gear views, in arrival order.
  virtual const RealmGearList& gears() const;
  // Slot n: the Realm hero of party order n, null where none.
  virtual Party party() const;
  // A new view of the mode's map leader on every call; null without one.
  virtual std::shared_ptr<ExploreWrapper::Pawn> GetExploreLeader() const;
  virtual std::shared_ptr<MazeWrapper::Pawn> GetMazeLeader() const;

  // The roster every map-mode view reads; null puts the empty one back.
  static void Install(const MapModeRoster* roster);
  static const MapModeRoster& current();
};

}  // namespace MapModeWrapper
