/*
 * Fills tab bars with an "all" tab followed by one tab per class or faction, and connects their
 * change event to a caller's handler. Both public Bind functions go through BindFilter and differ
 * only in the function that adds the tabs.
 */
#include "heroes/PawnFilterTabs.h"

#include <string>
#include <utility>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnHelper.h"
#include "platform/GameObject.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace PawnFilterTabs {

void AddClassTabs(UIModuleTabBar& tabs) {
  // The bound is inclusive because 0 is the "all" tab: with kClassCount 6 this adds seven tabs,
  // and c = 3 takes its caption from "pawnclass_title_3" and the name "Tab3".
  for (int c = 0; c <= kClassCount; ++c) {
    const std::string caption = c == 0 ? Localization::Get("barracks_filter_all")
                                       : Localization::Get(TextFormat::Format("pawnclass_title_{0}", c));
    if (GameObject* tab = tabs.AddButton(caption)) tab->SetName(TextFormat::Format("Tab{0}", c));
  }
}

void AddFactionTabs(UIModuleTabBar& tabs) {
  for (int f = 0; f <= kFactionCount; ++f) {
    const std::string caption =
        f == 0 ? Localization::Get("barracks_filter_all") : PawnHelper::GetFactionName(f, false);
    if (GameObject* tab = tabs.AddButton(caption)) tab->SetName(TextFormat::Format("Tab{0}", f));
  }
}

namespace {

Ref<UIModuleTabBar> BindFilter(GameObject& root, std::string_view path, Object& owner, void (*addTabs)(UIModuleTabBar&),
                               std::function<void(int)> onChange) {
  Ref<UIModuleTabBar> bar(root.GetComponentAt<UIModuleTabBar>(path));
  if (UIModuleTabBar* tabs = bar.Get()) {
    addTabs(*tabs);
    // Subscribed after the tabs are added, so a change raised while they are being added does not
    // reach onChange.
    tabs->OnTabChange.AddListener(Ref<Object>(&owner), std::move(onChange));
  }
  return bar;
}

}  // namespace

Ref<UIModuleTabBar> BindClassFilter(GameObject& root, std::string_view path, Object& owner,
                                    std::function<void(int)> onChange) {
  return BindFilter(root, path, owner, &AddClassTabs, std::move(onChange));
}

Ref<UIModuleTabBar> BindFactionFilter(GameObject& root, std::string_view path, Object& owner,
                                      std::function<void(int)> onChange) {
  return BindFilter(root, path, owner, &AddFactionTabs, std::move(onChange));
}

}  // namespace PawnFilterTabs
