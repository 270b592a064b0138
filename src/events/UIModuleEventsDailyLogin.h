#pragma once
// UIModuleEventsDailyLogin: the monthly daily login panel of the events hub (template Prefabs/Events/DailyLoginPanel, nested in the hub's scene).

#include "ui/framework/UIModule.h"

class UIModuleEventsDailyLogin : public UIModule {
 public:
  static void Register();
};
