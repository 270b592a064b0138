/*
 * Formats catalogue prices and wraps the platform payment with the popups the player sees. A
 * screen takes its texts from PriceText, starts with Start and later hands the native message to
 * Finish; nothing is kept between these calls. Only a refused start and a Failed result open a
 * popup, and any other result goes back to the caller silently.
 */
#include "shop/ShopPayment.h"

#include <cmath>
#include <cstdio>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/ShopItemInfo.h"
#include "state/LocalShop.h"
#include "ui/framework/UISystemPopupBox.h"

namespace {
void SayPayment(const char* key) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get(key))) box->SetButtonLayout(1);
}
}  // namespace

namespace ShopPayment {

std::string PriceNumber(double price) {
  if (!std::isfinite(price) || price < 0.0) price = 0.0;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", price);
  // Two decimals are always printed, so trimming zeros stops at the point at the latest: "14.50"
  // gives "14.5", and "10.00" gives "10." and then "10", not "1".
  std::string number(text);
  while (number.back() == '0') number.pop_back();
  if (number.back() == '.') number.pop_back();
  return number;
}

std::string PriceText(const std::string& productId) {
  const LocalShop::ItemPtr item = productId.empty() ? nullptr : LocalShop::GetShopItem(productId);
  if (!item) return {};
  return TextFormat::Format(Localization::Get("purchase_gold_price"), PriceNumber(item->mCNY), PriceNumber(item->mUSD));
}

float CataloguePrice(const std::string& productId) {
  const LocalShop::ItemPtr item = productId.empty() ? nullptr : LocalShop::GetShopItem(productId);
  return item ? static_cast<float>(item->mCNY) : 0.0f;
}

bool Start(const std::string& productId, float price, const std::string& listenerObject) {
  // An empty id is stopped before the native call and gets the same popup as a refused purchase.
  if (!productId.empty() && NativePayment::Purchase(productId, price, listenerObject)) return true;
  SayPayment("purchase_payment_unavailable");
  return false;
}

std::optional<NativePayment::Result> Finish(const std::string& text) {
  std::optional<NativePayment::Result> result = NativePayment::ReadResult(text);
  if (result && result->status == NativePayment::Status::Failed) SayPayment("purchase_payment_failed");
  return result;
}

}  // namespace ShopPayment
