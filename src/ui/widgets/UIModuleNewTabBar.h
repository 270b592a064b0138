#pragma once
// UIModuleNewTabBar: a row of tabs cloned from the child "Template", each with an
// "Active" part shown while selected and an "InActive" part (holding the button)
// shown otherwise, so the selected tab cannot be tapped again. The selected tab grows
// by mExpandScaleX/Y over mExpandDuration along mExpandCurve (a routine on scaled
// time); selecting another snaps the previous one back to its size at creation. A tab
// can show a lock background ("Bg", with "Lock" and "Text").
//
// SetTab and its callbacks are those of UIModuleTabBar, except that OnTabChange is told
// the selected tab's tag rather than its list index.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/AnimationCurve.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/UIEvent.h"
#include "ui/framework/UIModule.h"

class Button;
class RawImage;
class RectTransform;
class Text;

class UIModuleNewTabBar : public UIModule {
 public:
  class TabButton {
   public:
    Ref<GameObject> mGO;
    Ref<RectTransform> mRoot;
    Ref<GameObject> mActiveCom;
    Ref<RectTransform> mActiveRectTrans;
    Ref<GameObject> mInActiveCom;
    Ref<Button> mButton;
    Ref<RawImage> mPortrait;
    Ref<Text> mCaption;
    Ref<GameObject> mLockedBg;
    Ref<GameObject> mLockIcon;
    Ref<Text> mText;
    glm::vec2 mInitRootSize{0.0f};
    int mTabIndex = 0;
    UIModuleNewTabBar* mOwner = nullptr;
    UIEvent<TabButton&> OnTabChange;
    UIEvent<TabButton&> OnTabClose;

    int tabIndex() const { return mTabIndex; }
    void SetTabIndex(int tag) { mTabIndex = tag; }
    bool active() const;
    void SetActive(bool value);
    void SetText(const std::string& text);
    void SetLocked(bool locked);
    void SetLockIconVisible(bool visible);
    int SetTabChangeCallback(UIEvent<TabButton&>::Listener fn) { return OnTabChange.AddListener(std::move(fn)); }
    int SetTabCloseCallback(UIEvent<TabButton&>::Listener fn) { return OnTabClose.AddListener(std::move(fn)); }
    void OnTapped();
  };

  // ---- Settings (from the template) ------------------------------------------------------
  AnimationCurve mExpandCurve{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
  float mExpandScaleX = 1.15f;
  float mExpandScaleY = 1.15f;
  float mExpandDuration = 0.15f;

  UIEvent<int> OnTabChange;  // the selected tab's tag
  UIEvent<> OnTabClose;
  UIEvent<RawImage&, int> OnPortraitSet;  // portrait, pawn index

  void Init() override;
  GameObject* AddButton(int index, int portrait, const std::string& caption, bool interactable = true);
  TabButton* AddButton1(int index, int portrait, const std::string& caption, bool interactable = true);
  void SetTab(int index);
  void RefreshTab(int index);
  int currentIndex() const { return mCurrentIndex; }
  void SetCurrentIndex(int index) { mCurrentIndex = index; }
  void SetTabActive(int index, bool active);
  bool GetTabActive(int index) const;
  RectTransform* GetTab(int index);
  TabButton* GetTabButton(int index);
  TabButton* GetButtonByTag(int tag);
  int GetButtonsCount() const { return static_cast<int>(mButtons.size()); }
  // Taps the first tab carrying the tag, else the first tab.
  void SelectTabIndex(int index);
  void SelectTabIndexDefault();
  // Stops the expansion, destroys every tab's object at once and selects nothing.
  void Clear();

  // The curve from data: a list of [time, value] or [time, value, inTangent, outTangent].
  void SetExpandCurve(const nlohmann::ordered_json& keys);

  static void Register();

 private:
  void OnTabButtonClick(TabButton* tab);
  void Tap(TabButton& tab);
  Routine Expand(Ref<RectTransform> tab, glm::vec2 initSize);
  void PlaceHighlight();

  Ref<RectTransform> mRoot;
  std::vector<std::unique_ptr<TabButton>> mButtons;
  int mCurrentIndex = -1;
  Ref<GameObject> mTemplate;
  Ref<RectTransform> mHighlight;
  bool mInitialized = false;
  RoutineHandle mExpand;
};
