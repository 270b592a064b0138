/*
 * Runs a store window as a mirror of a cached server record: Refresh copies the record, then
 * redraws the currency, the labels and one entry per filled slot. Requests go out through
 * RequestStock and Trade, and the replies come back to two handlers that redraw from the cache, so
 * nothing on screen changes on the strength of a request alone. mWaitingForRefresh links the two
 * sides: RequestStock sets it and the refresh reply clears it, which ends the wait in StockCheck.
 * Popups and waits outlive a frame, so they hold the store by Ref and look up its state again when
 * they resume.
 */
#include "ui/widgets/MerchantStoreScreen.h"

#include <algorithm>
#include <utility>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/MasterAudio.h"
#include "core/MenuSoundCollection.h"
#include "core/TextFormat.h"
#include "model/ServerRequestProgress.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "state/LocalMerchants.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

constexpr glm::vec4 kShortfallColor{1.0f, 0.42f, 0.36f, 1.0f};

// A message box with an OK button only.
void ShowStoreMessage(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

}  // namespace

// ---- Entries ------------------------------------------------------------------------------

MerchantStoreScreen::StoreEntry::StoreEntry(MerchantStoreScreen& owner, GameObject& root, int16_t index, Goods info)
    : mIndex(index), mInfo(std::move(info)), mOwner(owner), mRoot(&root) {
  mPrice = WidgetRefs::At<Text>(root, "Price/Value");
  // Read before the first Setup can tint the text, so that an affordable price gets the template's
  // own colour back.
  if (const Text* price = mPrice.Get()) mPriceColor = price->color();
  mSoldMask = WidgetRefs::Child(root, "SoldMask");
  // The callback points at this entry, so the button must not fire once the entry is gone;
  // RebuildGoods hides the root before it drops the entry.
  mButtonTrade = Ref<Button>(ButtonBinding::Bind(
      owner, &root, "ButtonTrade", [this] { OnButtonTrade(); }, owner.profile().name));
  mFiller = std::make_unique<UIInfoFiller::Merchandise>(root.Find("Thumbnail"), owner.doTooltips);
  // The entry names the goods in full below the card, in place of the card's own caption.
  if (GameObject* caption = root.Find("Thumbnail/Name")) caption->SetActive(false);
}

// Needs goods with merchandise: RebuildGoods skips a row without it before an entry is made.
void MerchantStoreScreen::StoreEntry::Setup(int16_t bought) {
  const MerchInfo& merch = *mInfo.mMerchandise;
  if (const UIRuntimeSpriteHolder* sprites = mOwner.runtimeSprites.Get()) mFiller->Refresh(merch, true, *sprites);
  else Log::Error("{0}: no runtimeSprites, goods {1} left unfilled", mOwner.profile().name, mInfo.mKind);
  if (GameObject* root = mRoot.Get())
    if (Text* name = root->GetComponentAt<Text>("Name")) name->SetText(UIHelper::GetMerchandiseName(merch));
  WidgetRefs::SetText(mPrice, mOwner.GoodsPriceText(mInfo));
  // True for the moment of drawing only. Trade asks Affordable again when the player agrees.
  mAffordable = mOwner.Affordable(mInfo);
  if (Text* price = mPrice.Get()) price->SetColor(mAffordable ? mPriceColor : kShortfallColor);
  mSoldOut = mOwner.SoldOut(mInfo, bought);
  WidgetRefs::SetShown(mSoldMask.Get(), mSoldOut);
  // Sold-out goods cannot be bought again until the stock changes.
  ExtensionFunctions::SetInteractable(mButtonTrade.Get(), !mSoldOut);
  // Last, so that a screen can override what the shared part has just set.
  mOwner.SetupEntry(*this, bought);
}

void MerchantStoreScreen::StoreEntry::OnButtonTrade() { mOwner.Trade(*this); }

// ---- The store ----------------------------------------------------------------------------

MerchantStoreScreen::MerchantStoreScreen(Profile profile) : mProfile(profile) { needPreparation = true; }

