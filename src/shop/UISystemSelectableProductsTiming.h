#pragma once
// UISystemSelectableProductsTiming: the carousel of timed selectable products, made from
// the template "Prefabs/UI/TimingSelectableProducts": one page per product the server
// marks as type 3 that the table sells right now (inside its sale window, below its
// purchase limit), with its title, value, time left, purchase limit, gold and item
// slots; navigation dots, next and previous buttons (shown only with more than one page,
// wrapping at both ends) and horizontal swipes, a swipe to the right showing the
// previous page.
//
// A slot opens the chooser there; the purchase button opens the chooser at the first
// slot until every slot is chosen, then takes a free product (5023) or starts the
// payment of a paid one at its catalogue price; a paid page shows that price. Every selectable
// products load (5020) and every complete choice rebuild the pages through
// ReloadProducts / Refresh; a rebuild that lists no product closes the screen at once,
// one that lists fewer pages than the current one moves to the last page. The last
// search stays for the castle's carousel button. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/SelectableProductData.h"
#include "platform/PointerEventData.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "shop/SelectableProductSlots.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class RectTransform;
class Text;
class UIRuntimeSpriteHolder;

class UISystemSelectableProductsTiming : public AnimatedScreen,
                                         public IBeginDragHandler,
                                         public IDragHandler,
                                         public IEndDragHandler {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/UI/TimingSelectableProducts";
  // The server's type of a timed selectable product.
  static constexpr int16_t kTimedType = 3;
  // How far ahead of the search the earliest end starts: 100 days.
  static constexpr int64_t kNoEndSpan = 8'640'000;
  // A swipe turns a page past this distance (UI units) or this speed (units a second).
  static constexpr float kSwipeDistance = 250.0f;
  static constexpr float kSwipeSpeed = 1000.0f;
  // A slide lasts this long; it lands once it is this close (UI units).
  static constexpr float kSlideTime = 0.5f;
  static constexpr float kSlideLanding = 10.0f;

  // Builds the screen and names it "TimingSelectableProducts"; null (logged) when the
  // template cannot be built.
  static UISystemSelectableProductsTiming* Show();
  // Lists the timed products on offer now, in the shop cache's order, and sets
  // MinEndTime to the earliest of their ends (the search time + 100 days without one);
  // returns how many there are.
  static int32_t GetTimingProducts();
  // Rebuilds the open carousel and redraws the castle's carousel button.
  static void ReloadProducts();
  static const std::vector<DataStructure::SelectableProductData>& productsList() { return mProductsList; }
  static int64_t MinEndTime() { return mMinEndTime; }

  // The page turn of a swipe of dx UI units over elapsed seconds: -1, 0 or +1.
  static int32_t SwipeOffset(float dx, float elapsed);

  void Refresh();
  // Turns offset pages, wrapping; nothing while sliding, with one page or for offset 0.
  void SetProductIndex(int32_t offset);
  void OnButtonNext() { SetProductIndex(1); }
  void OnButtonPrev() { SetProductIndex(-1); }
  // A swipe begun and ended at x (UI units) at game time.
  void BeginSwipe(float x, float time);
  void EndSwipe(float x, float time);

  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  // The payment's answer: only the product waited for is read; a failure is told.
  void OnPurchaseResult(const std::string& text);
  const std::string& pendingProduct() const { return mPendingProduct; }

  // One page.
  class ProductEntry {
   public:
    ProductEntry(UISystemSelectableProductsTiming& owner, GameObject* page);
    void Setup(const DataStructure::SelectableProductData& product);
    void RefreshTimeLeft();
    // The portrait style of the row: its integer kept to 1 ... 2, 1 when it is none.
    static int32_t StyleOf(const SelectableProductsListTable::Data& row);
    bool ItemsAllSelected() const;
    void SelectItem(int32_t slot);
    void OnButtonPurchase();

    GameObject* page() const { return mPage.Get(); }
    const DataStructure::SelectableProductData& product() const { return mProduct; }

   private:
    void FillSelections();
    void SetStyle();

    UISystemSelectableProductsTiming& mOwner;
    Ref<GameObject> mPage;
    DataStructure::SelectableProductData mProduct;
    std::shared_ptr<SelectableProductsListTable::Data> mRow;
    std::vector<std::unique_ptr<SelectableProductSlots::Slot>> mItems;
  };

  int32_t index() const { return mIndex; }
  bool moving() const { return mIsMoving; }
  float pageWidth() const { return mPageWidth; }
  // The strip's x (UI units); page i sits at x = -i × page width.
  float stripX() const;
  const std::vector<std::unique_ptr<ProductEntry>>& entries() const { return mEntries; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  float mPageWidth = 900.0f;

  static void Register();

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;

 private:
  void RefreshDots();
  void MoveToProduct();
  Routine Slide();
  void PlaceStrip(float x);
  void OnButtonClose();
  float CanvasX(glm::vec2 screen) const;

  static inline std::vector<DataStructure::SelectableProductData> mProductsList;
  static inline int64_t mMinEndTime = 0;

  int32_t mIndex = 0;
  // The product whose payment runs; empty when none.
  std::string mPendingProduct;
  bool mIsMoving = false;
  bool mIsSwiping = false;
  float mBeginSwipePosition = 0.0f;
  float mBeginSwipeTime = 0.0f;
  std::vector<std::unique_ptr<ProductEntry>> mEntries;
  std::vector<Ref<GameObject>> mListNavIcons;
  RoutineHandle mSlide;

  Ref<RectTransform> mStrip;
  Ref<GameObject> mPageTemplate;
  Ref<GameObject> mDotTemplate;
  Ref<GameObject> mButtonNext;
  Ref<GameObject> mButtonPrev;
};
