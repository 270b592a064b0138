#pragma once
// PlayerSpawn: marks a direct child of a stage layout as a spawn point of a team.

#include <cstdint>

#include "platform/Component.h"

class PlayerSpawn : public Component {
 public:
  int team = 0;
};
