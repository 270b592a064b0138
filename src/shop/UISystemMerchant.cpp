/*
 * Runs the black market and the Arena merchant as one store class: the merchant type kept by Show
 * picks the scene, then the profile, and most overrides branch on it. FindGoods turns a table row
 * into the goods the store works with, carrying a single price; Affordable, GoodsPriceText and
 * BlackMarketShortfall read the black market row again, because its goods can cost two currencies.
 * RefreshCountdown compares the record's refresh time with the server clock and leaves the
 * free-restock flag that OnButtonRestock acts on. SetupEntry remembers what each slot showed, so
 * that a later draw can tell a fresh sale from an old one.
 */
#include "shop/UISystemMerchant.h"

#include <set>
#include <utility>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/ServerRequestProgress.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalMerchants.h"
#include "tables/MerchantArenaTable.h"
#include "tables/MerchantBlackMarketTable.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/BubbleManager.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"

namespace {

constexpr const char* kBlackMarketScene = "MerchantBlackMarket";
constexpr const char* kArenaScene = "MerchantArena";
constexpr const char* kMerchantTemplate = "Window/ScrollView/viewport/Content/Template_store";

// A type other than Arena gets the black market profile. That profile names gold as its one
// currency, so whatever concerns silver is handled in the overrides below and not through the
// profile.
MerchantStoreScreen::Profile ProfileOf(MerchantType type) {
  if (type == MerchantType::Arena)
    return {.name = "UISystemMerchant",
            .merchantType = MerchantType::Arena,
            .slotCount = UISystemMerchant::kSlotCount,
            .currency = MerchType::ArenaMedal,
            .currencyNameKey = "arena_medal",
            .currencyTipKey = "arena_medal",
            .currencyTextPath = "Window/Currency0/Value",
            .currencyTipPath = "Window/Currency0",
            .tableName = "MerchantArenaTable"};
  return {.name = "UISystemMerchant",
          .merchantType = MerchantType::BlackMarket,
          .slotCount = UISystemMerchant::kSlotCount,
          .currency = MerchType::Money1,
          .currencyNameKey = "money_1",
          .currencyTipKey = "money_1",
          .currencyTextPath = "Window/Currency1/Value",
          .currencyTipPath = "Window/Currency1",
          .tableName = "MerchantBlackMarketTable"};
}

// The index is the one used in the black market row's mPrice: 0 is silver, any other value gold.
int64_t Money(int index) {
  return UIHelper::GetResourceInStockNumber(index == 0 ? MerchType::Money0 : MerchType::Money1, 0);
}

// Free goods are a table slip the designers should hear of, once per row.
void LogFreeGoods(MerchantType type, int32_t kind) {
  // The key pairs type and kind because the two tables may use the same kind number. The set is
  // static, so reopening the store does not log a row again.
  static std::set<std::pair<int32_t, int32_t>> logged;
  if (logged.emplace(static_cast<int32_t>(type), kind).second)
    Log::Warning("merchant {0} goods {1} have no price and are sold free", static_cast<int32_t>(type), kind);
}

}  // namespace

// The static type is read here once; from then on merchantType() answers from the profile, so a
// later Show does not turn an open store into the other merchant.
UISystemMerchant::UISystemMerchant() : MerchantStoreScreen(ProfileOf(mMerchantType)) {
  mCanManualRestock = merchantType() == MerchantType::BlackMarket;
}

const char* UISystemMerchant::SceneName(MerchantType merchantType) {
  switch (merchantType) {
    case MerchantType::BlackMarket:
      return kBlackMarketScene;
    case MerchantType::Arena:
      return kArenaScene;
    default:
      return nullptr;
  }
}

// A negative type becomes a huge index in the cast, so it fails the size test and costs 0 like any
// other type outside the table.
int32_t UISystemMerchant::RestockPrice(MerchantType merchantType) {
  const auto index = static_cast<std::size_t>(merchantType);
  return index < Defines::MerchantManualRefreshPrice.size() ? Defines::MerchantManualRefreshPrice[index] : 0;
}

// An unknown type is turned away before the static is written, so the type of the last valid
// opening stays in place.
void UISystemMerchant::Show(MerchantType merchantType) {
  const char* scene = SceneName(merchantType);
  if (!scene) {
    Log::Warning("UISystemMerchant: no merchant screen for type {0}", static_cast<int32_t>(merchantType));
    return;
  }
  // Has to be set before the scene loads: the constructor takes its profile from it.
  mMerchantType = merchantType;
  (void)SceneManager::LoadScene(scene, LoadSceneMode::Additive);
}

