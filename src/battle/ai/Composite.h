#pragma once
// Composite: a node with ordered children and services. It owns both; the services run
// at the start of each of its ticks, then the kind (Sequence, LoopSequence, Selector,
// PrioritySelector) decides which children to run. Aborting a composite aborts its
// running children and forgets its running child.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "battle/ai/Service.h"
#include "battle/ai/Task.h"

namespace BehaviorTree {

class Composite : public Task {
 public:
  using Task::Task;
  ~Composite() override;

  // A composite holds at most this many children, and as many services.
  static constexpr size_t kMaxEntries = UINT16_MAX;

  // Adds a child at the end; the composite owns it. Past kMaxEntries the child is not
  // added (and is destroyed): null.
  template <class T>
  T* Append(std::unique_ptr<T> task) {
    if (mChildren.size() >= kMaxEntries) return nullptr;
    T* added = task.get();
    mChildren.push_back(std::move(task));
    RebuildLinks();
    return added;
  }
  // Adds a service at the end; the composite owns it. Past kMaxEntries the service is
  // not added (and is destroyed): null.
  template <class S>
  S* AddService(std::unique_ptr<S> service) {
    if (mServices.size() >= kMaxEntries) return nullptr;
    S* added = service.get();
    mServices.push_back(std::move(service));
    RebuildLinks();
    return added;
  }

  // Evaluates, in order, each service that is due. Inline: every composite's tick starts
  // here, and most have no service. The first two services are asked from call sites of
  // their own: a composite keeps its services in a fixed order, so each site keeps
  // seeing the same kind of service, and its virtual calls are predicted.
  void ProcessServices(float deltaTime) {
    const size_t count = mServiceCount;
    if (count == 0) return;
    ProcessService(*mServiceAt[0].service, deltaTime);
    if (count == 1) return;
    ProcessService(*mServiceAt[1].service, deltaTime);
    for (size_t i = 2; i < count; ++i) ProcessService(*mServiceAt[i].service, deltaTime);
  }

  void OnAbort() override;
  // The running leaf below the first running child; never the composite itself.
  Task* SearchForInProgressTask() override;
  using Task::Initialize;
  int32_t Initialize(int32_t seed, Task* root) override;

  std::span<const std::unique_ptr<Task>> children() const { return mChildren; }
  std::span<const std::unique_ptr<Service>> services() const { return mServices; }
  // The index of the running child, or -1.
  int32_t inProgressTaskIndex() const { return mInProgressTaskIndex; }

 protected:
  // The children in order from the running one (or the one after it, once it has
  // finished), while they finish: the Sequence step the loop shares. Returns Finished
  // when the last child finished, Failed when one failed, InProgress when one runs.
  TaskState RunInOrder(float deltaTime);
  // Every child's priority, summed or the largest of them and 0; stored as the node's.
  float SumOfChildPriorities();
  float MaxOfChildPriorities();

  // One step of ProcessServices.
  void ProcessService(Service& service, float deltaTime) {
    if (service.CheckNeedReevaluation(deltaTime, mCurrentState)) service.Evaluate();
  }
};

}  // namespace BehaviorTree
