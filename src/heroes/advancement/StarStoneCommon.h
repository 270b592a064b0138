#pragma once
// Small helpers shared by the star-stone screens: a stone's faction, showing an optional
// object, and the gem-type filter tabs (all, core stones, common subtypes 1 to 5).

#include <cstdint>
#include <functional>
#include <string>

#include "model/GearView.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "tables/GearTable.h"

class UIModuleTabBar;

namespace StarStone {

inline int32_t FactionOf(const Wrapper::Gear& gear) { return gear.data() ? gear.data()->mFaction : 0; }

inline void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetActive(shown);
}

// Finds the gem-type and faction tab bars "<prefix>/GemTypeFilter" and
// "<prefix>/FactionFilter", fills them (gem-type tab k shows subtype k - 1, faction tab
// k faction k, tab 0 all) and hands tab changes to the callbacks, tied to the owner.
void BindFilterTabs(GameObject& root, const std::string& prefix, Object& owner, std::function<void(int)> onGemType,
                    std::function<void(int)> onFaction, Ref<UIModuleTabBar>& gemType, Ref<UIModuleTabBar>& faction);
// Marks the tabs of the filters as selected, without callbacks.
void SelectFilterTabs(UIModuleTabBar* gemType, UIModuleTabBar* faction, int32_t filteredGemType,
                      int32_t filteredFaction);

}  // namespace StarStone
