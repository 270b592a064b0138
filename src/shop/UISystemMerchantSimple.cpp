/*
 * Sells the summon shop's goods for essence and keeps their stock renewed while the shop is open.
 * Preparation first asks for a renewal if the stored time has passed, then PostInit builds one
 * entry per offered slot, binds it to a grid cell and starts the entrance. A trade runs from the
 * cell's button through a confirmation to the server, and the reply handler redraws the entries.
 * Renewals, whether opened by Preparation, Tick or the restock button, share mRefreshFinished:
 * RequestRenewal clears it, the reply or a wait given up sets it, and no other renewal starts in
 * between. Callbacks that may outlive an entry hold its kind and look it up again.
 */
#include "shop/UISystemMerchantSimple.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/Defines.h"
#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/MasterAudio.h"
#include "core/MenuSoundCollection.h"
#include "core/TextFormat.h"
#include "model/AccountInfo.h"
#include "model/ServerRequestProgress.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "net/TcpServerProxy.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphic.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalMerchants.h"
#include "state/LocalPlayer.h"
#include "tables/MerchantSummonTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/ServerWait.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {

constexpr const char* kSimpleShopName = "UISystemMerchantSimple";
constexpr glm::vec4 kShortfallColor{1.0f, 0.42f, 0.36f, 1.0f};

const DataStructure::AccountInfo* Account() { return LocalPlayer::accountInfo(); }

int64_t Essence() { return UIHelper::GetResourceInStockNumber(MerchType::SummonByproduct, 0); }

// Without an account the time is 0, which the server clock has long passed, so the stock counts as
// due for renewal.
int64_t RenewalTime() {
  const DataStructure::AccountInfo* account = Account();
  return account ? account->mMerchantSimpleRefreshTimeStamp : 0;
}

int64_t RenewalRemaining() { return RenewalTime() - ServerReplication::serverTime(); }

std::string RowPath(int row) { return TextFormat::Format("Window/Rows/Row{0}", row); }

void ShowMessage(const std::string& text) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(text)) box->SetButtonLayout(1);
}

// Free goods are a table slip the designers should hear of, once per row.
void LogFreeSimpleGoods(int32_t kind) {
  // Static, so a row is not logged again when the shop is reopened or its entries are rebuilt.
  static std::set<int32_t> logged;
  if (logged.insert(kind).second) Log::Warning("summon shop goods {0} have no price and are sold free", kind);
}

}  // namespace

// ---- Entries ------------------------------------------------------------------------------

void UISystemMerchantSimple::ItemEntry::SetSubstance(GameObject& root) {
  // Ties the entry to its grid cell. Refresh writes through the references taken here, so this
  // must run before the first Refresh for the cell to show anything.
  mRoot = Ref<GameObject>(&root);
  mPriceTag = WidgetRefs::At<Text>(root, "Price/Value");
  // The cell's own colour is kept because Refresh tints the price when essence is short and needs
  // the original to go back to.
  if (const Text* price = mPriceTag.Get()) mPriceColor = price->color();
  mLimitPurchase = WidgetRefs::At<Text>(root, "LimitCount/Value");
  mSoldMask = WidgetRefs::Child(root, "SoldMask");
  // The tap finds the entry again by kind: a redraw may have replaced this one.
  const Ref<UISystemMerchantSimple> owner(&mOwner);
  const int32_t kind = mKind;
  mButtonTrade = Ref<Button>(ButtonBinding::Bind(
      mOwner, &root, "ButtonTrade",
      [owner, kind] {
        UISystemMerchantSimple* shop = owner.Get();
        if (!shop) return;
        if (ItemEntry* entry = shop->EntryOf(kind)) entry->OnButtonTrade();
      },
      kSimpleShopName));
  // The cell names the goods in full beside the card, in place of the card's caption.
  if (GameObject* caption = root.Find("Thumbnail/Name")) caption->SetActive(false);
  if (Text* name = root.GetComponentAt<Text>("Name"))
    if (const MerchInfo* merch = GetMerchInfo()) name->SetText(UIHelper::GetMerchandiseName(*merch));
}

