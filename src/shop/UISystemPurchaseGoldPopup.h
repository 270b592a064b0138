#pragma once
// UISystemPurchaseGoldPopup: the packs of gold (money 1) the store sells (additive scene
// "PurchaseGoldPopup"). One pack per GoldBundleTable row, in option order: its picture,
// the base amount with the gold sprite, the VIP points it grants, a first-time badge while
// the account has never bought its product, and the extra gold (the base amount again the
// first time, afterwards the bonus when there is one), with the bonus badge ("x2") only
// while it is first-time, and the price of its shop item (the catalogue's listed prices;
// no price without an item). The amounts, bonuses and product identifiers are the
// server's store setup; an option the setup does not carry is shown as 0 gold. Above the packs: the VIP level on the
// VIP button (with the reward bubble), the points still missing for the next level and a progress bar, both hidden at
// the top level. The background and the close button close the popup; the VIP button opens the VIP screen and closes
// it.
//
// A tap on a pack starts a purchase of its product through the store's payment SDK
// (NativePayment), answered by the message "onPurchaseResult" to this popup's object.
// While a purchase is pending its pack cannot be tapped again. A purchase that cannot
// start (no payment on this device, no product) or fails shows a notice; a success shows
// nothing here: the server's recharge records and gold updates follow it. A result for a
// product this popup is not waiting for is ignored. Main thread only.
//
// Layout: "Background", "Window/Title", "Window/ButtonClose", "Window/Vip/ButtonVip"
// (its "Level", "Label" and "BubbleRoot"), "Window/Vip/Tip", "Window/Vip/Tip1",
// "Window/Vip/Progress" (a Slider, its "Text"), "Window/Packs" with the hidden template
// "Window/Packs/Pack" (a Button; "Picture", "Caption", "Desc", "Extra", "Price/Label",
// "Bonus" with its "Label", "FirstTime"), and
// the picture lists "Window/Pictures/Icons" and "Window/Pictures/Bonus": one Image child
// per option, in option order, whose pictures the packs take.

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "shop/PurchasePopup.h"

class GameObject;

class UISystemPurchaseGoldPopup : public PurchasePopup {
 public:
  static constexpr const char* kName = "UISystemPurchaseGoldPopup";
  static constexpr const char* kSceneName = "PurchaseGoldPopup";

  // What one pack shows, computed from the store setup and the account's records.
  struct Pack {
    int32_t option = 0;
    std::string productId;
    int32_t amount = 0;  // base + bonus
    int32_t bonus = 0;
    bool firstTime = false;
    // The listed prices of the product's shop item; hasPrice is false without an item.
    bool hasPrice = false;
    double priceYuan = 0.0;
    double priceDollars = 0.0;
    int32_t baseAmount() const { return amount - bonus; }
    // The extra gold the pack's label names; 0 hides the label.
    int32_t extra() const { return firstTime ? baseAmount() : bonus; }
  };

  UISystemPurchaseGoldPopup();

  static void Show();
  static void Register();

  // The packs, one per GoldBundleTable row; options past the store setup's arrays get
  // no amount and no product.
  static std::vector<Pack> BuildPacks();

  // The VIP button.
  void OnButtonGotoVip();
  // A tap on the pack of the option.
  void OnPackTapped(int option);
  // The payment SDK's answer ("STATUS PRODUCTID").
  void OnPurchaseResult(const std::string& text);

  // "purchase_gold_price" with the yuan and the dollar price, each with at most two
  // decimals and none when whole.
  static std::string PriceText(const Pack& pack);

  bool pending(const std::string& productId) const { return mPending.contains(productId); }

  const std::vector<Ref<GameObject>>& packObjects() const { return mPackObjects; }

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void FillPack(GameObject& cell, const Pack& pack, int option);
  void FillVip();
  void SetPackTappable(const std::string& productId, bool tappable);

  std::vector<Pack> mPacks;
  std::vector<Ref<GameObject>> mPackObjects;
  std::set<std::string> mPending;  // products whose purchase has started and not ended
};
