/*
 * Sells summons through OptionPurchasePopup, configured by the profile below. Unlike a plain
 * notice, a shortfall here opens a box whose OK button leads on to the gold purchase.
 */
#include "shop/UISystemPurchaseSummonPopup.h"

#include "core/Defines.h"
#include "core/Localization.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {

const OptionPurchasePopup::Profile kSummonProfile{
    .name = "UISystemPurchaseSummonPopup",
    .titleKey = "purchase_summon_title",
    .reply = PlayerMessage::SummonPurchase,
    .amounts = Defines::SummonPurchaseAmount,
    .prices = Defines::SummonPurchasePrice,
    .amountText = " <sprite name=\"summon\"> {0} ",
    .nameKey = "purchase_summon_option",
    .descKey = "purchase_summon_option_desc",
};

}  // namespace

UISystemPurchaseSummonPopup::UISystemPurchaseSummonPopup() : OptionPurchasePopup(kSummonProfile) {}

void UISystemPurchaseSummonPopup::Register() {
  auto registration = ComponentRegistry::Register<UISystemPurchaseSummonPopup>(kSummonProfile.name);
  AddOptionProperties(registration);
  RegisteredScreen::RegisterShow(kSummonProfile.name, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemPurchaseSummonPopup::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// The server is told only the option's number; the amount and price shown on the popup are not
// part of the request.
void UISystemPurchaseSummonPopup::SendPurchase(int option) const {
  ServerRequest::SummonPurchase(static_cast<int16_t>(option));
}

// Asks before leaving for the gold popup: nothing opens until the player confirms.
void UISystemPurchaseSummonPopup::OnShortfall() {
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("purchase_not_enough_currency"));
  // The box may fail to open; the shortfall then ends here without a message.
  if (!box) return;
  box->SetButtonLayout(2);
  // The listener captures nothing and calls a static method, so it works even if this popup is
  // gone by the time OK is tapped.
  box->OnOK.AddListener([] { HeadToPurchaseGold(); });
}

// Goes through the general action helper with the gold popup's action type, so this code needs no
// knowledge of that screen's class; the result of the action is dropped.
void UISystemPurchaseSummonPopup::HeadToPurchaseGold() {
  (void)ActionHelper::DoAction({ActionHelper::ActionType::PurchaseGoldPopup, 0});
}
