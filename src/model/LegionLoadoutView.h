#pragma once
// LegionWrapper::Loadout: a Legion hero's loadout. The server fixes a Legion hero's gear
// and hands out its Legion skills, so the slots are rebuilt rather than kept: the
// hero's Legion gear at their places, a default weapon of its hero row when it has none,
// then the chosen ultra and the two passives made from their Legion skills; at most 20.
// Every rebuild makes new gear views. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/LoadoutView.h"

namespace LegionWrapper {

class Pawn;

class Loadout : public Wrapper::Loadout {
 public:
  // One gear of a rebuild and the place it goes to.
  struct GearInfo {
    GearPtr mGear;
    int32_t mPos = 0;
  };

  using Wrapper::Loadout::Loadout;

  // The Legion cache's hero of the record's hero id, kept once found; null while absent.
  std::shared_ptr<Wrapper::Pawn> pawn() override;
  // Rebuilds the slots now.
  void Refresh() { RefreshGears(); }
  // Empties every slot holding the skill id (ids below 1 are ignored); the views are
  // rebuilt on the next read when any was.
  void RemoveSkill(int32_t id);

 protected:
  void RefreshGears() override;

 private:
  std::shared_ptr<Pawn> legionPawn();
  void Collect(GearPtr gear, int32_t place) { mGearCollector.push_back({std::move(gear), place}); }

  std::vector<GearInfo> mGearCollector;  // filled and emptied within one rebuild
};

}  // namespace LegionWrapper
