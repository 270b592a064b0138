#pragma once
// RealmCameraDirector: the Realm map's camera switch (see MapCameraDirector), following
// the Realm mode's state and its player walker. Registered as "RealmCameraDirector".

#include "mapmode/MapCameraDirector.h"

class RealmCameraDirector : public MapCameraDirector {
 public:
  static void Register();

 protected:
  RealmModeState modeState() const override;
  GameObject* playerAgentObject() const override;
};
