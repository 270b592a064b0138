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
#include "ui/widgets/UIModuleTabBarBase.h"

class Button;
class RawImage;
class RectTransform;
class Text;
class UIModuleNewTabBar;

// One tab of a UIModuleNewTabBar.
class NewTabBarButton : public TabButtonBase<NewTabBarButton> {
 public:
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
  UIModuleNewTabBar* mOwner = nullptr;

  void SetActive(bool value);
  // The lock background's text, the background itself and its lock icon.
  void SetText(const std::string& text);
  void SetLocked(bool locked);
  void SetLockIconVisible(bool visible);
  void OnTapped();
};

class UIModuleNewTabBar : public UIModuleTabBarBase<NewTabBarButton> {
 public:
  using TabButton = NewTabBarButton;

  // ---- Settings (from the template) ------------------------------------------------------
  AnimationCurve mExpandCurve{{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}};
  float mExpandScaleX = 1.15f;
  float mExpandScaleY = 1.15f;
  float mExpandDuration = 0.15f;

  UIEvent<RawImage&, int> OnPortraitSet;  // portrait, pawn index

  void Init() override;
  GameObject* AddButton(int index, int portrait, const std::string& caption, bool interactable = true);
  TabButton* AddButton1(int index, int portrait, const std::string& caption, bool interactable = true);
  void RefreshTab(int index) override;
  void SetTabActive(int index, bool active);
  // Taps the first tab carrying the tag, else the first tab.
  void SelectTabIndex(int index);
  void SelectTabIndexDefault();
  // Stops the expansion, destroys every tab's object at once and selects nothing.
  void Clear();

  // The curve from data: a list of [time, value] or [time, value, inTangent, outTangent].
  void SetExpandCurve(const nlohmann::ordered_json& keys);

  static void Register();

 protected:
  // OnTabChange is told the tab's tag.
  int ChangeValue(int, const TabButton& tab) const override { return tab.mTabIndex; }

 private:
  Routine Expand(Ref<RectTransform> tab, glm::vec2 initSize);

  RoutineHandle mExpand;
};
