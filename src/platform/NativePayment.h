#pragma once
// The client side of the store's payment SDK, over the native bridge. A purchase calls
// the static "purchase" of the payment class with the product identifier, the listed
// price and the name of the game object to answer; the SDK answers later with the
// native message "onPurchaseResult" to that object, its text "STATUS PRODUCTID" (STATUS
// one of "succeeded", "failed", "cancelled"; anything after the identifier is the SDK's
// own and is not read). When the runtime has no payment class (the desktop stand-ins
// without a script naming it) or the call answers false, the purchase ends at once as
// unavailable and no message follows. Texts and arguments are never logged: a result
// can carry receipts. Main thread only.

#include <optional>
#include <string>
#include <string_view>

class NativePayment {
 public:
  static constexpr const char* kClassName = "org.squadclient.sdk.Payment";
  static constexpr const char* kPurchaseMethod = "purchase";
  static constexpr const char* kResultMessage = "onPurchaseResult";

  enum class Status { Succeeded, Failed, Cancelled };

  struct Result {
    Status status = Status::Failed;
    std::string productId;
  };

  // Starts a purchase: true when started (its end comes as a message), false when the
  // purchase is unavailable and nothing was started.
  static bool Purchase(const std::string& productId, float price, const std::string& listenerObject);
  // The result of a message text; none when it does not read.
  static std::optional<Result> ReadResult(std::string_view text);
};
