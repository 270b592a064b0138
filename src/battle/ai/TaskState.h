#pragma once
// The result of a behaviour-tree tick and the stored state of a node.

#include <cstdint>

namespace BehaviorTree {

enum class TaskState : int32_t {
  Failed = 0,      // the node did not run, or its work failed
  Finished = 1,    // the node is idle: done, never started, or aborted
  InProgress = 2,  // the node runs and wants to be ticked again
};

}  // namespace BehaviorTree
