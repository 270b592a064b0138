/*
 * Sells a fixed amount of stamina through DailyPurchasePopup, which gets its texts, prices and the
 * kind of daily limit from the profile. The overrides supply the day's count, the money, the
 * amount and the request.
 */
#include "shop/UISystemPurchaseStaminaPopup.h"

#include "core/Defines.h"
#include "model/AccountInfo.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"

namespace {

// The cap is a kind of VIP privilege, not a number, so the daily limit follows the account's VIP
// level.
const DailyPurchasePopup::Profile kStaminaProfile{
    .name = "UISystemPurchaseStaminaPopup",
    .titleKey = "purchase_stamina_title",
    .reply = PlayerMessage::StaminaPurchase,
    .cap = VipPrivilegeType::PurchaseStaminaTimes,
    .prices = Defines::StaminaPurchasePrice,
    .amountText = " <sprite name=\"stamina\"> {0} ",
    .limitReachKey = "purchase_stamina_limit_reach",
};

}  // namespace

UISystemPurchaseStaminaPopup::UISystemPurchaseStaminaPopup() : DailyPurchasePopup(kStaminaProfile) {}

void UISystemPurchaseStaminaPopup::Register() {
  auto registration = ComponentRegistry::Register<UISystemPurchaseStaminaPopup>(kStaminaProfile.name);
  AddDailyProperties(registration);
  RegisteredScreen::RegisterShow(kStaminaProfile.name, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemPurchaseStaminaPopup::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// The stored count belongs to the day stored beside it and is valid on that day only. With a count
// of 4 saved on day 119, the answer is 4 on day 119 and 0 on day 120. Without account data it is 0
// too.
int16_t UISystemPurchaseStaminaPopup::PurchasedToday() const {
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  if (!account || account->mStaminaPurchaseDay != ServerReplication::dayOfService()) return 0;
  return account->mStaminaPurchaseCount;
}

int32_t UISystemPurchaseStaminaPopup::MoneyIndex() const { return Defines::MoneyTypeForStaminaPurchase; }

int32_t UISystemPurchaseStaminaPopup::Amount() const { return Defines::StaminaPurchaseAmount; }

void UISystemPurchaseStaminaPopup::SendPurchase() const { ServerRequest::StaminaPurchase(); }
