#pragma once
// ExploreCameraDirector: the Explore map's camera switch (see MapCameraDirector),
// following the Explore mode's state and its leader. Registered as "ExploreCameraDirector".

#include "mapmode/MapCameraDirector.h"

class ExploreCameraDirector : public MapCameraDirector {
 public:
  static void Register();

 protected:
  RealmModeState modeState() const override;
  GameObject* playerAgentObject() const override;
};
