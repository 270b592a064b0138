#pragma once
// UIModuleMerchandiseSelector: the merchandise grid's twin for choosing. A panel that
// shows merchandise as cells built the way UIModuleMerchandiseListing builds them (a copy
// of the layout's "Template" per merchandise, filled by a merchandise filler, heroes of
// rarity 3 to 10 glowing in their "HighlightFrame"), where a tap on a cell reports the
// cell to the owner's one callback instead of opening anything. The panel never selects
// on its own: the owner decides what a tap means and sets the marks (a cell's
// "SelectedFrame"), one choice or several.
//
//   selector->Setup(&choices, true);
//   selector->SelectEntry(&current, true);
//   selector->SetSelectEntryCallback([selector](Entry& tapped) {
//     selector->ClearSelected();
//     tapped.isSelected(true);
//   });
//
// Children: the descendant "Layout" (else the panel itself) with its direct child
// "Template", which carries the cell's Button and may carry "HighlightFrame" and
// "SelectedFrame"; an optional scroll view on the panel and grid animation on the layout.
// Main thread only.

#include <array>
#include <functional>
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
namespace UIInfoFiller {
class Merchandise;
}

class UIModuleMerchandiseSelector : public UIModule {
 public:
  // The grid's highlight colours of hero rarities 3-4, 5-6, 7-8 and 9-10 (0-255 channels).
  static const std::array<glm::vec4, 4>& FrameColors;

  class Entry {
   public:
    Entry(GameObject* cell, UIModuleMerchandiseSelector* owner);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    void Setup(const MerchInfo& merch, bool displayAmount);
    // The stack's merchandise, its count shown.
    void Setup(const std::shared_ptr<StackedItem>& item, bool displayAmount);

    bool isSelected() const { return mIsSelected; }
    // A different value is stored and shows or hides the selection mark.
    void isSelected(bool selected);
    void SetSelectedFrame(bool selected);
    // The rarity glow of a hero; hidden for anything else.
    void SetHighlightFrame(const MerchInfo& merch);
    // Reports the cell to the owner's callback; nothing without one.
    void OnButtonClick();
    // Destroys the cell at once.
    void Destroy();

    const MerchInfo& info() const { return mInfo; }
    RectTransform* root() const;

   private:
    friend class UIModuleMerchandiseSelector;
    void Prepare(const MerchInfo& merch);

    Ref<RectTransform> mRoot;
    Ref<UIModuleMerchandiseSelector> mOwner;
    std::unique_ptr<UIInfoFiller::Merchandise> mInfoFiller;
    MerchInfo mInfo;
    bool mIsSelected = false;
    Ref<RawImage> mHighlightFrame;
    Ref<GameObject> mSelectedFrame;
    Ref<Button> mButton;
  };

  using SelectEntryFunction = std::function<void(Entry& entry)>;
  using CustomForeachFunction = std::function<void(Entry& entry)>;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  bool doTooltips = false;

  // Finds the children once; later calls return at once.
  void Init() override;
  // Null changes nothing; else the earlier cells go and one new cell per merchandise
  // comes, in order.
  void Setup(const std::vector<MerchInfo>* list, bool displayAmount);
  // The list form over the entries whose type is not Nothing.
  void Setup(std::span<const MerchInfo> array, bool displayAmount);
  // Null changes nothing; else the template itself, shown, is the only cell. Cells of an
  // earlier list are forgotten, not destroyed, until the next list.
  void Setup(const MerchInfo* merch, bool displayAmount);
  // Null changes nothing; else one new cell per stack (null stacks left out), each
  // showing its count.
  void Setup(const std::vector<std::shared_ptr<StackedItem>>* items);

  void SetSelectEntryCallback(SelectEntryFunction callback) { mSelectEntryCallback = std::move(callback); }
  // Marks (or unmarks) every cell showing merchandise equal to merch; no merchandise, or
  // merchandise no cell shows, changes nothing.
  void SelectEntry(const MerchInfo* merch, bool selected);
  // Unmarks every marked cell.
  void ClearSelected();
  // The cell at the index; null outside the list.
  Entry* GetEntry(int index) const;
  int entryCount() const { return static_cast<int>(mEntries.size()); }
  void Foreach(const CustomForeachFunction& function) const;
  // Calls the tap callback with the cell, as a tap does.
  void OnEntrySelected(Entry& entry);
  UIModuleGridAnimation* gridAnimation() const;
  GameObject* layout() const { return mLayout.Get(); }

  static void Register();

 private:
  void DestroyCells();
  GameObject* NewCell();
  void ResetScroll();
  void WireButton(Button& button, const Ref<RectTransform>& cell);

  Ref<ScrollRect> mScroll;
  Ref<RectTransform> mRoot;
  Ref<GameObject> mLayout;
  Ref<GameObject> mTemplate;
  Ref<UIModuleGridAnimation> mGridAnimation;
  std::vector<std::unique_ptr<Entry>> mEntries;
  std::vector<Ref<Button>> mWiredButtons;
  // Cells a single Setup forgot: still shown until the next list Setup destroys them.
  std::vector<Ref<GameObject>> mForgottenCells;
  SelectEntryFunction mSelectEntryCallback;
  bool mInitialized = false;
};
