/*
 * Sells silver through OptionPurchasePopup, which receives its texts, amounts and prices from the
 * profile handed to its constructor. What is added here is the request for the chosen option and
 * the notice when the money falls short.
 */
#include "shop/UISystemPurchaseSilverPopup.h"

#include "core/Defines.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "ui/framework/RegisteredScreen.h"

namespace {

// The registration uses this profile's name as well, so the component and the show entry are
// registered under the same name.
const OptionPurchasePopup::Profile kSilverProfile{
    .name = "UISystemPurchaseSilverPopup",
    .titleKey = "purchase_silver_title",
    .reply = PlayerMessage::MoneyPurchase,
    .amounts = Defines::Money0PurchaseAmount,
    .prices = Defines::Money0PurchasePrice,
    .amountText = " <sprite name=\"money_0\"> {0} ",
    .nameKey = "purchase_silver_option",
    .descKey = "purchase_silver_option_desc",
};

// The money bought: silver.
constexpr int16_t kMoney0 = 0;

}  // namespace

UISystemPurchaseSilverPopup::UISystemPurchaseSilverPopup() : OptionPurchasePopup(kSilverProfile) {}

void UISystemPurchaseSilverPopup::Register() {
  auto registration = ComponentRegistry::Register<UISystemPurchaseSilverPopup>(kSilverProfile.name);
  AddOptionProperties(registration);
  RegisteredScreen::RegisterShow(kSilverProfile.name, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemPurchaseSilverPopup::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemPurchaseSilverPopup::SendPurchase(int option) const {
  ServerRequest::MoneyPurchase(kMoney0, static_cast<int16_t>(option));
}

// The notice names gold, the money paid, whereas SendPurchase sends the type of the money bought.
void UISystemPurchaseSilverPopup::OnShortfall() { Notice(ShortfallText(kGold)); }
