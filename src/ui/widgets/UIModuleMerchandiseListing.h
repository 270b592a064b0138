#pragma once
// UIModuleMerchandiseListing: the shared reward grid, a merchandise cell panel (cells,
// rarity glow and the Setup forms in MerchandiseCellPanel.h). Hero cells show their
// "ButtonPawn" (the hero's handbook page) instead of a tooltip; tooltips are on unless
// the template turns them off.
//
//   listing->Setup(std::span<const MerchInfo>(rewards), true);  // Nothing entries left out
//   listing->Foreach([](const MerchInfo& m, RectTransform* cell) { ... });
//
// Children: as MerchandiseCellPanel; a cell's optional direct child "ButtonPawn".
// Main thread only.

#include <functional>
#include <memory>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/widgets/MerchandiseCellPanel.h"

class Button;
class GameObject;
class RectTransform;

class UIModuleMerchandiseListing : public MerchandiseCellPanel {
 public:
  class Entry : public Cell {
   public:
    Entry(GameObject* cell, UIModuleMerchandiseListing* owner);

   private:
    bool ShowButtonFor(const MerchInfo& merch) override;
    void OnTap() override { OnButtonPawn(); }
    void OnButtonPawn();

    Ref<Button> mButtonPawn;
  };

  using CustomForeachFunction = std::function<void(const MerchInfo& merch, RectTransform* root)>;

  UIModuleMerchandiseListing();

  void Foreach(const CustomForeachFunction& function) const;
  // Puts a shown copy of the tag (an "acquired" mark) at the middle of every cell.
  void TagEveryEntry(const GameObject& tag) const;
  // The entry at the index; null outside the list.
  Entry* GetEntry(int index) const;

  static void Register();

 private:
  std::unique_ptr<Cell> MakeCell(GameObject* cell) override;
};
