#pragma once
// Storefront: the in-app store SDK's component on the start-up scene's SDK object
// ("Managers", beside the SDK manager). Authored without behaviour: this client calls
// no store SDK.

#include "platform/Component.h"

class Storefront : public Component {
 public:
  static void Register();
};
