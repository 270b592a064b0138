#pragma once
// The point shop's and the bundle tab's entries of the festival screen.
//
// ShopEntry is one goods cell of the point shop: a market shop goods row of a shop type
// other than 0, sold for festival points through the market shop's goods cell
// (MarketshopGoodsEntry) with the festival's wallet: prices against the total points,
// written with the "festival_point" sprite, and goods of group 0 gated on the current
// points reaching the row's threshold (unaffordable, labelled
// "festival_limit_bycurrentpoint", sold out once bought). Its purchase record is looked
// up at every refresh. The entry has no widget object of its own: SetSubstance gives it
// its cell of the shop's grid.
//
// BundleEntry is one festival bundle: its contents, name and limit ("Left: n/limit" or
// unlimited). A bundle whose record is in state 2 (bought, rewards waiting) is claimed
// from its refresh; one bought as often as its limit allows shows the completed mask.
// Main thread only.

#include <cstdint>
#include <memory>

#include "events/FestivalScrollEntry.h"
#include "model/FestivalBundleInfo.h"
#include "model/MarketshopInstance.h"
#include "shop/MarketshopGoodsEntry.h"

// One goods cell of the point shop.
class ShopEntry : public ScrollEntry {
 public:
  explicit ShopEntry(UISystemFestivalEvent* owner);

  using ScrollEntry::Setup;
  void Setup(std::shared_ptr<FestivalEventTable::Data> eventData,
             std::shared_ptr<MarketshopTable::Data> goods) override;
  void SetSubstance(GameObject& root) override;
  void Refresh(bool init) override;

  // Whether the goods can be bought with the record: not sold out and, once bought, not
  // gated on the current points.
  bool IsAvaliable(const DataStructure::MarketshopInstance* record) const;
  int16_t GetGroup() const { return mTableData ? mTableData->mGroup : 0; }
  int32_t GetIndex() const { return mTableData ? mTableData->mKind : 0; }
  const MerchInfo* GetMerchInfo() const { return mTableData ? mTableData->mMerchandise.get() : nullptr; }
  bool Affordable() const { return mGoods && mGoods->Affordable(); }
  bool Available() const { return mGoods && mGoods->Available(); }
  // The shared goods cell; null before Setup.
  const MarketshopGoodsEntry* goods() const { return mGoods.get(); }

  std::shared_ptr<MarketshopTable::Data> mTableData;

 private:
  std::unique_ptr<MarketshopGoodsEntry> mGoods;
};

// One festival bundle of the bundle tab.
class BundleEntry : public ScrollEntry {
 public:
  BundleEntry(UISystemFestivalEvent* owner, GameObject* root);

  using ScrollEntry::Setup;
  void Setup(std::shared_ptr<FestivalEventTable::Data> eventData,
             std::shared_ptr<FestivalEventBundleTable::Data> bundle) override;
  void Refresh(bool init) override;
  // A tap: a bundle at its limit says so; waiting rewards are claimed.
  void OnButtonOperate() override;

  std::shared_ptr<FestivalEventBundleTable::Data> mTableData;

 private:
  // The first record of the bundle's kind, or null.
  const DataStructure::FestivalBundleInfo* Record() const;
  // Whether the record has used up a limit above 0.
  bool AtLimit(const DataStructure::FestivalBundleInfo* record) const;
  void Claim();
};
