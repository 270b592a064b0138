#pragma once
// PurchasePopup: what the small popups share in which the player changes gold (money 1)
// for another resource: the background and the close button close the popup with the
// usual linger, a notice is an OK-only popup box, and the cost and shortfall texts name
// the money by its inline sprite. The single-purchase popups (stamina, arena stamina,
// tickets) and the three-option popups (silver, summon items) derive from it. Main
// thread only.

#include <cstdint>
#include <string>
#include <string_view>

#include "ui/framework/AnimatedScreen.h"

class PurchasePopup : public AnimatedScreen {
 public:
  static constexpr float kCloseLinger = 2.0f;
  // The money every purchase popup charges unless the server configures another.
  static constexpr int32_t kGold = 1;

  // The background and the close (or cancel) button.
  void OnButtonClose();

 protected:
  explicit PurchasePopup(std::string_view name) : mName(name) {}

  // Wires "Background" and "Window/ButtonClose" to OnButtonClose and writes the title
  // from the key.
  void InitCommon(std::string_view titleKey);

  // The account's money of the index; 0 without an account or past its moneys.
  static int64_t Money(int32_t index);
  // " <sprite name="money_{index}"> {price} ", the cost part of a confirmation.
  static std::string CostText(int32_t moneyIndex, int64_t price);
  // "purchase_not_enough_money" naming the money by its sprite.
  static std::string ShortfallText(int32_t moneyIndex);
  // An OK-only popup box.
  static void Notice(const std::string& text);

  const std::string& name() const { return mName; }

 private:
  std::string mName;
};
