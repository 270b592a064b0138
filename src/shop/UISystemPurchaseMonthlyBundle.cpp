/*
 * Supplies BundleOfferList with the monthly bundles through overrides that work by row number:
 * what an entry shows, whether it can still be bought, its product and its price. Init copies the
 * table into mRows, and the row numbers are positions in that vector, not table kinds. Whether a
 * bundle counts as bought is not kept here; it is worked out from the account's recharge record
 * and the server's month at each call, so the button caption and the purchase check follow the
 * same rule.
 */
#include "shop/UISystemPurchaseMonthlyBundle.h"

#include "core/Localization.h"
#include "model/RechargeRecord.h"
#include "net/ServerReplication.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/NativePayment.h"
#include "platform/RawImage.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "shop/ShopPayment.h"
#include "state/LocalPlayer.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"

namespace {

constexpr const char* kMonthlyBundleScreenName = "UISystemPurchaseMonthlyBundle";

// A content line: the content's sprite tag, then its name.
std::string MonthlyContentLine(const MerchInfo* content) {
  // A bundle may lack its main or sub content; the label is then set to empty text, so the
  // template's sample text does not stay.
  if (!content) return {};
  return UIHelper::GetResourceSpriteCode(content->mType, content->mData0) + UIHelper::GetMerchandiseName(*content);
}

}  // namespace

void UISystemPurchaseMonthlyBundle::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

void UISystemPurchaseMonthlyBundle::Register() {
  auto registration = ComponentRegistry::Register<UISystemPurchaseMonthlyBundle>(kMonthlyBundleScreenName);
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemPurchaseMonthlyBundle::runtimeSprites)
      .EntryPoint(NativePayment::kResultMessage, &BundleOfferList::OnPurchaseResult);
  RegisteredScreen::RegisterShow(kMonthlyBundleScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

const char* UISystemPurchaseMonthlyBundle::screenName() const { return kMonthlyBundleScreenName; }

void UISystemPurchaseMonthlyBundle::Init() {
  // The rows are gathered before the base Init runs, so that RowCount already answers with the
  // full list while the base sets itself up.
  mRows.clear();
  // Rows without data are dropped here, which lets the other methods dereference mRows entries
  // without a null check.
  for (const auto& [kind, row] : MonthlyBundleTable::GetAll())
    if (row) mRows.push_back(row);
  BundleOfferList::Init();
  if (Text* title = gameObject().GetComponentAt<Text>("Window/Title"))
    title->SetText(Localization::Get("monthly_bundle_title"));
}

void UISystemPurchaseMonthlyBundle::FillEntry(GameObject& entry, int32_t row) {
  // The row is not range-checked here: callers pass 0 to RowCount() - 1.
  const MonthlyBundleTable::Data& data = *mRows[static_cast<std::size_t>(row)];
  if (Text* title = entry.GetComponentAt<Text>("Title")) title->SetText(Localization::Get(data.mNameKey));
  if (data.mMainContent)
    if (RawImage* icon = entry.GetComponentAt<RawImage>("Thumbnail/Icon")) {
      // Without the sprite holder only the icon is left out, with a log line; the texts and the
      // button below are still filled.
      if (const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get())
        UIHelper::SetupIcon(*data.mMainContent, icon, *sprites);
      else Log::Error("{0}: no runtimeSprites, bundle {1} without its icon", kMonthlyBundleScreenName, data.mKind);
    }
  if (Text* main = entry.GetComponentAt<Text>("Main")) main->SetText(MonthlyContentLine(data.mMainContent.get()));
  if (Text* sub = entry.GetComponentAt<Text>("Sub")) sub->SetText(MonthlyContentLine(data.mSubContent.get()));
  // A bundle bought this month keeps its button (a tap says it has no purchase left), which
  // reads as bought rather than offering the price again.
  WidgetRefs::SetCaption(entry, "ButtonPurchase/Label",
                         CanPurchaseRow(row) ? "periodbundle_purchase" : "monthly_bundle_bought");
  WidgetRefs::SetCaption(entry, "Mask/Stamp/Label", "monthly_bundle_bought");
}

// Decides by the month stored in the record. With the server in month 5, a record of month 5 gives
// false and one of month 4 gives true. The repeat count is logged but plays no part in the answer.
bool UISystemPurchaseMonthlyBundle::CanPurchaseRow(int32_t row) const {
  if (row < 0 || row >= RowCount()) return false;
  const DataStructure::RechargeRecord* record =
      LocalPlayer::GetRechargeRecord(mRows[static_cast<std::size_t>(row)]->mProductId);
  // No record for the product means it has not been bought, so the bundle is open.
  if (!record) return true;
  Log::Debug("{0}: record {1} x{2}; {3}, {4}", kMonthlyBundleScreenName, record->mProductID, record->mRepeat,
             record->mPeriod, ServerReplication::monthOfService());
  // A purchase of an earlier month no longer counts.
  return record->mPeriod != ServerReplication::monthOfService();
}

// Needs a valid row, as FillEntry does; Price goes through here and shares that precondition.
std::string UISystemPurchaseMonthlyBundle::ProductId(int32_t row) const {
  return mRows[static_cast<std::size_t>(row)]->mProductId;
}

float UISystemPurchaseMonthlyBundle::Price(int32_t row) const { return ShopPayment::CataloguePrice(ProductId(row)); }
