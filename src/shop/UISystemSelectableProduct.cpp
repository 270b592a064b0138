/*
 * Lets the player choose one item for each slot of a product, working on a local copy that reaches
 * the shop cache only through OnButtonOK. Show fills the copy, PostInit looks up the table row and
 * builds the slots, and Refresh redraws slots, choices and buttons from the copy and the current
 * slot index. Changing slot rebuilds the choices grid, while tapping a choice updates the copy and
 * the marks in place. The grid's cells, mChoicesList and mChoiceKinds share one order, which is
 * how a tapped cell is traced back to its kind.
 */
#include "shop/UISystemSelectableProduct.h"

#include <algorithm>
#include <string>

#include "core/Localization.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "shop/UISystemSelectableProductsTiming.h"
#include "state/LocalShop.h"
#include "state/OfferLinks.h"
#include "tables/SelectableProductChoicesTable.h"
#include "ui/framework/DialogTemplate.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIHelper.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

namespace {
constexpr const char* kChooserName = "UISystemSelectableProduct";
}  // namespace

void UISystemSelectableProduct::Register() {
  auto registration = ComponentRegistry::Register<UISystemSelectableProduct>(kChooserName);
  UISystem::AddProperties(registration).Property("runtimeSprites", &UISystemSelectableProduct::runtimeSprites);
}

// Only kind, type and choices are copied, so other fields of the product, such as its consumed
// count, must not be read from the dialog's copy. PostInit depends on the copy and the slot, so
// both have to be set before it runs; Init uses neither.
UISystemSelectableProduct* UISystemSelectableProduct::Show(const DataStructure::SelectableProductData& product,
                                                           int32_t slot) {
  auto* dialog = InstantiateDialog<UISystemSelectableProduct>(kChooserName, kTemplatePath);
  if (!dialog) return nullptr;
  dialog->gameObject().SetName("SelectableProduct");
  dialog->mSelectableProduct.mKind = product.mKind;
  dialog->mSelectableProduct.mType = product.mType;
  dialog->mSelectableProduct.mItems = product.mItems;
  dialog->mItemIndex = slot;
  return dialog;
}

void UISystemSelectableProduct::Init() {
  GameObject& root = gameObject();
  mSlotTemplate = WidgetRefs::Child(root, "Window/Slots/Template");
  // The template stays hidden and serves only as the source for the slots made in PostInit.
  WidgetRefs::SetShown(mSlotTemplate, false);
  mModuleMerchSelector = WidgetRefs::At<UIModuleMerchandiseSelector>(root, "Window/Choices");
  mTitleBlock = WidgetRefs::Child(root, "Window/Info/TitleBlock");
  mTitle = WidgetRefs::At<Text>(root, "Window/Info/TitleBlock/Title");
  mDesc = WidgetRefs::At<Text>(root, "Window/Info/Desc");
  mTip = WidgetRefs::Child(root, "Window/Info/Tip");
  mOKLabel = WidgetRefs::At<Text>(root, "Window/Buttons/ButtonOK/Label");
  WidgetRefs::SetCaption(root, "Window/Header/Title", "selectable_product_choose_title");
  WidgetRefs::SetCaption(root, "Window/SlotsCaption", "selectable_product_slots_caption");
  WidgetRefs::SetCaption(root, "Window/ChoicesCaption", "selectable_product_choices_caption");
  WidgetRefs::SetCaption(root, "Window/Info/Tip", "selectable_product_no_choice_tip");
  WidgetRefs::SetCaption(root, "Window/Buttons/ButtonCancel/Label", "cancel");
  for (const char* path : {"Background", "Window/ButtonClose", "Window/Buttons/ButtonCancel"})
    if (Button* button = root.GetComponentAt<Button>(path))
      button->onClick().AddListener(Ref<Object>(this), [this] { OnButtonClose(); });
  if (Button* ok = root.GetComponentAt<Button>("Window/Buttons/ButtonOK"))
    ok->onClick().AddListener(Ref<Object>(this), [this] { OnButtonOK(); });
  if (UIModuleMerchandiseSelector* selector = mModuleMerchSelector.Get())
    selector->SetSelectEntryCallback([this](UIModuleMerchandiseSelector::Entry& entry) { OnMerchSelected(entry); });
}

