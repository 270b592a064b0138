#pragma once
// UIModuleMerchandiseListing: the shared reward grid. A panel that shows merchandise as
// a row or grid of cells, each a copy of the layout's "Template" filled by a
// merchandise filler. Hero cells show their "ButtonPawn" (the hero's handbook page)
// instead of a tooltip, and heroes of rarity 3 to 10 glow in a pulsing "HighlightFrame"
// coloured by rarity. A list Setup destroys every earlier cell, those a single Setup
// forgot included, and makes new ones from the template; the single Setup fills the
// template itself as the only cell, and a later list Setup puts it back as the inactive
// template, never a cell.
//
//   listing->Setup(std::span<const MerchInfo>(rewards), true);  // Nothing entries left out
//   listing->Foreach([](const MerchInfo& m, RectTransform* cell) { ... });
//
// Children: the descendant "Layout" (else the panel itself) with its direct child
// "Template"; an optional scroll view on the panel and grid animation on the layout.
// Main thread only.

#include <array>
#include <functional>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/RectTransform.h"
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

class UIModuleMerchandiseListing : public UIModule {
 public:
  // Highlight colours of hero rarities 3-4, 5-6, 7-8 and 9-10 (0-255 channels).
  static const std::array<glm::vec4, 4> FrameColors;

  class Entry {
   public:
    Entry(GameObject* cell, UIModuleMerchandiseListing* owner);
    ~Entry();
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;

    void Setup(const MerchInfo& merch, bool displayAmount);
    // The stack's merchandise, its count shown.
    void Setup(const std::shared_ptr<StackedItem>& item, bool displayAmount);
    // Destroys the cell at once.
    void Destroy();

    const MerchInfo& info() const { return mInfo; }
    RectTransform* root() const;
    UIInfoFiller::Merchandise& filler() { return *mInfoFiller; }

   private:
    friend class UIModuleMerchandiseListing;
    void Prepare(const MerchInfo& merch);
    void SetHighlightFrame();
    void OnButtonPawn();

    Ref<RectTransform> mRoot;
    Ref<UIModuleMerchandiseListing> mOwner;
    std::unique_ptr<UIInfoFiller::Merchandise> mInfoFiller;
    MerchInfo mInfo;
    Ref<RawImage> mHighlightFrame;
    Ref<Button> mButtonPawn;
  };

  using CustomForeachFunction = std::function<void(const MerchInfo& merch, RectTransform* root)>;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  bool doTooltips = true;

  // Finds the children once; later calls return at once.
  void Init() override;
  // Null changes nothing; else one new cell per merchandise, in order.
  void Setup(const std::vector<MerchInfo>* list, bool displayAmount);
  // The list form over the entries whose type is not Nothing.
  void Setup(std::span<const MerchInfo> array, bool displayAmount);
  // Null changes nothing; else the template itself, activated, is the only cell. Cells
  // of an earlier list are forgotten, not destroyed.
  void Setup(const MerchInfo* merch, bool displayAmount);
  // Null changes nothing; else one new cell per stack (null stacks left out), each
  // showing its count.
  void Setup(const std::vector<std::shared_ptr<StackedItem>>* items);
  void Foreach(const CustomForeachFunction& function) const;
  // Puts a shown copy of the tag (an "acquired" mark) at the middle of every cell.
  void TagEveryEntry(const GameObject& tag) const;
  // The entry at the index; null outside the list.
  Entry* GetEntry(int index) const;
  int entryCount() const { return static_cast<int>(mEntries.size()); }
  UIModuleGridAnimation* gridAnimation() const;
  GameObject* layout() const { return mLayout.Get(); }

  static void Register();

 private:
  // Destroys the cells of earlier lists and returns the template to its place.
  void DestroyCells();
  GameObject* NewCell();
  void ResetScroll();
  void WireButtonPawn(Button& button, const Ref<RectTransform>& cell);

  Ref<ScrollRect> mScroll;
  Ref<RectTransform> mRoot;
  Ref<GameObject> mLayout;
  Ref<GameObject> mTemplate;
  Ref<UIModuleGridAnimation> mGridAnimation;
  std::vector<std::unique_ptr<Entry>> mEntries;
  std::vector<Ref<Button>> mWiredButtons;
  // Cells a single Setup forgot: still shown until the next list Setup destroys them.
  std::vector<Ref<GameObject>> mForgottenCells;
  bool mInitialized = false;
};
