#pragma once
// Small helpers shared by the star-stone screens: a stone's faction, showing an optional
// object, and the gem-type filter tabs (all, core stones, common subtypes 1 to 5).

#include <cstdint>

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

// Tab k shows subtype k - 1; tab 0 shows every subtype.
void AddGemTypeTabs(UIModuleTabBar& tabs);

}  // namespace StarStone
