#pragma once
// Base fixture of the account cache's offer, fund and festival tests: the cache woken
// on the world connection, the screens and sibling caches it reaches emptied after each
// test, and the wire forms of the records those messages carry.

#include <cstdint>
#include <string>
#include <vector>

#include "CacheFixture.h"
#include "state/LocalPlayer.h"
#include "state/OfferLinks.h"

class OfferFixture : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    mHost = Wake<LocalPlayer>();
  }
  void TearDown() override {
    OfferLinks::popupBundle = {};
    OfferLinks::newEvents = {};
    OfferLinks::newEventsRecharge = {};
    OfferLinks::events = {};
    OfferLinks::festival = {};
    OfferLinks::showLoot = nullptr;
    OfferLinks::showMessage = nullptr;
    OfferLinks::shop = {};
    OfferLinks::eventState = {};
    OfferLinks::convenePawnRarity = 5;
    LocalPlayer::Clear();
    CacheFixture::TearDown();
  }

  // An ASCII field of the given width, padded with NULs.
  static TestFrame& Ascii(TestFrame& frame, const std::string& text, std::size_t width) {
    std::vector<uint8_t> bytes(width, 0);
    for (std::size_t i = 0; i < text.size() && i < width; ++i) bytes[i] = static_cast<uint8_t>(text[i]);
    return frame.Raw(bytes);
  }
  // RechargeRecord: ascii[65] product id, i32 repeat, i32 period.
  static TestFrame& AddRecharge(TestFrame& frame, const std::string& product, int32_t repeat, int32_t period) {
    return Ascii(frame, product, 65).I32(repeat).I32(period);
  }
  static TestFrame& AddRecharge(TestFrame&& frame, const std::string& product, int32_t repeat, int32_t period) {
    return AddRecharge(frame, product, repeat, period);
  }

  LocalPlayer* mHost = nullptr;
};
