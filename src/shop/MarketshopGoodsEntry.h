#pragma once
// MarketshopGoodsEntry: one goods row of MarketshopTable drawn in a cell of a goods grid,
// with the purchase record the account holds for it. The market shop uses it for its
// gold goods; the festival point shop's goods are rows of the same table and follow the
// same rules, so the entry takes its wallet (the amount held and how a price is written)
// from its owner, and the wallet also carries the festival's extras: a point gate that
// keeps goods from being bought before the account holds enough current points, the limit
// label of gated goods and the text of a shortfall.
//
// The cell: "Price/Value" (the price), "Limit/Value" (purchases left), "ButtonTrade" and
// "SoldMask" (an Animator with a "Refresh" trigger). Refresh redraws the cell from the
// row and the record: purchases left are the limit minus the record's count (never below
// 0); a limit below 1 is unlimited and never sells out; goods sold out show the mask, and
// goods that sell out between two refreshes that are not the first play its "Refresh"
// animation. A price of 0 or less is free: the cell says so and the row is logged once.
// Gated goods are unaffordable, show the gate's limit label and, once a record exists,
// the sold mask.
//
// A trade (AskTrade, then Trade on OK) asks first ("merchant_trade_confirm" with the
// goods' name and price); goods affordable at the last refresh are bought kTradeDelay
// seconds of game time later (MarketshopBuy behind the input blocker, with the row's shop
// type, kind and price), others show the wallet's shortfall text. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "model/MarketshopInstance.h"
#include "platform/Ref.h"
#include "tables/MarketshopTable.h"

class Button;
class GameObject;
class Object;
class Text;

class MarketshopGoodsEntry {
 public:
  static constexpr float kTradeDelay = 0.2f;

  struct Wallet {
    std::function<int64_t()> held;                  // the amount of the price's currency held
    std::function<std::string(int32_t)> priceText;  // a price above 0 as the cell shows it
    // Why goods cannot be afforded (empty when they can).
    std::function<std::string(const MarketshopTable::Data&)> shortText;
    // Optional: whether a gate still closes the goods, and the limit label it shows.
    std::function<bool(const MarketshopTable::Data&)> gated;
    std::function<std::string(const MarketshopTable::Data&)> gatedLimitText;
  };

  MarketshopGoodsEntry(std::shared_ptr<MarketshopTable::Data> row, const DataStructure::MarketshopInstance* record,
                       Wallet wallet);

  int32_t GetIndex() const { return mItemData->mKind; }
  int16_t GetGroup() const { return mItemData->mGroup; }
  const MerchInfo& GetMerchInfo() const { return *mItemData->mMerchandise; }
  bool Affordable() const { return mAffordable; }
  bool Available() const { return mAvailable; }
  bool Free() const { return mItemData->mPrice <= 0; }
  const MarketshopTable::Data& itemData() const { return *mItemData; }
  const DataStructure::MarketshopInstance* info() const { return mInfo ? &*mInfo : nullptr; }
  GameObject* root() const { return mRoot.Get(); }

  // Purchases left: the limit without a record, else the limit minus the count bought.
  int32_t Remaining() const;
  // The limit label's text.
  std::string LimitText() const;
  // The price as the cell and the confirmation write it.
  std::string PriceText() const;
  // Whether the wallet's gate closes the goods now.
  bool Gated() const;
  // Whether the goods can still be bought with the record: not sold out and, once
  // bought, not gated.
  bool AvailableWith(const DataStructure::MarketshopInstance* record) const;
  // The record of the goods, copied (the cache's list may grow under a pointer).
  void SetMarketshopInstance(const DataStructure::MarketshopInstance* record);

  // Looks up the cell's widgets (the owner binds the trade button).
  void SetSubstance(GameObject& root);
  // Redraws the cell; init marks the first draw, which plays no animation.
  void Refresh(bool init);

  // Shows the confirmation; OK calls onOK while the host lives.
  void AskTrade(Object& host, std::function<void()> onOK) const;
  // The confirmed trade: the shortfall text, or the purchase kTradeDelay later (a timer
  // of the host).
  void Trade(Object& host) const;

 private:
  std::shared_ptr<MarketshopTable::Data> mItemData;
  std::optional<DataStructure::MarketshopInstance> mInfo;
  Wallet mWallet;
  bool mAffordable = false;
  bool mAvailable = false;
  Ref<GameObject> mRoot;
  Ref<Text> mPrice;
  Ref<Text> mLimit;
  Ref<Button> mButtonTrade;
  Ref<GameObject> mSoldMask;
};