void UISystemSelectableProduct::PostInit() {
  // The row comes first because the slot count is taken from it, and both InitItemIndex and
  // MakeSlots need that count.
  mProductTableData = SelectableProductsListTable::getData(mSelectableProduct.mKind);
  InitItemIndex();
  mItemEntries = SelectableProductSlots::MakeSlots(mSlotTemplate.Get(), SlotCount());
  for (const auto& slot : mItemEntries)
    if (Button* button = slot->button()) {
      // The index is copied into the handler, so a tap does not depend on the loop's slot
      // reference.
      const int32_t index = slot->index();
      button->onClick().AddListener(Ref<Object>(this), [this, index] { SetItemIndex(index); });
    }
  Refresh();
}

int32_t UISystemSelectableProduct::SlotCount() const {
  return SelectableProductSlots::SlotCount(mProductTableData.get());
}

// Clamps first, then searches. With items 5, 0, 7 a start at slot 2 moves to slot 1, while a start
// at slot 1 stays there. With items 5, 6, 7 no slot is empty and the clamped index is kept.
void UISystemSelectableProduct::InitItemIndex() {
  const int32_t count = SlotCount();
  mItemIndex = std::clamp(mItemIndex, 0, std::max(count - 1, 0));
  // The zero count is tested before the items are read; the clamp yields index 0 even for a
  // product with no slots.
  if (count == 0 || mSelectableProduct.mItems[static_cast<std::size_t>(mItemIndex)] == 0) return;
  for (int32_t i = 0; i < count; ++i)
    if (mSelectableProduct.mItems[static_cast<std::size_t>(i)] == 0) {
      mItemIndex = i;
      return;
    }
}

void UISystemSelectableProduct::Refresh() {
  RefreshItems();
  RefreshChoices();
  RefreshButtons();
}

bool UISystemSelectableProduct::ItemsAllSelected() const {
  return SelectableProductSlots::ItemsAllSelected(mSelectableProduct, mProductTableData.get());
}

void UISystemSelectableProduct::SetItemIndex(int32_t index) {
  if (index == mItemIndex) return;
  // In a product of three slots an index of 7 becomes 2 and -1 becomes 0, so the current index can
  // be used on the items without another check.
  mItemIndex = std::clamp(index, 0, std::max(SlotCount() - 1, 0));
  Refresh();
}

// Redraws the slots and the information panel. The panel shows either the title and description or
// the tip, depending on whether the current slot holds a choice.
void UISystemSelectableProduct::RefreshItems() {
  const UIRuntimeSpriteHolder* sprites = runtimeSprites.Get();
  for (const auto& slot : mItemEntries) {
    slot->Show(mSelectableProduct.mItems[static_cast<std::size_t>(slot->index())], sprites);
    slot->SetHighlight(slot->index() == mItemIndex);
  }
  const int32_t current = SlotCount() > 0 ? mSelectableProduct.mItems[static_cast<std::size_t>(mItemIndex)] : 0;
  const bool chosen = current >= 1;
  WidgetRefs::SetShown(mTitleBlock, chosen);
  if (Text* desc = mDesc.Get()) desc->gameObject().SetActive(chosen);
  WidgetRefs::SetShown(mTip, !chosen);
  if (!chosen) return;
  const auto merch = SelectableProductChoicesTable::getMerch(current);
  // A chosen kind without merchandise data leaves the title and description blank instead of
  // showing the text of the previous choice.
  WidgetRefs::SetText(mTitle, merch ? UIHelper::GetMerchandiseName(*merch) : std::string());
  WidgetRefs::SetText(mDesc, merch ? UIHelper::GetMerchandiseDesc(*merch, "") : std::string());
}

