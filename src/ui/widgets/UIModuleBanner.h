#pragma once
// UIModuleBanner: a horizontal carousel of picture entries inside a scroll view, on the
// scroll view's content. The player drags it sideways: the entry nearest the middle
// becomes the current one and grows toward mTargetScale as it is centred, the others show
// their mask; on release the view glides to the current entry over mModifyingTime
// seconds of scaled (game) time. Locked entries are scrolled past, never settled on. A
// tap on another entry's picture selects it and glides there. Every change of the
// current entry raises OnCurrentIndexChange with that entry's tab index. The view shows
// only the inner half of the entries beside the current one, so their captions keep to
// that half, wrapping there.
//
// Geometry: with n entries, entry k is centred at horizontal normalised position
// k / (n - 1) = k × 2 × mHalfChild, its zone spanning mHalfChild either side. The panel
// sets its own width to hold the entries side by side (its horizontal layout's padding
// and spacing around n copies of the template's width), so that the positions match.
//
// Pictures are textures of the bundle mAssetPath, requested by name through the bundle
// manager (ABM::Bind): a name the manifest's bundles do not hold shows nothing.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/widgets/BannerCarousel.h"

class GameObject;
class RawImage;
class RectTransform;
class Text;
class Texture2D;
class Transform;

class UIModuleBanner : public BannerCarousel {
 public:
  using CurrentIndexChangeCallback = std::function<void(int tabIndex)>;

  // One picture of the carousel; owned by the panel and living as long as it does.
  class Entry {
   public:
    int tabIndex = 0;
    bool active() const { return mActive; }
    bool locked() const { return mLocked; }
    // Shows the lock overlay when locked.
    void SetLocked(bool locked);
    // Sets the caption and shows it.
    void SetText(const std::string& text);
    // The active entry hides its mask; the others show it.
    void SetActive(bool active);
    GameObject* gameObject() const;
    RawImage* icon() const;

   private:
    friend class UIModuleBanner;
    Ref<GameObject> mObject;
    Ref<RectTransform> mRect;
    Ref<UIModuleBanner> mOwner;
    Ref<GameObject> mMask;
    Ref<GameObject> mLock;
    Ref<RawImage> mIcon;
    Ref<Text> mText;
    bool mActive = false;
    bool mLocked = false;
  };

  // ---- Settings (set by the template or scene; the others are the base's) ---------------
  Ref<GameObject> mTargetTransform;  // the scroll view's object
  glm::vec3 mTargetScale{1.0f};

  // An entry whose picture is the texture of that name in the bundle mAssetPath; null
  // (nothing added) without a template.
  Entry* AddChild(int tabIndex, const std::string& assetName);
  // The same with a texture set directly (registered by its name); the entry's object.
  GameObject* AddChild(int tabIndex, const std::shared_ptr<Texture2D>& texture);
  // Makes the first entry with the tab index current (announced even if it was, locked
  // or not) and centres it at once; nothing for an unknown tab index.
  void SelectIndex(int tabIndex);
  int GetEntryViewIndex(int tabIndex) const;

  // ---- Read-outs --------------------------------------------------------------------------
  int entryCount() const { return static_cast<int>(mChildren.size()); }
  Entry* entry(int viewIndex) const;

  static void Register();

  void Init() override;
  void Tick(float deltaTime) override;

 private:
  void SetUp();
  void HookScrollView();
  Entry* CreateEntry(int tabIndex);
  void FitRoot();
  void SetCurrentIndex(int viewIndex);
  void Refresh();
  // Fits the entry's caption to the part of it the view shows, by its place from the
  // current entry (negative: before it).
  void PlaceCaption(Entry& e, int fromCurrent);
  void OnEntryTap(int tabIndex);
  // Eases from where the view is to the current entry, scaling it as it goes.
  Routine Glide() override;

  bool mSetUp = false;
  bool mHooked = false;
  std::vector<std::unique_ptr<Entry>> mChildren;
  Ref<Text> mPositionReadout;
  Ref<Text> mIndexReadout;
};
