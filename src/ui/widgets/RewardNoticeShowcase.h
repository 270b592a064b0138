#pragma once
// RewardNoticeShowcase: a developer screen (scene "RewardNotices", registered in builds
// other than release) that opens the reward notices and panels one after another on
// sample rewards, so that a screenshot run can photograph each: the received-items
// popup, a text and a reward notice, the multi-select drop-down opened, the tier
// reward preview claimable and claimed. No flow of the game loads its scene.

#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class RewardNoticeShowcase : public UISystem {
 public:
  static void Register();

 protected:
  void PostInit() override;

 private:
  Routine Sequence();
};
