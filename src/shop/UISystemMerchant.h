#pragma once
// UISystemMerchant: the black market (scene "MerchantBlackMarket", merchant type 0) and
// the Arena merchant (scene "MerchantArena", type 1), chosen by the type Show stores. A
// merchant store over the server's merchant of that type: nine goods, drawn as three rows
// of three, each bought once per stock (any count in its slot marks it sold; a slot sold
// by a trade while the store is open plays its sold mask's "Refresh" animation once).
//
// The black market's goods are priced in silver (money 0) and/or gold (money 1): the
// label shows the gold price when both are set, and a purchase needs both amounts; a
// shortfall of silver says so plainly, one of gold offers the way to the gold purchase
// popup when the goods are last charged in gold. The Arena merchant's goods cost arena
// medals; its shortfall offers a way that only closes the box. Goods priced at 0 or
// less are free (the row is logged once).
//
// Stock: the store asks for one on opening when none is cached, and the Arena merchant
// also when its restock time has passed; the black market shows an expired stock as it
// is, with its restock free. The countdown ("merchant_black_market_timer" /
// "merchant_refresh_timer") runs on a 0.3 s tick; once it is over the restock button
// shows "free" and asks for a stock at once, else it asks the player to pay 50 (black
// market) or 2000 (Arena) gold. A trade refused as outdated asks for a fresh stock once
// the player has read "merchant_outdated". The restock button carries the black market's
// free-restock bubble. Main thread only.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ui/widgets/MerchantStoreScreen.h"

class Text;

class UISystemMerchant : public MerchantStoreScreen {
 public:
  static constexpr int kSlotCount = 9;
  static constexpr float kTickInterval = 0.3f;

  // The merchant the next store opens on; written by Show.
  static inline MerchantType mMerchantType = MerchantType::BlackMarket;

  UISystemMerchant();

  // Opens the store of the type: the black market or the Arena merchant; any other type
  // opens nothing.
  static void Show(MerchantType merchantType);
  static void Register();
  // The scene of a merchant type; null for a type this screen does not serve.
  static const char* SceneName(MerchantType merchantType);
  // The gold a paid restock of the type costs.
  static int32_t RestockPrice(MerchantType merchantType);

  MerchantType merchantType() const { return profile().merchantType; }
  bool canRestockFreely() const { return mCanRestockFreely; }
  bool canManualRestock() const { return mCanManualRestock; }

  // The restock button: free once the countdown is over, else confirmed and paid in gold.
  void OnButtonRestock();

 protected:
  float tickInterval() const override { return kTickInterval; }
  void Init() override;
  void Tick(float deltaTime) override;

  std::optional<Goods> FindGoods(int32_t kind) const override;
  bool SoldOut(const Goods& goods, int16_t bought) const override;
  bool NeedsStock(const DataStructure::MerchantInstance* record) const override;
  bool Affordable(const Goods& goods) const override;
  std::string GoodsPriceText(const Goods& goods) const override;
  void OnShortfall(const StoreEntry& entry) override;
  void OnTradeOutdated() override;
  void OnStockArrived() override;
  void RefreshCurrency() override;
  void RefreshLabels() override;
  void SetupEntry(StoreEntry& entry, int16_t bought) override;

 private:
  // What a slot showed at the last draw of the same stock, for the sold animation.
  struct ShownSlot {
    bool shown = false;
    int32_t kind = 0;
    bool sold = false;
  };

  void RefreshCountdown();
  void OnGotoAction();
  // The black-market shortfall text and whether the way to the gold popup is offered.
  std::string BlackMarketShortfall(const Goods& goods, bool& offerGoto) const;

  bool mCanRestockFreely = false;
  bool mCanManualRestock = false;
  std::array<ShownSlot, kSlotCount> mShown{};
  int64_t mShownStockTime = 0;
  Ref<GameObject> mCountdown;
  Ref<Text> mCountdownText;
  Ref<Text> mRestockPrice;
  Ref<GameObject> mRestockFree;
  Ref<Text> mCurrency0;
  Ref<Text> mCurrency1;
};
