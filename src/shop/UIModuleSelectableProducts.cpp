/*
 * Lists the selectable products of one type and lets the player fill, claim or buy them. A tab
 * change sets mCatagory and runs Refresh, which copies the matching records out of the shop cache,
 * destroys the old rows and builds one OptionEntry per record. An entry joins its record with its
 * table row, and its button then opens the chooser, sends the free claim or starts a payment. A
 * routine rewrites the countdown from the same filtered records. The rows' listeners keep raw
 * entry addresses, so entries must stay in place while their rows exist.
 */
#include "shop/UIModuleSelectableProducts.h"

#include <string>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/StringHelper.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "shop/UISystemNewEventsRecharge.h"
#include "shop/UISystemSelectableProduct.h"
#include "state/LocalPlayer.h"
#include "state/LocalShop.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"
#include "ui/widgets/UIStateBubble.h"

namespace {
constexpr const char* kProductsPanelName = "UIModuleSelectableProducts";
constexpr float kProductsRefreshSeconds = 1.0f;
}  // namespace

void UIModuleSelectableProducts::Register() {
  auto registration = ComponentRegistry::Register<UIModuleSelectableProducts>(kProductsPanelName);
  // The rows take their sprites from this property, which the class itself does not assign.
  UIModule::AddProperties(registration).Property("runtimeSprites", &UIModuleSelectableProducts::runtimeSprites);
}

// ---- The panel -------------------------------------------------------------------------

void UIModuleSelectableProducts::Init() {
  // PostInit and Refresh both call Init, so a Refresh that comes early still finds the layout and
  // the template. The flag lets the lookup run once.
  if (mInitialized) return;
  mInitialized = true;
  GameObject& root = gameObject();
  mLayout = WidgetRefs::Child(root, "Products/Viewport/Layout");
  mTemplate = WidgetRefs::Child(root, "Products/Viewport/Layout/Template");
  if (!mTemplate) Log::Error("{0}: no row Template under Products/Viewport/Layout", kProductsPanelName);
  // The template sits in the same layout as the rows and would show up as an extra one. Clones are
  // switched on one by one in Refresh.
  WidgetRefs::SetShown(mTemplate, false);
  mWeeklyArt = WidgetRefs::Child(root, "WeeklyArt");
  mMonthlyArt = WidgetRefs::Child(root, "MonthlyArt");
  mTitle = WidgetRefs::At<Text>(root, "Header/Title");
  mRefreshTime = WidgetRefs::At<Text>(root, "Header/RefreshTime");
  mTabBar = WidgetRefs::At<UIModuleTabBar>(root, "TabBar");
  WidgetRefs::SetCaption(root, "Header/Tip", "selectable_products_tip");
  if (mTemplate) {
    // Set once on the template, so the clones made from it later already carry the caption.
    WidgetRefs::SetCaption(mTemplate.Get(), "SoldMask/Stamp/Label", "merchant_sold_out");
  }
}

void UIModuleSelectableProducts::OnEnable() {
  UIModule::OnEnable();
  // While the panel is shown the countdown is written at once and then every second.
  (void)StartRoutine(RefreshTimeLoop());
}

// The loop has no exit of its own: it runs until the routine is stopped from outside.
Routine UIModuleSelectableProducts::RefreshTimeLoop() {
  while (true) {
    RefreshTimeLeft();
    co_await WaitSeconds(kProductsRefreshSeconds);
  }
}

void UIModuleSelectableProducts::PostInit() {
  Init();
  if (UIModuleTabBar* bar = mTabBar.Get()) {
    bar->Init();
    const Ref<UIModuleSelectableProducts> self(this);
    // Added before SetTab below, so that a change raised by the first selection already reaches
    // OnTabBarChange.
    bar->OnTabChange.AddListener(Ref<Object>(this), [self](int position) {
      if (UIModuleSelectableProducts* panel = self.Get()) panel->OnTabBarChange(position);
    });
    // The order of the addTab calls fixes the positions: weekly must be 0 and monthly 1, because
    // OnTabBarChange derives the type from the position.
    const auto addTab = [bar](const std::string& caption, const char* name, Catagory catagory) {
      GameObject* tab = bar->AddButton(caption);
      if (!tab) return;
      tab->SetName(name);
      // Captured by value, as the bubble's check outlives this call. A tab asks by type with kind
      // 0; a row asks the other way round, with type 0 and its own kind.
      const int32_t type = static_cast<int32_t>(catagory);
      UIStateBubble::AddBubble(tab->Find("BubbleRoot"),
                               {[type] { return LocalShop::SelectableProductsBubble(type, 0); }});
    };
    addTab(Localization::Get("selectable_products_title_weekly"), "TabWeekly", Catagory::Weekly);
    addTab(Localization::Get("selectable_products_title_monthly"), "TabMonthly", Catagory::Monthly);
    bar->SetTab(0);
  } else {
    Log::Error("{0}: no TabBar", kProductsPanelName);
  }
  // Draws the list even without a tab bar; mCatagory then still has its Weekly default.
  Refresh();
}

