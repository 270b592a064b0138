#pragma once
// UISystemRealmBattleTransition: the full-screen overlay with which a map mode (Realm,
// Maze or Explore) leaves the map for a battle and hides its own scene changes. It lives
// in the mode's UI as the child "BattleTransition" of the mode's main UI root; the mode
// finds it when it starts and calls it directly (there is no Show).
//
// Two effects:
//   TransitionToBattle   the shatter: at the end of the frame the finished screen is
//                        captured and handed to the child "Renderer", which cuts it into
//                        tiles that darken and drift off. After 2 s of game time the
//                        frame reads as freezed (the mode may now hide the map and load
//                        the battle); 2 s later the tiles stop and the capture is freed.
//                        Stopped early (the overlay deactivated or destroyed, or a new
//                        TransitionToBattle), the tiles stop and the capture is freed too.
//   TransitionToBlack /  the general fade: the triggers "TransitionIn" and
//   TransitionOutOfBlack "TransitionOut" of the animator of the child "GeneralTransition"
//                        (a black cover); how it fades is the controller's.
// Main thread only.

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class Animator;
class RealmBattleTransitionRenderer;

class UISystemRealmBattleTransition : public UISystem {
 public:
  static constexpr float kFreezeTime = 2.0f;   // game seconds from the capture to freezed
  static constexpr float kReleaseTime = 2.0f;  // game seconds from freezed to the end

  // Seconds before the first tile may move.
  float battleTransitionDelay = 0.1f;

  static void Register();

  // Clears freezed and starts the shatter (a running one is stopped first).
  void TransitionToBattle();
  // Whether the shattered frame has stood for kFreezeTime since the last
  // TransitionToBattle.
  bool freezed() const { return mFreezed; }
  void TransitionToBlack();
  void TransitionOutOfBlack();

  RealmBattleTransitionRenderer* renderer() const;
  Animator* generalTransition() const;

 protected:
  void Init() override;
  void PostInit() override {}
  void Tick(float deltaTime) override { (void)deltaTime; }
  void Clear() override {}

 private:
  Routine ToBattleProcess();

  bool mFreezed = false;
  Ref<RealmBattleTransitionRenderer> mBattleTransitionRenderer;
  Ref<Animator> mGeneralTransition;
  RoutineHandle mToBattle;
};
