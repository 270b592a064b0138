#pragma once
// The class and faction tab bars of the hero lists (barracks, level reset, temple, star
// stones): an "all" tab at index 0, then one tab per class or faction, each named "Tab{n}"
// so that a tab's index is the class or faction it selects.

#include <functional>
#include <string_view>

#include "platform/Ref.h"

class GameObject;
class Object;
class UIModuleTabBar;

namespace PawnFilterTabs {

constexpr int kClassCount = 6;    // WeaponType OneHand .. Orb, as classes 1 .. 6
constexpr int kFactionCount = 5;  // Red .. Purple

void AddClassTabs(UIModuleTabBar& tabs);
void AddFactionTabs(UIModuleTabBar& tabs);

// The tab bar at path below root given its class (or faction) tabs, each tab change
// passed to onChange (with the tab's index) while owner lives; null, and nothing done,
// when there is no tab bar there.
Ref<UIModuleTabBar> BindClassFilter(GameObject& root, std::string_view path, Object& owner,
                                    std::function<void(int)> onChange);
Ref<UIModuleTabBar> BindFactionFilter(GameObject& root, std::string_view path, Object& owner,
                                      std::function<void(int)> onChange);

}  // namespace PawnFilterTabs
