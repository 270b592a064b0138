#pragma once
// UISystemPurchaseGoldPopup: the packs of gold (money 1) the store sells (additive scene
// "PurchaseGoldPopup"). One pack per GoldBundleTable row, in option order: its picture,
// the base amount with the gold sprite, the VIP points it grants, a first-time badge while
// the account has never bought its product, and the extra gold (the base amount again the
// first time, afterwards the bonus when there is one). The amounts, bonuses and product
// identifiers are the server's store setup; an option the setup does not carry is shown
// as 0 gold. Above the packs: the VIP level on the VIP button (with the reward bubble),
// the points still missing for the next level and a progress bar, both hidden at the top
// level. The background and the close button close the popup; the VIP button opens the
// VIP screen and closes it. Main thread only.
//
// Layout: "Background", "Window/Title", "Window/ButtonClose", "Window/Vip/ButtonVip"
// (its "Level", "Label" and "BubbleRoot"), "Window/Vip/Tip", "Window/Vip/Tip1",
// "Window/Vip/Progress" (a Slider, its "Text"), "Window/Packs" with the hidden template
// "Window/Packs/Pack" ("Picture", "Caption", "Desc", "Extra", "Bonus", "FirstTime"), and
// the picture lists "Window/Pictures/Icons" and "Window/Pictures/Bonus": one Image child
// per option, in option order, whose pictures the packs take.

#include <cstdint>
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

  const std::vector<Ref<GameObject>>& packObjects() const { return mPackObjects; }

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void FillPack(GameObject& cell, const Pack& pack, int option);
  void FillVip();

  std::vector<Pack> mPacks;
  std::vector<Ref<GameObject>> mPackObjects;
};
