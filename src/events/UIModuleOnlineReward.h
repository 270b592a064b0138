#pragma once
// UIModuleOnlineReward: the online-time reward panel of the events hub (template Prefabs/Events/OnlineRewardPanel, nested in the hub's scene).

#include "ui/framework/UIModule.h"

class UIModuleOnlineReward : public UIModule {
 public:
  static void Register();
  void Refresh();
};
