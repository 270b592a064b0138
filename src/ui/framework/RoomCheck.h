#pragma once
// RoomCheck: whether the hero roster and the inventories have room for what a battle or a
// map run brings, checked in the order barracks, gear, skill scrolls, gems. What is full
// is shown at once: the barracks-full popup with its tips (opened by type name; where it
// is not in this build, its explanation through the caller's notice), or the first full
// inventory's explanation with OK opening the workshop on that inventory's tab. Main
// thread only.

#include <functional>
#include <string>

namespace RoomCheck {

// True when there is room everywhere; otherwise shows what is full and gives false.
bool Passes(const std::function<void(const std::string& text)>& notice);

}  // namespace RoomCheck
