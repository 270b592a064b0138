#pragma once
// UISystemMerchantXarena: the Xarena merchant (additive scene "MerchantXarena"), opened
// from the Xarena entrance's store button through its type name. A merchant store over
// the server's Xarena merchant (type 4, nine slots): goods of MerchantXarenaTable bought
// with Xarena honour, each once per stock ("xarena_shop_limit_times": left of one; any
// count in its slot marks it sold), listed in a scrolling grid. The honour is written as
// a plain number.
//
// Stock: the store asks for one on opening when none is cached or its restock time has
// passed, and again from its tick once the countdown ("xarena_shop_refresh_time",
// hours:minutes:seconds) has run out. A reply that leaves the stock as stale as before
// is asked again only after a back-off of 5 s, doubling up to 30 s, while the store is
// open; a fresh stock resets it. The restock is never free: 20 gold after a
// confirmation. A purchase the honour does not cover is refused with
// "xarena_merchant_honor_not_enough", nothing sent. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "ui/widgets/MerchantStoreScreen.h"

class Text;

class UISystemMerchantXarena : public MerchantStoreScreen {
 public:
  static constexpr const char* kSceneName = "MerchantXarena";
  static constexpr int kSlotCount = 9;
  static constexpr float kFirstRetry = 5.0f;
  static constexpr float kLongestRetry = 30.0f;

  UISystemMerchantXarena();

  static void Show();
  static void Register();
  // The gold a restock costs.
  static int32_t RestockPrice();

  // The seconds before a stale stock is asked for again (0: at the next tick).
  float retryIn() const { return mRetryIn; }

  // The restock button: the player confirms the gold price.
  void OnButtonRestock();

 protected:
  // The countdown runs every frame.
  float tickInterval() const override { return 0.0f; }
  void Init() override;
  void Tick(float deltaTime) override;

  std::optional<Goods> FindGoods(int32_t kind) const override;
  bool SoldOut(const Goods& goods, int16_t bought) const override;
  bool NeedsStock(const DataStructure::MerchantInstance* record) const override;
  std::string ShortfallText() const override;
  void OnShortfall(const StoreEntry& entry) override;
  void RefreshCurrency() override;
  void RefreshLabels() override;
  void SetupEntry(StoreEntry& entry, int16_t bought) override;

 private:
  Ref<Text> mRefreshTime;
  Ref<Text> mRestockPrice;
  Ref<Text> mHonorText;
  // A stock was asked for (the opening asks for a stale one) and its answer not yet looked at.
  bool mAsked = true;
  float mRetryIn = 0.0f;
  float mBackoff = kFirstRetry;
};
