#pragma once
// TaskMoveForward: walks the unit along the stage's progression path, alone or in
// formation with its team, re-planning every 0.8 s. Aborting it stops the agent.

#include <glm/vec3.hpp>

#include "battle/ai/Task.h"

class AIController;
class BattlePawn;
class StageProgression;

namespace BehaviorTree {

class TaskMoveForward : public Task {
 public:
  static constexpr float minSpeedRate = 0.6f;
  static constexpr float maxSpeedRate = 1.3f;
  static constexpr float speedScale = 1.3f;
  static constexpr float stride = 14.0f;
  static constexpr float repathInterval = 0.8f;

  TaskMoveForward(AIController* controller, float direction, bool asGroup);

  TaskState Tick(float deltaTime) override;
  void OnAbort() override;
  void Repath();

  // The formation place of a team slot (below 0: behind the point) on a path point,
  // for path direction dir, spacing r and walking sign direction.
  static glm::vec3 FormationDestination(const glm::vec3& point, const glm::vec3& dir, float r, float direction,
                                        int32_t slot);

  float direction;  // +1 forward along the stage, -1 backward
  bool asGroup;

 private:
  BattlePawn* mPawn;
  float mTimer = 0.0f;
};

}  // namespace BehaviorTree