int64_t MerchantStoreScreen::HeldCurrency() const { return UIHelper::GetResourceInStockNumber(mProfile.currency, 0); }

std::string MerchantStoreScreen::PriceText(int32_t price) const {
  return UIHelper::GetResourceTagRichText(mProfile.currency, 0, price);
}

// Holding exactly the price is enough.
bool MerchantStoreScreen::Affordable(const Goods& goods) const { return HeldCurrency() >= goods.mPrice; }

void MerchantStoreScreen::OnShortfall(const StoreEntry&) { ShowStoreMessage(ShortfallText()); }

void MerchantStoreScreen::OnTradeOutdated() { ShowStoreMessage(Localization::Get("merchant_outdated")); }

std::string MerchantStoreScreen::ShortfallText() const {
  return TextFormat::Format(Localization::Get("purchase_not_enough_money"),
                            Localization::Get(mProfile.currencyNameKey));
}

void MerchantStoreScreen::Init() {
  GameObject& root = gameObject();
  mContent = WidgetRefs::Child(root, "Window/ScrollView/viewport/Content");
  if (GameObject* content = mContent.Get()) {
    mGrid = Ref<UIModuleGridAnimation>(content->GetComponent<UIModuleGridAnimation>());
    // A deep search, because the template need not be a direct child of the content.
    mTemplate = Ref<GameObject>(content->FindDeep("Template_store"));
  }
  WidgetRefs::SetShown(mTemplate.Get(), false);
  if (!mTemplate) Log::Error("{0}: no Template_store under Window/ScrollView/viewport/Content", mProfile.name);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &MerchantStoreScreen::OnButtonClose, mProfile.name);
  mCurrencyText = WidgetRefs::At<Text>(root, mProfile.currencyTextPath);
  if (Graphic* tip = root.GetComponentAt<Graphic>(mProfile.currencyTipPath))
    if (TooltipsTrigger* trigger = ExtensionFunctions::RegisterTooltips(tip, TooltipsType::OneLiner))
      trigger->SetContent(Localization::Get(mProfile.currencyTipKey));
  // Both handlers must be in place before a request is sent, as HandleMerchantRefresh is what ends
  // the wait with a stock.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::MerchantRefresh, this, &MerchantStoreScreen::HandleMerchantRefresh);
  world.Subscribe(PlayerMessage::MerchantTrade, this, &MerchantStoreScreen::HandleMerchantTrade);
}

Routine MerchantStoreScreen::Preparation() {
  co_await StockCheck();
  if (!mGaveUp) co_return;
  // The store stays hidden and goes: without a stock it has nothing true to sell.
  Close(0.0f);
  // Never completes. Returning would end the preparation as if the store were ready to open, while
  // Close is taking it away.
  co_await WaitUntil([] { return false; });
}

void MerchantStoreScreen::PostInit() { Refresh(); }

void MerchantStoreScreen::Tick(float deltaTime) {
  AnimatedScreen::Tick(deltaTime);
  // Only the held amount follows the tick; the price colours stay as drawn until the next Refresh.
  RefreshCurrency();
}

void MerchantStoreScreen::BackToFocus(UISystem* prev) {
  AnimatedScreen::BackToFocus(prev);
  // The caches may have moved on while another screen was in front, so everything is drawn again,
  // not just the currency.
  Refresh();
}

void MerchantStoreScreen::TakeRecord() {
  const DataStructure::MerchantInstance* record = LocalMerchants::GetMerchant(mProfile.merchantType);
  // With nothing cached the copy is emptied too, and RebuildGoods then draws no goods.
  mMerchantInstance = record ? std::optional(*record) : std::nullopt;
}

