#pragma once
// Stands in the entrance scene until the game's own entrance arrives: on its first
// frame it starts the bundle manager (the scene lists it first, so this runs before
// the other first frames), logs that the scene started and asks the engine to quit
// after a number of frames.

#include "platform/Component.h"

class QuitAfterFrames : public Component {
 public:
  int mFrames = 120;

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  int mSeen = 0;
};
