#pragma once
// UIModuleArenaRewards: the Arena screen's pop-up panel over its pages, the reward viewer (child "Rewards"). Main thread only.

#include "ui/framework/UIModule.h"

class UIModuleArenaRewards : public UIModule {
 public:
  void TransitionIn() override;
  void TransitionOut() override;

  static void Register();
};
