#pragma once
// UIModuleArenaLeaderboard: the Arena screen's pop-up panel over its pages, the leaderboard (child "Leaderboard"). Main thread only.

#include "ui/framework/UIModule.h"

class UIModuleArenaLeaderboard : public UIModule {
 public:
  void TransitionIn() override;
  void TransitionOut() override;

  static void Register();
};
