#pragma once
// BattleStartBanner: the banner of the battle scene that plays once as the battle's
// countdown begins. Its object starts hidden; on Countdown it shows, fires "Refresh" on
// its animator and is destroyed 3 s of game time later. Other states are ignored.

#include "platform/Component.h"
#include "platform/Ref.h"

class Animator;
enum class BattleState : int32_t;

class BattleStartBanner : public Component {
 public:
  static constexpr float lifetime = 3.0f;

  void OnBattleStateChange(BattleState state);

  static void Register();

 protected:
  void Awake() override;

 private:
  Ref<Animator> mAnimator;
  bool mPlayed = false;
};
