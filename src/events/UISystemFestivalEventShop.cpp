// The festival screen's point shop and bundle tabs.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "events/FestivalShopEntries.h"
#include "events/UISystemFestivalEvent.h"
#include "model/FestivalEventInfo.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "state/LocalMarketshop.h"
#include "state/LocalPlayer.h"
#include "tables/MerchType.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

constexpr const char* kFestivalShopName = "UISystemFestivalEvent";
// A bundle record whose rewards wait to be claimed.
constexpr int32_t kBundleRewardsWaiting = 2;
// FestivalEventResult::OverBundlePurchaseCount.
constexpr int32_t kOverBundlePurchaseCount = 2;

// Goods of group 0 wait for the current points to reach their threshold.
bool FestivalPointGated(const MarketshopTable::Data& row) {
  // With a threshold of 500, 499 current points leave group 0 goods gated and 500 open them. Goods
  // of another group are never held back here.
  return row.mGroup == 0 && UISystemFestivalEvent::Point(0) < row.mLimitPoint;
}

// Names the counter that falls short, or returns an empty text when neither does. The price is
// tested first, so goods that are both too dear and gated report festival_total_point; the gate is
// named only once Point(1) covers the price.
std::string FestivalShortText(const MarketshopTable::Data& row) {
  const char* counter = nullptr;
  if (UISystemFestivalEvent::Point(1) < row.mPrice) counter = "festival_total_point";
  else if (FestivalPointGated(row)) counter = "festival_current_point";
  if (!counter) return {};
  return TextFormat::Format(Localization::Get("purchase_not_enough_money"), Localization::Get(counter));
}

// Hands the goods entry callbacks instead of figures, so balance and gate are read whenever they
// are called and follow later changes. Prices are compared with Point(1), while Point(0) serves
// only the gate.
MarketshopGoodsEntry::Wallet FestivalWallet() {
  MarketshopGoodsEntry::Wallet wallet;
  wallet.held = [] { return static_cast<int64_t>(UISystemFestivalEvent::Point(1)); };
  wallet.priceText = [](int32_t price) { return TextFormat::Format("<sprite name=\"festival_point\"> {0}", price); };
  wallet.shortText = &FestivalShortText;
  wallet.gated = &FestivalPointGated;
  wallet.gatedLimitText = [](const MarketshopTable::Data& row) {
    return TextFormat::Format(Localization::Get("festival_limit_bycurrentpoint"), row.mLimitPoint);
  };
  return wallet;
}

// The shop entry of the goods kind on the screen's shop tab, or null.
const ShopEntry* FestivalShopEntryOf(const UISystemFestivalEvent& screen, int32_t kind) {
  // Entries of other types fail the cast and are passed over. The result points into the screen's
  // own list, so look it up again after anything that may rebuild that list.
  for (const auto& entry : screen.entries(UISystemFestivalEvent::Tab::Shop)) {
    const auto* shop = dynamic_cast<const ShopEntry*>(entry.get());
    if (shop && shop->GetIndex() == kind) return shop;
  }
  return nullptr;
}

// Finds the goods twice, once to ask and once more inside the answer. The answer therefore carries
// a screen reference that may have turned null and the kind as a number, never the entry pointer.
void FestivalShopTrade(UISystemFestivalEvent* screen, int32_t kind) {
  const ShopEntry* entry = screen && !screen->closing() ? FestivalShopEntryOf(*screen, kind) : nullptr;
  const MarketshopGoodsEntry* goods = entry ? entry->goods() : nullptr;
  if (!goods) return;
  const Ref<UISystemFestivalEvent> self(screen);
  goods->AskTrade(*screen, [self, kind] {
    // The list may have been rebuilt while the question was open.
    if (UISystemFestivalEvent* shown = self.Get())
      if (const ShopEntry* now = FestivalShopEntryOf(*shown, kind); now && now->goods()) now->goods()->Trade(*shown);
  });
}

void ShowFestivalMessage(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

}  // namespace

// ---- Point shop

