#pragma once
// UISystemAccountLevelUp: the popup (additive scene "AccountLevelUp") that celebrates an
// account level-up. The main panel shows the new level, the account's portrait hero,
// the rewards of every level gained since the popup was last shown and the next feature
// that unlocks within kNextUnlockRange levels; a tap dismisses it. When features unlock
// at the new level, the unlocks panel lists them (a caption and an icon each) 0.3 s of
// game time later, until its confirm button; otherwise the popup closes at once.
// Closing remembers the level as seen (LocalPlayer::AccountLevelSync), so the next
// popup lists only newer levels, and lets the tray reopen a popup offer obtained
// meanwhile. Opened by its type name from the battle and ticket result screens (which
// wait until finished()) and from the idle-reward viewer. Main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class GameObject;
class RawImage;
class Text;
class UIModuleMerchandiseListing;

class UISystemAccountLevelUp : public UISystem {
 public:
  static constexpr const char* kSceneName = "AccountLevelUp";
  static constexpr float kCloseLinger = 2.0f;
  // Game time between the main panel's exit and the unlocks panel's entrance.
  static constexpr float kSubPanelDelay = 0.3f;
  // How many levels ahead the next unlock is announced.
  static constexpr int32_t kNextUnlockRange = 10;

  static void Show();
  static void Register();
  // True once the popup has started to close since the last Show.
  static bool finished() { return mFinished; }

  // A tap on the background: the main panel leaves, then the unlocks panel or the close.
  void OnButtonDismissMain();
  // The unlocks panel's confirm button: the popup closes.
  void OnButtonDismissSub();

  // The sprites of the unlockable features, set by the scene: feature n at n - 1; an
  // empty name is a feature without an icon.
  std::vector<std::string> unlockFeatureIcons;

  // The unlock rows made for the current level, in table order.
  const std::vector<Ref<GameObject>>& unlockRows() const { return mUnlockRows; }

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  void SetupPortraits();
  void ShowSubPanel();
  // The rows of the features unlocked at the level; the number made.
  int32_t BuildUnlockRows(int32_t level);

  static bool mFinished;

  bool mMainDismissed = false;
  bool mSubDismissed = false;
  Ref<Animator> mMainAnimator, mMainHeaderAnimator, mSubAnimator, mSubHeaderAnimator;
  Ref<GameObject> mSubPanel, mNextUnlock, mRewards, mUnlockTemplate, mUnlockList;
  Ref<RawImage> mMainPortrait, mSubPortrait;
  Ref<Text> mLevel, mNextUnlockText;
  Ref<UIModuleMerchandiseListing> mRewardList;
  std::vector<Ref<GameObject>> mUnlockRows;
};
