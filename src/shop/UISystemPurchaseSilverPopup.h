#pragma once
// UISystemPurchaseSilverPopup: silver (money 0) for gold in three fixed amounts
// (additive scene "PurchaseSilverPopup"): Defines::Money0PurchaseAmount for
// Money0PurchasePrice. A purchase sends MoneyPurchase (45) with type 0 and the option; a
// shortfall is the plain not-enough-money notice. While the popup is open its handler
// of 45 stands in for any other. No screen opens it yet. Main thread only.

#include "shop/OptionPurchasePopup.h"

class UISystemPurchaseSilverPopup : public OptionPurchasePopup {
 public:
  static constexpr const char* kSceneName = "PurchaseSilverPopup";

  UISystemPurchaseSilverPopup();

  static void Show();
  static void Register();

 protected:
  void SendPurchase(int option) const override;
  void OnShortfall() override;
};
