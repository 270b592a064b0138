#pragma once
// UIModuleRedeemCode: the redeem code panel of the events hub (template Prefabs/Events/RedeemCodePanel, nested in the hub's scene).

#include "ui/framework/UIModule.h"

class UIModuleRedeemCode : public UIModule {
 public:
  static void Register();
};
