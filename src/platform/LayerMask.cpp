/*
 * Maps layer names to bit positions through one process-wide table of 32 strings, where an empty
 * string marks an unnamed slot. Name lookup, mask building and table replacement share that table,
 * so a newly installed one affects the next lookup.
 */
#include "platform/LayerMask.h"

#include <array>

namespace {

std::array<std::string, 32> BuiltInNames() {
  std::array<std::string, 32> names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  names[8] = "Walkable";
  names[9] = "Obstacle";
  names[10] = "Pawn";
  names[13] = "Overlay";
  names[14] = "Bokeh";
  names[28] = "Tap";
  return names;
}

std::array<std::string, 32>& LayerNames() {
  static std::array<std::string, 32> names = BuiltInNames();
  return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed slots hold empty strings, so without this check an empty name would match slot 3 of
  // the built-in table.
  if (name.empty()) return -1;
  const auto& names = LayerNames();
  for (int i = 0; i < 32; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= 32) return {};
  return LayerNames()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  // "Walkable" and "Default" give 1 << 8 | 1 << 0 = 257. The shift is unsigned so that layer 31
  // stays well defined.
  for (std::string_view name : names)
    if (int layer = NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return static_cast<int>(mask);
}

void LayerMask::SetLayerNames(const std::string (&names)[32]) {
  for (int i = 0; i < 32; ++i) LayerNames()[i] = names[i];
}

void LayerMask::Reset() { LayerNames() = BuiltInNames(); }
