// The sequential routine queue: one step per frame, one routine after another, nested
// routines handed over to the stack, and the unscaled wait.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoroutineUtils.h"
#include "core/Coroutines.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {

using Events = std::vector<std::string>;

void RoutineQueueRecord(Events* events, const std::string& what) {
  events->push_back(what + "@" + std::to_string(Time::frameCount()));
}

// Records name0, name1, ... one per step, and ends in the step of the last.
Routine Stepper(Events* events, std::string name, int steps) {
  RoutineQueueRecord(events, name + "0");
  for (int i = 1; i < steps; ++i) {
    co_await NextFrame();
    RoutineQueueRecord(events, name + std::to_string(i));
  }
}

// Records "P0", hands a wait of delay seconds to the queue, then records "P1".
Routine WaitingParent(Events* events, float delay) {
  RoutineQueueRecord(events, "P0");
  co_await Coroutines::Yield(CoroutineUtils::Wait(delay));
  RoutineQueueRecord(events, "P1");
}

struct Guard {
  Events* events;
  ~Guard() { RoutineQueueRecord(events, "ended"); }
};

Routine Guarded(Events* events) {
  Guard guard{events};
  for (int i = 0;; ++i) {
    RoutineQueueRecord(events, "G" + std::to_string(i));
    co_await NextFrame();
  }
}

class RoutineQueueTest : public ::testing::Test {
 protected:
  void Steps(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }
  Coroutines* Queue() { return host->GetComponent<Coroutines>(); }

  Engine engine;
  GameObject* host = GameObject::Create("Host");
  Events events;
};

TEST_F(RoutineQueueTest, RoutinesRunOneAfterAnotherOneStepPerFrame) {
  Coroutines::Begin(host, Stepper(&events, "A", 2));
  Coroutines::Begin(host, Stepper(&events, "B", 2));
  EXPECT_EQ(events, (Events{"A0@0"}));  // the first takes its first step at once
  ASSERT_NE(Queue(), nullptr);
  EXPECT_TRUE(Queue()->Busy());

  // A ends in frame 1; B is started then but takes its first step a frame later.
  Steps(4);
  EXPECT_EQ(events, (Events{"A0@0", "A1@1", "B0@2", "B1@3"}));
  EXPECT_FALSE(Queue()->Busy());

  // Idle again: a new routine steps at once.
  Coroutines::Begin(host, Stepper(&events, "C", 1));
  EXPECT_EQ(events.back(), "C0@4");
  EXPECT_EQ(host->GetComponents<Coroutines>().size(), 1u);
}

TEST_F(RoutineQueueTest, AHandedOverRoutineRunsOnTopAndThenItsParentGoesOn) {
  Coroutines::Begin(host, WaitingParent(&events, 0.0f));
  Coroutines* queue = Queue();
  std::vector<int32_t> steps;
  for (int i = 0; i < 3; ++i) {
    Steps(1);
    steps.push_back(queue->lastStep());
  }
  // The wait yields OnExit on the next tick and ends on the tick after; the parent
  // takes its next step one tick later.
  EXPECT_EQ(steps, (std::vector<int32_t>{CoroutineUtils::OnExit, 0, 0}));
  EXPECT_EQ(events, (Events{"P0@0", "P1@3"}));
  EXPECT_FALSE(queue->Busy());
}

TEST_F(RoutineQueueTest, WaitsCountUnscaledTime) {
  Time::SetTimeScale(0.0f);
  Coroutines::Begin(host, WaitingParent(&events, 0.5f));
  Coroutines* queue = Queue();
  std::vector<int32_t> steps;
  for (int i = 0; i < 5; ++i) {
    Steps(1, 0.25f);
    steps.push_back(queue->lastStep());
  }
  Time::SetTimeScale(1.0f);
  using U = CoroutineUtils;
  EXPECT_EQ(steps, (std::vector<int32_t>{U::OnUpdate, U::OnUpdate, U::OnExit, 0, 0}));
  EXPECT_EQ(events, (Events{"P0@0", "P1@5"}));
}

TEST_F(RoutineQueueTest, PlainNestingRunsInlineWithinTheParentsSteps) {
  Coroutines::Begin(host, [](Events* events) -> Routine {
    RoutineQueueRecord(events, "P0");
    co_await CoroutineUtils::Wait(0.0f);  // its OnExit step is the parent's step
    RoutineQueueRecord(events, "P1");
  }(&events));
  EXPECT_EQ(Queue()->lastStep(), CoroutineUtils::OnExit);
  Steps(1);
  EXPECT_EQ(events, (Events{"P0@0", "P1@1"}));
}

TEST_F(RoutineQueueTest, PausingHoldsAndDumpingEndsEveryRoutine) {
  Coroutines::Begin(host, Guarded(&events));
  Coroutines::Begin(host, Stepper(&events, "Q", 1));
  Coroutines* queue = Queue();
  queue->SetPaused(true);
  Steps(3);
  queue->SetPaused(false);
  Steps(1);
  EXPECT_EQ(events, (Events{"G0@0", "G1@4"}));

  Coroutines::Clear(host);
  EXPECT_EQ(events.back(), "ended@4");
  EXPECT_FALSE(queue->Busy());
  Steps(2);  // the queued one went too
  EXPECT_EQ(events.size(), 3u);

  // Destroying the object ends what it runs.
  Coroutines::Begin(host, Guarded(&events));
  Object::DestroyImmediate(host);
  EXPECT_EQ(events.back(), "ended@6");

  // No object: nothing happens.
  GameObject* bare = GameObject::Create("Bare");
  Coroutines::Clear(bare);
  EXPECT_EQ(bare->GetComponent<Coroutines>(), nullptr);
  Coroutines::Clear(nullptr);
  Coroutines::Begin(nullptr, Stepper(&events, "X", 1));
  EXPECT_EQ(events.size(), 5u);
}

TEST_F(RoutineQueueTest, ARoutineThatThrowsIsLoggedAndTheNextOneStarts) {
  LogCapture log;
  Coroutines::Begin(host, []() -> Routine {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }());
  Coroutines::Begin(host, Stepper(&events, "B", 1));
  Steps(2);
  EXPECT_TRUE(log.Contains("boom"));
  EXPECT_EQ(events, (Events{"B0@2"}));
}

// A routine started on the scheduler from inside a queued step is not the queue's:
// its Yields behave as outside a queue.
class Driver : public Component {};

Routine Inner(Events* events) {
  RoutineQueueRecord(events, "I0");
  co_await Coroutines::Yield(CoroutineUtils::OnUpdate);  // a frame wait on the scheduler
  RoutineQueueRecord(events, "I1");
}

Routine Outer(Events* events) {
  co_await Coroutines::Yield(Inner(events));  // runs inline
  RoutineQueueRecord(events, "O1");
}

TEST_F(RoutineQueueTest, YieldOutsideTheQueueWaitsAFrameOrRunsInline) {
  Driver* driver = host->AddComponent<Driver>();
  Coroutines::Begin(host, [](Driver* driver, Events* events) -> Routine {
    driver->StartRoutine(Outer(events));
    RoutineQueueRecord(events, "Q0");
    co_await NextFrame();
    RoutineQueueRecord(events, "Q1");
  }(driver, &events));
  EXPECT_EQ(events, (Events{"I0@0", "Q0@0"}));
  EXPECT_EQ(Queue()->lastStep(), 0);
  Steps(1);
  EXPECT_EQ(events, (Events{"I0@0", "Q0@0", "Q1@1", "I1@1", "O1@1"}));
}

}  // namespace
