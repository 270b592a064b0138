#pragma once
// TaskUseWhenCarrying: the ultra policies that wait for effects to take off: the task casts
// once at least data units carry a removable effect, on the first of them (else the first
// unit). Positive: the enemies' positive effects that can be expelled
// (TaskUseWhenExpellable); otherwise the team's negative effects that can be purged
// (TaskUseWhenPurgeable).

#include <vector>

#include "battle/pawn/TaskUltra.h"

class BattlePawn;

namespace BehaviorTree {

template <bool Positive>
class TaskUseWhenCarrying : public TaskUltra {
 public:
  using TaskUltra::TaskUltra;

  bool PreconditionMet() override;
  void SetTargetWithPriority() override;
  void EvaluateByTactic() override;

 private:
  // The enemies (Positive) or the team members.
  const std::vector<BattlePawn*>& Units() const;
};

extern template class TaskUseWhenCarrying<true>;
extern template class TaskUseWhenCarrying<false>;

}  // namespace BehaviorTree
