#pragma once
// KeyframeType: the kind of a recorded battle keyframe, 16 bits on the wire. Nothing
// marks the end of a replay stream on the receiving side and is never sent.

#include <cstdint>

enum class KeyframeType : int16_t {
  Nothing = -1,
  Destination = 0,
  Target = 1,
  AbilityActivation = 2,
  Damage = 3,
  BattleEffect = 4,
};
