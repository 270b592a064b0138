#pragma once
// CatagoryItem: one second-level tab of the recharge hub (the generic offer module's
// weekly and monthly tabs, the growth plan panel's plan tabs), and the one way both fill
// their tab bar from a list of them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class GameObject;
class TabBarButton;
class UIModuleTabBar;

struct CatagoryItem {
  std::string mCaption;
  int32_t mIndex = 0;  // the tab's index on its button
  std::function<void(TabBarButton&)> mChangeCallback;
  std::function<void(TabBarButton&)> mCloseCallback;
  std::function<void(GameObject& tabButton)> mBubble;

  // Fills the bar with one tab per item, named "Tab_<index>" and given its bubble,
  // unless it already holds tabs of these indices in this order: a rebuild may run
  // inside a tab's own change callback, which must not destroy the tab it runs on.
  // True when the tabs were made anew.
  static bool Rebuild(UIModuleTabBar& bar, const std::vector<CatagoryItem>& items);
};