void UISystemMerchantSimple::ItemEntry::OnButtonTrade() {
  const MerchInfo* merch = GetMerchInfo();
  // Entries without a valid kind or merchandise have nothing to sell, and a closing shop opens no
  // more boxes.
  if (mKind <= 0 || !merch || mOwner.closing()) return;
  UISystemPopupBox* box = UISystemPopupBox::Show(TextFormat::Format(
      Localization::Get("merchant_trade_confirm"), UIHelper::GetMerchandiseName(*merch), PriceString()));
  if (!box) return;
  const Ref<UISystemMerchantSimple> owner(&mOwner);
  const int32_t kind = mKind;
  // The entry may have been rebuilt while the box was open, so the answer too goes by kind; if the
  // kind is no longer listed, nothing happens.
  box->SetButtonLayout(2)->OnDecision.AddListener(Ref<Object>(&mOwner), [owner, kind](bool decision) {
    UISystemMerchantSimple* shop = owner.Get();
    if (!shop || shop->closing()) return;
    if (ItemEntry* entry = shop->EntryOf(kind)) entry->OnTradeDecision(decision);
  });
}

void UISystemMerchantSimple::ItemEntry::OnTradeDecision(bool decision) {
  if (!decision) return;
  // The amounts held now: essence may have come in since the cell was drawn.
  Refresh(false);
  // Refresh has just worked this flag out again. The request returns nothing here: the outcome
  // arrives later in HandleMerchantTradeSimple.
  if (mAffordable) {
    // The limit is the server's to enforce: a refusal comes back as a result code.
    ServerRequest::MerchantTradeSimple(UISystemMerchantSimple::mMerchantType, mKind);
    return;
  }
  UISystemPopupBox* box = UISystemPopupBox::Show(UnaffordableString());
  if (!box) return;
  const Ref<UISystemMerchantSimple> owner(&mOwner);
  const int32_t kind = mKind;
  // OK leads to the place where the missing currency is earned; which place that is depends on the
  // entry type's OnGotoAction.
  box->SetButtonLayout(3)->OnOK.AddListener(Ref<Object>(&mOwner), [owner, kind] {
    UISystemMerchantSimple* shop = owner.Get();
    if (!shop) return;
    if (ItemEntry* entry = shop->EntryOf(kind)) entry->OnGotoAction();
  });
}

UISystemMerchantSimple::ItemEntrySummonShop::ItemEntrySummonShop(UISystemMerchantSimple& owner, int32_t kind,
                                                                 std::shared_ptr<const MerchantSummonTableData> data)
    : ItemEntry(owner, kind), mData(std::move(data)) {
  // The row is read without a null check, so the caller must pass one that exists, as
  // CreateItemEntry does.
  if (mData->mPrice <= 0) LogFreeSimpleGoods(kind);
}

// The pointer lives as long as the row, which this entry shares; it is null for a row without
// merchandise, and SetupItems drops such entries.
const MerchInfo* UISystemMerchantSimple::ItemEntrySummonShop::GetMerchInfo() const { return mData->mMerchandise.get(); }

void UISystemMerchantSimple::ItemEntrySummonShop::OnGotoAction() {
  // Essence comes from salvaging heroes in the workshop.
  (void)ActionHelper::DoAction(ActionHelper::Action{ActionHelper::ActionType::Workshop, 0, 0});
  // The shop makes way for the workshop, unless it is already closing.
  if (!mOwner.closing()) mOwner.Close(kCloseLinger);
}

// With a limit of 5, 3 bought leave 2, and 7 bought leave 0 and not -2. No record means nothing
// was bought. For goods without a limit the result has no meaning, and Refresh shows another text
// for them.
int32_t UISystemMerchantSimple::ItemEntrySummonShop::remaining() const {
  const int32_t limit = mData->mLimitPurchase;
  if (!mInfo) return limit;
  return mInfo->mBuyCount < limit ? limit - mInfo->mBuyCount : 0;
}

std::string UISystemMerchantSimple::ItemEntrySummonShop::PriceString() const {
  if (mData->mPrice <= 0) return Localization::Get("merchant_goods_free");
  return UIHelper::GetResourceTagRichText(MerchType::SummonByproduct, 0, mData->mPrice);
}

