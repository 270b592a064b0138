#pragma once
// UIModuleEventsEarlyStageQuest: the early-stage quest panel of the events hub (template Prefabs/Events/EarlyStageQuestPanel, nested in the hub's scene).

#include "ui/framework/UIModule.h"

class UIModuleEventsEarlyStageQuest : public UIModule {
 public:
  static void Register();
  void Refresh();
};
