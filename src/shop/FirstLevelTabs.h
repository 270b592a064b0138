#pragma once
// FirstLevelTabs: the one way the recharge hub and the events hub pick a first-level tab
// of their tab strip, whose tab buttons carry their tag as tab index.

#include <cstdint>

class UIModuleTabBar;

namespace FirstLevelTabs {

// Taps the first tab of the tag; the tab at position 0 when none carries it; nothing
// without a bar or tabs.
void SelectTag(UIModuleTabBar* bar, int32_t tag);
// The number of tabs; 0 without a bar.
int32_t Count(const UIModuleTabBar* bar);

}  // namespace FirstLevelTabs
