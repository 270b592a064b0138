#pragma once
// RealmWrapper::Loadout: a Realm hero's loadout. Its hero is the Realm cache's hero of
// the record's hero id; its slots are that hero's run gear, as each gear names its
// wearer and place. Main thread only.

#include <memory>

#include "model/MapModeLoadoutView.h"

namespace RealmWrapper {

class Loadout : public MapModeWrapper::Loadout {
 public:
  using MapModeWrapper::Loadout::Loadout;

  // The Realm cache's hero of the record's hero id, kept once found; null while absent.
  std::shared_ptr<Wrapper::Pawn> pawn() override;

 protected:
  bool collectsRunGear() const override { return true; }
  std::shared_ptr<MapModeWrapper::Gear> WrapDefaultWeapon(
      std::shared_ptr<DataStructure::RealmGear> record) const override;
};

}  // namespace RealmWrapper
