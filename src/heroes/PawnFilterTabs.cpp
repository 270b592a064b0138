#include "heroes/PawnFilterTabs.h"

#include <string>

#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/PawnHelper.h"
#include "platform/GameObject.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace PawnFilterTabs {

void AddClassTabs(UIModuleTabBar& tabs) {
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

}  // namespace PawnFilterTabs