void UISystemMerchantSimple::ItemEntrySummonShop::Refresh(bool init) {
  const DataStructure::MerchantSimpleInstance* record = LocalMerchants::GetMerchantSimple(mKind);
  // A copy of the record is kept, so remaining() below counts from the same purchases as the
  // availability test.
  mInfo = record ? std::optional(*record) : std::nullopt;
  const int32_t limit = mData->mLimitPurchase;
  // Goods stay on sale with no record, with no limit (below 1) or below the limit: at a limit of
  // 3, a count of 2 is available and 3 is sold out.
  const bool available = !mInfo || limit < 1 || mInfo->mBuyCount < limit;
  mAffordable = mData->mPrice <= 0 || Essence() >= mData->mPrice;
  if (Text* price = mPriceTag.Get()) {
    price->SetText(PriceString());
    price->SetColor(mAffordable ? mPriceColor : kShortfallColor);
  }
  WidgetRefs::SetText(mLimitPurchase, limit < 1 ? Localization::Get("marketshop_item_unlimitpurchase")
                                                : TextFormat::Format(Localization::Get("marketshop_item_limitpurchase"),
                                                                     remaining(), limit));
  // Goods bought up to their limit cannot be bought again.
  ExtensionFunctions::SetInteractable(mButtonTrade.Get(), available);
  // The mask and the button follow the same flag. The mask has to be shown before its animator is
  // triggered below.
  WidgetRefs::SetShown(mSoldMask.Get(), !available);
  // Sold out by a trade while the shop is open: the mask arrives with its animation.
  if (!init && mAvailable && !available)
    if (GameObject* mask = mSoldMask.Get())
      if (Animator* animator = mask->GetComponent<Animator>()) animator->SetTrigger("Refresh");
  // Stored last, because the animation test above needs the value of the previous draw. On the
  // next refresh a sold-out entry then finds false here and does not play again.
  mAvailable = available;
}

std::string UISystemMerchantSimple::ItemEntrySummonShop::UnaffordableString() const {
  // Counts the essence held now and does not rely on mAffordable, so it is right even when no
  // refresh came before it.
  if (mData->mPrice <= 0 || Essence() >= mData->mPrice) return {};
  return TextFormat::Format(
      Localization::Get("summon_byproduct_gotoaction"),
      TextFormat::Format(Localization::Get("purchase_not_enough_money"), Localization::Get("summon_byproduct")));
}

// ---- The shop -----------------------------------------------------------------------------

UISystemMerchantSimple::UISystemMerchantSimple() {
  // The shop fills itself before its first draw and plays its own entrance.
  needPreparation = true;
  // SetupItems starts the entrance itself once the cells are filled.
  autoTransitionIn = false;
}

const char* UISystemMerchantSimple::SceneName(MerchantSimpleType merchantType) {
  return merchantType == MerchantSimpleType::SummonShop ? kSummonShopScene : nullptr;
}

void UISystemMerchantSimple::Show(MerchantSimpleType merchantType) {
  const char* scene = SceneName(merchantType);
  if (!scene) {
    Log::Warning("{0}: no shop for type {1}", kSimpleShopName, static_cast<int32_t>(merchantType));
    return;
  }
  // CreateItemEntry and the server requests read this static type, so it is set before the scene
  // starts loading and is left alone when the type is refused above.
  mMerchantType = merchantType;
  (void)SceneManager::LoadScene(scene, LoadSceneMode::Additive);
}

void UISystemMerchantSimple::Register() {
  auto registration = ComponentRegistry::Register<UISystemMerchantSimple>(kSimpleShopName);
  UISystem::AddProperties(registration).Property("runtimeSprites", &UISystemMerchantSimple::runtimeSprites);
  // The merchant type comes first.
  RegisteredScreen::RegisterShow(kSimpleShopName, [](const RegisteredScreen::ShowArguments& arguments) {
    Show(static_cast<MerchantSimpleType>(arguments.value0));
  });
}

// Slots without goods are null in mItems, hence the check on each entry. Null is returned for a
// kind that is not on offer.
const UISystemMerchantSimple::ItemEntry* UISystemMerchantSimple::FindEntry(int32_t kind) const {
  for (const auto& entry : mItems)
    if (entry && entry->kind() == kind) return entry.get();
  return nullptr;
}

UISystemMerchantSimple::ItemEntry* UISystemMerchantSimple::EntryOf(int32_t kind) {
  for (const auto& entry : mItems)
    if (entry && entry->kind() == kind) return entry.get();
  return nullptr;
}

