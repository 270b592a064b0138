#pragma once
// DailyPurchasePopup: a purchase the VIP level allows a number of times a day, each
// dearer than the last (stamina, arena stamina). The popup takes the purchases made
// today and the VIP cap once, when it opens; while purchases remain it asks to spend the
// next price for the amount and tells how many are left, else it says the limit is
// reached and OK, the one button left, only closes it. OK tests the cap again and the
// money, then sends the purchase; the reply (its body unread) is a success: a notice,
// and the popup closes.
// The new resource and count come in the account's own updates. The derived popups give
// the counters, the money, the amount and the request. Main thread only.
//
// Layout below the root: "Window/Title", "Window/Name" (the question or the limit
// text), "Window/Limits", "Window/ButtonLayout/ButtonOK" and ".../ButtonCancel",
// "Window/ButtonClose", "Background".

#include <cstdint>
#include <span>
#include <string>

#include "net/PlayerMessage.h"
#include "shop/PurchasePopup.h"
#include "tables/VipPrivilegeType.h"

class NetReader;

class DailyPurchasePopup : public PurchasePopup {
 public:
  struct Profile {
    const char* name;                 // the component type
    const char* titleKey;             // the window's title
    PlayerMessage reply;              // the purchase's reply
    VipPrivilegeType cap;             // the VIP privilege giving the purchases a day
    std::span<const int32_t> prices;  // by purchases made today; the last one beyond
    const char* amountText;           // the bought amount with its sprite, {0} = amount
    const char* limitReachKey;        // shown once the cap is reached
  };

  // The price of the purchase after that many today: the price list at the count, its
  // last element beyond (0 for an empty list).
  static int32_t PriceAfter(std::span<const int32_t> prices, int32_t purchases);

  void OnButtonConfirm();

  int16_t purchaseRepeats() const { return mPurchaseRepeats; }
  // The VIP cap of the player's level; 0 when the level or the privilege is missing.
  int32_t Cap() const;

 protected:
  explicit DailyPurchasePopup(const Profile& profile);

  void Init() override;

  // The purchases already made today (0 for a count of another day).
  virtual int16_t PurchasedToday() const = 0;
  // The money charged and the amount bought.
  virtual int32_t MoneyIndex() const = 0;
  virtual int32_t Amount() const = 0;
  virtual void SendPurchase() const = 0;

  template <class T>
  static auto& AddDailyProperties(T& registration);

 private:
  void HandlePurchase(NetReader& reader);

  const Profile& mProfile;
  int16_t mPurchaseRepeats = 0;
};

template <class T>
auto& DailyPurchasePopup::AddDailyProperties(T& registration) {
  return UISystem::AddProperties(registration)
      .EntryPoint("OnButtonConfirm", &DailyPurchasePopup::OnButtonConfirm)
      .EntryPoint("OnButtonClose", &PurchasePopup::OnButtonClose);
}
