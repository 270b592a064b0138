#pragma once
// SkinAbilityLines: the attribute lines the skin screens show for a skin, one copy of a
// hidden line template (beside it) per ability the skin describes, the description in
// the copy's "Label". Main thread only.

#include <vector>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"

class GameObject;

namespace SkinAbilityLines {

// The ability places a skin has.
inline constexpr int kAbilitySlots = 5;

// Destroys the lines shown before; then, for a skin and a template, adds its lines.
void Show(GameObject* lineTemplate, const Wrapper::Gear* skin, std::vector<Ref<GameObject>>& lines);

}  // namespace SkinAbilityLines
