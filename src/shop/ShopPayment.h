#pragma once
// ShopPayment: what the shop's screens share when an offer is paid for in real money
// through the platform's payment: the price text of a product of the shop catalogue,
// starting a payment and telling the player when it cannot start or has failed.
//
// A payment's result reaches the screen as the native message of NativePayment; the
// screen hands its text to Finish. Main thread only.

#include <optional>
#include <string>

#include "platform/NativePayment.h"

namespace ShopPayment {

// A listed price with two decimals, none when whole: 6, 0.99, 14.5 (0 for a price
// below zero or not a number).
std::string PriceNumber(double price);
// "purchase_gold_price" with the catalogue item's yuan and dollar prices; empty when the
// catalogue has no item for the product id.
std::string PriceText(const std::string& productId);
// The catalogue item's yuan price; 0 without an item.
float CataloguePrice(const std::string& productId);
// Starts the payment of the product; when it cannot start (no product id, no payment
// on this device) the player is told "purchase_payment_unavailable" and false comes back.
bool Start(const std::string& productId, float price, const std::string& listenerObject);
// Reads a payment result; a failed payment tells the player "purchase_payment_failed".
// Empty for text that is no result.
std::optional<NativePayment::Result> Finish(const std::string& text);

}  // namespace ShopPayment
