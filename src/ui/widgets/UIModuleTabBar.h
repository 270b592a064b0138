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
#include "ui/framework/UIModule.h"

class Button;
class Image;
class Material;
class RawImage;
class RectTransform;
class Text;

class UIModuleTabBar : public UIModule {
 public:
  class TabButton {
   public:
    Ref<GameObject> mGO;
    Ref<RectTransform> mRoot;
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
    int mTabIndex = 0;
    UIModuleTabBar* mOwner = nullptr;
    // Per-tab handlers; when one is subscribed it replaces the bar's callback for this tab.
    UIEvent<TabButton&> OnTabChange;
    UIEvent<TabButton&> OnTabClose;

    int tabIndex() const { return mTabIndex; }
    void SetTabIndex(int tag) { mTabIndex = tag; }
    std::string title() const;
    void SetTitle(const std::string& caption);
    bool active() const;
    void SetActive(bool value);
    bool Interactable() const { return mInteractable; }
    void SetInteractable(bool value);
    int SetTabChangeCallback(UIEvent<TabButton&>::Listener fn) { return OnTabChange.AddListener(std::move(fn)); }
    int SetTabCloseCallback(UIEvent<TabButton&>::Listener fn) { return OnTabClose.AddListener(std::move(fn)); }
    // Reports a tap to the bar.
    void OnTapped();
  };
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

  // ---- Callbacks ---------------------------------------------------------------------------
  UIEvent<int> OnTabChange;  // the newly selected list index
  UIEvent<> OnTabClose;
  UIEvent<RawImage&, int, int> OnPortraitSet;  // portrait, pawn index, index

  void Init() override;
  // A tab cloned from the template, or null without one.
  GameObject* AddButton(const std::string& caption, bool interactable = true);
  GameObject* AddButton(const std::string& caption, int portrait, int index, TabCallback onChange,
                        TabCallback onClose, bool interactable = true);
  void SetTab(int index);
  void RefreshTab(int index);
  int currentIndex() const { return mCurrentIndex; }
  void SetCurrentIndex(int index) { mCurrentIndex = index; }
  void SetTabActive(int index, bool active);
  void SetTabInteractable(int index, bool interactable);
  bool GetTabActive(int index) const;
  RectTransform* GetTab(int index);
  TabButton* GetTabButton(int index);
  TabButton* GetButtonByTag(int tag);
  int GetButtonsCount() const { return static_cast<int>(mButtons.size()); }
  // Destroys every tab's object at once; the current index stays.
  void Clear();

  static void Register();

 private:
  friend class TabButton;
  void OnTabButtonClick(TabButton* tab);
  TabButton* BuildTab(GameObject& tabObject, bool interactable);
  void StyleSelected(TabButton& tab);
  void StyleUnselected(TabButton& tab);
  void PlaceHighlight();
  std::shared_ptr<Material> SelectMaterial() const;

  Ref<RectTransform> mRoot;
  std::vector<std::unique_ptr<TabButton>> mButtons;
  int mCurrentIndex = -1;
  Ref<GameObject> mTemplate;
  Ref<RectTransform> mHighlight;
  bool mInitialized = false;
};
