#pragma once
// VersusResultShowcase: a developer screen (scene "VersusResults", registered in builds
// other than release) that plays, on sample data, the result screens of the battles
// fought against other players, so that a screenshot run can photograph each: an arena
// victory that fills the next sub-tier pip with its point breakdown, then the result of
// an Xarena match won two rounds to one. No flow of the game loads its scene.

#include "battle/screens/ResultShowcase.h"
#include "platform/Ref.h"

class GameObject;

class VersusResultShowcase : public ResultShowcase {
 public:
  // The arena result is held this long (its sequence takes about 4.3 s).
  static constexpr float kArenaHold = 6.0f;

  static void Register();

 private:
  void Prepare() override;
  Routine Sequence() override;

  Ref<GameObject> mArena;
};
