#pragma once
// UIModuleRewardPopup: the panel of event screens that previews the rewards of one
// tier, with buttons by the tier's state: Cancel and Accept while it can be claimed, OK
// once claimed (every reward then carries an acquired tag) or while locked. OK, Cancel
// and the full-screen "Background" dismiss it; Accept dismisses it and then calls the
// callback. The owning screen keeps one panel and shows it for every tier; each Show
// replaces the callback.
//
//   popup->Show(tier.rewards, UIModuleRewardPopup::RewardStatus::Acceptable, [this] { Claim(); });
//
// Main thread only.

#include <functional>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/MerchInfo.h"
#include "ui/framework/UIModule.h"

class Animator;
class Button;
class CanvasGroup;
class GameObject;
class RectTransform;
class UIModuleMerchandiseListing;

class UIModuleRewardPopup : public UIModule {
 public:
  enum class RewardStatus : int32_t { Acceptable = 0, Accepted = 1, Locked = 2 };
  using AcceptCallback = std::function<void()>;

  // Seconds of game time from TransitionOut until the panel's object is hidden.
  static constexpr float kHideDelay = 0.5f;

  void Show(const std::vector<MerchInfo>& listOfRewards, RewardStatus status, AcceptCallback callback);

  // Finds the children and wires the buttons, once.
  void Init() override;
  void TransitionIn() override;
  void TransitionOut() override;

  static void Register();

 private:
  void OnDismiss();
  void OnAccept();

  Ref<RectTransform> mRewardLayout;
  Ref<GameObject> mRewardTemplate;
  Ref<GameObject> mAcquiredTemplate;
  Ref<UIModuleMerchandiseListing> mMerchListing;
  Ref<Button> mButtonAccept;
  Ref<Button> mButtonOK;
  Ref<Button> mButtonCancel;
  Ref<Animator> mAnimator;
  Ref<CanvasGroup> mCanvasGroup;
  AcceptCallback mAcceptCallback;
  RoutineHandle mHide;
  bool mInitialized = false;
};
