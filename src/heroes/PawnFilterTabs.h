#pragma once
// The class and faction tab bars of the hero lists (barracks, level reset, temple): an
// "all" tab at index 0, then one tab per class or faction, each named "Tab{n}" so that a
// tab's index is the class or faction it selects.

class UIModuleTabBar;

namespace PawnFilterTabs {

constexpr int kClassCount = 6;    // WeaponType OneHand .. Orb, as classes 1 .. 6
constexpr int kFactionCount = 5;  // Red .. Purple

void AddClassTabs(UIModuleTabBar& tabs);
void AddFactionTabs(UIModuleTabBar& tabs);

}  // namespace PawnFilterTabs
