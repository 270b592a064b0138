#pragma once
// UISystemPurchaseStaminaPopup: 50 stamina for gold (additive scene
// "PurchaseStaminaPopup"), opened by the resource panel's stamina button while stamina is
// below its limit. The VIP level allows PurchaseStaminaTimes purchases a day at the
// prices of Defines::StaminaPurchasePrice by the day's count, 500 from the ninth on;
// OK sends StaminaPurchase (47). Main thread only.

#include <cstdint>

#include "shop/DailyPurchasePopup.h"

class UISystemPurchaseStaminaPopup : public DailyPurchasePopup {
 public:
  static constexpr const char* kSceneName = "PurchaseStaminaPopup";

  UISystemPurchaseStaminaPopup();

  static void Show();
  static void Register();

 protected:
  int16_t PurchasedToday() const override;
  int32_t MoneyIndex() const override;
  int32_t Amount() const override;
  void SendPurchase() const override;
};
