#pragma once
// AnysdkManager: the Anysdk channel SDK's manager on the start-up scene's SDK object.
// Authored without behaviour: the Anysdk pipeline has no login in this client (its
// screen, UISystemAnysdkAuthenticate, says so), so there is nothing to manage.

#include "platform/Component.h"

class AnysdkManager : public Component {
 public:
  static void Register();
};
