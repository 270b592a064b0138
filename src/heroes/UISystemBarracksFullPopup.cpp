/*
 * Runs the purchase of hero capacity from opening the popup to the server's reply. Show keeps the
 * chosen view in a static and loads the scene; Init finds the parts and binds the buttons, and
 * PostInit picks the view and fills in the numbers. The slider and the plus and minus buttons feed
 * mLastProgress, from which RefreshProgress writes the texts and Submit checks limit and money.
 * Submit sends nothing by itself: the request leaves from the confirmation box, and the number of
 * bought expansions rises when HandleBarrackExpand reads the reply.
 */
#include "heroes/UISystemBarracksFullPopup.h"

#include <cmath>
#include <functional>
#include <string>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/MerchType.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"

namespace {

int32_t MaxExpandTimes() { return ServerReplication::playerModule().mMaxBarrackExpandTimes; }
int32_t ExpandAddNum() { return ServerReplication::playerModule().mBarrackExpandAddNum; }
// Without account data the count is 0, so the popup then offers the full allowance.
int32_t UsedExpandTimes() {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  return account ? account->mBarrackSlotPurchaseTimes : 0;
}

void SetShown(GameObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

}  // namespace

void UISystemBarracksFullPopup::Register() {
  auto r = ComponentRegistry::Register<UISystemBarracksFullPopup>("UISystemBarracksFullPopup");
  UISystem::AddProperties(r);
  RegisteredScreen::RegisterShow("UISystemBarracksFullPopup",
                                 [](const RegisteredScreen::ShowArguments& a) { Show(a.value0 != 0); });
}

// The flag must be set before the scene loads, because PostInit reads it to pick the view. It
// stays set while the popup is open, and OnButtonCancel uses it to tell whether there is a branch
// view to go back to.
void UISystemBarracksFullPopup::Show(bool fullTips) {
  mShowFullTips = fullTips;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

int64_t UISystemBarracksFullPopup::Price(int32_t expansions, int32_t addNum) {
  // Widening the first factor makes the whole product 64-bit. Three expansions of 5 heroes cost 15
  // times the price per slot.
  return int64_t{expansions} * addNum * Defines::BarrackPerSlotPrice;
}

void UISystemBarracksFullPopup::Init() {
  GameObject& root = gameObject();
  auto bind = [this, &root](const char* path, std::function<void()> action) {
    (void)ButtonBinding::Bind(*this, &root, path, std::move(action), "UISystemBarracksFullPopup");
  };
  mBranchRoot = Ref<GameObject>(root.Find("Window/BranchRoot"));
  bind("Window/BranchRoot/ButtonLayout/ButtonExpand", [this] { ShowBranch(false); });
  bind("Window/BranchRoot/ButtonLayout/ButtonSalvage", [] {
    using A = ActionHelper::ActionType;
    (void)ActionHelper::DoAction(static_cast<int32_t>(A::OpenBarrack), static_cast<int32_t>(A::Workshop), 0);
  });
  bind("Window/BranchRoot/ButtonLayout/ButtonMerge", [] {
    using A = ActionHelper::ActionType;
    (void)ActionHelper::DoAction(static_cast<int32_t>(A::OpenBarrack), static_cast<int32_t>(A::TempleOfAscension), 0);
  });
  mExpandRoot = Ref<GameObject>(root.Find("Window/ExpandRoot"));
  mLimitInfo = Ref<GameObject>(root.Find("Window/ExpandRoot/LimitInfo"));
  mExpandContent = Ref<GameObject>(root.Find("Window/ExpandRoot/Content"));
  mConfirmInfo = Ref<Text>(root.GetComponentAt<Text>("Window/ExpandRoot/Content/ConfirmInfo"));
  mExpandTimes = Ref<Text>(root.GetComponentAt<Text>("Window/ExpandRoot/Content/ExpandTimes/Value"));
  mCost = Ref<Text>(root.GetComponentAt<Text>("Window/ExpandRoot/Content/Cost"));
  mProgress = Ref<Slider>(root.GetComponentAt<Slider>("Window/ExpandRoot/Content/Progress"));
  // One expansion is preselected. The slider is set without a notification, so OnSliderChanged
  // does not run before PostInit has set the range.
  mLastProgress = 1;
  if (Slider* slider = mProgress.Get()) {
    slider->onValueChanged().AddListener(Ref<Object>(this), [this](float v) { OnSliderChanged(v); });
    slider->SetValueWithoutNotify(1.0f);
  }
  bind("Window/ExpandRoot/Content/ButtonMinus", [this] { Step(-1); });
  bind("Window/ExpandRoot/Content/ButtonPlus", [this] { Step(1); });
  bind("Window/ExpandRoot/ButtonLayout/ButtonCancel", [this] { OnButtonCancel(); });
  bind("Window/ExpandRoot/ButtonLayout/ButtonOK", [this] { Submit(); });
  bind("Window/ButtonClose", [this] { OnButtonClose(); });
  auto label = [&root](const char* path, const char* key) {
    if (Text* text = root.GetComponentAt<Text>(path)) text->SetText(Localization::Get(key));
  };
  label("Window/BranchRoot/Info", "barracks_full_info");
  label("Window/BranchRoot/ButtonLayout/ButtonExpand/Label", "barracks_full_expand");
  label("Window/BranchRoot/ButtonLayout/ButtonSalvage/Label", "barracks_full_salvage");
  label("Window/BranchRoot/ButtonLayout/ButtonMerge/Label", "barracks_full_merge");
  label("Window/ExpandRoot/LimitInfo", "barrack_expand_limit");
  label("Window/ExpandRoot/ButtonLayout/ButtonCancel/Label", "cancel");
  label("Window/ExpandRoot/ButtonLayout/ButtonOK/Label", "ok");
  // The reply to the request confirmed in Submit comes back through this subscription.
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::BarrackExpand, this,
                                                   &UISystemBarracksFullPopup::HandleBarrackExpand);
}

void UISystemBarracksFullPopup::PostInit() {
  ShowBranch(mShowFullTips);
  // The expansion view is filled even when the branch view shows first, so ButtonExpand has
  // nothing to do but switch views.
  Refresh();
}

void UISystemBarracksFullPopup::ShowBranch(bool branch) {
  SetShown(mBranchRoot.Get(), branch);
  SetShown(mExpandRoot.Get(), !branch);
  if (Text* title = gameObject().GetComponentAt<Text>("Window/Header/Title"))
    title->SetText(Localization::Get(branch ? "barracks_full_title" : "barrack_expand_title"));
}

void UISystemBarracksFullPopup::Refresh() {
  const int32_t max = MaxExpandTimes();
  const int32_t used = UsedExpandTimes();
  // The slider spans what is still to be bought: with a limit of 10 and 4 used it runs from 0 to
  // 6. Zero can be chosen, and Submit ignores it. Once the limit is reached, the limit text
  // replaces the slider and prices.
  if (used < max) {
    SetShown(mExpandContent.Get(), true);
    SetShown(mLimitInfo.Get(), false);
    if (Slider* slider = mProgress.Get()) {
      slider->SetMinValue(0.0f);
      slider->SetMaxValue(static_cast<float>(max - used));
    }
    RefreshProgress();
  } else {
    SetShown(mExpandContent.Get(), false);
    SetShown(mLimitInfo.Get(), true);
  }
}

void UISystemBarracksFullPopup::RefreshProgress() {
  const int64_t n = mLastProgress;
  const int64_t a = ExpandAddNum();
  // The texts count heroes, not expansions. With 2 chosen, 5 heroes per expansion, a limit of 10
  // and 4 used, they show 10 to be added out of 30 still possible.
  const int64_t left = int64_t{MaxExpandTimes()} - UsedExpandTimes();
  if (Text* text = mConfirmInfo.Get())
    text->SetText(TextFormat::Format(Localization::Get("barrack_expand_confirm"), n * a));
  if (Text* text = mExpandTimes.Get())
    text->SetText(TextFormat::Format(Localization::Get("barrack_expand_progress"), n * a, left * a));
  if (Text* text = mCost.Get())
    text->SetText(UIHelper::GetResourceTagRichText(MerchType::Money1, 0, Price(mLastProgress, ExpandAddNum())));
}

void UISystemBarracksFullPopup::OnSliderChanged(float value) {
  // Rounds to the nearest whole expansion, halves upward for these non-negative values: 2.5
  // becomes 3.
  mLastProgress = static_cast<int32_t>(std::lround(value));
  RefreshProgress();
}

void UISystemBarracksFullPopup::Step(int delta) {
  // The slider keeps the value in its range and reports a change.
  if (Slider* slider = mProgress.Get()) slider->SetValue(std::round(slider->value()) + static_cast<float>(delta));
  // Called here as well, so the texts are rewritten even when the slider stands at its end and has
  // no change to report.
  RefreshProgress();
}

void UISystemBarracksFullPopup::Submit() {
  // The count is copied once, so the checks, the price and the request in the confirmation box
  // work with the same number even if the slider moves while the box is open.
  const int32_t n = mLastProgress;
  const int32_t max = MaxExpandTimes();
  const int32_t used = UsedExpandTimes();
  if (n < 1) return;
  if (used >= max) {
    if (!closing()) Close(kCloseLinger);
    return;
  }
  // The sum is formed in 64 bits and cannot overflow. With 8 of 10 used, 3 more would make 11 and
  // are refused, while 2 are accepted.
  if (int64_t{n} + used > max) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("barrack_expand_too_much")))
      box->SetButtonLayout(1);
    return;
  }
  const int64_t price = Price(n, ExpandAddNum());
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Missing account data counts as no money, which refuses a purchase with a price above 0.
  const int64_t money = account ? account->mMoney[Defines::BarrackExpandMoneyType] : 0;
  if (money < price) {
    if (UISystemPopupBox* box = UISystemPopupBox::Show(
            TextFormat::Format(Localization::Get("purchase_not_enough_money"), Localization::Get("money_1"))))
      box->SetButtonLayout(1);
    return;
  }
  const std::string text = TextFormat::Format(
      Localization::Get("barrack_expand_purchase_confirm"),
      UIHelper::MoneyTagString(Defines::BarrackExpandMoneyType, price, false, false), int64_t{n} * ExpandAddNum());
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) {
    box->SetButtonLayout(2);
    box->OnDecision.AddListener([n](bool ok) {
      if (ok) ServerRequest::RequestBarrackExpand(static_cast<int16_t>(n));
    });
  }
}

void UISystemBarracksFullPopup::OnButtonCancel() {
  // When the popup was opened on the branch view, cancel leads back there; otherwise the expansion
  // view stands alone and cancel closes the popup.
  if (mShowFullTips) {
    ShowBranch(true);
    return;
  }
  if (!closing()) Close(kCloseLinger);
}

void UISystemBarracksFullPopup::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}

void UISystemBarracksFullPopup::OnBtnOkClick() { OnButtonClose(); }

void UISystemBarracksFullPopup::HandleBarrackExpand(NetReader& reader) {
  // The granted count must be added first, because Refresh derives the slider range from it: 4
  // used plus 2 granted leaves 4 of 10. The popup stays open, so more can be bought.
  LocalPlayer::AddBarrackSlotPurchaseTimes(reader.ReadI16());
  Refresh();
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("barrack_expand_success")))
    box->SetButtonLayout(1);
}