void UISystemFestivalEvent::RefreshShops() {
  // Both lists grow in step, and only once a row has passed the checks, so grid cell i belongs to
  // made[i]. Pushing to one alone would put goods into the wrong cell.
  std::vector<MerchInfo> merchandise;
  std::vector<ShopEntry*> made;
  for (const auto& event : FestivalEventTable::GetFestivalShopList(UISystemFestivalEvent::Season())) {
    const auto goods = MarketshopTable::Get(event->mSubKind);
    // Goods of shop type 0 are the market shop's.
    if (!goods || !goods->mMerchandise || goods->mType == MarketshopTable::DataType::MarketShop) continue;
    auto* entry = dynamic_cast<ShopEntry*>(CreateEntry(Tab::Shop));
    if (!entry) continue;
    entry->Setup(event, goods);
    merchandise.push_back(*goods->mMerchandise);
    made.push_back(entry);
  }
  UIModuleMerchandiseListing* grid = mShopGrid.Get();
  if (grid) {
    grid->Setup(&merchandise, true);
    for (size_t i = 0; i < made.size(); ++i)
      if (const UIModuleMerchandiseListing::Entry* cell = grid->GetEntry(static_cast<int>(i)))
        if (RectTransform* root = cell->root()) {
          root->gameObject().SetName(TextFormat::Format("Goods_{0}", made[i]->GetIndex()));
          made[i]->SetSubstance(root->gameObject());
        }
  }
  // Refresh comes after the cells are attached, so that what it draws has widgets to land in. It
  // still runs for an entry whose cell was not found.
  for (ShopEntry* entry : made) entry->Refresh(true);
  // The grid is as tall as its rows, and the list scrolls over it.
  if (GameObject* layout = grid ? grid->layout() : nullptr) {
    // Has to come before the scroll content is sized, which takes its height from the grid and
    // keeps its own width.
    UIHelper::FitGridHeight(layout, static_cast<int>(made.size()));
    if (const auto* gridRect = layout->GetComponent<RectTransform>())
      if (GameObject* content = mListLayout[static_cast<size_t>(Tab::Shop)].Get())
        if (auto* contentRect = content->GetComponent<RectTransform>())
          contentRect->SetSizeDelta({contentRect->sizeDelta().x, gridRect->sizeDelta().y});
  }
}

// No root is passed, because the shop's cells come from the listing grid and reach the entry later
// through SetSubstance.
ShopEntry::ShopEntry(UISystemFestivalEvent* owner) : ScrollEntry(FestivalTab::Shop, owner, nullptr) {}

void ShopEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData,
                      std::shared_ptr<MarketshopTable::Data> goods) {
  // The base gets a copy of goods, since it is still needed below. With null goods mGoods stays
  // null, which makes SetSubstance and Refresh return early and IsAvaliable report false.
  ScrollEntry::Setup(std::move(eventData), goods);
  mTableData = goods;
  mGoods =
      goods ? std::make_unique<MarketshopGoodsEntry>(goods, LocalMarketshop::GetRecord(goods->mKind), FestivalWallet())
            : nullptr;
}

void ShopEntry::SetSubstance(GameObject& root) {
  if (!mGoods) return;
  mGoods->SetSubstance(root);
  mLimitPurchase = WidgetRefs::At<Text>(root, "Limit/Value");
  // The cell names the goods with their amount; the card's own caption stays hidden.
  if (GameObject* caption = root.Find("Thumbnail/Name")) caption->SetActive(false);
  if (Text* name = root.GetComponentAt<Text>("Name")) name->SetText(UIHelper::GetMerchandiseName(*GetMerchInfo()));
  WidgetRefs::SetCaption(&root, "ButtonTrade/Label", "merchant_buy");
  WidgetRefs::SetCaption(&root, "SoldMask/Stamp/Label", "marketshop_item_soldout");
  if (UISystemFestivalEvent* owner = mOwner.Get()) {
    // The click handler keeps the kind and a screen reference instead of this entry, so a click
    // finds whichever entry stands for that kind at that moment.
    const int32_t kind = GetIndex();
    const Ref<UISystemFestivalEvent> screen(owner);
    (void)ButtonBinding::Bind(
        *owner, &root, "ButtonTrade", [screen, kind] { FestivalShopTrade(screen.Get(), kind); }, kFestivalShopName);
  }
}

void ShopEntry::Refresh(bool init) {
  if (!mGoods) return;
  // Fetched anew on each refresh, so the goods entry works from what LocalMarketshop holds now and
  // not from what it held at Setup.
  mGoods->SetMarketshopInstance(LocalMarketshop::GetRecord(GetIndex()));
  mGoods->Refresh(init);
}

bool ShopEntry::IsAvaliable(const DataStructure::MarketshopInstance* record) const {
  return mGoods && mGoods->AvailableWith(record);
}

// ---- Bundles

void UISystemFestivalEvent::RefreshBundles() {
  // A bundle appears only when its season matches and the festival table has a BundleData row for
  // its kind. Refreshing an entry claims waiting rewards, so building this list can already send
  // requests.
  const int32_t season = UISystemFestivalEvent::Season();
  for (const auto& bundle : FestivalEventBundleTable::GetFestivalBundleList()) {
    if (!bundle || bundle->mSeasonID != season) continue;
    auto event =
        FestivalEventTable::Get(static_cast<int16_t>(FestivalEventTable::DataType::BundleData), season, bundle->mKind);
    if (!event) continue;
    ScrollEntry* entry = CreateEntry(Tab::Bundle);
    if (!entry) continue;
    entry->Setup(std::move(event), bundle);
    entry->Refresh(true);
  }
}

