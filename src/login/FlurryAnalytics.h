#pragma once
// FlurryAnalytics: a second analytics SDK's component on the start-up scene's SDK
// object. Authored without behaviour: the analytics this client reports go through
// UmengGameAnalytics, which the SDK manager's switch turns on.

#include "platform/Component.h"

class FlurryAnalytics : public Component {
 public:
  static void Register();
};
