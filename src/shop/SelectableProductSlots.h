#pragma once
// SelectableProductSlots: what the screens of selectable products share about a
// product's slots: how many there are, whether every one is chosen, the gold slot and
// the item slots, each a copy of its template showing the chosen merchandise or an
// empty look.
//
// An item slot's object holds "Item" (the filled look, whose merchandise cell is its
// "Thumbnail", else itself) and "Empty"
// (the empty look); each may hold a "HighlightFrame". The slot's own Button, when it has
// one, is the tap target. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Button.h"  // button() resolves its Ref inline
#include "platform/Ref.h"
#include "tables/SelectableProductsListTable.h"

class GameObject;
class UIRuntimeSpriteHolder;

namespace DataStructure {
class SelectableProductData;
}

class SelectableProductSlots {
 public:
  using Row = SelectableProductsListTable::Data;

  // The slots the row uses: its slot count kept to 0 ... 5 (a record holds five choices);
  // 0 for no row.
  static int32_t SlotCount(const Row* row);
  // Every used slot of the record holds a choice other than 0; false without a row.
  static bool ItemsAllSelected(const DataStructure::SelectableProductData& product, const Row* row);
  static bool ItemsAllSelected(const DataStructure::SelectableProductData& product);

  // Shows the product's gold (Money1, amount gold) in the merchandise cell, with its
  // amount; tooltips as asked.
  static void FillGold(GameObject* cell, int32_t gold, bool tooltips, const UIRuntimeSpriteHolder* sprites);

  // One item slot of a product.
  class Slot {
   public:
    Slot(GameObject* root, int32_t index);

    // The choice's merchandise with its amount, or the empty look for kind 0. A kind the
    // choices table does not know shows the filled look unfilled.
    void Show(int32_t choiceKind, const UIRuntimeSpriteHolder* sprites);
    // The highlight frame of the shown look.
    void SetHighlight(bool highlighted);

    int32_t index() const { return mIndex; }
    int32_t choiceKind() const { return mChoiceKind; }
    GameObject* root() const { return mRoot.Get(); }
    Button* button() const { return mButton.Get(); }

   private:
    Ref<GameObject> mRoot;
    Ref<GameObject> mFilled;
    Ref<GameObject> mEmpty;
    Ref<Button> mButton;
    int32_t mIndex = 0;
    int32_t mChoiceKind = 0;
  };

  // Copies of the (hidden) template beside it, shown and named "Item-" and the slot
  // index, one per slot 0 ... count - 1.
  static std::vector<std::unique_ptr<Slot>> MakeSlots(GameObject* slotTemplate, int32_t count);
};
