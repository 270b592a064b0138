#pragma once
// UIModuleArenaDefenseRecord: the Arena screen's pop-up panel over its pages, the log of attacks on the defence team (child "DefenseRecord"). Main thread only.

#include "ui/framework/UIModule.h"

class UIModuleArenaDefenseRecord : public UIModule {
 public:
  void TransitionIn() override;
  void TransitionOut() override;

  static void Register();
};
