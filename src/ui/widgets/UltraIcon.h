#pragma once
// UltraIcon: the small ultra icon that hero cards of team summaries carry (the ultra's
// "{0}_Mini" sprite of its gear row's icon bundle). The icon is switched off first and
// on again once its sprite is found, so a missing sprite leaves no stale picture.
// Main thread only.

#include <cstddef>
#include <optional>
#include <span>

#include "model/GearInstance.h"
#include "tables/GearTable.h"

class GameObject;
class Image;

namespace UltraIcon {

// Gear rows of type Skill with this sub-type are ultras.
inline constexpr int32_t kUltraSubType = 0;

bool IsUltra(const GearTable::Data& row);
// The slot of the last record with a kind whose row is an ultra: a later match replaces
// an earlier one. None without a match.
std::optional<std::size_t> LastUltraOf(std::span<const DataStructure::GearInstance> gears);
// Shows the ultra's mini sprite on the icon.
void Show(Image& icon, const GearTable::Data& ultra);
// A hero card's ultra: the card's descendant "Ultra" frame shown with its "UltraIcon"
// and a caption tooltip (the ultra's name, the skill's description at the record's
// level) when the record names a gear row; hidden otherwise (null, kind unknown).
// Returns the kind shown.
std::optional<int32_t> ShowOnCard(GameObject* card, const DataStructure::GearInstance* ultra);

}  // namespace UltraIcon