void UISystemMerchant::Register() {
  auto registration = ComponentRegistry::Register<UISystemMerchant>("UISystemMerchant");
  AddStoreProperties(registration);
  // The merchant type comes first.
  RegisteredScreen::RegisterShow("UISystemMerchant", [](const RegisteredScreen::ShowArguments& arguments) {
    Show(static_cast<MerchantType>(arguments.value0));
  });
}

// The widgets are looked up once and kept, because the tick redraws the countdown through them.
void UISystemMerchant::Init() {
  MerchantStoreScreen::Init();
  GameObject& root = gameObject();
  const bool blackMarket = merchantType() == MerchantType::BlackMarket;
  mCountdown = WidgetRefs::Child(root, "Window/Countdown");
  mCountdownText = WidgetRefs::At<Text>(root, "Window/Countdown/Value");
  mRestockPrice = WidgetRefs::At<Text>(root, "Window/buttonRefresh/Price");
  mRestockFree = WidgetRefs::Child(root, "Window/buttonRefresh/Free");
  mCurrency0 = WidgetRefs::At<Text>(root, "Window/Currency0/Value");
  mCurrency1 = WidgetRefs::At<Text>(root, "Window/Currency1/Value");
  if (GameObject* button = root.Find("Window/buttonRefresh")) {
    (void)ButtonBinding::Bind(*this, &root, "Window/buttonRefresh", &UISystemMerchant::OnButtonRestock, profile().name);
    // The black market's free restock lights the bubble, whichever merchant is open.
    if (GameObject* anchor = button->Find("BubbleRoot"))
      BubbleManager::AddBubble(anchor, BubbleCondition::BlackMarketFreeRestock);
  }
  WidgetRefs::SetCaption(&root, "Window/Title", blackMarket ? "merchant_black_market_title" : "merchant_arena_title");
  WidgetRefs::SetCaption(&root, "Window/buttonRefresh/Label", "merchant_restock");
  WidgetRefs::SetCaption(&root, "Window/buttonRefresh/Free/Label", "merchant_restock_free");
  WidgetRefs::SetCaption(&root, std::string(kMerchantTemplate) + "/ButtonTrade/Label", "merchant_buy");
  WidgetRefs::SetCaption(&root, std::string(kMerchantTemplate) + "/SoldMask/Stamp/Label", "merchant_sold_out");
}

// Redrawing on each tick lets the restock button turn free when the time runs out, with no message
// from the server.
void UISystemMerchant::Tick(float deltaTime) {
  MerchantStoreScreen::Tick(deltaTime);
  RefreshCountdown();
}

// Goods carry one price without its currency. A black market row priced 300 silver and 20 gold
// yields 20, one priced 300 and 0 yields 300; whoever needs the currency or the full cost must
// look the row up by kind. An unknown kind yields nothing.
std::optional<MerchantStoreScreen::Goods> UISystemMerchant::FindGoods(int32_t kind) const {
  Goods goods;
  if (merchantType() == MerchantType::BlackMarket) {
    const auto row = MerchantBlackMarketTable::Get(kind);
    if (!row) return std::nullopt;
    // The label and the confirmation name the gold price where there is one.
    const int32_t price = row->mPrice[1] > 0 ? row->mPrice[1] : row->mPrice[0];
    goods = Goods{row->mKind, price, 1, row->mMerchandise};
    // Both prices must be missing: a row with either one set is not free.
    if (row->mPrice[0] <= 0 && row->mPrice[1] <= 0) LogFreeGoods(merchantType(), kind);
  } else {
    const auto row = MerchantArenaTable::Get(kind);
    if (!row) return std::nullopt;
    goods = Goods{row->mKind, row->mPrice, 1, row->mMerchandise};
    if (row->mPrice <= 0) LogFreeGoods(merchantType(), kind);
  }
  return goods;
}

bool UISystemMerchant::SoldOut(const Goods&, int16_t bought) const { return bought != 0; }

bool UISystemMerchant::NeedsStock(const DataStructure::MerchantInstance* record) const {
  // Without a record there is nothing to show, whatever the merchant type.
  if (!record) return true;
  // An expired black market stays on show with a free restock; the Arena merchant renews.
  return merchantType() == MerchantType::Arena && record->mNextRefreshTime < ServerReplication::serverTime();
}

