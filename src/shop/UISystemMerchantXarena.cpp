/*
 * Fills in the shared merchant store for one merchant: the constructor hands the base a profile,
 * and the overrides supply goods, the sold-out rule, stock age and texts. The stock record in
 * LocalMerchants and the server clock decide both the countdown and when new stock is requested.
 * Tick compares the two, redraws the remaining time while the stock is fresh and starts a stock
 * check once it is stale. mAsked, mRetryIn and mBackoff space out repeated checks when an answer
 * brings no fresh stock.
 */
#include "shop/UISystemMerchantXarena.h"

#include <algorithm>
#include <string>

#include "core/Defines.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalMerchants.h"
#include "tables/MerchantXarenaTable.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"

namespace {

constexpr const char* kXarenaTemplate = "Window/ScrollView/viewport/Content/Template_store";

// A missing record counts as stale, so a caller that gets false may dereference the record. The
// comparison is strict: with a restock time of 100, the stock is still fresh at server time 100
// and stale at 101.
bool XarenaStockStale(const DataStructure::MerchantInstance* record) {
  return !record || record->mNextRefreshTime < ServerReplication::serverTime();
}

}  // namespace

UISystemMerchantXarena::UISystemMerchantXarena()
    : MerchantStoreScreen(Profile{
          .name = "UISystemMerchantXarena",
          .merchantType = MerchantType::Xarena,
          .slotCount = kSlotCount,
          .currency = MerchType::XarenaHonor,
          .currencyNameKey = "honor",
          .currencyTipKey = "honor",
          .currencyTextPath = "Window/HonorRoot/Honor",
          .currencyTipPath = "Window/HonorRoot",
          .tableName = "MerchantXarenaTable",
      }) {}

