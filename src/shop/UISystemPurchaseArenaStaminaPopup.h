#pragma once
// UISystemPurchaseArenaStaminaPopup: arena attempts for money (additive scene
// "PurchaseArenaStaminaPopup"), opened by the resource panel's arena button below the
// arena's limit and by an Arena challenge without attempts while purchases remain. The
// VIP level allows ArenaPurchaseTicketTimes purchases a day at the prices of
// Defines::ArenaStaminaPurchasePrice by the day's count, 300 from the sixth on; the
// server's store configuration names the money charged and the attempts bought. OK
// sends ArenaStaminaPurchase (120). Main thread only.

#include <cstdint>

#include "shop/DailyPurchasePopup.h"

class UISystemPurchaseArenaStaminaPopup : public DailyPurchasePopup {
 public:
  static constexpr const char* kSceneName = "PurchaseArenaStaminaPopup";

  UISystemPurchaseArenaStaminaPopup();

  static void Show();
  static void Register();

 protected:
  int16_t PurchasedToday() const override;
  int32_t MoneyIndex() const override;
  int32_t Amount() const override;
  void SendPurchase() const override;
};
