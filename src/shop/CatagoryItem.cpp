/*
 * Refills a tab bar from a list of items, but only when the tab indices differ.
 */
#include "shop/CatagoryItem.h"

#include "core/TextFormat.h"
#include "platform/GameObject.h"
#include "ui/widgets/UIModuleTabBar.h"

bool CatagoryItem::Rebuild(UIModuleTabBar& bar, const std::vector<CatagoryItem>& items) {
  bool same = bar.GetButtonsCount() == static_cast<int>(items.size());
  // Only the count and the indices in order are compared: tabs 1, 2 against items 2, 1 are
  // rebuilt, while a new caption on the same indices is not.
  for (int i = 0; same && i < bar.GetButtonsCount(); ++i) {
    const TabBarButton* tab = bar.GetTabButton(i);
    same = tab && tab->tabIndex() == items[static_cast<std::size_t>(i)].mIndex;
  }
  if (same) return false;
  bar.Clear();
  for (const CatagoryItem& item : items) {
    GameObject* tab = bar.AddButton(item.mCaption, -1, item.mIndex, item.mChangeCallback, item.mCloseCallback, true);
    if (!tab) continue;
    tab->SetName(TextFormat::Format("Tab_{0}", item.mIndex));
    if (item.mBubble) item.mBubble(*tab);
  }
  return true;
}