// The black market checks each price of the row and not goods.mPrice, which holds one of them. At
// 300 silver and 20 gold, a player with 500 silver and 10 gold passes the first check and fails
// the second. Prices of 0 or less are skipped, so free goods pass, while a kind with no row cannot
// be bought.
bool UISystemMerchant::Affordable(const Goods& goods) const {
  if (merchantType() != MerchantType::BlackMarket) return goods.mPrice <= 0 || HeldCurrency() >= goods.mPrice;
  const auto row = MerchantBlackMarketTable::Get(goods.mKind);
  if (!row) return false;
  for (int i = 0; i < 2; ++i) {
    const int32_t price = row->mPrice[static_cast<std::size_t>(i)];
    if (price > 0 && Money(i) < price) return false;
  }
  return true;
}

// The currency follows the same test FindGoods uses to choose the price; if the two differed, the
// amount would be shown with the wrong currency's icon.
std::string UISystemMerchant::GoodsPriceText(const Goods& goods) const {
  if (goods.mPrice <= 0) return Localization::Get("merchant_goods_free");
  if (merchantType() != MerchantType::BlackMarket) return PriceText(goods.mPrice);
  const auto row = MerchantBlackMarketTable::Get(goods.mKind);
  const MerchType money = row && row->mPrice[1] > 0 ? MerchType::Money1 : MerchType::Money0;
  return UIHelper::GetResourceTagRichText(money, 0, goods.mPrice);
}

// Silver is checked first, so a player short of both currencies reads about silver. The gold text
// is built in two steps: the inner format names the currency, the outer one adds the offer to go
// and get it. An empty result means that both prices are covered.
std::string UISystemMerchant::BlackMarketShortfall(const Goods& goods, bool& offerGoto) const {
  offerGoto = false;
  const auto row = MerchantBlackMarketTable::Get(goods.mKind);
  if (!row) return {};
  // The way to the gold popup goes with goods whose last charged currency is gold.
  offerGoto = row->mPrice[1] > 0;
  const std::string notEnough = Localization::Get("purchase_not_enough_money");
  if (row->mPrice[0] > 0 && Money(0) < row->mPrice[0])
    return TextFormat::Format(notEnough, Localization::Get("money_0"));
  if (row->mPrice[1] > 0 && Money(1) < row->mPrice[1])
    return TextFormat::Format(Localization::Get("blackmarket_gotoaction"),
                              TextFormat::Format(notEnough, Localization::Get("money_1")));
  return {};
}

void UISystemMerchant::OnShortfall(const StoreEntry& entry) {
  // Starts true for the Arena merchant, which does not call BlackMarketShortfall; for the black
  // market that call overwrites it.
  bool offerGoto = true;
  const std::string text =
      merchantType() == MerchantType::BlackMarket ? BlackMarketShortfall(entry.mInfo, offerGoto) : ShortfallText();
  UISystemPopupBox* box = UISystemPopupBox::Show(text);
  if (!box) return;
  if (!offerGoto) {
    box->SetButtonLayout(1);
    return;
  }
  box->SetButtonLayout(3);
  // The box can still be open when the store is gone, so the handler goes through a Ref and checks
  // it before use.
  const Ref<UISystemMerchant> self(this);
  box->OnOK.AddListener(Ref<Object>(this), [self] {
    if (UISystemMerchant* store = self.Get()) store->OnGotoAction();
  });
}

void UISystemMerchant::OnGotoAction() {
  // Arena medals have no way to be bought: the box only closes.
  if (merchantType() != MerchantType::BlackMarket) return;
  (void)ActionHelper::DoAction(ActionHelper::Action{ActionHelper::ActionType::PurchaseGoldPopup, 0, 0});
  // The store may already be on its way out when the box is answered; the check keeps it from
  // being closed twice.
  if (!closing()) Close(kCloseLinger);
}

void UISystemMerchant::OnTradeOutdated() {
  UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("merchant_outdated"));
  if (!box) return;
  box->SetButtonLayout(1);
  const Ref<UISystemMerchant> self(this);
  // Once the player has read it, the stock shown is replaced by the server's own.
  box->OnOK.AddListener(Ref<Object>(this), [self] {
    UISystemMerchant* store = self.Get();
    // Tested when the player answers, not when the box opens: meanwhile the store may have started
    // closing or asked for a stock already.
    if (store && !store->closing() && !store->waitingForRefresh()) store->RequestStock(false, true);
  });
}

// With the slots forgotten, the next draw has nothing to compare with and plays no sold animation
// for the new stock.
void UISystemMerchant::OnStockArrived() { mShown = {}; }

