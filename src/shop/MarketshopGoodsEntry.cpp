/*
 * Draws one goods row in its cell and carries out its purchase, using wallet callbacks supplied by
 * the owner. SetSubstance must find the widgets before Refresh can show anything; Refresh then
 * works out affordability and availability and stores both. Trade relies on the stored
 * affordability and does not ask the wallet again, so the owner has to call Refresh after the
 * money, the gate or the record changes.
 */
#include "shop/MarketshopGoodsEntry.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "core/TimerEvents.h"
#include "net/ServerRequest.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"

namespace {

// Free goods are a table slip the designers should hear of, once per row.
void LogFreeGoods(int32_t kind) {
  // Static, so all entries share it and it outlives them: a grid built anew does not repeat the
  // warning.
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
  // With a limit of 5, 3 bought leaves 2, and 7 bought leaves 0 instead of -2.
  return std::max(mItemData->mLimitCnt - mInfo->mBuyCount, 0);
}

std::string MarketshopGoodsEntry::LimitText() const {
  // Tested first because Remaining knows nothing of unlimited goods: a limit of 0 would read as 0
  // left of 0.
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

std::string MarketshopGoodsEntry::PriceText() const {
  if (Free()) return Localization::Get("merchant_goods_free");
  return mWallet.priceText ? mWallet.priceText(mItemData->mPrice) : std::string();
}

bool MarketshopGoodsEntry::Gated() const { return mWallet.gated && mWallet.gated(*mItemData); }

bool MarketshopGoodsEntry::AvailableWith(const DataStructure::MarketshopInstance* record) const {
  // Without a record even gated goods count as available, so they show no mask; the gate still
  // makes them unaffordable in Refresh, and Trade then answers with the shortfall text.
  if (!record) return true;
  return !mItemData->soldOut(record->mBuyCount) && !Gated();
}

void MarketshopGoodsEntry::Refresh(bool init) {
  // The button stays usable even for goods that cannot be afforded, so that a trade can explain
  // why.
  if (Button* trade = mButtonTrade.Get()) trade->SetInteractable(true);
  const bool gated = Gated();
  WidgetRefs::SetText(mPrice, PriceText());
  if (Free()) {
    LogFreeGoods(mItemData->mKind);
    mAffordable = !gated;
  } else {
    // Holding exactly the price is enough: 100 held buys at 100, 99 does not. A wallet without a
    // held callback affords nothing that has a price.
    mAffordable = !gated && mWallet.held && mWallet.held() >= mItemData->mPrice;
  }
  WidgetRefs::SetText(mLimit, gated && mWallet.gatedLimitText ? mWallet.gatedLimitText(*mItemData) : LimitText());
  const bool available = AvailableWith(info());
  WidgetRefs::SetShown(mSoldMask.Get(), !available);
  // Needs the previous mAvailable, so the new value is stored only after this test. Goods that
  // stay sold out do not trigger again.
  if (mAvailable && !available && !init)
    if (GameObject* mask = mSoldMask.Get())
      if (Animator* animator = mask->GetComponent<Animator>()) animator->SetTrigger("Refresh");
  mAvailable = available;
}

void MarketshopGoodsEntry::AskTrade(Object& host, std::function<void()> onOK) const {
  UISystemPopupBox* box = UISystemPopupBox::Show(TextFormat::Format(
      Localization::Get("merchant_trade_confirm"), UIHelper::GetMerchandiseName(GetMerchInfo()), PriceText()));
  if (box) box->SetButtonLayout(2)->OnOK.AddListener(Ref<Object>(&host), std::move(onOK));
}

void MarketshopGoodsEntry::Trade(Object& host) const {
  // Affordable as of the last refresh.
  if (!mAffordable) {
    if (UISystemPopupBox* box =
            UISystemPopupBox::Show(mWallet.shortText ? mWallet.shortText(*mItemData) : std::string()))
      box->SetButtonLayout(1);
    return;
  }
  // Copied into locals because the timer fires after the delay, when this entry may be gone; the
  // callback captures no pointer to it.
  const auto shopType = static_cast<int16_t>(mItemData->mType);
  const int32_t kind = mItemData->mKind;
  const int32_t price = mItemData->mPrice;
  TimerEvents::Add(kTradeDelay,
                   TimerEvents::Callback(
                       &host, [shopType, kind, price] { ServerRequest::MarketshopBuy(true, shopType, kind, price); }),
                   false);
}
