/*
 * Shows the goods of one class tab as a grid and keeps them in step with the account's cached shop
 * records. A full refresh rebuilds the entries and their cells from the goods table, while a
 * notice about a single kind only updates that entry. Tick drives the countdown and, once the
 * refresh time has passed, asks the server for new goods with growing pauses between attempts.
 * Purchases travel by goods kind from the button through a question to the trade. The chosen class
 * and the owner of the cache's listener are shared by all instances, so both outlive a single
 * shop.
 */
#include "shop/UISystemMarketshop.h"

#include <algorithm>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "state/LocalVip.h"
#include "tables/MerchType.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace {

constexpr const char* kName = "UISystemMarketshop";
constexpr const char* kMarketshopContentPath = "Window/ScrollView/viewport/Content";

// The one source of the gold amount, used by the wallet, the affordability check and the gold
// label, so they cannot disagree.
int64_t HeldGold() { return UIHelper::GetResourceInStockNumber(MerchType::Money1, 0); }

// Gives an entry its three gold-specific calls: the amount held, the rich text of a price and the
// message for a row that costs too much.
MarketshopGoodsEntry::Wallet GoldWallet() {
  return {&HeldGold, [](int32_t price) { return UIHelper::GetResourceTagRichText(MerchType::Money1, 0, price); },
          [](const MarketshopTable::Data& row) { return UISystemMarketshop::UnaffordableString(row.mPrice); }};
}

}  // namespace

UISystemMarketshop::UISystemMarketshop() { needPreparation = true; }

void UISystemMarketshop::Show(int32_t listType) {
  // Valid tabs run from 0 to Count - 1; anything else, such as -1 or Count, falls back to Material
  // with a warning.
  const bool known = listType >= 0 && listType < static_cast<int32_t>(ShopListType::Count);
  if (!known) Log::Warning("{0}: no class tab {1}; the shop opens on Material", kName, listType);
  // Set before the scene loads, because the new shop's first refresh reads it to choose the goods
  // and the tab. It is static, as no instance exists yet.
  mListType = known ? static_cast<ShopListType>(listType) : ShopListType::Material;
  (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive);
}

void UISystemMarketshop::Register() {
  auto registration = ComponentRegistry::Register<UISystemMarketshop>(kName);
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemMarketshop::runtimeSprites)
      .Property("doTooltips", &UISystemMarketshop::doTooltips);
  // The first show argument carries the class tab index; Show checks its range.
  RegisteredScreen::RegisterShow(kName,
                                 [](const RegisteredScreen::ShowArguments& arguments) { Show(arguments.value0); });
}

