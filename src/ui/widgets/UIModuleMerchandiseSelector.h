#pragma once
// UIModuleMerchandiseSelector: the merchandise grid's twin for choosing, a merchandise
// cell panel (cells built like the reward grid's, rarity glow and the Setup forms in
// MerchandiseCellPanel.h) where a tap on a cell reports the cell to the owner's one
// callback instead of opening anything. The panel never selects on its own: the owner
// decides what a tap means and sets the marks (a cell's "SelectedFrame"), one choice or
// several. Tooltips are off unless the template turns them on.
//
//   selector->Setup(&choices, true);
//   selector->SelectEntry(&current, true);
//   selector->SetSelectEntryCallback([selector](Entry& tapped) {
//     selector->ClearSelected();
//     tapped.isSelected(true);
//   });
//
// Children: as MerchandiseCellPanel; the template carries the cell's Button and may carry
// "SelectedFrame". Main thread only.

#include <functional>
#include <memory>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/widgets/MerchandiseCellPanel.h"

class Button;
class GameObject;

class UIModuleMerchandiseSelector : public MerchandiseCellPanel {
 public:
  class Entry : public Cell {
   public:
    Entry(GameObject* cell, UIModuleMerchandiseSelector* owner);

    bool isSelected() const { return mIsSelected; }
    // A different value is stored and shows or hides the selection mark.
    void isSelected(bool selected);
    void SetSelectedFrame(bool selected);
    // Reports the cell to the owner's callback; nothing without one.
    void OnButtonClick();

   private:
    void OnTap() override { OnButtonClick(); }

    bool mIsSelected = false;
    Ref<GameObject> mSelectedFrame;
    Ref<Button> mButton;
  };

  using SelectEntryFunction = std::function<void(Entry& entry)>;
  using CustomForeachFunction = std::function<void(Entry& entry)>;

  UIModuleMerchandiseSelector();

  void SetSelectEntryCallback(SelectEntryFunction callback) { mSelectEntryCallback = std::move(callback); }
  // Marks (or unmarks) every cell showing merchandise equal to merch; no merchandise, or
  // merchandise no cell shows, changes nothing.
  void SelectEntry(const MerchInfo* merch, bool selected);
  // Unmarks every marked cell.
  void ClearSelected();
  // The cell at the index; null outside the list.
  Entry* GetEntry(int index) const;
  void Foreach(const CustomForeachFunction& function) const;
  // Calls the tap callback with the cell, as a tap does.
  void OnEntrySelected(Entry& entry);

  static void Register();

 private:
  std::unique_ptr<Cell> MakeCell(GameObject* cell) override;

  SelectEntryFunction mSelectEntryCallback;
};
