#pragma once
// MapModeWrapper::Loadout: what the loadouts of the three map modes share. A map-mode
// hero's loadout is made by its hero view over a fresh record; its slots are rebuilt
// from the run's gear (each gear names its wearer and place) rather than kept, and a
// hero without a weapon in the run holds a default weapon of its hero row (level 1,
// quality 0, id 0) that belongs to no list. Equipping is local; the screens send their
// own requests. The modes differ in who the hero is, whether the run's gear is collected
// (Explore and Maze hold only the default weapon) and the class of the default weapon.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "model/LoadoutView.h"

namespace DataStructure {
class RealmGear;
}

namespace MapModeWrapper {

class Gear;

class Loadout : public Wrapper::Loadout {
 public:
  using Wrapper::Loadout::Loadout;

  // Puts the gear on this loadout's hero at the place, and marks the gear it replaces
  // (GetGear of the same type, sub type and place) for removal for the rest of the run.
  // A gear that already has a wearer or is marked for removal changes nothing.
  void EquipGear(const std::shared_ptr<Gear>& gear, int16_t place);

 protected:
  // 1. The hero's run gear into the record (up to 20, in list order; the rest zeroed),
  // 2. the sorted views emptied, 3. each id found among the run's gear and sorted into
  // the views, 4. a default weapon when none was found, in the first empty view slot.
  void RefreshGears() override;
  // Whether step 1 collects the hero's gear from the run; false zeroes the record.
  virtual bool collectsRunGear() const = 0;
  // The mode's gear view over a default weapon record.
  virtual std::shared_ptr<Gear> WrapDefaultWeapon(std::shared_ptr<DataStructure::RealmGear> record) const = 0;
  // The hero the mode names, asked for once it is first needed and kept here (a map
  // leader is a fresh view that nothing else holds).
  std::shared_ptr<Wrapper::Pawn> KeepLeader(const std::function<std::shared_ptr<Wrapper::Pawn>()>& ask);

 private:
  void CollectRunGear();

  std::shared_ptr<Wrapper::Pawn> mLeader;
};

// The loadout of the Explore and Maze map leaders: its hero is the leader Ask names,
// asked for once and kept; it collects no run gear, so it holds only the leader's
// default weapon, as the mode's gear view ModeGear.
template <class ModeGear, std::shared_ptr<Wrapper::Pawn> (*Ask)()>
class LeaderLoadout : public Loadout {
 public:
  using Loadout::Loadout;

  std::shared_ptr<Wrapper::Pawn> pawn() override { return KeepLeader(Ask); }

 protected:
  bool collectsRunGear() const override { return false; }
  std::shared_ptr<Gear> WrapDefaultWeapon(std::shared_ptr<DataStructure::RealmGear> record) const override {
    return std::make_shared<ModeGear>(std::move(record));
  }
};

}  // namespace MapModeWrapper
