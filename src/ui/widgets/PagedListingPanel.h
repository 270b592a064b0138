#pragma once
// PagedListingPanel: what the listing panels (gear, items, heroes) share. Their settings
// (sprites, page size, swipe paging, grid animation), the layout of their cards with its
// page turner and grid animation, and swipe paging: a drag along swipeVector makes the
// layout follow the finger (fading with the distance) and, past swipeTurnPageThreshold
// or faster than swipeTurnPageSpeedThreshold at release, slides it out and turns the
// page; a shorter drag eases it back. A page turn rebuilds the cards of the new page,
// plays the grid animation from the side the page came from and tells the screen.
// The listings fill their own cards (GenerateEntries). Main thread only.

#include <cstdint>
#include <functional>

#include <glm/vec2.hpp>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class CanvasGroup;
class GameObject;
class RectTransform;
class ScrollRect;
struct PointerEventData;
class UIModuleGridAnimation;
class UIModulePageTurner;
class UIRuntimeSpriteHolder;
template <class T>
class ComponentRegistration;

class PagedListingPanel : public UIModule {
 public:
  enum class NavigateMode : int32_t { Scrolling = 0, Paging = 1 };
  using PageTurnFunction = std::function<void()>;

  static constexpr float dragToSwipeThreshold = 15.0f;
  static constexpr float swipeTurnPageThreshold = 250.0f;
  static constexpr float swipeTurnPageSpeedThreshold = 1000.0f;
  static constexpr float layoutMovementSpring = 10.0f;

  // ---- Settings (set by the panel's template) ---------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  int32_t entriesPerPage = 4;
  bool turnPageWithSwipe = false;
  bool autoPlayGridAnimation = false;
  glm::vec2 swipeVector{1.0f, 0.0f};

  // The layout's follow motion.
  void Tick(float deltaTime) override;

  void SetPageTurnCallback(PageTurnFunction fn) { mPageTurnCallback = std::move(fn); }
  UIModulePageTurner* pageTurner() const;
  bool layoutMoving() const { return mLayoutMoving; }

  // Adds the settings as properties of a listing's registration; include
  // ComponentRegistry.h.
  template <class T>
  static ComponentRegistration<T>& AddProperties(ComponentRegistration<T>& registration);
  // The navigateMode property of a listing that pages or scrolls; an unknown mode from
  // data is logged with the class's name and the field kept.
  template <class T>
  static ComponentRegistration<T>& AddNavigateMode(ComponentRegistration<T>& registration, const char* className);

 protected:
  // Finds the cards' layout: with paging "Layout" and the page turner "PageTurner", else
  // the scroll view "Scroll" and its "Scroll/Viewport/Content"; takes its canvas group,
  // grid animation and place, wires swipe paging and the page turner. Null when there is
  // no layout, logged as "<className> <object>: no layout for the <cardsName>".
  GameObject* InitLayout(bool paging, const char* className, const char* cardsName);
  // Builds or refills the cards of the page; pageTurnOffset is the direction the page
  // turned (0 for a refresh).
  virtual void GenerateEntries(int32_t pageIndex, int32_t pageTurnOffset) = 0;
  // Swipe paging on the layout (wired with turnPageWithSwipe by InitLayout), positions
  // in canvas units: a drag that starts along swipeVector swipes at once, another one
  // once it has gone dragToSwipeThreshold along it; a single page never swipes.
  virtual void OnLayoutBeginDrag(const PointerEventData& data);
  virtual void OnLayoutDrag(const PointerEventData& data);
  virtual void OnLayoutEndDrag(const PointerEventData& data);
  // The grid animation after the cards were built (with autoPlayGridAnimation): from the
  // left for a turn back, from the right for a turn on, else the grid's own style, or a
  // plain fade in with plainFade.
  void PlayGridAnimation(int32_t pageTurnOffset, bool plainFade = false);
  // The placeholder shows for an empty list, the scroll view goes to its start and the
  // highlight frame hides.
  void ShowRefreshed(bool empty);
  void OnPageTurn(int page);

  // Swipe steps, positions in the space the listing measures them in.
  void StartSwipe(glm::vec2 position);
  // Turns the page once the swipe has gone far (or, at release, fast) enough; true when it did.
  bool CheckTurnPage(glm::vec2 position, bool withSpeed);
  // The layout follows the swipe along swipeVector, unless the page turns.
  void FollowSwipe(glm::vec2 position);
  void SetLayoutTarget(glm::vec2 target);
  void TickLayoutMotion(float deltaTime);

  Ref<RectTransform> mRoot;
  Ref<ScrollRect> mScroll;
  Ref<RectTransform> mLayout;
  glm::vec2 mLayoutOrigPosition{0.0f};
  Ref<CanvasGroup> mLayoutCanvasGroup;
  Ref<UIModuleGridAnimation> mGridAnimation;
  Ref<UIModulePageTurner> mPageTurner;
  Ref<GameObject> mPlaceholder;
  Ref<GameObject> mHighlightFrame;
  PageTurnFunction mPageTurnCallback;
  bool mInitialized = false;

  bool mDraggingToTurnPage = false;
  bool mIsAmbiguousDrag = false;
  float mDraggingToTurnPageStartTime = 0.0f;
  glm::vec2 mDraggingToTurnPageStartPos{0.0f};
  glm::vec2 mAmbiguousDragStartPos{0.0f};
  bool mPageTurnedByDragging = false;
  int32_t mPageTurnOffset = 0;
  bool mLayoutMoving = false;
  glm::vec2 mLayoutTargetPosition{0.0f};

 private:
  // A drag along swipeVector starts a swipe when there is more than one page.
  void BeginSwipe(glm::vec2 position);
  static void SetNavigateModeFromData(NavigateMode& mode, int value, const char* className);
};

template <class T>
ComponentRegistration<T>& PagedListingPanel::AddProperties(ComponentRegistration<T>& r) {
  return UIModule::AddProperties(r)
      .Property("runtimeSprites", &T::runtimeSprites)
      .Property("entriesPerPage", &T::entriesPerPage)
      .Property("turnPageWithSwipe", &T::turnPageWithSwipe)
      .Property("autoPlayGridAnimation", &T::autoPlayGridAnimation)
      .Property("swipeVector", &T::swipeVector);
}

template <class T>
ComponentRegistration<T>& PagedListingPanel::AddNavigateMode(ComponentRegistration<T>& r, const char* className) {
  return r.template Property<int>(
      "navigateMode", [className](T& l, const int& v) { SetNavigateModeFromData(l.navigateMode, v, className); },
      [](const T& l) { return static_cast<int>(l.navigateMode); });
}
