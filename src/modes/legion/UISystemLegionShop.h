#pragma once
// UISystemLegionShop: the Legion season's shop (additive scene "LegionShop"), opened by
// the Legion entrance's shop button through its type name. A merchant store over the
// server's Legion merchant (type 3, nine slots): goods of MerchantLegionTable bought with
// the participant's Legion coins, each up to its limit per stock ("legion_shop_limit":
// bought of limit; sold out once bought reaches the limit), under the clock of the next
// restock ("legion_shop_refresh_time", hours:minutes:seconds, the hours counting whole
// days too). The shop asks for a stock by itself: on opening when none is cached or its
// restock time is past, and from its 1 s tick once the clock has run out. At the very
// second of the restock time the check asks nothing (the time is not yet past) and the
// tick tries again a second later; while a request is out none is sent, and a reply that
// leaves the stock as stale as before is not asked for again. Main thread only.

#include <cstdint>
#include <optional>
#include <string>

#include "ui/widgets/MerchantStoreScreen.h"

class Text;

class UISystemLegionShop : public MerchantStoreScreen {
 public:
  static constexpr const char* kSceneName = "LegionShop";
  static constexpr int kSlotCount = 9;

  UISystemLegionShop();

  static void Show();
  static void Register();

  // The restock clock's text for this many seconds left ("-" in place of a negative span).
  static std::string RefreshTimeText(int64_t remainingSeconds);

 protected:
  void Init() override;
  void Tick(float deltaTime) override;

  std::optional<Goods> FindGoods(int32_t kind) const override;
  bool SoldOut(const Goods& goods, int16_t bought) const override;
  bool NeedsStock(const DataStructure::MerchantInstance* record) const override;
  void RefreshLabels() override;
  void SetupEntry(StoreEntry& entry, int16_t bought) override;

 private:
  Ref<Text> mRefreshTime;
};
