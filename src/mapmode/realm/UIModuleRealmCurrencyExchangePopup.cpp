/*
 * Keeps a gold cost chosen on a slider, sends it to the server as an exchange request and reports
 * the answer. Slider moves and the plus and minus buttons all end in SetCost, which alone writes
 * mCost; the confirm button reads it from there. The first TransitionIn runs Init, which binds the
 * controls and subscribes to the answer. Nothing is credited locally: only a successful answer
 * makes the owning passport refresh its currency and entries.
 */
#include "mapmode/realm/UIModuleRealmCurrencyExchangePopup.h"

#include <cmath>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "mapmode/realm/UISystemRealmPassport.h"
#include "model/AccountInfo.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalRealm.h"
#include "tables/MerchType.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIHelper.h"

namespace {

constexpr const char* kOwnerName = "UIModuleRealmCurrencyExchangePopup";

void SetPanelLabel(GameObject& root, const char* path, const std::string& text) {
  if (Text* label = root.GetComponentAt<Text>(path)) label->SetText(text);
}

// Deactivates the panel after the closing animation, unless it was opened again since.
Routine DeactivateLater(Ref<GameObject> panel, const int* serial, int expected, float delay) {
  co_await WaitSecondsRealtime(delay);
  // A first opening makes the serial 1 and its closing 2. Opening again within the delay makes it
  // 3, so the routine that waited with 2 stops here and the panel stays visible.
  if (*serial != expected) co_return;
  if (GameObject* object = panel.Get()) object->SetActive(false);
}

}  // namespace

void UIModuleRealmCurrencyExchangePopup::Register() {
  auto r = ComponentRegistry::Register<UIModuleRealmCurrencyExchangePopup>("UIModuleRealmCurrencyExchangePopup");
  UIModule::AddProperties(r);
}

void UIModuleRealmCurrencyExchangePopup::SetOwner(UISystemRealmPassport* owner) {
  mOwner = Ref<UISystemRealmPassport>(owner);
}

void UIModuleRealmCurrencyExchangePopup::SetCost(int32_t cost) {
  // Both labels are built from the clamped value, so they match what a confirm would send: a cost
  // of 0 becomes 1 and shows 10, and 5000 becomes 2000 and shows 20000.
  mCost = std::clamp(cost, kMinCost, kMaxCost);
  if (Text* amount = mAmountLabel.Get()) amount->SetText(std::to_string(GetAmount(mCost)));
  if (Text* label = mCostLabel.Get()) label->SetText(UIHelper::MoneyTagString(1, mCost, false, false));
}

void UIModuleRealmCurrencyExchangePopup::Init() {
  // TransitionIn calls this at every opening. Without the flag each opening would reset the slider
  // and add another set of listeners, so that one tap would act several times.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mAnimator = Ref<Animator>(root.GetComponent<Animator>());
  mSlider = Ref<Slider>(root.GetComponentAt<Slider>("Window/Slider/Slider"));
  mAmountLabel = Ref<Text>(root.GetComponentAt<Text>("Window/Slider/Value/Number"));
  mCostLabel = Ref<Text>(root.GetComponentAt<Text>("Window/Cost/Value"));
  SetPanelLabel(root, "Window/Title", Localization::Get("realm_passport_exchange_title"));
  SetPanelLabel(root, "Window/Desc", Localization::Get("realm_passport_exchange_desc"));
  SetPanelLabel(root, "Window/Cost/Caption", Localization::Get("realm_passport_exchange_cost"));
  SetPanelLabel(root, "Window/ButtonLayout/ButtonOK/Label", Localization::Get("ok"));
  SetPanelLabel(root, "Window/ButtonLayout/ButtonCancel/Label", Localization::Get("cancel"));
  // The maximum is shown in season currency like the number beside it, so 2000 gold reads
  // "/20000".
  SetPanelLabel(root, "Window/Slider/Value/Max", TextFormat::Format("/{0}", GetAmount(kMaxCost)));
  if (Slider* slider = mSlider.Get()) {
    slider->SetMinValue(static_cast<float>(kMinCost));
    slider->SetMaxValue(static_cast<float>(kMaxCost));
    slider->SetValueWithoutNotify(static_cast<float>(kMinCost));
    slider->onValueChanged().AddListener(Ref<Object>(this), [this](float value) { OnSliderChanged(value); });
  }
  // The slider was set without a notification, and may be missing from the panel, so the labels
  // get their first values here.
  SetCost(kMinCost);
  // The buttons move the slider rather than call SetCost, so that the handle and the cost cannot
  // drift apart; the slider's listener then updates the labels. Without a slider they do nothing.
  const auto step = [this](int32_t by) {
    if (Slider* slider = mSlider.Get()) slider->SetValue(slider->value() + static_cast<float>(by));
  };
  (void)ButtonBinding::Bind(
      *this, &root, "Window/Slider/ButtonAdd", [step] { step(buttonAdjustCost); }, kOwnerName);
  (void)ButtonBinding::Bind(
      *this, &root, "Window/Slider/ButtonMinus", [step] { step(-buttonAdjustCost); }, kOwnerName);
  // The step counts gold but the label counts what it buys: a step of 1 reads "+10".
  SetPanelLabel(root, "Window/Slider/ButtonAdd/Label", TextFormat::Format("+{0}", GetAmount(buttonAdjustCost)));
  SetPanelLabel(root, "Window/Slider/ButtonMinus/Label", TextFormat::Format("-{0}", GetAmount(buttonAdjustCost)));
  for (const char* path : {"Background", "Window/ButtonClose", "Window/ButtonLayout/ButtonCancel"})
    (void)ButtonBinding::Bind(
        *this, &root, path, [this] { TransitionOut(); }, kOwnerName);
  (void)ButtonBinding::Bind(
      *this, &root, "Window/ButtonLayout/ButtonOK", [this] { OnButtonConfirm(); }, kOwnerName);
  ServerProxyManager::worldServerProxy().Subscribe(PlayerMessage::RealmCurrencyExchange, this,
                                                   &UIModuleRealmCurrencyExchangePopup::HandleCurrencyExchange);
}