void UIModuleSelectableProducts::OnTabBarChange(int position) {
  // Positions count from 0 and the types from 1: position 0 becomes Weekly (1), position 1 Monthly
  // (2).
  mCatagory = static_cast<Catagory>(position + 1);
  Refresh();
  // Refresh does not touch the title, so it has to follow the tab here.
  WidgetRefs::SetText(mTitle, Localization::Get(mCatagory == Catagory::Monthly ? "selectable_products_title_monthly"
                                                                               : "selectable_products_title_weekly"));
}

void UIModuleSelectableProducts::GetSelectableProducts() {
  // Cleared before the feature check, so a locked feature leaves an empty list and with it no rows
  // and no refresh time. The records pushed below are copies: later changes in the cache show
  // after the next Refresh.
  mSelectableProducts.clear();
  if (!LocalPlayer::FeatureCheck(UnlockableFeature::SelectableProducts, 0)) return;
  for (const auto& [kind, product] : LocalShop::GetSelectableProducts())
    if (product.mType == static_cast<int32_t>(mCatagory)) mSelectableProducts.push_back(product);
}

void UIModuleSelectableProducts::Refresh() {
  Init();
  WidgetRefs::SetShown(mWeeklyArt, mCatagory == Catagory::Weekly);
  WidgetRefs::SetShown(mMonthlyArt, mCatagory == Catagory::Monthly);
  GetSelectableProducts();
  // The row objects go before their entries, because the buttons' listeners point at the entries.
  // Immediate destruction also keeps old rows from sharing the layout with the new ones.
  for (const auto& entry : mEntries)
    if (GameObject* row = entry->root()) Object::DestroyImmediate(row);
  mEntries.clear();
  GameObject* templ = mTemplate.Get();
  if (templ)
    for (const DataStructure::SelectableProductData& product : mSelectableProducts) {
      GameObject* row = Instantiate(*templ, mLayout.Get(), false);
      row->SetName("Product-" + std::to_string(product.mKind));
      row->SetActive(true);
      // Each entry is allocated separately, so its address stays the same while the vector grows.
      // The click listeners captured that address in the constructor.
      mEntries.push_back(std::make_unique<OptionEntry>(*this, row));
      mEntries.back()->Setup(product);
    }
  // Written here too, so that a new list does not show the old countdown until the routine's next
  // turn.
  RefreshTimeLeft();
}

int64_t UIModuleSelectableProducts::GetNextRefreshTime() const {
  // The first record with a time set speaks for the whole list; records with 0 or less are passed
  // over.
  for (const DataStructure::SelectableProductData& product : mSelectableProducts)
    if (product.mType == static_cast<int32_t>(mCatagory) && product.mNextRefreshTime >= 1)
      return product.mNextRefreshTime;
  return 0;
}

void UIModuleSelectableProducts::RefreshTimeLeft() {
  // A refresh at 5000 with the server at 4940 leaves 60. With no refresh time known the difference
  // is negative and goes to TimeSpanString as it is.
  const int64_t left = GetNextRefreshTime() - ServerReplication::serverTime();
  WidgetRefs::SetText(mRefreshTime, TextFormat::Format(Localization::Get("selectable_products_next_refresh_time"),
                                                       StringHelper::TimeSpanString(left)));
}

// ---- A row -----------------------------------------------------------------------------

UIModuleSelectableProducts::OptionEntry::OptionEntry(UIModuleSelectableProducts& owner, GameObject* root)
    : mOwner(&owner),
      mRoot(root),
      mTitle(WidgetRefs::At<Text>(root, "Title")),
      mButton(WidgetRefs::At<Button>(root, "ButtonAction")),
      mButtonLabel(WidgetRefs::At<Text>(root, "ButtonAction/Label")),
      mButtonMask(WidgetRefs::Child(root, "ButtonAction/Mask")),
      mLimitArea(WidgetRefs::Child(root, "Limit")),
      mLimitText(WidgetRefs::At<Text>(root, "Limit/Text")),
      mSoldMask(WidgetRefs::Child(root, "SoldMask")),
      mBubbleRoot(WidgetRefs::Child(root, "ButtonAction/BubbleRoot")),
      mGoldSlot(WidgetRefs::Child(root, "Gold")),
      mItemTemplate(WidgetRefs::Child(root, "Items/Template")) {
  // The listener is tied to the panel but captures the entry itself, so an entry must not be moved
  // or copied once built.
  if (Button* button = mButton.Get())
    button->onClick().AddListener(Ref<Object>(mOwner), [this] { OnButtonPurchase(); });
}

