#pragma once
// FeatureLockShowcase: a developer screen (scene "FeatureLocks", registered in builds
// other than release) that puts the feature locks and notification bubbles on a row of
// sample buttons over the sample tables and a fresh account: a button locked by its
// account level, one locked by a campaign chapter, one that keeps working under a
// chapter lock icon, one with a manager bubble (the e-mail link) and one with a state
// bubble on the guild-chat marker, set dirty, which
// is set clean after kCleanAfter seconds so that the badge goes. No flow of the game loads its scene.

#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class FeatureLockShowcase : public UISystem {
 public:
  static constexpr float kCleanAfter = 2.5f;
  static void Register();

 protected:
  void PostInit() override;

 private:
  Routine CleanMarker();
};
