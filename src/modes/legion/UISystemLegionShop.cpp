/*
 * Fills in the merchant store base for the Legion's merchant: the constructor hands it a profile
 * of paths, keys and currency, and the overrides supply the goods, the sold-out rule and the
 * labels. The base's widgets are set up first, then this screen's own clock and captions. The
 * restock clock and the decision to ask for new stock both compare the cached record's next
 * refresh time with the server's time, never with the device's clock.
 */
#include "modes/legion/UISystemLegionShop.h"

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalMerchants.h"
#include "tables/MerchantLegionTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"

// The base reads its widgets and texts through this profile, so the paths have to match the
// "LegionShop" scene and the keys the localization table.
UISystemLegionShop::UISystemLegionShop()
    : MerchantStoreScreen(Profile{
          .name = "UISystemLegionShop",
          .merchantType = MerchantType::Legion,
          .slotCount = kSlotCount,
          .currency = MerchType::LegionCoin,
          .currencyNameKey = "legion_coin",
          .currencyTipKey = "legion_coin",
          .currencyTextPath = "Window/LegionCoinRoot/LegionCoin",
          .currencyTipPath = "Window/LegionCoinRoot",
          .tableName = "MerchantLegionTable",
      }) {}

void UISystemLegionShop::Register() {
  auto registration = ComponentRegistry::Register<UISystemLegionShop>("UISystemLegionShop");
  AddStoreProperties(registration);
  RegisteredScreen::RegisterShow("UISystemLegionShop", [](const RegisteredScreen::ShowArguments&) { Show(); });
}

void UISystemLegionShop::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// Takes a span, not a point in time: 90000 seconds is 25 hours, and it reads as 25 hours rather
// than one day and one hour.
std::string UISystemLegionShop::RefreshTimeText(int64_t remainingSeconds) {
  // A stock can last longer than a day: the hours run on past 24 rather than drop days.
  return TextFormat::Format(Localization::Get("legion_shop_refresh_time"),
                            StringHelper::TimeSpanStringColonLeadingByHour(remainingSeconds));
}

void UISystemLegionShop::Init() {
  // The base is set up first; the lines below only add what this shop has beyond it.
  MerchantStoreScreen::Init();
  GameObject& root = gameObject();
  mRefreshTime = WidgetRefs::At<Text>(root, "Window/RefreshTime/Value");
  WidgetRefs::SetCaption(&root, "Window/Title", "legion_shop_title");
  WidgetRefs::SetCaption(&root, "Window/ScrollView/viewport/Content/Template_store/ButtonTrade/Label",
                         "legion_shop_buy");
  WidgetRefs::SetCaption(&root, "Window/ScrollView/viewport/Content/Template_store/SoldMask/Stamp/Label",
                         "legion_shop_sold_out");
}

// A kind the table does not know yields no goods rather than an empty entry.
std::optional<MerchantStoreScreen::Goods> UISystemLegionShop::FindGoods(int32_t kind) const {
  const auto row = MerchantLegionTable::Get(kind);
  if (!row) return std::nullopt;
  return Goods{row->mKind, row->mPrice, row->mLimitCount, row->mMerchandise};
}

// With a limit of 5, the fifth purchase sells the entry out and four still leave it open.
bool UISystemLegionShop::SoldOut(const Goods& goods, int16_t bought) const { return bought >= goods.mLimitCount; }

// No record counts as stale. The comparison is strict: a refresh time of 1000 is still current at
// server time 1000 and stale at 1001.
bool UISystemLegionShop::NeedsStock(const DataStructure::MerchantInstance* record) const {
  return !record || record->mNextRefreshTime < ServerReplication::serverTime();
}

// The dash stands while no stock is cached, when there is no time to count down to.
void UISystemLegionShop::RefreshLabels() {
  const DataStructure::MerchantInstance* record = merchantInstance();
  WidgetRefs::SetText(mRefreshTime,
                      record ? RefreshTimeText(record->mNextRefreshTime - ServerReplication::serverTime()) : "-");
}

void UISystemLegionShop::SetupEntry(StoreEntry& entry, int16_t bought) {
  if (GameObject* root = entry.root())
    if (Text* limit = root->GetComponentAt<Text>("LimitCount/Value"))
      limit->SetText(TextFormat::Format(Localization::Get("legion_shop_limit"), bought, entry.mInfo.mLimitCount));
}

void UISystemLegionShop::Tick(float deltaTime) {
  MerchantStoreScreen::Tick(deltaTime);
  const DataStructure::MerchantInstance* record = LocalMerchants::GetMerchant(MerchantType::Legion);
  if (!record) return;
  const int64_t remaining = record->mNextRefreshTime - ServerReplication::serverTime();
  // While time remains the tick only rewrites the clock. From zero on the text is left alone, so
  // the label does not run into negative spans.
  if (remaining > 0) {
    WidgetRefs::SetText(mRefreshTime, RefreshTimeText(remaining));
    return;
  }
  // One request at a time: the tick comes round again before a slow reply does.
  if (waitingForRefresh()) return;
  // A server whose reply left this very stock in place is not asked again.
  if (stockAskedFor() == record->mNextRefreshTime) return;
  StartStockCheck();
}