void UIModuleSelectableProducts::OptionEntry::Setup(const DataStructure::SelectableProductData& product) {
  // The entry keeps its own copy, which the button handlers use later.
  mSelectableProduct = product;
  mProductData = SelectableProductsListTable::getData(product.mKind);
  const SelectableProductsListTable::Data* row = mProductData.get();
  WidgetRefs::SetText(mTitle, row ? Localization::Get(row->mNameKey) : std::string());
  // A kind without a table row gets limit 0, which hides the limit text and makes the row sold
  // out. With a limit of 3, two takes leave it on sale and the third closes it.
  const int16_t limit = row ? row->mPurchaseLimit : 0;
  WidgetRefs::SetShown(mLimitArea, limit > 0);
  if (limit > 0)
    WidgetRefs::SetText(mLimitText, TextFormat::Format(Localization::Get("disparity_purchase_limit"), limit));
  // A limit of 0 is sold out from the start.
  const bool soldOut = product.mConsumedTimes >= limit;
  WidgetRefs::SetShown(mSoldMask, soldOut);
  WidgetRefs::SetShown(mButtonMask, soldOut);
  ExtensionFunctions::SetInteractable(mButton.Get(), !soldOut);
  // A sold-out row says so with its stamp alone: its button goes.
  if (Button* button = mButton.Get()) button->gameObject().SetActive(!soldOut);
  // A sold-out row says so; a row with a slot to fill asks for it; then free or the price.
  std::string action;
  if (soldOut) action = Localization::Get("merchant_sold_out");
  else if (!ItemsAllSelected()) action = Localization::Get("selectable_product_purchase_button");
  else if (SelectableProductsListTable::isFree(product.mKind)) action = Localization::Get("bundle_free");
  else action = UISystemNewEventsRecharge::PaidActionText(ProductId(), "-");
  WidgetRefs::SetText(mButtonLabel, action);
  FillSelections();
  const int32_t kind = product.mKind;
  // The check captures the kind alone, not the entry, so it does not depend on the entry's
  // lifetime.
  UIStateBubble::AddBubble(mBubbleRoot.Get(), {[kind] { return LocalShop::SelectableProductsBubble(0, kind); }});
}

bool UIModuleSelectableProducts::OptionEntry::ItemsAllSelected() const {
  // The button's label and its press both ask this one check, so what the label offers is what the
  // press does.
  return SelectableProductSlots::ItemsAllSelected(mSelectableProduct, mProductData.get());
}

void UIModuleSelectableProducts::OptionEntry::FillSelections() {
  const UIRuntimeSpriteHolder* sprites = mOwner->runtimeSprites.Get();
  const SelectableProductsListTable::Data* row = mProductData.get();
  SelectableProductSlots::FillGold(mGoldSlot.Get(), row ? row->mGold : 0, true, sprites);
  // Assigning the new slots frees the ones of an earlier fill.
  mItems = SelectableProductSlots::MakeSlots(mItemTemplate.Get(), SelectableProductSlots::SlotCount(row));
  for (const auto& slot : mItems) {
    // Two members are called mItems: this one is the record's choices, the loop runs over the
    // entry's slot widgets. The index is not checked, so the slot count must not exceed the
    // record's choices.
    slot->Show(mSelectableProduct.mItems[static_cast<std::size_t>(slot->index())], sprites);
    if (Button* button = slot->button()) {
      const int32_t index = slot->index();
      button->onClick().AddListener(Ref<Object>(mOwner), [this, index] { SelectItem(index); });
    }
  }
}

void UIModuleSelectableProducts::OptionEntry::SelectItem(int32_t slot) {
  (void)UISystemSelectableProduct::Show(mSelectableProduct, slot);
}

void UIModuleSelectableProducts::OptionEntry::OnButtonPurchase() {
  if (!ItemsAllSelected()) {
    // The chooser opens at the first slot, whichever slot is still empty.
    SelectItem(0);
    return;
  }
  // A free row is claimed by its kind alone. A paid row goes on to payment only while a take is
  // left: 2 of 3 passes, 3 of 3 does nothing, and a missing table row counts as limit 0.
  if (SelectableProductsListTable::isFree(mSelectableProduct.mKind))
    ServerRequest::SelectableProductPurchase(mSelectableProduct.mKind);
  else if (mSelectableProduct.mConsumedTimes < (mProductData ? mProductData->mPurchaseLimit : 0))
    (void)UISystemNewEventsRecharge::StartPayment(ProductId());
}

std::string UIModuleSelectableProducts::OptionEntry::ProductId() const {
  // Blanks around the table's id are dropped, since the id is used as a lookup key for the price
  // and the payment.
  return mProductData ? std::string(TextParse::Trim(mProductData->mProductId)) : std::string();
}