// Shared by the preparation and the open store. They differ in how they close when mGaveUp is set,
// which is why this routine only reports it.
Routine MerchantStoreScreen::StockCheck() {
  TakeRecord();
  if (!NeedsStock(merchantInstance())) {
    mWaitingForRefresh = false;
    co_return;
  }
  RequestStock(false, false);
  const Ref<MerchantStoreScreen> self(this);
  co_await ServerWait::Await(
      [self] {
        // A store destroyed during the wait counts as answered, so the wait does not run on for an
        // object that is gone.
        const MerchantStoreScreen* s = self.Get();
        return !s || !s->mWaitingForRefresh;
      },
      mProfile.name, &mGaveUp);
  // Cleared after a silent server as well, or ConfirmGoldRestock would go on refusing to ask. A
  // late reply is still drawn, since its handler does not look at this flag.
  if (mGaveUp) mWaitingForRefresh = false;
}

void MerchantStoreScreen::StartStockCheck() { (void)StartRoutine(StockCheckWhileOpen()); }

Routine MerchantStoreScreen::StockCheckWhileOpen() {
  co_await StockCheck();
  // The stock shown is out of date and the server does not answer: nothing true to sell.
  if (mGaveUp && !closing()) Close(kCloseLinger);
}

void MerchantStoreScreen::RequestStock(bool manually, bool blockInput) {
  // Set before the request goes out, so that the reply finds the flag to clear.
  mWaitingForRefresh = true;
  // Read from the cache and not from mMerchantInstance, which is only as recent as the last
  // TakeRecord.
  const DataStructure::MerchantInstance* record = LocalMerchants::GetMerchant(mProfile.merchantType);
  mStockAskedFor = record ? record->mNextRefreshTime : 0;
  ServerRequest::MerchantRefresh(mProfile.merchantType, manually, blockInput);
}

void MerchantStoreScreen::ConfirmGoldRestock(int32_t price) {
  // Gold equal to the price passes. Nothing is deducted here; the price serves for the check and
  // the question.
  if (UIHelper::GetResourceInStockNumber(MerchType::Money1, 0) < price) {
    (void)UISystemPopupBox::Show(
        TextFormat::Format(Localization::Get("purchase_not_enough_money"), Localization::Get("money_1")));
    return;
  }
  UISystemPopupBox* box = UISystemPopupBox::Show(TextFormat::Format(Localization::Get("market_refresh_confirm"),
                                                                    UIHelper::MoneyTagString(1, price, false, false)));
  if (!box) return;
  const Ref<MerchantStoreScreen> self(this);
  box->OnOK.AddListener(Ref<Object>(this), [self] {
    MerchantStoreScreen* store = self.Get();
    // Checked at the tap on OK, not when the box opens: the store may have closed or another
    // request may have started in between, and a second paid restock must not go out on top of it.
    if (store && !store->closing() && !store->waitingForRefresh()) store->RequestStock(true, true);
  });
}

void MerchantStoreScreen::RefreshCurrency() {
  WidgetRefs::SetText(mCurrencyText, TextFormat::Format("{0:N0}", HeldCurrency()));
}

// The record comes first, because the labels and the goods read it through merchantInstance().
void MerchantStoreScreen::Refresh() {
  TakeRecord();
  RefreshCurrency();
  RefreshLabels();
  RebuildGoods();
}

