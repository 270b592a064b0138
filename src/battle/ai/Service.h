#pragma once
// Service: a periodic evaluator on a composite, run at the start of the composite's
// tick. It is due when more than its interval has passed since its last evaluation
// (the interval drawn anew each time from the battle's seeded sequence: mean plus or
// minus up to the deviation, one draw per evaluation even with no deviation), when it
// asks for an extra evaluation, or, when set to, whenever its composite is idle. A new
// service is due at its first tick with a positive frame time.

#include <functional>
#include <memory>
#include <vector>

#include "battle/ai/TaskState.h"

class AIControllerView;

namespace BehaviorTree {

class Blackboard;

// A service starts on a cache line: the frame's check reads the first one only.
class alignas(64) Service {
 public:
  using EvaluationCallback = std::function<void()>;

  // The callbacks a service raises when an evaluation produced a new result; tasks of
  // the same tree subscribe while it is built.
  class EvaluationCallbacks {
   public:
    void Subscribe(EvaluationCallback callback) {
      if (!mCallbacks) mCallbacks = std::make_unique<std::vector<EvaluationCallback>>();
      mCallbacks->push_back(std::move(callback));
    }
    bool empty() const { return !mCallbacks || mCallbacks->empty(); }

   private:
    friend class Service;
    // Made by the first subscription: one pointer in the service, whose every-frame
    // fields lie on both sides of it.
    std::unique_ptr<std::vector<EvaluationCallback>> mCallbacks;
  };

  Service(AIControllerView* controller, float interval, float randomDeviation);
  Service(const Service&) = delete;
  Service& operator=(const Service&) = delete;
  virtual ~Service() = default;

  // Asks for an evaluation before the interval is over. Base: false.
  virtual bool NeedExtraReevaluation() { return false; }
  // The service's work. Base: nothing.
  virtual void Evaluate() {}

  // Advances the timer by deltaTime; when due, draws the next interval and answers
  // true. state is the owning composite's stored state. Inline: every composite's tick
  // asks each of its services.
  bool CheckNeedReevaluation(float deltaTime, TaskState state) {
    mTimer += deltaTime;
    const bool due =
        mTimer > mNextInterval || (state == TaskState::Finished && mReevaluatedEveryLoop) || NeedExtraReevaluation();
    if (due) NextInterval();
    return due;
  }
  // Draws the next interval and restarts the timer.
  void NextInterval();
  // Sets the time since the last evaluation (a head start towards the first).
  void SetTimerOffset(float offset) { mTimer = offset; }
  // Raises OnServiceEvaluated when it has subscribers.
  void RaiseOnEvaluated();

  bool reevaluateEveryLoop() const { return mReevaluatedEveryLoop; }
  void SetReevaluateEveryLoop(bool every) { mReevaluatedEveryLoop = every; }
  float interval() const { return mInterval; }
  float randomDeviation() const { return mRandomDeviation; }
  float nextInterval() const { return mNextInterval; }
  float timer() const { return mTimer; }
  AIControllerView* controller() const { return mController; }

 protected:
  // What every frame's check reads comes first, next to the object's virtual table. The
  // fields here take 49 bytes, so a kind's own first fields, which its extra check
  // reads, share the first line.
  float mTimer = 0.0f;
  float mNextInterval = 0.0f;
  // The controller's blackboard, the same object while the controller lives.
  Blackboard* mBoard;
  AIControllerView* mController;
  float mInterval;
  float mRandomDeviation;

 public:
  EvaluationCallbacks OnServiceEvaluated;

 protected:
  bool mReevaluatedEveryLoop = false;
};

}  // namespace BehaviorTree
