#pragma once
// MerchandiseCellPanel: what the merchandise panels share (the reward grid
// UIModuleMerchandiseListing, the choice grid UIModuleMerchandiseSelector). A panel that
// shows merchandise as a row or grid of cells, each a copy of the layout's "Template"
// filled by a merchandise filler; heroes of rarity 3 to 10 glow in a pulsing
// "HighlightFrame" coloured by rarity. A list Setup destroys every earlier cell, those a
// single Setup forgot included, and makes new ones from the template; the single Setup
// fills the template itself as the only cell, and a later list Setup puts it back as the
// inactive template, never a cell.
//
// The panels make their own cells (MakeCell), which say what their button does: a cell
// wires its button once through WireButton, and a tap reaches OnTap of the cell that
// holds the button's object at that moment.
//
// Children: the descendant "Layout" (else the panel itself) with its direct child
// "Template"; an optional scroll view on the panel and grid animation on the layout.
// Main thread only.

#include <array>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Ref.h"
#include "tables/MerchInfo.h"
#include "ui/framework/UIModule.h"

class Button;
class GameObject;
class RawImage;
class RectTransform;
class ScrollRect;
class StackedItem;
class UIModuleGridAnimation;
class UIRuntimeSpriteHolder;
template <class T>
class ComponentRegistration;
namespace UIInfoFiller {
class Merchandise;
}

class MerchandiseCellPanel : public UIModule {
 public:
  // Highlight colours of hero rarities 3-4, 5-6, 7-8 and 9-10 (0-255 channels).
  static const std::array<glm::vec4, 4> FrameColors;

  // One cell; each panel's Entry derives from it.
  class Cell {
   public:
    Cell(GameObject* cell, MerchandiseCellPanel* owner);
    virtual ~Cell();
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    void Setup(const MerchInfo& merch, bool displayAmount);
    // The stack's merchandise, its count shown.
    void Setup(const std::shared_ptr<StackedItem>& item, bool displayAmount);
    // The rarity glow of a hero; hidden for anything else.
    void SetHighlightFrame(const MerchInfo& merch);
    // Destroys the cell at once.
    void Destroy();

    const MerchInfo& info() const { return mInfo; }
    RectTransform* root() const;
    UIInfoFiller::Merchandise& filler() { return *mInfoFiller; }

   protected:
    // Before the filler is refreshed: shows or hides the cell's own button for the
    // merchandise and says whether it shows in place of the filler's tooltip. By default
    // there is no such button.
    virtual bool ShowButtonFor(const MerchInfo& merch);
    // A tap on the button the cell wired.
    virtual void OnTap() = 0;
    // Reports the button's taps to OnTap; null wires nothing.
    void WireButton(Button* button);

    Ref<RectTransform> mRoot;
    Ref<MerchandiseCellPanel> mOwner;
    std::unique_ptr<UIInfoFiller::Merchandise> mInfoFiller;
    MerchInfo mInfo;
    Ref<RawImage> mHighlightFrame;

   private:
    friend class MerchandiseCellPanel;
    void Prepare(const MerchInfo& merch);
  };

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  bool doTooltips = true;

  // Finds the children once; later calls return at once.
  void Init() override;
  // Null changes nothing; else one new cell per merchandise, in order.
  void Setup(const std::vector<MerchInfo>* list, bool displayAmount);
  // The list form over the entries whose type is not Nothing.
  void Setup(std::span<const MerchInfo> array, bool displayAmount);
  // Null changes nothing; else the template itself, activated, is the only cell. Cells
  // of an earlier list are forgotten, not destroyed, until the next list.
  void Setup(const MerchInfo* merch, bool displayAmount);
  // Null changes nothing; else one new cell per stack (null stacks left out), each
  // showing its count.
  void Setup(const std::vector<std::shared_ptr<StackedItem>>* items);
  int entryCount() const { return static_cast<int>(mEntries.size()); }
  UIModuleGridAnimation* gridAnimation() const;
  GameObject* layout() const { return mLayout.Get(); }

  // Adds the panel's settings as properties of a panel class's registration; include
  // ComponentRegistry.h.
  template <class T>
  static ComponentRegistration<T>& AddProperties(ComponentRegistration<T>& registration);

 protected:
  // What tells the panels apart besides their cells.
  struct Kind {
    const char* className;   // in log lines
    const char* itemsName;   // a list's merchandise, in the missing-template error
    const char* itemName;    // a single Setup's merchandise, likewise
    const char* stacksName;  // a list's stacks, likewise; null: not logged
    bool tooltipsByDefault;  // doTooltips before the template sets it
    bool initsOnNull;        // a Setup with null input still runs Init
  };

  explicit MerchandiseCellPanel(const Kind& kind);

  virtual std::unique_ptr<Cell> MakeCell(GameObject* cell) = 0;
  // The cell at the index; null outside the list.
  Cell* CellAt(int index) const;
  const std::vector<std::unique_ptr<Cell>>& cells() const { return mEntries; }

 private:
  // Runs Init for a Setup; false when there is no input and nothing is to change.
  bool StartSetup(bool hasInput);
  // Destroys the cells of earlier lists and returns the template to its place.
  void DestroyCells();
  GameObject* NewCell();
  Cell& AddCell(GameObject* cell);
  void ResetScroll();
  void WireCellButton(Button& button, const Ref<RectTransform>& cell);
  const UIRuntimeSpriteHolder* CellSprites() const;

  Kind mKind;
  Ref<ScrollRect> mScroll;
  Ref<RectTransform> mRoot;
  Ref<GameObject> mLayout;
  Ref<GameObject> mTemplate;
  Ref<UIModuleGridAnimation> mGridAnimation;
  std::vector<std::unique_ptr<Cell>> mEntries;
  std::vector<Ref<Button>> mWiredButtons;
  // Cells a single Setup forgot: still shown until the next list Setup destroys them.
  std::vector<Ref<GameObject>> mForgottenCells;
  bool mInitialized = false;
};

template <class T>
ComponentRegistration<T>& MerchandiseCellPanel::AddProperties(ComponentRegistration<T>& r) {
  return UIModule::AddProperties(r)
      .Property("runtimeSprites", &T::runtimeSprites)
      .Property("doTooltips", &T::doTooltips);
}
