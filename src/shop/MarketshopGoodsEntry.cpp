#include "shop/MarketshopGoodsEntry.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/framework/WidgetRefs.h"

namespace {

// Free goods are a table slip the designers should hear of, once per row.
void LogFreeGoods(int32_t kind) {
  static std::set<int32_t> logged;
  if (logged.insert(kind).second) Log::Warning("market shop goods {0} have no price and are sold free", kind);
}

}  // namespace

MarketshopGoodsEntry::MarketshopGoodsEntry(std::shared_ptr<MarketshopTable::Data> row,
                                           const DataStructure::MarketshopInstance* record, Wallet wallet)
    : mItemData(std::move(row)), mWallet(std::move(wallet)) {
  SetMarketshopInstance(record);
}

void MarketshopGoodsEntry::SetMarketshopInstance(const DataStructure::MarketshopInstance* record) {
  mInfo = record ? std::optional(*record) : std::nullopt;
}

int32_t MarketshopGoodsEntry::Remaining() const {
  if (!mInfo) return mItemData->mLimitCnt;
  return std::max(mItemData->mLimitCnt - mInfo->mBuyCount, 0);
}

std::string MarketshopGoodsEntry::LimitText() const {
  if (mItemData->unlimited()) return Localization::Get("marketshop_item_unlimitpurchase");
  return TextFormat::Format(Localization::Get("marketshop_item_limitpurchase"), Remaining(), mItemData->mLimitCnt);
}

void MarketshopGoodsEntry::SetSubstance(GameObject& root) {
  mRoot = &root;
  mPrice = WidgetRefs::At<Text>(root, "Price/Value");
  mLimit = WidgetRefs::At<Text>(root, "Limit/Value");
  mButtonTrade = WidgetRefs::At<Button>(root, "ButtonTrade");
  mSoldMask = WidgetRefs::Child(root, "SoldMask");
}

void MarketshopGoodsEntry::Refresh(bool init) {
  if (Button* trade = mButtonTrade.Get()) trade->SetInteractable(true);
  if (Free()) {
    LogFreeGoods(mItemData->mKind);
    WidgetRefs::SetText(mPrice, Localization::Get("merchant_goods_free"));
    mAffordable = true;
  } else {
    WidgetRefs::SetText(mPrice, mWallet.priceText ? mWallet.priceText(mItemData->mPrice) : "");
    mAffordable = mWallet.held && mWallet.held() >= mItemData->mPrice;
  }
  WidgetRefs::SetText(mLimit, LimitText());
  const bool available = !(mInfo && mItemData->soldOut(mInfo->mBuyCount));
  WidgetRefs::SetShown(mSoldMask.Get(), !available);
  if (mAvailable && !available && !init)
    if (GameObject* mask = mSoldMask.Get())
      if (Animator* animator = mask->GetComponent<Animator>()) animator->SetTrigger("Refresh");
  mAvailable = available;
}
