#pragma once
// UIModuleArenaEntrance: the Arena screen's entrance page (child "Entrance"): the season,
// the time left, the player's points and tier with its sub-tier pips and flavour text,
// and the buttons to the challenge page, the defence records, the rewards, the defence
// team, the shop and the leaderboard. The countdown follows the season every 0.199 s of
// game time while the page is shown. With the Arena closed the post-season line shows,
// the countdown runs to the next opening and neither Challenge nor Leaderboard can be
// used. A tier without a row in the tier table shows its emblem alone. Main thread only.

#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UIModule.h"

class Animator;
class Button;
class GameObject;
class Image;
class Text;
class UISystem;
class UISystemArena;
class UIRuntimeSpriteHolder;

class UIModuleArenaEntrance : public UIModule {
 public:
  static constexpr float kCountdownInterval = 0.199f;

  // ---- Set in the scene ---------------------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Initialises once, then the open state, the season and the participant block.
  void Refresh();
  // Rewrites the countdown when its timer ran out; forced rewrites it now.
  void RefreshCountdown(bool forced);
  void RefreshParticipant();
  void TransitionIn() override;
  void TransitionInWithoutAnimation();
  void TransitionOut() override;

  void OnButtonChallenge();
  void OnButtonRecord();
  void OnButtonRewards();
  void OnButtonDefenseTeam();
  void OnButtonShop();
  void OnButtonLeaderboard();
  void OnButtonGuide() {}
  // Leaves the Arena (the page's way back to the castle).
  void OnButtonBack();

  // ---- Read-outs ------------------------------------------------------------------------
  const std::vector<Ref<GameObject>>& subTierEntries() const { return mSubTierEntries; }
  bool initialized() const { return mInitialized; }

  static void Register();

 protected:
  void Tick(float deltaTime) override;
  // A page left while the leaderboard is fetched leaves no blocker behind.
  void OnDisable() override;

 private:
  void Initialize();
  Routine LeaderboardRetrieval();
  void CloseLeaderboardBlocker();

  Ref<Text> mSeasonLabel;
  Ref<GameObject> mSeasonEndLabel;
  Ref<Text> mCountdown;
  Ref<Text> mPoints;
  Ref<Image> mTier;
  Ref<Text> mTierFlavor;
  Ref<Text> mTierName;
  Ref<GameObject> mSubTierLayout;
  Ref<GameObject> mSubTierTemplate;
  Ref<Button> mButtonRewards;
  Ref<Button> mButtonDefenseRecord;
  Ref<Button> mButtonDefenseTeam;
  Ref<Button> mButtonShop;
  Ref<Button> mButtonLeaderboard;
  Ref<Button> mButtonChallenge;
  Ref<Animator> mAnimator;
  Ref<UISystemArena> mOwner;
  bool mInitialized = false;
  float mCountdownRefreshTimer = 0.0f;
  std::vector<Ref<GameObject>> mSubTierEntries;
  RoutineHandle mLeaderboardRetrieval;
  Ref<UISystem> mLeaderboardBlocker;
};