void UISystemMerchantSimple::Init() {
  GameObject& root = gameObject();
  for (int r = 0; r < kRowCount; ++r) {
    const std::string row = RowPath(r);
    mRows[static_cast<std::size_t>(r)] = WidgetRefs::At<UIModuleMerchandiseListing>(root, row);
    // A missing grid does not stop the shop: SetupItems skips that row and fills the others.
    if (!mRows[static_cast<std::size_t>(r)]) Log::Error("{0}: no merchandise grid at {1}", kSimpleShopName, row);
    const std::string cell = row + "/Layout/Template";
    WidgetRefs::SetCaption(&root, cell + "/ButtonTrade/Label", "merchant_buy");
    WidgetRefs::SetCaption(&root, cell + "/SoldMask/Stamp/Label", "merchant_sold_out");
  }
  mCurrency0 = WidgetRefs::At<Text>(root, "Window/Currency0/Value");
  mCurrency1 = WidgetRefs::At<Text>(root, "Window/Currency1/Value");
  mCountdown = WidgetRefs::At<Text>(root, "Window/Countdown/Value");
  if (Graphic* tip = root.GetComponentAt<Graphic>("Window/Currency0"))
    if (TooltipsTrigger* trigger = ExtensionFunctions::RegisterTooltips(tip, TooltipsType::OneLiner))
      trigger->SetContent(Localization::Get("summon_byproduct"));
  WidgetRefs::SetCaption(&root, "Window/Title", "merchant_summon_title");
  WidgetRefs::SetCaption(&root, "Window/buttonRefresh/Label", "merchant_restock");
  WidgetRefs::SetText(WidgetRefs::At<Text>(root, "Window/buttonRefresh/Price"),
                      TextFormat::Format("<sprite name=\"money_1\"> {0}", Defines::MerchantSimpleManualRefreshPrice));
  (void)ButtonBinding::Bind(*this, &root, "Window/buttonRefresh", &UISystemMerchantSimple::OnButtonRestock,
                            kSimpleShopName);
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &UISystemMerchantSimple::OnButtonClose,
                            kSimpleShopName);
  // Replaces the merchant cache's own handler of 1213 while the shop is open.
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  world.Subscribe(PlayerMessage::MerchantTradeSimple, this, &UISystemMerchantSimple::HandleMerchantTradeSimple);
  // This handler sets the flag that AwaitRenewal waits for; without it a renewal would end only at
  // the wait's limit.
  world.Subscribe(PlayerMessage::MerchantSimpleRefresh, this, &UISystemMerchantSimple::HandleMerchantSimpleRefresh);
}

Routine UISystemMerchantSimple::Preparation() {
  // Only a renewal time already gone is asked for before the first draw.
  if (RenewalRemaining() >= 0) co_return;
  // The stock is drawn with the renewed records.
  RequestRenewal(false);
  // Nothing is drawn until the reply is in or the wait has given up, so outdated purchase counts
  // do not flash up first. A refusal also ends the wait, and the shop then opens with the records
  // it has.
  co_await AwaitRenewal();
  if (!mGaveUp) co_return;
  // The shop stays hidden and goes: the server does not answer.
  Close(0.0f);
  // This wait never ends. It keeps Preparation from returning, which would let the opening go on
  // with a shop that is being closed.
  co_await WaitUntil([] { return false; });
}

// The first fill passes true, so goods already sold out appear with their mask in place and no
// animation.
void UISystemMerchantSimple::PostInit() { SetupItems(true); }

void UISystemMerchantSimple::RequestRenewal(bool manually) {
  // Cleared before the request goes out: the wait that follows ends when this flag is set, so a
  // value left over from an earlier renewal would end it at once. While it is false, Tick and the
  // restock button send nothing.
  mRefreshFinished = false;
  // The wait below blocks the input and gives up after its limit; the request does not
  // open a blocker of its own.
  ServerRequest::MerchantSimpleRefresh(mMerchantType, manually, false);
}

Routine UISystemMerchantSimple::AwaitRenewal() {
  const Ref<UISystemMerchantSimple> self(this);
  co_await ServerWait::AwaitReply(
      PlayerMessage::MerchantSimpleRefresh,
      [self] {
        const UISystemMerchantSimple* shop = self.Get();
        // A shop that has gone also ends the wait, as no reply could reach it any more.
        return !shop || shop->mRefreshFinished;
      },
      "the summon shop's renewal", &mGaveUp);
  // Giving up counts as finished too, so the flag does not stay false for a reply that may never
  // come.
  if (mGaveUp) mRefreshFinished = true;
}

// Kinds start at 1, so slot 0 holds kind 1 and slot 5 kind 6. A slot stays empty when the table
// has no such row or the row is not offered at the player's chapter.
std::unique_ptr<UISystemMerchantSimple::ItemEntry> UISystemMerchantSimple::CreateItemEntry(int slot) {
  if (mMerchantType != MerchantSimpleType::SummonShop) return nullptr;
  const int32_t kind = slot + 1;
  const auto row = MerchantSummonTable::Get(kind);
  if (!row) return nullptr;
  const DataStructure::AccountInfo* account = Account();
  // Without an account the chapter is taken as 0.
  const int32_t chapter = account ? account->mCurrentChapter : 0;
  if (!row->IsOfferedAt(chapter)) return nullptr;
  return std::make_unique<ItemEntrySummonShop>(*this, kind, row);
}

