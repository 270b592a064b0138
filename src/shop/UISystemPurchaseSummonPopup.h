#pragma once
// UISystemPurchaseSummonPopup: summon items for gold in three fixed amounts (additive
// scene "PurchaseSummonPopup"), opened by the resource panel's summon button:
// Defines::SummonPurchaseAmount for SummonPurchasePrice. A purchase sends SummonPurchase
// (46) with the option; a shortfall offers the gold purchase popup through the go-to
// action. Main thread only.

#include "shop/OptionPurchasePopup.h"

class UISystemPurchaseSummonPopup : public OptionPurchasePopup {
 public:
  static constexpr const char* kSceneName = "PurchaseSummonPopup";

  UISystemPurchaseSummonPopup();

  static void Show();
  static void Register();

  // The go-to action of the gold purchase popup.
  static void HeadToPurchaseGold();

 protected:
  void SendPurchase(int option) const override;
  void OnShortfall() override;
};
