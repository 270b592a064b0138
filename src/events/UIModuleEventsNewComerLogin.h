#pragma once
// UIModuleEventsNewComerLogin: the newcomer login panel of the events hub (template Prefabs/Events/NewComerLoginPanel, nested in the hub's scene).

#include "ui/framework/UIModule.h"

class UIModuleEventsNewComerLogin : public UIModule {
 public:
  static void Register();
};
