#pragma once
// UIModuleArenaEntrance: the Arena screen's entrance page (child "Entrance"): the season,
// the time left, the player's points and tier, and the buttons to the challenge page,
// the defence records, the rewards, the defence team, the shop and the leaderboard.
// Main thread only.

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class UISystemArena;
class UIRuntimeSpriteHolder;

class UIModuleArenaEntrance : public UIModule {
 public:
  // ---- Set in the scene ---------------------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  void Refresh();
  void RefreshCountdown(bool forced);
  void RefreshParticipant();
  void TransitionIn() override;
  void TransitionInWithoutAnimation();
  void TransitionOut() override;

  static void Register();

 private:
  Ref<UISystemArena> mOwner;
  bool mInitialized = false;
};