void UISystemMarketshop::Init() {
  GameObject& root = gameObject();
  mContent = WidgetRefs::Child(root, kMarketshopContentPath);
  if (GameObject* content = mContent.Get()) mTemplate = Ref<GameObject>(content->FindDeep("Template_goods"));
  // The template only serves as a source for clones, so it is hidden and each clone is switched on
  // separately.
  WidgetRefs::SetShown(mTemplate.Get(), false);
  if (!mTemplate) Log::Error("{0}: no Template_goods under {1}", kName, kMarketshopContentPath);
  mCountdown = WidgetRefs::At<Text>(root, "Window/Countdown/Label");
  mGoldText = WidgetRefs::At<Text>(root, "Window/GoldRoot/Value");  // optional
  mTabBar = WidgetRefs::At<UIModuleTabBar>(root, "Window/TabBar");
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    // Tabs are added only to an empty bar, so a bar that already has buttons keeps them.
    bar->Init();
    // One tab per class, in ShopListType order; none is selected until the first refresh.
    if (bar->GetButtonsCount() == 0) {
      int index = 0;
      for (const std::string& caption :
           {Localization::Get("marketshop_tab_material"), Localization::Get("marketshop_tab_item"),
            Localization::Get("marketshop_tab_other")})
        if (GameObject* tab = bar->AddButton(caption)) tab->SetName(TextFormat::Format("Tab_{0}", index++));
    }
    // The callback holds a reference and checks it on each call, because the bar may report a
    // change after the shop is gone.
    const Ref<UISystemMarketshop> self(this);
    bar->OnTabChange.AddListener(Ref<Object>(this), [self](int index) {
      if (UISystemMarketshop* shop = self.Get()) shop->OnClassFilter(index);
    });
  } else {
    Log::Error("{0}: no class tab bar at Window/TabBar", kName);
  }
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemMarketshop::OnButtonClose, kName);
  WidgetRefs::SetCaption(&root, "Window/Title", "marketshop_title");
  // Captioned once on the template, so every cell cloned from it later carries the text.
  WidgetRefs::SetCaption(&root, std::string(kMarketshopContentPath) + "/Template_goods/ButtonTrade/Label",
                         "merchant_buy");
  WidgetRefs::SetCaption(&root, std::string(kMarketshopContentPath) + "/Template_goods/SoldMask/Stamp/Label",
                         "marketshop_item_soldout");
  // The cache tells the open shop; a later shop's listener replaces this one.
  const Ref<UISystemMarketshop> self(this);
  // Recorded together with the listener, so that OnDestroy can tell whether the installed listener
  // is still this shop's own.
  sListenerOwner = this;
  LocalMarketshop::screenListener = [self](MarketshopNotice notice, int32_t kind) {
    UISystemMarketshop* shop = self.Get();
    if (!shop) return;
    switch (notice) {
      // Newly loaded goods may add or remove rows, so kind 0 forces a full rebuild.
      case MarketshopNotice::GoodsLoaded:
        shop->Refresh(false, 0);
        break;
      // Only hands the new record to the matching entry; the cell is not redrawn here.
      case MarketshopNotice::RecordAdded:
        shop->SetItemEntry(kind, LocalMarketshop::GetRecord(kind));
        break;
      // Redraws the entry of the changed kind with its current record and leaves the other cells
      // in place.
      case MarketshopNotice::GoodsChanged:
        shop->Refresh(false, kind);
        break;
    }
  };
}

Routine UISystemMarketshop::Preparation() {
  co_await UISystem::Preparation();
  // Builds the first list for the class that Show stored.
  Refresh(false, 0);
}

void UISystemMarketshop::OnDestroy() {
  // Only the shop that installed the listener removes it.
  if (sListenerOwner == this) {
    LocalMarketshop::screenListener = nullptr;
    sListenerOwner = nullptr;
  }
  AnimatedScreen::OnDestroy();
}

// Kind 0 rebuilds the list and then redraws every entry; any other kind redraws just that entry.
// The gold label and the selected tab are brought up to date in both cases.
void UISystemMarketshop::Refresh(bool init, int32_t itemKind) {
  Log::Info("Marketshop Refresh > init {0}, itemkind {1}", init, itemKind);
  if (itemKind == 0) SetupItems();
  for (const auto& item : mItems)
    if (itemKind == 0 || item->GetIndex() == itemKind) {
      // The entry reads the cache's record as it is now (a purchase updates its count).
      item->SetMarketshopInstance(LocalMarketshop::GetRecord(item->GetIndex()));
      item->Refresh(false);
    }
  RefreshGold();
  SelectTab();
}

void UISystemMarketshop::SetItemEntry(int32_t itemKind, const DataStructure::MarketshopInstance* record) {
  for (const auto& item : mItems)
    if (itemKind == 0 || item->GetIndex() == itemKind) item->SetMarketshopInstance(record);
}

// Indices outside the classes are ignored, so mListType stays a valid class and the list keeps its
// content.
void UISystemMarketshop::OnClassFilter(int32_t index) {
  if (index < 0 || index >= static_cast<int32_t>(ShopListType::Count)) return;
  mListType = static_cast<ShopListType>(index);
  Refresh(false, 0);
}

void UISystemMarketshop::SelectTab() {
  UIModuleTabBar* bar = mTabBar.Get();
  const int index = static_cast<int>(mListType);
  // Selecting the current tab would deselect it: only another tab is selected.
  if (bar && bar->currentIndex() != index) bar->SetTab(index);
}