void UISystemMerchantXarena::Register() {
  auto registration = ComponentRegistry::Register<UISystemMerchantXarena>("UISystemMerchantXarena");
  AddStoreProperties(registration);
  RegisteredScreen::RegisterShow("UISystemMerchantXarena", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemMerchantXarena::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

int32_t UISystemMerchantXarena::RestockPrice() {
  // The price list is indexed by the merchant type's numeric value, so its order has to match the
  // enum.
  return Defines::MerchantManualRefreshPrice[static_cast<std::size_t>(MerchantType::Xarena)];
}

void UISystemMerchantXarena::Init() {
  MerchantStoreScreen::Init();
  GameObject& root = gameObject();
  mRefreshTime = WidgetRefs::At<Text>(root, "Window/RefreshTime/Value");
  mRestockPrice = WidgetRefs::At<Text>(root, "Window/buttonRefresh/Price");
  // The same path stands in the profile as currencyTextPath; a renamed widget needs both changed.
  mHonorText = WidgetRefs::At<Text>(root, "Window/HonorRoot/Honor");
  (void)ButtonBinding::Bind(*this, &root, "Window/buttonRefresh", &UISystemMerchantXarena::OnButtonRestock,
                            profile().name);
  WidgetRefs::SetCaption(&root, "Window/Title", "xarena_shop_title");
  WidgetRefs::SetCaption(&root, "Window/buttonRefresh/Label", "merchant_restock");
  WidgetRefs::SetCaption(&root, std::string(kXarenaTemplate) + "/ButtonTrade/Label", "merchant_buy");
  WidgetRefs::SetCaption(&root, std::string(kXarenaTemplate) + "/SoldMask/Stamp/Label", "merchant_sold_out");
}

std::optional<MerchantStoreScreen::Goods> UISystemMerchantXarena::FindGoods(int32_t kind) const {
  const auto row = MerchantXarenaTable::Get(kind);
  // A kind without a table row yields no goods instead of an entry with made-up values.
  if (!row) return std::nullopt;
  return Goods{row->mKind, row->mPrice, 1, row->mMerchandise};
}

bool UISystemMerchantXarena::SoldOut(const Goods&, int16_t bought) const { return bought > 0; }

bool UISystemMerchantXarena::NeedsStock(const DataStructure::MerchantInstance* record) const {
  // Shares its test with Tick, so the base and the countdown agree on when stock is out of date.
  return XarenaStockStale(record);
}

std::string UISystemMerchantXarena::ShortfallText() const {
  return Localization::Get("xarena_merchant_honor_not_enough");
}

void UISystemMerchantXarena::OnShortfall(const StoreEntry&) {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(ShortfallText())) box->SetButtonLayout(1);
}

// Written without digit grouping, unlike the restock price, which goes through the N0 format.
void UISystemMerchantXarena::RefreshCurrency() { WidgetRefs::SetText(mHonorText, std::to_string(HeldCurrency())); }

void UISystemMerchantXarena::RefreshLabels() {
  WidgetRefs::SetText(mRestockPrice,
                      TextFormat::Format("<sprite name=\"money_1\"> {0}", TextFormat::Number(RestockPrice(), "N0")));
  const DataStructure::MerchantInstance* record = merchantInstance();
  if (!record) {
    // Without a record there is no restock time to count down to, so a dash stands in for it.
    WidgetRefs::SetText(mRefreshTime, "-");
    return;
  }
  const int64_t remaining = record->mNextRefreshTime - ServerReplication::serverTime();
  // The clamp keeps an overdue stock from showing a negative time: 40 seconds past the restock
  // time gives -40, drawn as zero.
  WidgetRefs::SetText(mRefreshTime,
                      TextFormat::Format(Localization::Get("xarena_shop_refresh_time"),
                                         StringHelper::TimeSpanStringColon(std::max<int64_t>(remaining, 0))));
}

void UISystemMerchantXarena::SetupEntry(StoreEntry& entry, int16_t bought) {
  GameObject* root = entry.root();
  if (!root) return;
  // Shows what is left of one: a count of 0 gives 1 of 1, a count of 1 or more gives 0 of 1.
  if (Text* limit = root->GetComponentAt<Text>("LimitCount/Value"))
    limit->SetText(TextFormat::Format(Localization::Get("xarena_shop_limit_times"), bought > 0 ? 0 : 1, 1));
  // A sold slot's stamp stands in place of its price, as in the other merchants.
  if (GameObject* price = root->Find("Price")) price->SetActive(bought <= 0);
}

void UISystemMerchantXarena::Tick(float deltaTime) {
  MerchantStoreScreen::Tick(deltaTime);
  const DataStructure::MerchantInstance* record = LocalMerchants::GetMerchant(MerchantType::Xarena);
  if (!XarenaStockStale(record)) {
    // Fresh stock clears the whole retry state, so when it later runs out the first request goes
    // out without a pause.
    mAsked = false;
    mRetryIn = 0.0f;
    mBackoff = kFirstRetry;
    const int64_t remaining = record->mNextRefreshTime - ServerReplication::serverTime();
    // At exactly zero the stock is not yet stale, and the label keeps its last text.
    if (remaining > 0)
      WidgetRefs::SetText(mRefreshTime, TextFormat::Format(Localization::Get("xarena_shop_refresh_time"),
                                                           StringHelper::TimeSpanStringColon(remaining)));
    return;
  }
  // While a request is under way mAsked must stay set; its result is judged on the first tick
  // after the wait ends.
  if (closing() || waitingForRefresh()) return;
  if (mAsked) {
    // The answer left the stock stale: the server is asked again only after a pause.
    mAsked = false;
    mRetryIn = mBackoff;
    // The pause is taken before doubling, so successive waits are 5, 10, 20, 30 and then 30
    // seconds, as 40 is capped.
    mBackoff = std::min(mBackoff * 2.0f, kLongestRetry);
  }
  if (mRetryIn > 0.0f) {
    // The tick that uses up the pause still returns; the request follows on the next one.
    mRetryIn -= deltaTime;
    return;
  }
  mAsked = true;
  StartStockCheck();
}

void UISystemMerchantXarena::OnButtonRestock() {
  // A restock is not offered during a pending refresh or while the store closes.
  if (closing() || waitingForRefresh()) return;
  ConfirmGoldRestock(RestockPrice());
}
