#pragma once
// DropDownMultiSelect: a panel that opens a grid of check-box items below its owner's
// button and lets the player tick any number of them; each tick is reported at once
// through mOnItemClick (value, ticked). The owner adds and clears the items and calls
// OnPointerClick from its button. Positions listed in mNullDataPos (set on the panel's
// object) hold invisible gap items of value -1 that no value list reports. While the
// list is open a full-screen "Blocker" above it catches every tap: a tap outside the
// list closes it, and either way the tap goes on to the control beneath, so a tap
// inside ticks the item under it and a tap outside reaches what lies below.
//
//   dropDown->mOnItemClick = [this](int value, bool ticked) { ... };
//   dropDown->AddItem(1, Localization::Get("filter_warrior"));
//   dropDown->AdjustBg();
//
// Children: "DropDownlist" (grid layout) with the hidden item template
// "DropDownlist/Template" ("CheckMark", "CheckMarkBG" with a button, "Label"), "Bg"
// (sized to the grid by AdjustBg), optional "Blocker". Main thread only.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class GameObject;
class GridLayoutGroup;
class Image;
class RectTransform;
class Text;
struct PointerEventData;

class DropDownMultiSelect : public UIModule {
 public:
  struct ItemEntry {
    static constexpr int InvalidValue = -1;

    int Value = InvalidValue;
    std::string Label;
    bool mSelect = false;
    Ref<DropDownMultiSelect> mOwner;
    Ref<GameObject> mRoot;
    Ref<Image> mCheckMark;
    Ref<Image> mCheckMarkBg;
    Ref<Text> mContent;
  };

  // Item positions (0-based, gaps included) that hold gap items.
  std::vector<int> mNullDataPos;
  // Told every tick of an item: its value and its new state.
  std::function<void(int value, bool ticked)> mOnItemClick;

  // Appends the gaps due at the current count, then an unticked item; true.
  bool AddItem(int value, const std::string& label);
  // Destroys every item at once and closes the list.
  void ClearItems();
  // Grows the background from its one-cell size to the grid's rows and columns.
  void AdjustBg();
  // Opens or closes the list and its background; an opened list raises the blocker.
  void OnPointerClick();
  // Shows or hides the list and the background; the blocker is left as it is.
  void SetActive(bool active);
  // Values of the ticked items, gaps left out, in item order.
  std::vector<int> GetValues() const;
  // Appends the values of every item but the gaps.
  void GetAllValidValues(std::vector<int>& values) const;
  // Unticks every item but the gaps; the owner is not told.
  void ResetAllValidValues();
  // Ticks every item (gaps included) with its check mark shown, then tells the owner
  // once with value 0 and true.
  void SelectAll();
  // Sets every item's ticked state (gaps included), check marks and owner untouched.
  void SetAllItemActive(bool visivility);

  const std::vector<ItemEntry>& items() const { return mItems; }
  int itemsSum() const { return mItemsSum; }

  static void Register();

 protected:
  void Init() override;

 private:
  ItemEntry& CreateItem(int value, const std::string& label);
  void OnItemTap(std::size_t index);
  void OnBlockerClick(const PointerEventData& data);
  bool IsGapPosition(int position) const;

  Ref<RectTransform> mRoot;
  Ref<GameObject> mDropdownList;
  Ref<GridLayoutGroup> mGridLayoutGroup;
  Ref<GameObject> mTemplate;
  Ref<RectTransform> mBgImage;
  glm::vec2 mInitSizeDeltaBg{0.0f};
  Ref<GameObject> mBlocker;
  std::vector<ItemEntry> mItems;
  int mItemsSum = 0;
};
