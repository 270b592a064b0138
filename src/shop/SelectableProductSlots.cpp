/*
 * Works out from a product's table row how many slots it uses and whether they are filled, and
 * builds and draws the slot cells. MakeSlots clones the cells from a template, Show then picks the
 * filled or empty look, and SetHighlight frames whichever look is active, so it belongs after
 * Show.
 */
#include "shop/SelectableProductSlots.h"

#include <algorithm>
#include <string>

#include "model/SelectableProductData.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Template.h"
#include "tables/MerchInfo.h"
#include "tables/SelectableProductChoicesTable.h"
#include "ui/framework/WidgetRefs.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"

int32_t SelectableProductSlots::SlotCount(const Row* row) {
  if (!row) return 0;
  // The clamp keeps loops over the slots inside the record's choices: a configured 7 becomes 5 and
  // -1 becomes 0.
  return std::clamp<int32_t>(row->mSelectableItemNum, 0, static_cast<int32_t>(SelectableProductsListTable::kSlotCount));
}

bool SelectableProductSlots::ItemsAllSelected(const DataStructure::SelectableProductData& product, const Row* row) {
  if (!row) return false;
  const int32_t count = SlotCount(row);
  for (int32_t i = 0; i < count; ++i)
    if (product.mItems[static_cast<std::size_t>(i)] == 0) return false;
  // A row with zero slots also ends here, so it counts as fully selected, unlike a missing row.
  return true;
}

bool SelectableProductSlots::ItemsAllSelected(const DataStructure::SelectableProductData& product) {
  const auto row = SelectableProductsListTable::getData(product.mKind);
  return ItemsAllSelected(product, row.get());
}

void SelectableProductSlots::FillGold(GameObject* cell, int32_t gold, bool tooltips,
                                      const UIRuntimeSpriteHolder* sprites) {
  if (!cell || !sprites) return;
  UIInfoFiller::Merchandise filler(cell, tooltips);
  filler.Refresh(MerchInfo::Of(MerchType::Money1, 0, gold), true, *sprites);
}

SelectableProductSlots::Slot::Slot(GameObject* root, int32_t index)
    : mRoot(root),
      mFilled(WidgetRefs::Child(root, "Item")),
      mEmpty(WidgetRefs::Child(root, "Empty")),
      mButton(root ? root->GetComponent<Button>() : nullptr),
      mIndex(index) {}

void SelectableProductSlots::Slot::Show(int32_t choiceKind, const UIRuntimeSpriteHolder* sprites) {
  mChoiceKind = choiceKind;
  WidgetRefs::SetShown(mFilled, choiceKind != 0);
  WidgetRefs::SetShown(mEmpty, choiceKind == 0);
  // The kind and the look are already updated at this point, so a missing sprite holder skips only
  // the merchandise drawing.
  if (choiceKind == 0 || !sprites) return;
  if (const auto merch = SelectableProductChoicesTable::getMerch(choiceKind))
    if (GameObject* filled = mFilled.Get()) {
      GameObject* cell = filled->Find("Thumbnail");
      UIInfoFiller::Merchandise filler(cell ? cell : filled, false);
      filler.Refresh(*merch, true, *sprites);
    }
}

void SelectableProductSlots::Slot::SetHighlight(bool highlighted) {
  // Both looks are visited so that the hidden one's frame is switched off. The choice rests on
  // which look is active now: after Show swaps a highlighted slot from filled to empty, the empty
  // look's frame follows only when this is called again.
  for (const Ref<GameObject>& look : {mFilled, mEmpty})
    if (GameObject* shown = look.Get())
      WidgetRefs::SetShown(shown->Find("HighlightFrame"), highlighted && shown->activeSelf());
}

std::vector<std::unique_ptr<SelectableProductSlots::Slot>> SelectableProductSlots::MakeSlots(GameObject* slotTemplate,
                                                                                             int32_t count) {
  std::vector<std::unique_ptr<Slot>> slots;
  if (!slotTemplate) return slots;
  // Hidden before copying, so the template does not appear as an extra slot beside its copies;
  // each copy is activated separately below.
  slotTemplate->SetActive(false);
  GameObject* parent = slotTemplate->parent();
  for (int32_t i = 0; i < count; ++i) {
    GameObject* copy = Instantiate(*slotTemplate, parent, false);
    copy->SetName("Item-" + std::to_string(i));
    copy->SetActive(true);
    // A Slot only refers to its copy and does not destroy it with itself, so another call adds new
    // copies next to the earlier ones.
    slots.push_back(std::make_unique<Slot>(copy, i));
  }
  return slots;
}