// The Arena merchant shows its medals in the first currency field and leaves the second untouched.
void UISystemMerchant::RefreshCurrency() {
  const bool blackMarket = merchantType() == MerchantType::BlackMarket;
  WidgetRefs::SetText(mCurrency0, StringHelper::ShortHandDigit(blackMarket ? Money(0) : HeldCurrency(), "N0"));
  if (blackMarket) WidgetRefs::SetText(mCurrency1, StringHelper::ShortHandDigit(Money(1), "N0"));
}

void UISystemMerchant::RefreshLabels() {
  const DataStructure::MerchantInstance* record = merchantInstance();
  // The refresh time serves as the identity of a stock: an unchanged time means the same goods,
  // whose slots keep their history across redraws.
  if (record && record->mNextRefreshTime != mShownStockTime) {
    // Another stock: none of its slots was seen for sale.
    mShown = {};
    mShownStockTime = record->mNextRefreshTime;
  }
  RefreshCountdown();
}

void UISystemMerchant::RefreshCountdown() {
  const DataStructure::MerchantInstance* record = LocalMerchants::GetMerchant(merchantType());
  // Without a record the widgets and the free flag stay as they were.
  if (!record) return;
  const int64_t remaining = record->mNextRefreshTime - ServerReplication::serverTime();
  // With a refresh time of 1000, a clock at 999 leaves 1 and still counts down; at 1000 nothing is
  // left and the restock is free.
  const bool free = remaining < 1;
  WidgetRefs::SetShown(mCountdown.Get(), !free);
  if (!free) {
    const char* key =
        merchantType() == MerchantType::BlackMarket ? "merchant_black_market_timer" : "merchant_refresh_timer";
    WidgetRefs::SetText(mCountdownText,
                        TextFormat::Format("{0}{1}", Localization::Get(key), StringHelper::TimeSpanString(remaining)));
  }
  if (!mRestockPrice) return;
  WidgetRefs::SetShown(mRestockFree.Get(), free);
  if (Text* price = mRestockPrice.Get()) {
    price->gameObject().SetActive(!free);
    price->SetText(
        TextFormat::Format("<sprite name=\"money_1\"> {0}", TextFormat::Number(RestockPrice(merchantType()), "N0")));
  }
  // Set together with the labels, so a tap on the button does what the button last showed.
  mCanRestockFreely = free;
}

void UISystemMerchant::SetupEntry(StoreEntry& entry, int16_t bought) {
  GameObject* root = entry.root();
  // The index is used on mShown below, so an entry outside the nine slots must stop here.
  if (!root || entry.mIndex < 0 || entry.mIndex >= kSlotCount) return;
  if (merchantType() == MerchantType::BlackMarket) {
    const auto row = MerchantBlackMarketTable::Get(entry.mInfo.mKind);
    const std::string discount = row ? StringHelper::GetDiscountString(row->mDiscount) : std::string();
    if (GameObject* tag = root->Find("Discount")) {
      tag->SetActive(!discount.empty());
      if (Text* label = tag->GetComponentAt<Text>("Label")) label->SetText(discount);
    }
  } else if (GameObject* tag = root->Find("Discount")) {
    tag->SetActive(false);
  }
  // Holds the previous draw until the last line replaces it. A slot drawn unsold and now bought
  // plays the animation; the next draw finds it already sold and stays still. A slot already sold
  // when the store opens has no previous draw and gets no animation either. The kind must match
  // too, so that different goods in the slot do not count as a sale.
  ShownSlot& shown = mShown[static_cast<std::size_t>(entry.mIndex)];
  const bool sold = bought != 0;
  // A sold slot's stamp stands in place of its price.
  if (GameObject* price = root->Find("Price")) price->SetActive(!sold);
  // Sold by a trade while the store is open: the mask arrives with its animation.
  if (shown.shown && shown.kind == entry.mInfo.mKind && !shown.sold && sold)
    if (GameObject* mask = root->Find("SoldMask"))
      if (Animator* animator = mask->GetComponent<Animator>()) animator->SetTrigger("Refresh");
  shown = ShownSlot{true, entry.mInfo.mKind, sold};
}

void UISystemMerchant::OnButtonRestock() {
  // While a stock is awaited a second tap is dropped, which keeps two requests from overlapping.
  if (closing() || waitingForRefresh()) return;
  if (mCanRestockFreely) {
    RequestStock(true, true);
    return;
  }
  // The paid way asks the player first, whereas the free one above sends its request at once.
  ConfirmGoldRestock(RestockPrice(merchantType()));
}
