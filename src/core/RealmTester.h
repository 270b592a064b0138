#pragma once
// RealmTester: an empty marker that developers place in map-mode test scenes.

#include "platform/Component.h"

class RealmTester : public Component {
 public:
  static void Register();
};
