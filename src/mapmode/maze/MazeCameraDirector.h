#pragma once
// MazeCameraDirector: the Maze map's camera switch (see MapCameraDirector), following the
// Maze mode's state and its leader. Registered as "MazeCameraDirector".

#include "mapmode/MapCameraDirector.h"

class MazeCameraDirector : public MapCameraDirector {
 public:
  static void Register();

 protected:
  RealmModeState modeState() const override;
  GameObject* playerAgentObject() const override;
};
