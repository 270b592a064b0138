/*
 * Builds cells that carry a selection mark and passes their taps to the panel. A tap goes from the
 * cell's OnButtonClick to OnEntrySelected, which runs the stored callback; no mark changes on that
 * path unless the callback changes one. SelectEntry and ClearSelected walk the cells with Foreach
 * and set marks through isSelected, which keeps the flag and the frame in step.
 */
#include "ui/widgets/UIModuleMerchandiseSelector.h"

#include "model/MerchHelperAccount.h"
#include "platform/Button.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

// ---- Entry

UIModuleMerchandiseSelector::Entry::Entry(GameObject* cell, UIModuleMerchandiseSelector* owner)
    : Cell(cell, owner), mSelectedFrame(cell->Find("SelectedFrame")), mButton(cell->GetComponent<Button>()) {
  WireButton(mButton.Get());
  // A new cell starts unselected, whatever mark its source showed.
  SetSelectedFrame(false);
}

// The early return is why the constructor hides the frame through SetSelectedFrame: mIsSelected
// starts false, so isSelected(false) would leave a frame shown by the template visible.
void UIModuleMerchandiseSelector::Entry::isSelected(bool selected) {
  if (mIsSelected == selected) return;
  mIsSelected = selected;
  SetSelectedFrame(selected);
}

// Changes only the picture; mIsSelected keeps its value, so a caller that wants both goes through
// isSelected.
void UIModuleMerchandiseSelector::Entry::SetSelectedFrame(bool selected) {
  if (GameObject* frame = mSelectedFrame.Get()) frame->SetActive(selected);
}

void UIModuleMerchandiseSelector::Entry::OnButtonClick() {
  // Only a selector makes selector cells.
  if (auto* owner = static_cast<UIModuleMerchandiseSelector*>(mOwner.Get())) owner->OnEntrySelected(*this);
}

// ---- Panel

UIModuleMerchandiseSelector::UIModuleMerchandiseSelector()
    : MerchandiseCellPanel({.className = "UIModuleMerchandiseSelector",
                            .itemsName = "choices",
                            .itemName = "choice",
                            .stacksName = nullptr,
                            .tooltipsByDefault = false,
                            .initsOnNull = false}) {}

void UIModuleMerchandiseSelector::Register() {
  auto r = ComponentRegistry::Register<UIModuleMerchandiseSelector>("UIModuleMerchandiseSelector");
  AddProperties(r);
}

std::unique_ptr<MerchandiseCellPanel::Cell> UIModuleMerchandiseSelector::MakeCell(GameObject* cell) {
  // GetEntry and Foreach cast cells to Entry without a check, which holds because this creates
  // nothing else.
  return std::make_unique<Entry>(cell, this);
}

void UIModuleMerchandiseSelector::SelectEntry(const MerchInfo* merch, bool selected) {
  if (!merch) return;
  Foreach([merch, selected](Entry& entry) {
    // Two cells with equal merchandise are both marked, and marks on other cells stay.
    if (MerchHelper::Equal(&entry.info(), merch) && entry.isSelected() != selected) entry.isSelected(selected);
  });
}

void UIModuleMerchandiseSelector::ClearSelected() {
  Foreach([](Entry& entry) { entry.isSelected(false); });
}

UIModuleMerchandiseSelector::Entry* UIModuleMerchandiseSelector::GetEntry(int index) const {
  return static_cast<Entry*>(CellAt(index));
}

void UIModuleMerchandiseSelector::Foreach(const CustomForeachFunction& function) const {
  if (!function) return;
  for (const auto& entry : cells()) function(static_cast<Entry&>(*entry));
}

void UIModuleMerchandiseSelector::OnEntrySelected(Entry& entry) {
  if (mSelectEntryCallback) mSelectEntryCallback(entry);
}
