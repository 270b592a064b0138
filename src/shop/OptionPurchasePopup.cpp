#include "shop/OptionPurchasePopup.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"

OptionPurchasePopup::OptionPurchasePopup(const Profile& profile) : PurchasePopup(profile.name), mProfile(profile) {}

void OptionPurchasePopup::Init() {
  InitCommon(mProfile.titleKey);
  GameObject& root = gameObject();
  for (int i = 0; i < kOptions; ++i) {
    const std::string option = TextFormat::Format("Window/Options/Option_{0}/", i);
    const std::string amount = TextFormat::Number(mProfile.amounts[static_cast<std::size_t>(i)], "N0");
    if (mProfile.nameKey)
      WidgetRefs::SetText(WidgetRefs::At<Text>(root, option + "Name"),
                          TextFormat::Format(Localization::Get(mProfile.nameKey), amount));
    WidgetRefs::SetText(WidgetRefs::At<Text>(root, option + "Desc"),
                        TextFormat::Format(Localization::Get(mProfile.descKey), amount));
    WidgetRefs::SetText(WidgetRefs::At<Text>(root, option + "Price/Value"),
                        std::to_string(mProfile.prices[static_cast<std::size_t>(i)]));
    WidgetRefs::SetCaption(&root, option + "ButtonPurchase/Label", "purchase_buy");
    (void)ButtonBinding::Bind(
        *this, &root, option + "ButtonPurchase", [this, i] { OnButtonPurchase(i); }, name());
  }
  ServerProxyManager::worldServerProxy().Subscribe(mProfile.reply, this, &OptionPurchasePopup::HandlePurchase);
}

void OptionPurchasePopup::OnButtonPurchase(int option) {
  if (closing() || option < 0 || option >= kOptions) return;
  const auto index = static_cast<std::size_t>(option);
  const std::string amount = TextFormat::Format(mProfile.amountText, TextFormat::Number(mProfile.amounts[index], "N0"));
  UISystemPopupBox* box = UISystemPopupBox::Show(
      TextFormat::Format(Localization::Get("purchase_confirm"), CostText(kGold, mProfile.prices[index]), amount));
  if (!box) return;
  const Ref<OptionPurchasePopup> self(this);
  box->OnDecision.AddListener(Ref<Object>(this), [self, option](bool decision) {
    if (OptionPurchasePopup* popup = self.Get()) popup->OnPurchaseDecision(option, decision);
  });
}

void OptionPurchasePopup::OnPurchaseDecision(int option, bool decision) {
  if (!decision || closing() || option < 0 || option >= kOptions) return;
  if (Money(kGold) >= mProfile.prices[static_cast<std::size_t>(option)]) {
    SendPurchase(option);
    return;
  }
  OnShortfall();
}

void OptionPurchasePopup::HandlePurchase(NetReader&) {
  if (closing()) return;
  Notice(Localization::Get("purchase_succeeded"));
}