// True as soon as one bundle of the current season has its rewards waiting. The first record found
// for a bundle decides for it, hence the break.
bool UISystemFestivalEvent::CanAcceptBundle() {
  const int32_t season = UISystemFestivalEvent::Season();
  for (const auto& bundle : FestivalEventBundleTable::GetFestivalBundleList()) {
    if (!bundle || bundle->mSeasonID != season) continue;
    for (const auto& record : LocalPlayer::festivalRecord())
      if (record.mBundle == bundle->mKind) {
        if (record.mState == kBundleRewardsWaiting) return true;
        break;
      }
  }
  return false;
}

BundleEntry::BundleEntry(UISystemFestivalEvent* owner, GameObject* root)
    : ScrollEntry(FestivalTab::Bundle, owner, root) {}

void BundleEntry::Setup(std::shared_ptr<FestivalEventTable::Data> eventData,
                        std::shared_ptr<FestivalEventBundleTable::Data> bundle) {
  // The base gets its copy before the next line moves the bundle away; in the other order it would
  // receive a null pointer.
  ScrollEntry::Setup(std::move(eventData), bundle);
  mTableData = std::move(bundle);
}

// Null stands for a bundle without a record, which AtLimit and Refresh treat as none bought. The
// pointer leads into LocalPlayer's list, so it is looked up for each use and not stored.
const DataStructure::FestivalBundleInfo* BundleEntry::Record() const {
  if (!mTableData) return nullptr;
  for (const auto& record : LocalPlayer::festivalRecord())
    if (record.mBundle == mTableData->mKind) return &record;
  return nullptr;
}

// A limit of 0 is never reached. With a limit of 3, a count of 2 is still open and a count of 3 is
// at the limit.
bool BundleEntry::AtLimit(const DataStructure::FestivalBundleInfo* record) const {
  return record && mTableData && mTableData->mLimitCount > 0 && record->mCount >= mTableData->mLimitCount;
}

void BundleEntry::Refresh(bool init) {
  if (!mTableData) return;
  if (UIModuleMerchandiseListing* list = mRewardList.Get()) {
    std::vector<MerchInfo> contents;
    for (const auto& slot : mTableData->mRewards)
      if (slot && slot->mType != MerchType::Nothing) contents.push_back(*slot);
    list->Setup(&contents, true);
  }
  WidgetRefs::SetText(mDescription, Localization::Get(mTableData->mNameKey));
  if (Slider* bar = mProgressBar.Get()) bar->gameObject().SetActive(false);
  if (Button* inProgress = mButtonInProgress.Get()) inProgress->gameObject().SetActive(false);
  mCompleted = false;
  mRewarded = false;
  WidgetRefs::SetShown(mCompletedMask, false);

  const DataStructure::FestivalBundleInfo* record = Record();
  Button* operate = mButtonOperate.Get();
  if (record && record->mState == kBundleRewardsWaiting) {
    WidgetRefs::SetText(mOperateLabel, Localization::Get("milestone_accept_reward"));
    if (operate) ExtensionFunctions::SetInteractable(operate, true);
    mCompleted = true;
    mRewarded = false;
    // The flags must be set first, because Claim returns unless the bundle is completed and
    // unrewarded. Drawing the row thus sends the request itself, and the button can send it again.
    Claim();
  } else if (!AtLimit(record)) {
    // Bought elsewhere; its rewards are collected here once the server reports them.
    WidgetRefs::SetText(mOperateLabel, Localization::Get("festival_bundle_buy_to_claim"));
    if (operate) ExtensionFunctions::SetInteractable(operate, true);
  } else {
    if (operate) ExtensionFunctions::SetInteractable(operate, false);
    mCompleted = true;
    mRewarded = true;
    WidgetRefs::SetShown(mCompletedMask, true);
  }

  // A limit of 5 with 2 bought gives the text 3 and 5; the clamp keeps a count beyond the limit at
  // 0.
  const int32_t limit = mTableData->mLimitCount;
  WidgetRefs::SetText(mLimitPurchase,
                      limit != 0 ? TextFormat::Format(Localization::Get("marketshop_item_limitpurchase"),
                                                      record ? std::max(limit - record->mCount, 0) : limit, limit)
                                 : Localization::Get("marketshop_item_unlimitpurchase"));
  ScrollEntry::Refresh(init);
}

void BundleEntry::OnButtonOperate() {
  // Waiting rewards are claimed whatever the count; the server has the last word.
  if (mCompleted && !mRewarded) {
    Claim();
    return;
  }
  // The record is read again, so the count may have moved on since the last Refresh. The message
  // key becomes festivalevent_msg_2.
  if (AtLimit(Record())) {
    ShowFestivalMessage(Localization::Get(TextFormat::Format("festivalevent_msg_{0}", kOverBundlePurchaseCount)));
  }
}

void BundleEntry::Claim() {
  // Only sends the request; the flags keep their values until a later Refresh reads the record
  // again.
  if (!mCompleted || mRewarded || !mTableData) return;
  ServerRequest::FestivalEventBundleReward(mTableData->mKind, GetEventIndex());
}