void MerchantStoreScreen::RebuildGoods() {
  for (const auto& entry : mStoreList)
    if (GameObject* root = entry->root()) {
      // Out of the grid's layout at once, gone at the end of the frame.
      root->SetActive(false);
      Object::Destroy(root);
    }
  // Cleared before the checks below, so a store without a record ends up empty and does not keep
  // old goods.
  mStoreList.clear();
  const DataStructure::MerchantInstance* record = merchantInstance();
  GameObject* source = mTemplate.Get();
  GameObject* content = mContent.Get();
  if (!record || !source || !content) return;
  // Keeps the index inside the record's arrays, even if a profile names more slots than a record
  // has.
  const int slots = std::min<int>(mProfile.slotCount, static_cast<int>(DataStructure::MerchantInstance::kOffers));
  for (int i = 0; i < slots; ++i) {
    const auto slot = static_cast<std::size_t>(i);
    const int32_t kind = record->mMerchKind[slot];
    // An empty slot draws nothing and leaves no gap in the grid.
    if (kind <= 0) continue;
    std::optional<Goods> goods = FindGoods(kind);
    if (!goods || !goods->mMerchandise) {
      Log::Error("can not find item in {0}, merch kind is {1}", mProfile.tableName, kind);
      continue;
    }
    GameObject* object = Instantiate(*source, content);
    if (!object) continue;
    object->SetName(TextFormat::Format("Store_{0}", i));
    object->SetActive(true);
    // The entry keeps its slot number, not its place in the list: kinds 5, 0, 7 give two entries
    // with mIndex 0 and 2, and a trade for the second must send 2.
    auto entry = std::make_unique<StoreEntry>(*this, *object, static_cast<int16_t>(i), std::move(*goods));
    entry->Setup(record->mStatus[slot]);
    mStoreList.push_back(std::move(entry));
  }
  // Fitted to the entries really drawn, which can be fewer than the slots.
  UIHelper::FitGridHeight(content, static_cast<int>(mStoreList.size()));
}

void MerchantStoreScreen::Trade(const StoreEntry& entry) {
  // The player sees what the goods cost before agreeing to pay it.
  const std::string text =
      TextFormat::Format(Localization::Get("merchant_trade_confirm"),
                         UIHelper::GetMerchandiseName(*entry.mInfo.mMerchandise), GoodsPriceText(entry.mInfo));
  UISystemPopupBox* box = UISystemPopupBox::Show(text);
  if (!box) return;
  // The slot number is kept in place of the entry, because a refresh behind the open box destroys
  // the entries and makes new ones.
  const int16_t index = entry.mIndex;
  const Ref<MerchantStoreScreen> self(this);
  box->SetButtonLayout(2)->OnOK.AddListener(Ref<Object>(this), [self, index] {
    MerchantStoreScreen* store = self.Get();
    if (!store) return;
    // The entry as it is now (a redraw may have replaced it) and the amounts held now:
    // coins may have come in since the entry was drawn.
    const auto found = std::find_if(store->mStoreList.begin(), store->mStoreList.end(),
                                    [index](const auto& e) { return e->mIndex == index; });
    // The slot is no longer drawn, so there is nothing to buy and nothing is sent.
    if (found == store->mStoreList.end()) return;
    if (!store->Affordable((*found)->mInfo)) {
      store->OnShortfall(**found);
      return;
    }
    // Only the merchant and the slot are sent. The entry changes when HandleMerchantTrade redraws
    // after the reply.
    ServerRequest::MerchantTrade(store->mProfile.merchantType, index);
  });
}

void MerchantStoreScreen::HandleMerchantRefresh(NetReader& reader) {
  // The message is shared by every merchant type, so the type is read first and a reply for
  // another one is dropped.
  if (static_cast<MerchantType>(reader.ReadI16()) != mProfile.merchantType) return;
  // At this point merchantInstance() is still the old record, which lets a screen compare it with
  // the new one in the cache.
  OnStockArrived();
  Refresh();
  // Cleared after the redraw, so a screen's RefreshLabels still sees the store as waiting, and the
  // wait in StockCheck ends with the new goods already in place.
  mWaitingForRefresh = false;
  // Played last, so that it runs over the new entries.
  if (UIModuleGridAnimation* grid = mGrid.Get()) grid->PlayTransitionIn();
}

void MerchantStoreScreen::HandleMerchantTrade(NetReader& reader) {
  if (static_cast<MerchantType>(reader.ReadI16()) != mProfile.merchantType) return;
  // A negative result means refused. The goods are then left as drawn, and no coin sound is
  // played.
  if (reader.ReadI16() < 0) {
    OnTradeOutdated();
    return;
  }
  Refresh();
  MasterAudio::PlayMenuSfx(MenuSoundCollection::Type::Coin, 1.0f);
}

void MerchantStoreScreen::OnButtonClose() {
  // Repeated taps during the closing linger do nothing.
  if (!closing()) Close(kCloseLinger);
}
