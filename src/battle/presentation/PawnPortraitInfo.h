#pragma once
// A hero's portrait framing, one data asset per hero: where the portraits are centred
// and how they are scaled, the ultra close-up's background, the portrait rectangles,
// the skin page and half-portrait locations, the handbook rectangle and whether the
// skin is animated. Read by the portrait and display helpers and the ultra close-ups,
// which decide what the rectangles and locations mean. JSON, every key optional:
//   {"portraitID": 101, "center": [0.5, 0.6], "normalizedScale": 1.2, "ultraBackground": "#FFD0A0",
//    "portraitRect": [[0, 0, 1, 1], [0.1, 0.2, 0.5, 0.5]], "skinPawnPageLocation": [0, 1, 0],
//    "skinHalfPortraitLocation": [0, 0.5, 0], "handbookPortraitRect": [0, 0, 1, 1], "animatedSkin": false}
// rectangles as [x, y, width, height].

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Asset.h"

class PawnPortraitInfo : public Asset {
 public:
  static constexpr int numPortraits = 2;
  static constexpr float referenceAspect = 1.7777778f;  // 16:9

  int32_t portraitID = 0;
  glm::vec2 center{0.5f, 0.5f};
  float normalizedScale = 1.0f;
  glm::vec4 ultraBackground{1.0f, 1.0f, 1.0f, 1.0f};
  std::vector<glm::vec4> portraitRect{glm::vec4(0.0f), glm::vec4(0.0f)};
  glm::vec3 skinPawnPageLocation{0.0f};
  glm::vec3 skinHalfPortraitLocation{0.0f};
  glm::vec4 handbookPortraitRect{0.0f, 0.0f, 1.0f, 1.0f};
  bool animatedSkin = false;

  explicit PawnPortraitInfo(std::string name) : Asset(std::move(name)) {}

  // Null, with a warning naming the key, for a malformed document.
  static std::shared_ptr<PawnPortraitInfo> FromBytes(const std::string& name, AssetType type, std::string bytes);
};