// The returned pointer lasts only until the next SetupItems, which clears mItems. Callbacks
// therefore keep the kind and look the entry up again. Returns null when the kind is not in the
// current list.
MarketshopGoodsEntry* UISystemMarketshop::FindEntry(int32_t kind) const {
  for (const auto& item : mItems)
    if (item->GetIndex() == kind) return item.get();
  return nullptr;
}

// Works in two passes: it first collects the entries the account may see, then clones a cell for
// each. The old cells go first, since the entries being cleared are what lead to them.
void UISystemMarketshop::SetupItems() {
  for (const auto& item : mItems)
    if (GameObject* cell = item->root()) {
      // Out of the grid's layout at once, gone at the end of the frame.
      cell->SetActive(false);
      Object::Destroy(cell);
    }
  mItems.clear();
  ++mBuildCount;
  // Table groups count from 1 while the tabs count from 0: tab 0 shows group 1 and tab 2 shows
  // group 3.
  const int16_t group = static_cast<int16_t>(static_cast<int32_t>(mListType) + 1);
  const DataStructure::AccountInfo* account = LocalPlayer::accountInfo();
  // Without account data the level counts as 0, so goods with a higher level limit stay hidden.
  const int32_t level = account ? account->mLevel : 0;
  // Kinds from 0 up to the row count: the table numbers its goods from 1 without gaps.
  const auto rows = static_cast<int32_t>(MarketshopTable::GetAll().size());
  for (int32_t kind = 0; kind <= rows; ++kind) {
    const auto row = MarketshopTable::Get(kind);
    if (!row || !row->mMerchandise) continue;
    if (row->mType != MarketshopTable::DataType::MarketShop || row->mGroup != group) continue;
    // Limits are inclusive: a row with VIP limit 3 is hidden at level 2 and listed at level 3.
    // Both the VIP and the player level must be met.
    if (LocalVip::Level() < row->mLimitVIP || level < row->mLimitPlayerLv) continue;
    mItems.push_back(std::make_unique<MarketshopGoodsEntry>(row, LocalMarketshop::GetRecord(kind), GoldWallet()));
  }
  GameObject* source = mTemplate.Get();
  GameObject* content = mContent.Get();
  // Without a template or content the entries still exist, but have no cells.
  if (!source || !content) return;
  for (std::size_t p = 0; p < mItems.size(); ++p) {
    GameObject* cell = Instantiate(*source, content);
    // A failed clone leaves its entry without a cell; the remaining goods are still built.
    if (!cell) continue;
    // Numbered by position in the list, not by goods kind.
    cell->SetName(TextFormat::Format("Goods_{0}", p));
    cell->SetActive(true);
    MarketshopGoodsEntry& item = *mItems[p];
    item.SetSubstance(*cell);
    UIInfoFiller::Merchandise filler(cell->Find("Thumbnail"), doTooltips);
    if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get())
      filler.Refresh(item.GetMerchInfo(), true, *sprites);
    else Log::Error("{0}: no runtimeSprites, goods {1} left unfilled", kName, item.GetIndex());
    // The cell has its own Name label, so the one inside the thumbnail is hidden to avoid showing
    // the name twice.
    if (GameObject* caption = cell->Find("Thumbnail/Name")) caption->SetActive(false);
    if (Text* name = cell->GetComponentAt<Text>("Name"))
      name->SetText(UIHelper::GetMerchandiseName(item.GetMerchInfo()));
    // Captured by value, so the button does not depend on the entry object, which a rebuild
    // destroys.
    const int32_t kind = item.GetIndex();
    (void)ButtonBinding::Bind(
        *this, cell, "ButtonTrade", [this, kind] { OnButtonTrade(kind); }, kName);
  }
  UIHelper::FitGridHeight(content, static_cast<int>(mItems.size()));
}

// Returns an empty string when the gold suffices, an exact match included: with 500 held, a price
// of 500 gives nothing and 501 gives the message.
std::string UISystemMarketshop::UnaffordableString(int32_t price) {
  if (HeldGold() >= price) return {};
  return TextFormat::Format(Localization::Get("purchase_not_enough_money"), Localization::Get("money_1"));
}

