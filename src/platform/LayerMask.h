#pragma once
// Layer names and masks. A layer is 0..31 (GameObject::layer); a mask has bit n set
// for layer n. The names come from the layer table; until data installs one, the
// built-in table holds the layers the client names: "Default" 0, "TransparentFX" 1,
// "Ignore Raycast" 2, "Water" 4, "UI" 5, "Walkable" 8, "Obstacle" 9, "Pawn" 10,
// "Overlay" 13 and "Tap" 28.
// Users: battle (the ground mask of "Walkable" and "Default", the "Obstacle" mask),
// battle/presentation, mapmode.

#include <initializer_list>
#include <string>
#include <string_view>

struct LayerMask {
  int value = 0;

  static constexpr int kEverything = -1;

  // The layer of that name, or -1 when no layer has it (case-sensitive).
  static int NameToLayer(std::string_view name);
  // The layer's name; empty for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string_view> names);

  // Installs a layer table (from data): the names of layers 0..31, empty for unnamed.
  // Names beyond 32 are ignored. Reset restores the built-in table.
  static void SetLayerNames(const std::string (&names)[32]);
  static void Reset();

  static bool Contains(int mask, int layer) { return layer >= 0 && layer < 32 && ((mask >> layer) & 1) != 0; }
};