void UIModuleRealmCurrencyExchangePopup::OnSliderChanged(float value) {
  // The slider reports a float. Rounding keeps a value such as 41.9999 at 42, where a plain cast
  // would drop it to 41.
  SetCost(static_cast<int32_t>(std::lround(value)));
}

void UIModuleRealmCurrencyExchangePopup::TransitionIn() {
  // Raised before anything else, so that a closing still waiting to deactivate the panel finds its
  // number out of date.
  ++mTransitionSerial;
  gameObject().SetActive(true);
  Init();
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionIn");
  PlayOpenSound();
  SetInteractable(true);
}

void UIModuleRealmCurrencyExchangePopup::TransitionOut() {
  if (Animator* animator = mAnimator.Get()) animator->SetTrigger("TransitionOut");
  // The raised serial goes to the new routine, so a second closing within the delay also voids the
  // first one's routine and only the latest may deactivate the panel.
  const int serial = ++mTransitionSerial;
  if (gameObject().activeInHierarchy())
    (void)StartRoutine(DeactivateLater(Ref<GameObject>(&gameObject()), &mTransitionSerial, serial, kCloseDelay));
  PlayCloseSound();
  SetInteractable(false);
}

void UIModuleRealmCurrencyExchangePopup::OnButtonConfirm() {
  // The panel can still be open when the season ends, so this is tested at each confirm and not
  // just at opening.
  if (!LocalRealm::RealmPeroidOnGoing()) {
    UISystemRealmPassport::ShowMessage(Localization::Get("realm_passport_season_ended"));
    return;
  }
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // A missing account counts as no gold. The cost is at least 1, so that case ends in the message
  // about too little money.
  const int64_t gold = account ? account->mMoney[1] : 0;
  if (gold >= mCost) {
    ServerRequest::RealmCurrencyExchange(mCost);
    return;
  }
  UISystemRealmPassport::ShowMessage(TextFormat::Format(Localization::Get("purchase_not_enough_money"),
                                                        UIHelper::GetResourceSpriteCode(MerchType::Money1, 0)));
}

void UIModuleRealmCurrencyExchangePopup::HandleCurrencyExchange(NetReader& reader) {
  // Zero means failure here and any other value success, the reverse of the usual error code.
  const int16_t result = reader.ReadI16();
  if (result == 0) {
    UISystemRealmPassport::ShowMessage(Localization::Get("realm_passport_currency_exchange_failed"));
    return;
  }
  // The passport may be gone by the time the answer arrives; the message is shown either way.
  if (UISystemRealmPassport* owner = mOwner.Get()) {
    owner->RefreshCurrency();
    owner->RefreshEntries();
  }
  UISystemRealmPassport::ShowMessage(Localization::Get("realm_passport_currency_exchange_succeed"));
}
