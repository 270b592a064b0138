#pragma once
// UISystemSelectableProduct: the dialog in which the player fills the item slots of one
// selectable product, made from the template "Prefabs/Common/SelectableProduct".
//
// It edits its own copy of the product's choices: a slot is picked by tapping it, a
// choice of the slot by tapping it in the choices grid (tapping the chosen one again
// clears the slot). OK with every slot chosen stores the choices in the shop cache
// (which sends them only when they changed) and tells the open recharge hub to redraw;
// OK with a slot empty moves to the first empty slot and stores nothing. Cancel, the
// close button and the background discard the edits.
//
// Each cell of the choices grid keeps the choice kind it was made from: a tap reads the
// kind from its cell. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "model/SelectableProductData.h"
#include "platform/Ref.h"
#include "shop/SelectableProductSlots.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/UIModuleMerchandiseSelector.h"

class GameObject;
class Text;
class UIRuntimeSpriteHolder;

class UISystemSelectableProduct : public AnimatedScreen {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Common/SelectableProduct";

  // Opens the dialog on a copy of the product's kind, type and choices at the slot;
  // null (logged) when the template cannot be built.
  static UISystemSelectableProduct* Show(const DataStructure::SelectableProductData& product, int32_t slot);

  // Keeps the current slot inside the product's slots and moves it to the first empty
  // slot when it holds a choice (stays when every slot does).
  void InitItemIndex();
  void Refresh();
  bool ItemsAllSelected() const;
  // A slot tapped: another slot becomes current, kept inside the product's slots.
  void SetItemIndex(int32_t index);
  void OnButtonOK();

  int32_t itemIndex() const { return mItemIndex; }
  const DataStructure::SelectableProductData& product() const { return mSelectableProduct; }
  // The choice kinds of the current slot's grid cells, in cell order.
  const std::vector<int32_t>& choiceKinds() const { return mChoiceKinds; }
  UIModuleMerchandiseSelector* selector() const { return mModuleMerchSelector.Get(); }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void RefreshItems();
  void RefreshChoices();
  void RefreshButtons();
  void OnMerchSelected(UIModuleMerchandiseSelector::Entry& entry);
  void OnButtonClose();
  int32_t SlotCount() const;

  DataStructure::SelectableProductData mSelectableProduct;
  std::shared_ptr<SelectableProductsListTable::Data> mProductTableData;
  int32_t mItemIndex = 0;
  std::vector<std::unique_ptr<SelectableProductSlots::Slot>> mItemEntries;
  std::vector<MerchInfo> mChoicesList;
  std::vector<int32_t> mChoiceKinds;  // beside mChoicesList: the kind each cell was made from

  Ref<GameObject> mSlotTemplate;
  Ref<UIModuleMerchandiseSelector> mModuleMerchSelector;
  Ref<GameObject> mTitleBlock;
  Ref<Text> mTitle;
  Ref<Text> mDesc;
  Ref<GameObject> mTip;
  Ref<Text> mOKLabel;
};
