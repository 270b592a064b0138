#pragma once
// UIModuleClassicBanner: the castle hub's banner carousel ("MinorSystems/Banner"): a
// horizontal scroll view of banner pictures with one toggle dot per banner. It advances
// by itself every 5.5 s of game time with a 0.5 s glide, follows a drag and snaps to the
// nearest banner on release, and loops by keeping a copy of the first banner at the end
// (a glide onto the copy jumps back to the first, which looks the same). A tap on a
// banner reports its flag (the banner row's kind) through OnTabClick.
//
// Entry i sits at the normalised scroll position mHalfChild × 2i = i / (count − 1).
// Pictures are textures of the bundle mAssetPath, requested by name (ABM::Bind).

#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/UIEvent.h"
#include "ui/widgets/BannerCarousel.h"

class GameObject;
class RawImage;
class RectTransform;
class Text;
class Toggle;
class ToggleGroup;

class UIModuleClassicBanner : public BannerCarousel {
 public:
  class Entry {
   public:
    int tabIndex() const { return mTabIndex; }
    int flag() const { return mFlag; }
    const std::string& assetName() const { return mAssetName; }
    GameObject* gameObject() const { return mGo.Get(); }
    Toggle* toggle() const;
    void SetToggleState(bool on);
    // Destroys the banner and its toggle at once.
    void DestroyTabButton();

   private:
    friend class UIModuleClassicBanner;
    Ref<GameObject> mGo;
    Ref<Toggle> mToggle;
    Ref<UIModuleClassicBanner> mOwner;
    Ref<RectTransform> mGoRectTransform;
    Ref<RawImage> mRawImage;
    int mFlag = 0;
    int mTabIndex = 0;
    std::string mAssetName;
  };

  // ---- Settings (the template; the others are the base's) ---------------------------
  float mAutoSwitchIntervalTime = 5.0f;

  // Whether today's banner row may be shown now (by its action type).
  template <class Row>
  static bool CheckActivateBanner(const Row* row) {
    return row != nullptr && CheckActivateBannerType(row->mType);
  }
  static bool CheckActivateBannerType(int32_t actionType);

  // A banner with the tab index, flag and picture; null without a template.
  Entry* AddChild(int tabIndex, int flag, const std::string& assetName);
  // The copy of the first banner at the end; only with more than one banner.
  void AddDummyBanner();
  // Makes the first entry of the tab index current and shows it at once.
  void SelectIndex(int tabIndex);
  int GetEntryViewIndex(int tabIndex) const;
  float GetTargetPos() const;
  float GetTargetLeftPos() const;

  void SetCurrentViewIndex(int viewIndex);
  int entryCount() const { return static_cast<int>(mChildren.size()); }
  Entry* entry(int viewIndex) const;
  bool restoring() const { return gliding(); }

  UIEvent<int> OnTabClick;  // the flag of the tapped entry

  static void Register();

  void Init() override;
  void Tick(float deltaTime) override;

 private:
  void OnToggleButton(Entry* entry);
  void RecomputeHalfChild();
  Entry* CreateEntry(int tabIndex, int flag, const std::string& assetName, bool withToggle);
  // Eases to the current entry; from the trailing copy it jumps back to the first.
  Routine Glide() override;

  bool mInitialized = false;
  float mTime = 0.0f;
  std::vector<std::unique_ptr<Entry>> mChildren;
  Ref<RectTransform> mLayout;
  Ref<ToggleGroup> mToggleGroup;
  Ref<GameObject> mToggleTemplate;
  Ref<Text> mText;
  Ref<Text> mTextCurIndex;
};
