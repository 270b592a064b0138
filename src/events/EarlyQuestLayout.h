#pragma once
// EarlyQuestLayout: the layout steps both early-stage quest views and the early-adopter
// views share: a chest placed along the point band by its requirement, and a rebuilt
// quest list sized to its rows and scrolled to the top. Main thread only.

#include <cstddef>
#include <cstdint>

class GameObject;
class RectTransform;
class ScrollRect;

namespace EarlyQuestLayout {

// Stands the chest over the band where requirement lies between 0 and pointMax, kept
// inside the band; nothing for a pointMax of 0 or less.
void PlaceChest(const RectTransform& band, RectTransform& chest, int32_t requirement, int32_t pointMax);
// The layout's content as tall as rows entries of the template's height plus spacing
// each, and the scroll view (if any) at the top.
void FitList(GameObject& layout, const GameObject& rowTemplate, std::size_t rows, float spacing, ScrollRect* scroll);

}  // namespace EarlyQuestLayout
