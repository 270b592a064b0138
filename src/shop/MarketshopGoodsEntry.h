#pragma once
// MarketshopGoodsEntry: one goods row of MarketshopTable drawn in a cell of a goods grid,
// with the purchase record the account holds for it. The market shop uses it for its
// gold goods; the festival point shop's goods are rows of the same table and follow the
// same rules, so the entry takes its wallet (the amount held and how a price is written)
// from its owner.
//
// The cell: "Price/Value" (the price), "Limit/Value" (purchases left), "ButtonTrade" and
// "SoldMask" (an Animator with a "Refresh" trigger). Refresh redraws the cell from the
// row and the record: purchases left are the limit minus the record's count (never below
// 0); a limit below 1 is unlimited and never sells out; goods sold out show the mask, and
// goods that sell out between two refreshes that are not the first play its "Refresh"
// animation. A price of 0 or less is free: the cell says so and the row is logged once.
// Main thread only.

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
class Text;

class MarketshopGoodsEntry {
 public:
  struct Wallet {
    std::function<int64_t()> held;                  // the amount of the price's currency held
    std::function<std::string(int32_t)> priceText;  // a price above 0 as the cell shows it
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
  // The record of the goods, copied (the cache's list may grow under a pointer).
  void SetMarketshopInstance(const DataStructure::MarketshopInstance* record);

  // Looks up the cell's widgets (the owner binds the trade button).
  void SetSubstance(GameObject& root);
  // Redraws the cell; init marks the first draw, which plays no animation.
  void Refresh(bool init);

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
