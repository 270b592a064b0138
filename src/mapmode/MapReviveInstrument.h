#pragma once
// MapReviveInstrument: a revive spring, over a mode's map object (Base; see MapSpring).
// Walking into it while the run explores opens the revive-ally screen (by its registered
// name) and stops the party; the party is not moved. Main thread only.

#include "mapmode/MapSpring.h"
#include "ui/framework/RegisteredScreen.h"

template <class Base>
class MapReviveInstrument : public MapSpring<Base> {
 public:
  static constexpr const char* kReviveAllyScreen = "UISystemRealmReviveAlly";
  static constexpr const char* kReviveAllyScene = "RealmReviveAlly";

 protected:
  void OnPartyEnter() override {
    // A battle, its transition or a zone change running: the spring waits for the next visit.
    if (!this->Serves()) return;
    (void)RegisteredScreen::OpenScene(kReviveAllyScreen, kReviveAllyScene);
    Base::RaiseTriggerEnter();
  }
};
