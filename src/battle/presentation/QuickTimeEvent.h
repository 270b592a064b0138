#pragma once
// QuickTimeEvent: a marker that authored content refers to, for a quick-time event placed in a scene.
// It has no fields and does nothing.

#include "platform/Component.h"

class QuickTimeEvent : public Component {
 public:
  static void Register();
};
