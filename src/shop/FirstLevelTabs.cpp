/*
 * Turns a tag into a tab position, because SetTab takes positions: a tag first found on the third
 * button becomes SetTab(2).
 */
#include "shop/FirstLevelTabs.h"

#include "ui/widgets/UIModuleTabBar.h"

namespace FirstLevelTabs {

void SelectTag(UIModuleTabBar* bar, int32_t tag) {
  if (!bar || bar->GetButtonsCount() == 0) return;
  for (int i = 0; i < bar->GetButtonsCount(); ++i)
    if (const auto* tab = bar->GetTabButton(i); tab && tab->tabIndex() == tag) {
      bar->SetTab(i);
      return;
    }
  bar->SetTab(0);
}

int32_t Count(const UIModuleTabBar* bar) { return bar ? bar->GetButtonsCount() : 0; }

}  // namespace FirstLevelTabs
