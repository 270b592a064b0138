/*
 * Feeds the disparity bundle table to the shared BundleOfferList. Init copies the table's rows
 * into mRows, and the overrides then answer the base class by row: which template, what content,
 * which product and price, and whether it can still be bought. A row number is a position in
 * mRows, not a bundle kind, so the vector must keep its order while entries exist.
 */
#include "shop/UISystemPurchaseDisparityBundle.h"

#include <span>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/RechargeRecord.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/NativePayment.h"
#include "platform/SceneManager.h"
#include "platform/Text.h"
#include "state/LocalPlayer.h"
#include "tables/ShopBundlesVipPointTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

constexpr const char* kDisparityBundleScreenName = "UISystemPurchaseDisparityBundle";
// Every disparity bundle can be bought once.
constexpr int32_t kDisparityPurchaseLimit = 1;
// The tint of a sold bundle's bonus ribbon.
constexpr glm::vec4 kDisparitySoldRibbon{0.42f, 0.40f, 0.40f, 1.0f};

}  // namespace

void UISystemPurchaseDisparityBundle::Show() { (void)SceneManager::LoadScene(kSceneName, LoadSceneMode::Additive); }

// The entry point routes the native payment's result message to the handler inherited from
// BundleOfferList; without it a finished payment would not reach this screen.
void UISystemPurchaseDisparityBundle::Register() {
  auto registration = ComponentRegistry::Register<UISystemPurchaseDisparityBundle>(kDisparityBundleScreenName);
  UISystem::AddProperties(registration)
      .Property("runtimeSprites", &UISystemPurchaseDisparityBundle::runtimeSprites)
      .EntryPoint(NativePayment::kResultMessage, &BundleOfferList::OnPurchaseResult);
  RegisteredScreen::RegisterShow(kDisparityBundleScreenName, [](const RegisteredScreen::ShowArguments&) { Show(); });
}

// Style 3 gives "Template_3"; 7 or -1 gives "Template_0".
std::string UISystemPurchaseDisparityBundle::TemplateForStyle(int32_t style) {
  return "Template_" + std::to_string(style >= 0 && style < kStyleCount ? style : 0);
}

const char* UISystemPurchaseDisparityBundle::screenName() const { return kDisparityBundleScreenName; }

// The row must lie between 0 and RowCount() - 1, as it is not checked here. The warning is raised
// here because TemplateForStyle falls back silently.
std::string UISystemPurchaseDisparityBundle::TemplateName(int32_t row) const {
  const DisparityBundleTable::Data& data = *mRows[static_cast<std::size_t>(row)];
  if (data.mStyle < 0 || data.mStyle >= kStyleCount)
    Log::Warning("{0}: bundle {1} has style {2}, shown as style 0", kDisparityBundleScreenName, data.mKind,
                 data.mStyle);
  return TemplateForStyle(data.mStyle);
}

// Names all the styles, "Template_0" to "Template_4", whether or not a row uses them. Raising
// kStyleCount needs a matching template in the layout.
std::vector<std::string> UISystemPurchaseDisparityBundle::TemplateNames() const {
  std::vector<std::string> names;
  for (int32_t style = 0; style < kStyleCount; ++style) names.push_back(TemplateForStyle(style));
  return names;
}

void UISystemPurchaseDisparityBundle::Init() {
  // Cleared first so that another Init would not list the rows twice. Null rows are dropped below,
  // which lets the other methods dereference an entry of mRows without a check.
  mRows.clear();
  for (const auto& [kind, row] : DisparityBundleTable::GetAll())
    if (row) mRows.push_back(row);
  // Runs after the rows are in place, so that RowCount and the other overrides already answer
  // correctly for whatever the base class asks.
  BundleOfferList::Init();
  if (Text* title = gameObject().GetComponentAt<Text>("Window/Title"))
    title->SetText(Localization::Get("disparity_bundle_title"));
}

// Each widget is looked up by its path and skipped when the template lacks it, so the styles may
// differ in what they show.
void UISystemPurchaseDisparityBundle::FillEntry(GameObject& entry, int32_t row) {
  const DisparityBundleTable::Data& data = *mRows[static_cast<std::size_t>(row)];
  if (Text* name = entry.GetComponentAt<Text>("Name")) name->SetText(Localization::Get(data.mNameKey));
  if (UIModuleMerchandiseListing* listing = entry.GetComponentAt<UIModuleMerchandiseListing>("Items")) {
    // Gathers copies of the items and leaves out empty slots, since the listing takes a continuous
    // run of values.
    std::vector<MerchInfo> items;
    for (const auto& item : data.mItems)
      if (item) items.push_back(*item);
    listing->Setup(std::span<const MerchInfo>(items), true);
  }
  if (Text* multiply = entry.GetComponentAt<Text>("Multiply/Label"))
    multiply->SetText(TextFormat::Format(Localization::Get("disparity_bonus_multiply"), data.mMultiply));
  // A bundle without a bonus shows no badge.
  WidgetRefs::SetShown(entry.Find("Multiply"), data.mMultiply > 0);
  // A sold bundle greys its ribbon: under the mask alone its red still stands out.
  if (!CanPurchaseRow(row))
    if (Image* ribbon = entry.GetComponentAt<Image>("Multiply")) ribbon->SetColor(kDisparitySoldRibbon);
  WidgetRefs::SetCaption(entry, "ButtonPurchase/Label", "periodbundle_purchase");
  WidgetRefs::SetCaption(entry, "Mask/Stamp/Label", "disparity_bundle_sold");
  if (Text* limit = entry.GetComponentAt<Text>("Limit"))
    limit->SetText(TextFormat::Format(Localization::Get("disparity_purchase_limit"), kDisparityPurchaseLimit));
  // The points belong to the store product, not to the bundle's kind. The label is filled even for
  // 0 points, but its block is then hidden.
  const int32_t points = ShopBundlesVipPointTable::GetPoint(data.mProductId);
  if (Text* vip = entry.GetComponentAt<Text>("Vip/Label"))
    vip->SetText(TextFormat::Format(Localization::Get("vip_recharge_bonus"), points));
  WidgetRefs::SetShown(entry.Find("Vip"), points > 0);
}

// Unlike the other row methods this one accepts any number and answers false outside the list.
bool UISystemPurchaseDisparityBundle::CanPurchaseRow(int32_t row) const {
  if (row < 0 || row >= RowCount()) return false;
  const std::string& productId = mRows[static_cast<std::size_t>(row)]->mProductId;
  // The record is read for the log line only; the decision comes from CanBuyOneTimeBundle.
  if (const DataStructure::RechargeRecord* record = LocalPlayer::GetRechargeRecord(productId))
    Log::Debug("buy '{0}' {1} times", productId, record->mRepeat);
  return LocalPlayer::CanBuyOneTimeBundle(productId);
}

std::string UISystemPurchaseDisparityBundle::ProductId(int32_t row) const {
  return mRows[static_cast<std::size_t>(row)]->mProductId;
}

float UISystemPurchaseDisparityBundle::Price(int32_t row) const { return mRows[static_cast<std::size_t>(row)]->mPrice; }
