#pragma once
// Keeps its object across scene loads. A master replaces the previous master: the
// copy that a reloaded scene brings destroys the copy from the previous visit.

#include "platform/Component.h"
#include "platform/Ref.h"

class PersistentGameObject : public Component {
 public:
  bool isMaster = false;

  static Ref<PersistentGameObject> mInstance;  // the current master

  static void Register();

 protected:
  void Awake() override;
};
