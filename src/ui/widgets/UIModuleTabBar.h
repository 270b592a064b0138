#pragma once
// UIModuleTabBar: a row of tabs of which one (or none) is selected. Tabs are clones of
// the child "Template" (kept inactive), or, without a template, the bar's direct
// children as placed (those that ignore layout excepted). The selected tab swaps its
// sprite or is tinted (colour and alpha tweens on scaled time), its icon and label are
// recoloured, the other tabs' portraits are greyed out, and the child "Highlight"
// moves to it.
//
// SetTab selects with callbacks: a tab's own change handler when it has one, else the
// bar's OnTabChange with the list index. SetTab with a negative index or the current
// one deselects: the tab's own close handler when it has one (state left as it is),
// else, with OnTabClose subscribers, every tab restyled as unselected and the
// subscribers told. A tap on a tab is SetTab of its list index. RefreshTab restyles
// without callbacks; hidden tabs keep their styling.

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Ref.h"
#include "platform/UIEvent.h"
#include "ui/widgets/UIModuleTabBarBase.h"

class Button;
class Image;
class Material;
class RawImage;
class RectTransform;
class Text;
class UIModuleTabBar;

// One tab of a UIModuleTabBar; its parts are looked up once, when the tab is built.
class TabBarButton : public TabButtonBase<TabBarButton> {
 public:
  Ref<Button> mButton;
  Ref<Image> mImage, mToggle, mBarImage, mBarToggle, mIcon, mToggleIcon;
  Ref<Text> mLabel;
  Ref<RawImage> mPortrait;
  glm::vec4 mImageColor{1.0f};
  std::string mOriginSprite;
  glm::vec4 mOriginalIconColor{1.0f};
  glm::vec4 mOriginalLabelColor{1.0f};
  std::shared_ptr<Material> mOriginalLabelMaterial;  // null: the label's default
  bool mActive = true;
  bool mInteractable = true;
  UIModuleTabBar* mOwner = nullptr;

  std::string title() const;
  void SetTitle(const std::string& caption);
  void SetActive(bool value);
  bool Interactable() const { return mInteractable; }
  void SetInteractable(bool value);
  // Reports a tap to the bar.
  void OnTapped();
};

class UIModuleTabBar : public UIModuleTabBarBase<TabBarButton> {
 public:
  using TabButton = TabBarButton;
  using TabCallback = UIEvent<TabButton&>::Listener;

  // ---- Settings (from the template) ------------------------------------------------------
  bool tabButtonSwapSprite = false;
  std::string tabButtonReplaceSprite;
  glm::vec4 tabButtonSelectColor{1.0f};
  glm::vec4 tabButtonSelectColorIcon{1.0f};
  glm::vec4 tabButtonSelectColorText{1.0f};
  std::string selectTextMaterial;  // resource path; empty keeps the label's own
  static constexpr float colorTweenDuration = 0.2f;
  static constexpr float kDeselectTweenDuration = 0.125f;

  // Fills a new tab's portrait: portrait, pawn index, index.
  UIEvent<RawImage&, int, int> OnPortraitSet;

  void Init() override;
  // A tab cloned from the template, or null without one.
  GameObject* AddButton(const std::string& caption, bool interactable = true);
  GameObject* AddButton(const std::string& caption, int portrait, int index, TabCallback onChange, TabCallback onClose,
                        bool interactable = true);
  // Makes index current and restyles the shown tabs, without callbacks.
  void RefreshTab(int index) override;
  void SetTabActive(int index, bool active);
  void SetTabInteractable(int index, bool interactable);
  // Destroys every tab's object at once; the current index stays.
  void Clear() { DestroyTabs(); }

  static void Register();

 protected:
  // OnTabChange is told the list index.
  int ChangeValue(int listIndex, const TabButton&) const override { return listIndex; }

 private:
  TabButton* BuildTab(GameObject& tabObject, bool interactable);
  void StyleSelected(TabButton& tab);
  void StyleUnselected(TabButton& tab);
};