void UISystemMarketshop::OnButtonTrade(int32_t kind) {
  const MarketshopGoodsEntry* item = FindEntry(kind);
  if (!item || closing()) return;
  const Ref<UISystemMarketshop> self(this);
  // The answer may come after the shop is gone, so the callback checks its reference before
  // passing the kind on.
  item->AskTrade(*this, [self, kind] {
    if (UISystemMarketshop* shop = self.Get()) shop->OnTradeDecision(kind);
  });
}

void UISystemMarketshop::OnTradeDecision(int32_t kind) {
  // Looked up again because the list may have been rebuilt while the question was open; if the
  // kind is no longer listed, nothing is bought.
  if (const MarketshopGoodsEntry* item = FindEntry(kind)) item->Trade(*this);
}

void UISystemMarketshop::Tick(float deltaTime) {
  AnimatedScreen::Tick(deltaTime);
  // With the next update at 1000, a clock of 940 leaves 60 to count down. At 1000 the countdown
  // still shows 0, and at 1001 the value is negative and a load is due.
  const int64_t remaining = LocalMarketshop::nextUpdateTime() - ServerReplication::serverTime();
  // Checked first, because the old refresh time stays in the past until the answer arrives;
  // otherwise each frame would send another request.
  if (LocalMarketshop::loading()) {
    WidgetRefs::SetText(mCountdown, Localization::Get("marketshop_refresh_loading"));
  } else if (remaining >= 0) {
    // A refresh time that is not in the past ends the retry cycle, so the next one starts again
    // with the shortest pause.
    mAsked = false;
    mRetryIn = 0.0f;
    mBackoff = kFirstRetry;
    WidgetRefs::SetText(mCountdown, TextFormat::Format("{0} {1}", Localization::Get("marketshop_refresh_timer"),
                                                       StringHelper::TimeSpanString(remaining)));
  } else {
    if (mAsked) {
      // The answer left the refresh time passed: the server is asked again after a pause.
      mAsked = false;
      mRetryIn = mBackoff;
      // After a reset the pauses are kFirstRetry, then twice and four times that, and so on up to
      // kLongestRetry.
      mBackoff = std::min(mBackoff * 2.0f, kLongestRetry);
    }
    // The frame that brings the pause to zero does not ask yet; the following one does, unless the
    // shop is closing.
    if (mRetryIn > 0.0f) mRetryIn = std::max(mRetryIn - deltaTime, 0.0f);
    else if (!closing()) RequestLoad();
    WidgetRefs::SetText(mCountdown, Localization::Get("marketshop_refresh_loading"));
  }
  // Read every frame, so gold gained or spent elsewhere shows without a notice.
  RefreshGold();
}

void UISystemMarketshop::RequestLoad() {
  // Set before the wait begins: AwaitLoad takes a cleared flag as the answer and would otherwise
  // end at once.
  LocalMarketshop::loading(true);
  // Lets Tick recognise, once loading ends, that a request was made and the refresh time is still
  // in the past.
  mAsked = true;
  // The wait shows the input blocker and gives up after its limit.
  ServerRequest::MarketshopLoad(false);
  (void)StartRoutine(AwaitLoad());
}

Routine UISystemMarketshop::AwaitLoad() {
  // A local of the coroutine lives in its frame, so its address stays valid while the wait is
  // suspended.
  bool gaveUp = false;
  co_await ServerWait::AwaitReply(
      PlayerMessage::MarketshopLoad, [] { return !LocalMarketshop::loading(); }, kName, &gaveUp);
  if (!gaveUp) co_return;
  // No answer: a later opening asks again; this shop has no true counts to show.
  LocalMarketshop::loading(false);
  if (!closing()) Close(kCloseLinger);
}

void UISystemMarketshop::RefreshGold() {
  WidgetRefs::SetText(mGoldText, StringHelper::ShortHandDigit(HeldGold(), "N0"));
}

void UISystemMarketshop::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
