#pragma once
// EnemyDescModifier: on an enemy placement marker, the detection radius and model scale
// of the enemy placed there. The appearance-level fields are authored data that no
// operation reads.

#include <nlohmann/json.hpp>

#include "platform/Component.h"

class EnemyDescModifier : public Component {
 public:
  float detectRadius = 12.0f;
  bool modifyScale = false;
  float scale = 1.0f;
  bool defineAppearanceLevel = false;
  int levelRepeat = 5;
  nlohmann::ordered_json appearOnLevels = nlohmann::ordered_json::array();
};
