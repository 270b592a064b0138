#pragma once
// RealmTrigger: marks an object of the Realm map as a trigger volume; it holds nothing
// and does nothing.

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"

class RealmTrigger : public Component {
 public:
  static void Register() { ComponentRegistry::Register<RealmTrigger>("RealmTrigger"); }
};
