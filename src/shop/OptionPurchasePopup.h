#pragma once
// OptionPurchasePopup: three fixed offers of a resource for gold (silver, summon items),
// priced by Defines arrays and without a limit. Each option's purchase button asks to
// spend its price for its amount in the popup box; OK sends the purchase when the gold
// covers it, else the derived popup tells the shortfall. The reply (its body unread) is a
// success notice and the popup stays open for another purchase. A price the gold held
// does not cover is red (drawn again after each purchase); each price line, coin and
// number, is centred over its button. Main thread only.
//
// Layout: "Window/Title", "Window/Options/Option_{i}" (i = 0, 1, 2) each with "Icon",
// "Name", "Desc", "Price/Value" and "ButtonPurchase" (its "Label"),
// "Window/ButtonClose", "Background".

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include <glm/vec4.hpp>

#include "net/PlayerMessage.h"
#include "shop/PurchasePopup.h"

class GameObject;
class NetReader;

class OptionPurchasePopup : public PurchasePopup {
 public:
  static constexpr int kOptions = 3;

  struct Profile {
    const char* name;      // the component type
    const char* titleKey;  // the window's title
    PlayerMessage reply;   // the purchase's reply
    std::span<const int32_t, kOptions> amounts;
    std::span<const int32_t, kOptions> prices;
    const char* amountText;  // the amount with its sprite, {0} = amount
    const char* nameKey;     // the option's name, {0} = amount; none leaves the label alone
    const char* descKey;     // the option's description, {0} = amount
  };

  // Asks to buy the option (0 to 2); other options do nothing.
  void OnButtonPurchase(int option);
  // The decision of the confirmation: OK buys when the gold covers the price.
  void OnPurchaseDecision(int option, bool decision);

 protected:
  explicit OptionPurchasePopup(const Profile& profile);

  void Init() override;

  virtual void SendPurchase(int option) const = 0;
  // Tells that the gold does not cover the option.
  virtual void OnShortfall() = 0;

  template <class T>
  static auto& AddOptionProperties(T& registration);

 private:
  void HandlePurchase(NetReader& reader);
  // Colours each option's price by the gold held.
  void RefreshPrices();
  static void CentrePriceLine(GameObject* line);

  const Profile& mProfile;
  glm::vec4 mPriceColor{1.0f};  // the template's
};

template <class T>
auto& OptionPurchasePopup::AddOptionProperties(T& registration) {
  return UISystem::AddProperties(registration).EntryPoint("OnButtonClose", &PurchasePopup::OnButtonClose);
}