void UISystemMerchantSimple::SetupItems(bool init) {
  // The old entries are destroyed here, which is why button and box handlers keep a kind and no
  // entry pointer.
  mItems.clear();
  for (int r = 0; r < kRowCount; ++r) {
    std::vector<MerchInfo> merchandise;
    std::vector<ItemEntry*> present;
    for (int c = 0; c < kRowLength; ++c) {
      // Slots are numbered row by row, so the first cell of the second row follows the last one of
      // the first.
      std::unique_ptr<ItemEntry> entry = CreateItemEntry(r * kRowLength + c);
      if (entry && entry->GetMerchInfo()) {
        merchandise.push_back(*entry->GetMerchInfo());
        present.push_back(entry.get());
      } else {
        entry.reset();
      }
      // Empty slots are stored as null, so the position in mItems remains the slot number.
      mItems.push_back(std::move(entry));
    }
    UIModuleMerchandiseListing* grid = mRows[static_cast<std::size_t>(r)].Get();
    if (!grid) continue;
    if (!grid->runtimeSprites) grid->runtimeSprites = runtimeSprites;
    // The grid must be set up before its cells are asked for. Both lists were filled side by side,
    // so cell i belongs to present[i]: if the second slot of a row is empty, the goods of the
    // third slot take cell 1.
    grid->Setup(&merchandise, true);
    // A row's goods fill its cells from the first on, absent goods leaving no gap.
    for (std::size_t i = 0; i < present.size(); ++i) {
      UIModuleMerchandiseListing::Entry* cell = grid->GetEntry(static_cast<int>(i));
      if (RectTransform* cellRoot = cell ? cell->root() : nullptr) {
        cellRoot->gameObject().SetName(TextFormat::Format("Goods_{0}", present[i]->kind()));
        present[i]->SetSubstance(cellRoot->gameObject());
      }
    }
  }
  // Comes after the cells are bound, since drawing goes through the widgets found there.
  Refresh(init);
  // The entrance plays once; filling the shop again does not repeat it.
  if (!mTransitionIn) {
    mTransitionIn = true;
    TransitionIn();
  }
}

// Brings counts, affordability and balance up to date on the existing cells, without rebuilding
// them. Sales made while the shop is open pass false, which allows the sold-out animation.
void UISystemMerchantSimple::Refresh(bool init) {
  for (const auto& entry : mItems)
    if (entry) entry->Refresh(init);
  WidgetRefs::SetText(mCurrency0, TextFormat::Format("{0:N0}", Essence()));
  // The shop charges essence alone, so the second currency field is blanked.
  WidgetRefs::SetText(mCurrency1, "");
  RefreshCountdown();
}

void UISystemMerchantSimple::RefreshCountdown() {
  WidgetRefs::SetText(mCountdown, TextFormat::Format("{0}{1}", Localization::Get("merchantsimple_refresh_timer"),
                                                     StringHelper::TimeSpanString(RenewalRemaining())));
}

// Drives the automatic renewal. While the renewal time lies ahead, nothing is sent; once it has
// passed, a request goes out as soon as none is pending and any pause set by ArmRetry has run
// down.
void UISystemMerchantSimple::Tick(float deltaTime) {
  AnimatedScreen::Tick(deltaTime);
  RefreshCountdown();
  if (RenewalRemaining() >= 1) {
    // A renewal time to come: the next one that passes is asked for at once.
    mRetryIn = 0.0f;
    // A time ahead shows that the server has caught up, so the pauses start from the shortest
    // again.
    mBackoff = kFirstRetry;
    return;
  }
  // Not before the stock is drawn: the opening asked for its own renewal.
  if (closing() || !mRefreshFinished || !mTransitionIn) return;
  if (mRetryIn > 0.0f) {
    // The tick that uses up the rest of the pause still returns; the request leaves on the one
    // after.
    mRetryIn -= deltaTime;
    return;
  }
  // The request has to come before the routine, because it clears the flag the routine waits on.
  RequestRenewal(false);
  (void)StartRoutine(RenewWhileOpen());
}

