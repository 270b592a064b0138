#pragma once
// UIPopupPanel: a pop-up panel over a screen (AnimatedPanel's opening and closing)
// that sets itself up on its first opening: its children "Window/ButtonClose" and
// "Background" close it, and a panel with a tab bar gets one tab per caption, named
// "Tab0", "Tab1", ... so that each has its own path.
//
// A tab bar only reports a change of tab, and selecting the selected tab deselects it;
// SelectFirstTab selects tab 0 through the bar, or, when tab 0 is already selected
// (the panel was closed on it), runs the panel's own tab change for it, so that the
// first tab is rebuilt on every opening. Main thread only.

#include <initializer_list>
#include <string>

#include "platform/Ref.h"
#include "ui/framework/AnimatedPanel.h"

class GameObject;
class ScrollRect;
class UIModuleTabBar;

class UIPopupPanel : public AnimatedPanel {
 public:
  bool initialized() const { return mInitialized; }
  // The tab bar found by AddTabs; null without one.
  UIModuleTabBar* tabBar() const;
  // The panel's step for a new tab (the bar's change callback).
  virtual void OnTabChange(int index) { (void)index; }

 protected:
  // The panel's own set-up, once, on the first opening, before Opened.
  virtual void InitPanel() {}
  // Every opening, after the set-up.
  virtual void Opened() {}
  // The bar at the path (null: none) with a tab per caption; from InitPanel.
  void AddTabs(const char* barPath, std::initializer_list<std::string> captions);
  void SelectFirstTab();
  // Lays a vertical list's rows out at once, its content as tall as the rows (at least
  // the viewport), and scrolls it to the top (null scroll: the layout alone).
  static void RebuildList(GameObject* layout, ScrollRect* scroll);
  // An active copy of a list's row template under the layout, named; null without either.
  static GameObject* AddRow(GameObject* layout, GameObject* rowTemplate, const std::string& name);
  // Destroys the rows' objects at once and empties the list (rows with a root()).
  template <class Rows>
  static void DestroyRows(Rows& rows) {
    for (auto& row : rows)
      if (GameObject* root = row->root()) DestroyRowObject(*root);
    rows.clear();
  }

 private:
  void OnOpening() final;
  static void DestroyRowObject(GameObject& row);

  Ref<UIModuleTabBar> mTabBar;
  bool mInitialized = false;
};
