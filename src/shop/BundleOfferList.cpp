/*
 * Builds a list of bundle offers from templates, one entry per row, and answers the taps on them.
 * Init finds the content layout and hides the templates; Preparation then has Build copy, fill and
 * price them, so Init has to run first. The derived class is asked about availability at build
 * time for the mask and button, and again at the tap, since the records may change in between.
 */
#include "shop/BundleOfferList.h"

#include <optional>

#include "core/ExtensionFunctions.h"
#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/LayoutGroup.h"
#include "platform/Log.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "shop/ShopPayment.h"
#include "ui/framework/ButtonBinding.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIModuleGridAnimation.h"

BundleOfferList::BundleOfferList() { needPreparation = true; }

void BundleOfferList::ShowLimitReached() {
  if (UISystemPopupBox* box = UISystemPopupBox::Show(Localization::Get("monthly_bundle_limit_reach")))
    box->SetButtonLayout(1);
}

void BundleOfferList::OnPurchaseResult(const std::string& text) { (void)ShopPayment::Finish(text); }

void BundleOfferList::Init() {
  GameObject& root = gameObject();
  mContent = WidgetRefs::Child(root, kContentPath);
  if (!mContent) Log::Error("{0}: no entry layout at {1}", screenName(), kContentPath);
  mGridAnimation = WidgetRefs::At<UIModuleGridAnimation>(root, kContentPath);
  // Hidden, not destroyed: the templates stay under the content layout, where Build looks them up
  // by name and copies them.
  for (const std::string& name : TemplateNames()) WidgetRefs::SetShown(WidgetRefs::Child(mContent.Get(), name), false);
  (void)ButtonBinding::Bind(*this, &root, "Background", &BundleOfferList::OnButtonClose, screenName());
  (void)ButtonBinding::Bind(*this, &root, "Window/ButtonClose", &BundleOfferList::OnButtonClose, screenName());
}

Routine BundleOfferList::Preparation() {
  co_await UISystem::Preparation();
  Build();
}

void BundleOfferList::Build() {
  GameObject* content = mContent.Get();
  if (!content) return;
  for (int32_t row = 0; row < RowCount(); ++row) {
    const std::string name = TemplateName(row);
    GameObject* source = name.empty() ? nullptr : content->Find(name);
    // A skipped row leaves no entry, so positions in mEntries can differ from rows: if row 1 of 3
    // has no template, the entries hold rows 0 and 2.
    if (!source) {
      Log::Warning("{0}: no template {1} for row {2}", screenName(), name, row);
      continue;
    }
    GameObject* root = Instantiate(*source, content);
    if (!root) continue;
    root->SetName("Entry_" + std::to_string(row));
    // Init hid the source, so the copy is switched on here.
    root->SetActive(true);
    OptionEntry entry;
    entry.row = row;
    entry.root = Ref<GameObject>(root);
    entry.mask = Ref<GameObject>(root->Find("Mask"));
    entry.button = Ref<GameObject>(root->Find("ButtonPurchase"));
    (void)ButtonBinding::Bind(
        *this, root, "ButtonPurchase", [this, row] { OnButtonPurchase(row); }, screenName());
    // Runs before the price is set, so a catalogue price overwrites the label FillEntry left;
    // without one that label stays.
    FillEntry(*root, row);
    // The button of an offer on sale shows the catalogue's price of the product when the
    // catalogue lists it.
    const std::string price = CanPurchaseRow(row) ? ShopPayment::PriceText(ProductId(row)) : std::string();
    if (Text* label = price.empty() ? nullptr : root->GetComponentAt<Text>("ButtonPurchase/Label"))
      label->SetText(price);
    RefreshAvailability(entry);
    mEntries.push_back(entry);
  }
  // Done once after the loop, so the layout takes in every new entry before the transition starts.
  for (LayoutGroup* group : content->GetComponents<LayoutGroup>()) group->Rebuild();
  if (UIModuleGridAnimation* animation = mGridAnimation.Get()) animation->PlayTransitionIn();
}

// When ShutsSoldEntries is false, a sold entry gets the mask but keeps its button, and a tap that
// reaches OnButtonPurchase shows the limit message.
void BundleOfferList::RefreshAvailability(OptionEntry& entry) {
  entry.purchasable = CanPurchaseRow(entry.row);
  WidgetRefs::SetShown(entry.mask, !entry.purchasable);
  // A sold entry of a list that shuts them says so with its mask alone: its button goes.
  if (ShutsSoldEntries())
    if (GameObject* button = entry.button.Get()) {
      ExtensionFunctions::SetInteractable(button->GetComponent<Button>(), entry.purchasable);
      button->SetActive(entry.purchasable);
    }
}

void BundleOfferList::OnButtonPurchase(int32_t row) {
  if (closing() || row < 0 || row >= RowCount()) return;
  if (!CanPurchaseRow(row)) {
    ShowLimitReached();
    return;
  }
  (void)ShopPayment::Start(ProductId(row), Price(row), gameObject().name());
}

void BundleOfferList::OnButtonClose() {
  if (!closing()) Close(kCloseLinger);
}
