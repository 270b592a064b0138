#pragma once
// BossAlert: the alert of the battle scene that plays whenever a skirmish begins with a
// living boss among the enemies. Its object starts hidden; on SkirmishEnter with a
// living enemy spawned from a boss description it shows, fires "Refresh" on its
// animator and slows the battle down (slowmoDuration unscaled seconds at slowmoScale).
// Its animation ends the display; the next boss skirmish fires "Refresh" again.

#include "platform/Component.h"
#include "platform/Ref.h"

class Animator;

class BossAlert : public Component {
 public:
  float slowmoDuration = 1.0f;
  float slowmoScale = 0.1f;

  void OnSkirmishEnter();

  static void Register();

 protected:
  void Awake() override;

 private:
  Ref<Animator> mAnimator;
};
