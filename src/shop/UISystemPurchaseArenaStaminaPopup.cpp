/*
 * Supplies the arena stamina variant of DailyPurchasePopup. A constant profile gives the base its
 * texts, reply message, cap and prices, while the overrides answer with the day's count, the money
 * and the amount, and send the request. Those values are read afresh on each call, so nothing is
 * cached here.
 */
#include "shop/UISystemPurchaseArenaStaminaPopup.h"

#include "core/Defines.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"

namespace {

// The constructor and Register both use this profile, so the popup's name is written once for the
// component and the screen registry.
const DailyPurchasePopup::Profile kArenaStaminaProfile{
    .name = "UISystemPurchaseArenaStaminaPopup",
    .titleKey = "purchase_arena_stamina_title",
    .reply = PlayerMessage::ArenaStaminaPurchase,
    .cap = VipPrivilegeType::ArenaPurchaseTicketTimes,
    .prices = Defines::ArenaStaminaPurchasePrice,
    .amountText = " <sprite name=\"arena_stamina\"> {0} ",
    .limitReachKey = "purchase_arena_stamina_limit_reach",
};

}  // namespace

UISystemPurchaseArenaStaminaPopup::UISystemPurchaseArenaStaminaPopup() : DailyPurchasePopup(kArenaStaminaProfile) {}

void UISystemPurchaseArenaStaminaPopup::Register() {
  auto registration = ComponentRegistry::Register<UISystemPurchaseArenaStaminaPopup>(kArenaStaminaProfile.name);
  AddDailyProperties(registration);
  RegisteredScreen::RegisterShow(kArenaStaminaProfile.name, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemPurchaseArenaStaminaPopup::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

int16_t UISystemPurchaseArenaStaminaPopup::PurchasedToday() const { return LocalPlayer::arenaStaminaPurchaseCount(); }

// Comes from the replicated store configuration, as does Amount, so neither belongs in the
// constant profile.
int32_t UISystemPurchaseArenaStaminaPopup::MoneyIndex() const {
  return ServerReplication::storeModule().mMoneyTypeForArenaStaminaPurchase;
}

int32_t UISystemPurchaseArenaStaminaPopup::Amount() const {
  return ServerReplication::storeModule().mArenaStaminaPurchaseAmount;
}

void UISystemPurchaseArenaStaminaPopup::SendPurchase() const { ServerRequest::ArenaStaminaPurchase(); }
