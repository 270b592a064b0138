#pragma once
// BannerCarousel: what the banner carousels (UIModuleBanner, the castle hub's
// UIModuleClassicBanner) share: a horizontal scroll view of picture entries copied from a
// "Template", whose current entry is announced through OnCurrentIndexChange. A drag on
// the scroll view stops any glide and lets the carousel follow the finger; its release
// glides to the current entry over mModifyingTime seconds of game time (each carousel
// glides its own way). With n entries, entry k is centred at the normalised position
// k × 2 × mHalfChild. Pictures are textures of the bundle mAssetPath, requested by name.
// Main thread only.

#include <string>

#include <glm/vec3.hpp>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/UIEvent.h"
#include "ui/framework/UIModule.h"

class EventTrigger;
class GameObject;
class RectTransform;
class ScrollRect;
template <class T>
class ComponentRegistration;

class BannerCarousel : public UIModule {
 public:
  // ---- Settings (set by the template or scene) ----------------------------------------
  std::string mAssetPath;
  float mModifyingTime = 0.5f;
  float mHalfScroll = 0.5f;

  // The tab index of each new current entry.
  UIEvent<int> OnCurrentIndexChange;

  int currentViewIndex() const { return mCurrentViewIndex; }
  float halfChild() const { return mHalfChild; }
  // Following a drag.
  bool dragging() const { return mEnabledUpdate; }
  // Gliding to the current entry.
  bool gliding() const;
  // The scroll view's horizontal normalised position (0 without one).
  float position() const;
  // Stops a running glide.
  void StopRestore();

  // Adds the settings as properties of a carousel's registration; include
  // ComponentRegistry.h.
  template <class T>
  static ComponentRegistration<T>& AddProperties(ComponentRegistration<T>& registration);

 protected:
  // The drags on the scroll view's object (and its ScrollRect) drive the carousel; the
  // listeners go with the carousel.
  void HookDrags(GameObject& view);
  void OnDestroy() override;
  void SetPosition(float p);
  // Glides (Glide) to the current entry, unless the carousel is out of the hierarchy.
  void StartRestore();
  virtual Routine Glide() = 0;

  Ref<RectTransform> mRoot;
  Ref<ScrollRect> mScrollRect;
  Ref<GameObject> mTemplate;
  glm::vec3 mOriginalScale{1.0f};
  int mCurrentViewIndex = -1;
  bool mEnabledUpdate = false;
  float mHalfChild = 1.0f;

 private:
  void OnDragStart();
  void OnDragEnd();

  Ref<EventTrigger> mEventTrigger;
  int mBeginDragListener = 0;
  int mEndDragListener = 0;
  RoutineHandle mRestore;
};

template <class T>
ComponentRegistration<T>& BannerCarousel::AddProperties(ComponentRegistration<T>& r) {
  return UIModule::AddProperties(r)
      .Property("mAssetPath", &T::mAssetPath)
      .Property("mModifyingTime", &T::mModifyingTime)
      .Property("mHalfScroll", &T::mHalfScroll);
}
