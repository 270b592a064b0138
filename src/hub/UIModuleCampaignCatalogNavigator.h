#pragma once
// UIModuleCampaignCatalogNavigator: the panel of the campaign chapter screen that lists
// every campaign catalog, locked ones included, each with the reason it is locked, so
// the player can jump straight to one. Open shows it with a catalog preselected; OK
// hands the chosen catalog to the callback, Close and the background only hide it.
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/UIModule.h"

class Animator;
class Button;
class GameObject;
class ScrollRect;
class Text;

class UIModuleCampaignCatalogNavigator : public UIModule {
 public:
  using NavigateDelegate = std::function<void(int32_t catalog)>;

  static constexpr float kHideDelay = 0.5f;

  // Whether a catalog can be chosen, and why not.
  struct Availability {
    bool available = false;
    std::string reason;  // localised; empty when available or when no reason applies
  };
  static Availability AvailabilityOf(int32_t catalog);

  // One catalog's line.
  struct Entry {
    UIModuleCampaignCatalogNavigator* mOwner = nullptr;
    Ref<GameObject> mRoot;
    Ref<Button> mButton;
    Ref<Text> mCaption;
    Ref<Text> mLockReason;
    Ref<GameObject> mSelectionRoot;
    Ref<Animator> mSelectionAnimator;
    Ref<GameObject> mBubbleRoot;
    int32_t mCatalog = 0;
    bool mIsSelection = false;
  };

  // Activates the panel with the catalog preselected and transitions in.
  void Open(int32_t preselected, NavigateDelegate callback);
  void SelectCatalog(int32_t catalog);
  void OnButtonOK();
  void OnButtonClose();

  void TransitionIn() override;
  void TransitionOut() override;

  int32_t selectedCatalog() const { return mSelectedCatalog; }
  const std::vector<std::unique_ptr<Entry>>& entries() const { return mEntries; }
  ScrollRect* scroll() const;

  static void Register();

 private:
  void Initialize();
  void Rebuild();
  void RefreshSelection();

  int32_t mSelectedCatalog = 0;
  std::vector<std::unique_ptr<Entry>> mEntries;
  NavigateDelegate mCallback;
  bool mInitialized = false;

  Ref<ScrollRect> mScroll;
  Ref<GameObject> mContent;
  Ref<GameObject> mTemplate;
  Ref<Animator> mAnimator;
};