Routine UISystemMerchantSimple::RenewWhileOpen() {
  // When the reply came in time there is nothing left to do, as its handler has already redrawn
  // the shop or shown the refusal.
  co_await AwaitRenewal();
  // The server does not answer: what the shop shows may no longer be on sale.
  if (mGaveUp && !closing()) Close(kCloseLinger);
}

void UISystemMerchantSimple::ArmRetry() {
  // Uses the same limit as Tick, so a pause is set exactly when Tick would otherwise ask again at
  // once.
  if (RenewalRemaining() >= 1) return;
  // Left in the past (refused, or renewed to a time already gone): asked again later.
  mRetryIn = mBackoff;
  // Each reply that leaves the time in the past doubles the next pause: the first lasts
  // kFirstRetry, the second twice that, the third four times, up to kLongestRetry. Without it, a
  // server that keeps refusing would be asked again on the next tick.
  mBackoff = std::min(mBackoff * 2.0f, kLongestRetry);
}

void UISystemMerchantSimple::ShowRefusal(int16_t result) {
  // The result code is part of the text key: a result of 3 looks up market_msg_3.
  const std::string text = Localization::Get(TextFormat::Format("market_msg_{0}", result));
  // Automatic renewals can be refused again and again; while one refusal box is open, further ones
  // are not stacked on it.
  if (UISystemPopupBox* open = mRefusalBox.Get(); open && !open->closing()) return;
  UISystemPopupBox* box = UISystemPopupBox::Show(text);
  if (box) box->SetButtonLayout(1);
  mRefusalBox = Ref<UISystemPopupBox>(box);
}

void UISystemMerchantSimple::HandleMerchantSimpleRefresh(NetReader& reader) {
  const int16_t result = reader.ReadI16();
  if (result == 0) {
    // The new time follows the result only on success. It is stored before Refresh, which draws
    // the countdown from it.
    LocalPlayer::UpdateMerchantSimpleRefreshTime(reader.ReadI64());
    mRefreshFinished = true;
    // The purchase counts are the cache's, renewed before this reply.
    Refresh(false);
    MasterAudio::PlayMenuSfx(MenuSoundCollection::Type::Coin, 1.0f);
  } else {
    // A refusal also ends the wait, so AwaitRenewal does not run on to its limit and close the
    // shop.
    mRefreshFinished = true;
    Log::Warning("{0}: the renewal was refused with {1}", kSimpleShopName, result);
    ShowRefusal(result);
  }
  // Runs after the new time is stored, since it judges by the time remaining; placed earlier, it
  // would set a pause for a renewal that had just succeeded.
  ArmRetry();
}

void UISystemMerchantSimple::HandleMerchantTradeSimple(NetReader& reader) {
  // A refusal changes nothing on show; on success the entries are drawn again before the message
  // opens.
  const int16_t result = reader.ReadI16();
  if (result != 0) {
    ShowRefusal(result);
    return;
  }
  Refresh(false);
  MasterAudio::PlayMenuSfx(MenuSoundCollection::Type::Coin, 1.0f);
  ShowMessage(Localization::Get("purchase_succeeded"));
}

void UISystemMerchantSimple::OnButtonRestock() {
  // While a renewal is under way the button does nothing, so a paid one cannot overlap an
  // automatic one.
  if (closing() || !mRefreshFinished) return;
  const int32_t price = Defines::MerchantSimpleManualRefreshPrice;
  // A player without enough gold is told so before being asked to confirm.
  if (UIHelper::GetResourceInStockNumber(MerchType::Money1, 0) < price) {
    ShowMessage(TextFormat::Format(Localization::Get("purchase_not_enough_money"), Localization::Get("money_1")));
    return;
  }
  UISystemPopupBox* box = UISystemPopupBox::Show(TextFormat::Format(Localization::Get("market_refresh_confirm"),
                                                                    UIHelper::MoneyTagString(1, price, false, false)));
  if (!box) return;
  const Ref<UISystemMerchantSimple> self(this);
  box->OnOK.AddListener(Ref<Object>(this), [self] {
    UISystemMerchantSimple* shop = self.Get();
    // Checked again on OK, because Tick may have started a renewal of its own while the box was
    // open.
    if (!shop || shop->closing() || !shop->mRefreshFinished) return;
    // Marked as manual, unlike the renewals sent by Preparation and Tick. Like them it is sent
    // before the wait begins.
    shop->RequestRenewal(true);
    (void)shop->StartRoutine(shop->RenewWhileOpen());
  });
}

void UISystemMerchantSimple::OnButtonClose() {
  // A second tap during the closing time has no effect.
  if (!closing()) Close(kCloseLinger);
}
