/*
 * Starts a store purchase through the native payment class and parses the text that reports a
 * purchase's outcome. A true return from the first step means only that the purchase was not
 * refused, not that it was paid.
 */
#include "platform/NativePayment.h"

#include "platform/Log.h"
#include "platform/NativeBridge.h"

bool NativePayment::Purchase(const std::string& productId, float price, const std::string& listenerObject) {
  if (productId.empty()) return false;
  const std::optional<NativeClass> payment = NativeBridge::FindClass(kClassName);
  if (!payment) return false;
  // Arguments are matched by position: product, price, listener.
  const NativeValue started = payment->CallStatic(kPurchaseMethod, {productId, price, listenerObject});
  // An SDK that cannot pay on this device answers false; no answer is a started purchase.
  if (!started.AsBool(true)) {
    Log::Info("payment: the store refused to start a purchase");
    return false;
  }
  return true;
}

// "succeeded gems_60 x1" gives Succeeded and "gems_60"; anything after the second space is
// ignored. A missing or empty product, as with two spaces in a row, or an unknown status gives
// none.
std::optional<NativePayment::Result> NativePayment::ReadResult(std::string_view text) {
  const std::size_t space = text.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  const std::string_view status = text.substr(0, space);
  std::string_view rest = text.substr(space + 1);
  rest = rest.substr(0, rest.find(' '));
  if (rest.empty()) return std::nullopt;
  Result result;
  result.productId = std::string(rest);
  if (status == "succeeded") result.status = Status::Succeeded;
  else if (status == "failed") result.status = Status::Failed;
  else if (status == "cancelled") result.status = Status::Cancelled;
  else return std::nullopt;
  return result;
}
