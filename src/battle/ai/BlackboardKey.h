#pragma once
// The keys of the AI blackboard: what the services publish and the tasks read.

#include <cstdint>

namespace BehaviorTree {

enum class BlackboardKey : int32_t {
  None = 0,             // never written; in a key field it means no key
  TargetPawn = 1,       // object: the unit the picked act aims at
  TargetTransform = 2,  // object: that unit's transform
  TargetRadius = 3,     // float: that unit's model radius
  TargetPosition = 4,   // vector: where to stand
  SelectedAbility = 5,  // object: the ability of the picked act
};

inline constexpr int32_t kBlackboardKeyCount = 6;

}  // namespace BehaviorTree
