#pragma once
// What the two tab bars (UIModuleTabBar, UIModuleNewTabBar) share: the ordered tabs
// and the current index, the template and highlight children, lookups by list index
// and by tag, and the select and deselect rules of SetTab. Tab is the bar's tab record,
// deriving from TabButtonBase<Tab>; the bar supplies RefreshTab and the value its
// OnTabChange is told.

#include <memory>
#include <utility>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/UIEvent.h"
#include "ui/framework/UIModule.h"

class RectTransform;

// The steps of both bars that do not depend on the tab type (UIModuleTabBarBase.cpp).
namespace TabBarParts {
// The child "Template" (deactivated) and the child "Highlight" (hidden), when present.
void Find(GameObject& bar, Ref<GameObject>& tabTemplate, Ref<RectTransform>& highlight);
// An active clone of the template under the bar, or null without a template.
GameObject* Clone(GameObject* tabTemplate, GameObject& bar);
// Lays the bar's layout groups out at once.
void RebuildLayout(GameObject& bar);
// Shows the highlight at the tab (its anchored position), or hides it for none.
void PlaceHighlight(RectTransform* highlight, RectTransform* tab);
}  // namespace TabBarParts

template <class Tab>
class TabButtonBase {
 public:
  Ref<GameObject> mGO;
  Ref<RectTransform> mRoot;
  int mTabIndex = 0;  // the tab's tag
  // Per-tab handlers; when one is subscribed it replaces the bar's callback for this tab.
  UIEvent<Tab&> OnTabChange;
  UIEvent<Tab&> OnTabClose;

  int tabIndex() const { return mTabIndex; }
  void SetTabIndex(int tag) { mTabIndex = tag; }
  bool active() const {
    GameObject* go = mGO.Get();
    return go && go->activeSelf();
  }
  int SetTabChangeCallback(typename UIEvent<Tab&>::Listener fn) { return OnTabChange.AddListener(std::move(fn)); }
  int SetTabCloseCallback(typename UIEvent<Tab&>::Listener fn) { return OnTabClose.AddListener(std::move(fn)); }
};

template <class Tab>
class UIModuleTabBarBase : public UIModule {
 public:
  UIEvent<int> OnTabChange;
  UIEvent<> OnTabClose;

  // Selects index with callbacks, or deselects for a negative index or the current one.
  void SetTab(int index);
  virtual void RefreshTab(int index) = 0;
  int currentIndex() const { return mCurrentIndex; }
  // Writes the index without restyling.
  void SetCurrentIndex(int index) { mCurrentIndex = index; }
  bool GetTabActive(int index) const {
    return index >= 0 && index < GetButtonsCount() && mButtons[static_cast<std::size_t>(index)]->active();
  }
  // The tab's rect, or null outside the list.
  RectTransform* GetTab(int index) {
    Tab* tab = GetTabButton(index);
    return tab ? tab->mRoot.Get() : nullptr;
  }
  Tab* GetTabButton(int index) {
    Init();
    if (index < 0 || index >= GetButtonsCount()) return nullptr;
    return mButtons[static_cast<std::size_t>(index)].get();
  }
  // The first tab carrying the tag, or null.
  Tab* GetButtonByTag(int tag) {
    Init();
    for (auto& tab : mButtons)
      if (tab->mTabIndex == tag) return tab.get();
    return nullptr;
  }
  int GetButtonsCount() const { return static_cast<int>(mButtons.size()); }

  // Reports a tap on one of the bar's tabs.
  void OnTabButtonClick(Tab* tab) {
    for (std::size_t i = 0; i < mButtons.size(); ++i)
      if (mButtons[i].get() == tab) return SetTab(static_cast<int>(i));
  }

 protected:
  // The value OnTabChange is told for a newly selected tab.
  virtual int ChangeValue(int listIndex, const Tab& tab) const = 0;

  // Init's shared steps: the root, the template (deactivated) and the highlight (hidden).
  void FindParts() {
    mRoot = Ref<RectTransform>(gameObject().template GetComponent<RectTransform>());
    TabBarParts::Find(gameObject(), mTemplate, mHighlight);
  }
  void RebuildLayout() { TabBarParts::RebuildLayout(gameObject()); }
  // An active clone of the template under the bar, or null without a template.
  GameObject* CloneTemplate() {
    Init();
    return TabBarParts::Clone(mTemplate.Get(), gameObject());
  }
  // Shows the highlight at the selected tab, or hides it when no active tab is selected.
  void PlaceHighlight();
  // Destroys every tab's object at once and empties the list.
  void DestroyTabs() {
    for (auto& tab : mButtons)
      if (GameObject* go = tab->mGO.Get()) Object::DestroyImmediate(go);
    mButtons.clear();
  }
  template <class Fn>
  void ForEachShownTab(Fn&& fn) {
    for (std::size_t i = 0; i < mButtons.size(); ++i) {
      GameObject* go = mButtons[i]->mGO.Get();
      if (go && go->activeSelf()) fn(static_cast<int>(i), *mButtons[i]);
    }
  }

  Ref<RectTransform> mRoot;
  std::vector<std::unique_ptr<Tab>> mButtons;
  int mCurrentIndex = -1;
  Ref<GameObject> mTemplate;
  Ref<RectTransform> mHighlight;
  bool mInitialized = false;
};

template <class Tab>
void UIModuleTabBarBase<Tab>::SetTab(int index) {
  if (index < 0 || index == mCurrentIndex) {
    if (mCurrentIndex == -1) return;
    Tab* current = GetTabButton(mCurrentIndex);
    if (current && current->OnTabClose.listenerCount() > 0) {
      current->OnTabClose.Invoke(*current);  // the tab's own handler decides; state kept
      return;
    }
    if (OnTabClose.listenerCount() > 0) {
      RefreshTab(-1);
      OnTabClose.Invoke();
    }
    return;
  }
  if (index >= GetButtonsCount()) return;
  RefreshTab(index);
  Tab& tab = *mButtons[static_cast<std::size_t>(index)];
  if (tab.OnTabChange.listenerCount() > 0) tab.OnTabChange.Invoke(tab);
  else if (OnTabChange.listenerCount() > 0) OnTabChange.Invoke(ChangeValue(index, tab));
}

template <class Tab>
void UIModuleTabBarBase<Tab>::PlaceHighlight() {
  Tab* current = GetTabButton(mCurrentIndex);
  TabBarParts::PlaceHighlight(mHighlight.Get(), current && current->active() ? current->mRoot.Get() : nullptr);
}
