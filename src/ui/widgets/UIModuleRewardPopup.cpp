/*
 * Carries the reward panel from one showing to the next. Show looks up the children on first use,
 * fills the listing, picks the buttons and hands over to TransitionIn; a click then leads through
 * OnDismiss or OnAccept to TransitionOut, which cuts off input at once and hides the object later.
 * The two transitions are tied together by mHide, the pending hide that a new showing cancels.
 * Child widgets may be absent, and the steps that need them are then skipped.
 */
#include "ui/widgets/UIModuleRewardPopup.h"

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

void ShowButton(const Ref<Button>& button, bool shown) {
  if (Button* b = button.Get()) b->gameObject().SetActive(shown);
}

void SetLabel(const Ref<Button>& button, std::string text) {
  if (const Button* b = button.Get())
    if (Text* label = b->gameObject().GetComponentAt<Text>("Label")) label->SetText(std::move(text));
}

}  // namespace

void UIModuleRewardPopup::Register() {
  auto r = ComponentRegistry::Register<UIModuleRewardPopup>("UIModuleRewardPopup");
  UIModule::AddProperties(r);
}

void UIModuleRewardPopup::Init() {
  // Show calls Init every time, so this guard keeps the listeners from piling up: bound twice, one
  // click on Accept would run OnAccept twice.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mRewardLayout = root.GetComponentAt<RectTransform>("Window/Layout");
  mRewardTemplate = root.Find("Window/Layout/Template");
  mAcquiredTemplate = root.Find("Window/AcquiredTag");
  mMerchListing = root.GetComponentAt<UIModuleMerchandiseListing>("Window/Layout");
  mButtonAccept = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonAccept");
  mButtonOK = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonOK");
  mButtonCancel = root.GetComponentAt<Button>("Window/ButtonLayout/ButtonCancel");
  // The templates serve as patterns and must not be seen themselves.
  for (const Ref<GameObject>& hidden : {mRewardTemplate, mAcquiredTemplate})
    if (GameObject* o = hidden.Get()) o->SetActive(false);
  for (Button* dismiss : {mButtonOK.Get(), mButtonCancel.Get(), root.GetComponentAt<Button>("Background")})
    if (dismiss) dismiss->onClick().AddListener(Ref<Object>(this), [this] { OnDismiss(); });
  if (Button* accept = mButtonAccept.Get()) accept->onClick().AddListener(Ref<Object>(this), [this] { OnAccept(); });
  SetLabel(mButtonOK, Localization::Get("ok"));
  SetLabel(mButtonCancel, Localization::Get("cancel"));
  SetLabel(mButtonAccept, Localization::Get("reward_popup_accept"));
  if (Text* tag = root.GetComponentAt<Text>("Window/AcquiredTag/Label"))
    tag->SetText(Localization::Get("reward_popup_acquired"));
  mAnimator = root.GetComponent<Animator>();
  mCanvasGroup = root.GetComponent<CanvasGroup>();
}

void UIModuleRewardPopup::Show(const std::vector<MerchInfo>& listOfRewards, RewardStatus status,
                               AcceptCallback callback) {
  Init();
  mAcceptCallback = std::move(callback);
  // The listing is filled before the switch because the Accepted case tags its entries, which must
  // belong to the new rewards by then.
  if (UIModuleMerchandiseListing* listing = mMerchListing.Get()) listing->Setup(&listOfRewards, true);
  switch (status) {
    case RewardStatus::Acceptable:
      ShowButton(mButtonOK, false);
      ShowButton(mButtonCancel, true);
      ShowButton(mButtonAccept, true);
      break;
    case RewardStatus::Accepted:
      ShowButton(mButtonOK, true);
      ShowButton(mButtonCancel, false);
      ShowButton(mButtonAccept, false);
      if (const GameObject* tag = mAcquiredTemplate.Get(); tag && mMerchListing.Get())
        mMerchListing.Get()->TagEveryEntry(*tag);
      break;
    case RewardStatus::Locked:
      ShowButton(mButtonOK, true);
      ShowButton(mButtonCancel, false);
      ShowButton(mButtonAccept, false);
      break;
  }
  TransitionIn();
}

void UIModuleRewardPopup::TransitionIn() {
  // A hide still pending from the last dismissal would take the panel away again.
  StopRoutine(mHide);
  // Activation comes before the trigger, since an Animator on an inactive object does not play.
  gameObject().SetActive(true);
  if (CanvasGroup* group = mCanvasGroup.Get()) {
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
  }
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
}

void UIModuleRewardPopup::TransitionOut() {
  // Input stops before the animation starts, so a second click during the half second until hiding
  // cannot run the accept callback again.
  if (CanvasGroup* group = mCanvasGroup.Get()) {
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
  }
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  // An object that is already inactive needs no hiding and could not run the routine.
  if (gameObject().activeInHierarchy())
    mHide = StartRoutine(ExtensionFunctions::SetInactiveProcess(&gameObject(), kHideDelay));
}

void UIModuleRewardPopup::OnDismiss() { TransitionOut(); }

void UIModuleRewardPopup::OnAccept() {
  // Comes before the callback on purpose: if the callback shows the panel again, its TransitionIn
  // cancels this hide. In the reverse order the new showing would be dismissed.
  TransitionOut();
  // A copy: the callback may show the panel again with a new one.
  if (AcceptCallback callback = mAcceptCallback) callback();
}