// Rebuilds the grid for the current slot and then marks the cell of the choice already made, if
// there is one.
void UISystemSelectableProduct::RefreshChoices() {
  mChoicesList.clear();
  mChoiceKinds.clear();
  if (mProductTableData && SlotCount() > 0)
    for (const int32_t kind : mProductTableData->mChoices[static_cast<std::size_t>(mItemIndex)]) {
      // A 0 ends the slot's list, so kinds after it are not offered. Kinds 11, 12, 0, 13 give
      // cells for 11 and 12; if 12 has no merchandise it is left out of both lists, and cell 0 is
      // still kind 11.
      if (kind == 0) break;
      if (const auto merch = SelectableProductChoicesTable::getMerch(kind)) {
        mChoicesList.push_back(*merch);
        mChoiceKinds.push_back(kind);
      }
    }
  UIModuleMerchandiseSelector* selector = mModuleMerchSelector.Get();
  if (!selector) return;
  selector->Setup(&mChoicesList, true);
  // Each cell is named after the kind it was made from.
  for (std::size_t i = 0; i < mChoiceKinds.size(); ++i)
    if (UIModuleMerchandiseSelector::Entry* entry = selector->GetEntry(static_cast<int>(i)))
      if (RectTransform* cell = entry->root()) cell->gameObject().SetName("Choice-" + std::to_string(mChoiceKinds[i]));
  const int32_t current = SlotCount() > 0 ? mSelectableProduct.mItems[static_cast<std::size_t>(mItemIndex)] : 0;
  if (current == 0) return;
  for (std::size_t i = 0; i < mChoiceKinds.size(); ++i)
    if (mChoiceKinds[i] == current)
      if (UIModuleMerchandiseSelector::Entry* entry = selector->GetEntry(static_cast<int>(i))) entry->isSelected(true);
}

void UISystemSelectableProduct::RefreshButtons() {
  // The same test decides what OnButtonOK does, so the label tells the player whether OK will
  // confirm or move on to an empty slot.
  WidgetRefs::SetText(mOKLabel, Localization::Get(ItemsAllSelected() ? "ok" : "selectable_product_button_next_item"));
}

void UISystemSelectableProduct::OnMerchSelected(UIModuleMerchandiseSelector::Entry& entry) {
  UIModuleMerchandiseSelector* selector = mModuleMerchSelector.Get();
  if (!selector || SlotCount() == 0) return;
  // The kind comes from the cell tapped: its place in the grid is its place in the list.
  int32_t kind = 0;
  // Entries are compared by address, not by content, so two cells showing the same merchandise are
  // still told apart.
  for (std::size_t i = 0; i < mChoiceKinds.size(); ++i)
    if (selector->GetEntry(static_cast<int>(i)) == &entry) kind = mChoiceKinds[i];
  if (kind == 0) return;
  // A reference into the dialog's copy: the assignments below change the stored choice directly.
  // If the slot holds 11, tapping 11 makes it 0 and tapping 12 makes it 12.
  int32_t& chosen = mSelectableProduct.mItems[static_cast<std::size_t>(mItemIndex)];
  if (chosen == kind) {
    entry.isSelected(false);
    chosen = 0;
  } else {
    chosen = kind;
    // The old mark is cleared before the new one is set; in the reverse order the new mark would
    // be cleared too.
    selector->ClearSelected();
    entry.isSelected(true);
  }
  // The grid is not rebuilt, because the marks were already changed above. The slots and the OK
  // label do depend on the new choice.
  RefreshItems();
  RefreshButtons();
}

void UISystemSelectableProduct::OnButtonOK() {
  if (closing()) return;
  if (!ItemsAllSelected()) {
    InitItemIndex();
    Refresh();
    return;
  }
  // Stored before the others are told, because the carousel's Refresh rebuilds its pages from the
  // shop cache and would otherwise show the old choices.
  LocalShop::SetSelectableProduct(mSelectableProduct);
  OfferLinks::Tell(OfferLinks::newEventsRecharge.RefreshSelectableProducts);
  if (auto* carousel = UISystem::Get<UISystemSelectableProductsTiming>()) carousel->Refresh();
  Close(2.0f);
}

void UISystemSelectableProduct::OnButtonClose() {
  if (!closing()) Close(2.0f);
}
