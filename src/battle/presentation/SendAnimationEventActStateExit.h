#pragma once
// SendAnimationEventActStateExit: a marker that authored content refers to, for an animator state whose exit ends an
// act (the animator has no state behaviours, so it is a component type). It has no fields and does nothing.

#include "platform/Component.h"

class SendAnimationEventActStateExit : public Component {
 public:
  static void Register();
};
