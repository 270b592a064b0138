#pragma once
// UIPortraitInfo: what the display helpers read of a hero's portrait information asset
// (its framing and whether the skin is animated). The asset type belongs to the battle
// presentation library, which installs the loader (UIHelper::SetPortraitInfoLoader)
// that reads an asset into this record.

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

struct UIPortraitInfo {
  int32_t portraitID = 0;  // the animated-skin model family
  glm::vec2 center{0.5f, 0.5f};
  float normalizedScale = 1.0f;
  std::vector<glm::vec4> portraitRect;  // x, y, width, height in UV units, by framing
  glm::vec3 skinPawnPageLocation{0.0f};
  glm::vec3 skinHalfPortraitLocation{0.0f};  // the animated model under its portrait rig
  glm::vec4 handbookPortraitRect{0.0f, 0.0f, 1.0f, 1.0f};
  bool animatedSkin = false;
};
