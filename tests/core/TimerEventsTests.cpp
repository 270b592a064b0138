#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/TimerEvents.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace {

std::vector<std::string> gTimerTrace;

class Owner : public Component {
 public:
  void Fire() { gTimerTrace.push_back("owner"); }
};

struct TimerEventsPlainOwner {
  void Fire() { gTimerTrace.push_back("plain"); }
};

using Trace = std::vector<std::string>;

class TimerEventsTest : public ::testing::Test {
 protected:
  void SetUp() override { gTimerTrace.clear(); }
  void TearDown() override { TimerEvents::Clear(); }

  // A free, static timer that records its label.
  static void AddNote(float duration, std::string label) {
    TimerEvents::Add(
        duration, [label] { gTimerTrace.push_back(label); }, true);
  }
  static Trace Take() { return std::exchange(gTimerTrace, {}); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }

  static constexpr float kDt = 1.0f / 60;
  Engine engine;
};

TEST_F(TimerEventsTest, DelaysRunOnScaledGameTime) {
  struct Case {
    float scale;
    float unscaledAtFire;  // wall-clock seconds until a 1 s timer fires
  };
  for (const Case& c : {Case{1.0f, 1.0f}, Case{2.0f, 0.5f}, Case{0.5f, 2.0f}}) {
    SCOPED_TRACE(c.scale);
    TimerEvents::Clear();
    Time::SetTimeScale(c.scale);
    const float start = Time::unscaledTime();
    float firedAt = -1.0f;
    TimerEvents::Add(
        1.0f, [&] { firedAt = Time::unscaledTime() - start; }, true);
    for (int i = 0; i < 600 && firedAt < 0; ++i) engine.Step(kDt);
    EXPECT_GE(firedAt, c.unscaledAtFire - 0.001f);
    EXPECT_LT(firedAt, c.unscaledAtFire + kDt);
  }
  Time::SetTimeScale(1.0f);
}

TEST_F(TimerEventsTest, TimeScaleZeroHoldsTimersWhereTheyStand) {
  AddNote(0.5f, "t");
  Frames(15);  // 0.25 s of game time
  Time::SetTimeScale(0.0f);
  Frames(600);
  EXPECT_EQ(Take(), Trace{});
  Time::SetTimeScale(1.0f);
  Frames(14);
  EXPECT_EQ(Take(), Trace{});
  Frames(2);
  EXPECT_EQ(Take(), Trace{"t"});
}

// The same delay waits the same number of frames however long the process ran before it
// was set: a battle played late in a run must fire its follow-ups on the frames it would
// alone. A timer is set every frame for 100 s and each one's wait is counted.
TEST_F(TimerEventsTest, ADelayWaitsTheSameFramesLateInARun) {
  struct Case {
    float delay;
    float scale;
  };
  for (const Case& c : {Case{0.3f, 1.0f}, Case{0.1f, 1.0f}, Case{0.05f, 0.5f}, Case{0.5f, 0.3f}}) {
    SCOPED_TRACE(testing::Message() << c.delay << " s at scale " << c.scale);
    TimerEvents::Clear();
    Time::SetTimeScale(c.scale);
    std::set<int64_t> waits;
    for (int i = 0; i < 6000; ++i) {
      const int64_t setAt = Time::frameCount();
      TimerEvents::Add(
          c.delay, [&waits, setAt] { waits.insert(Time::frameCount() - setAt); }, true);
      engine.Step(kDt);
    }
    EXPECT_EQ(waits.size(), 1u) << "waits from " << *waits.begin() << " to " << *waits.rbegin() << " frames";
  }
  Time::SetTimeScale(1.0f);
}

TEST_F(TimerEventsTest, DueTimersFireInSlotOrder) {
  AddNote(2.0f, "A");  // slot 0
  AddNote(1.5f, "B");  // slot 1, due earlier
  AddNote(9.0f, "C");  // slot 2
  engine.Step(2.1f);
  EXPECT_EQ(Take(), (Trace{"A", "B"})) << "slot order, not trigger order";

  // New timers take the first free slots: 0, 1, then 3 after C.
  AddNote(0.0f, "D");
  AddNote(0.0f, "E");
  AddNote(0.0f, "F");
  engine.Step(7.0f);
  EXPECT_EQ(Take(), (Trace{"D", "E", "C", "F"}));
}

// An update looks only at the slots up to the last one taken: freeing the last slots
// and taking them again, or taking ones past them, must not hide a timer.
TEST_F(TimerEventsTest, SlotsFreedAtTheEndAreSeenWhenTakenAgain) {
  AddNote(0.5f, "A");  // slot 0
  AddNote(1.0f, "B");  // slot 1
  AddNote(0.1f, "C");  // slot 2, the last taken, fires first
  Frames(10);
  EXPECT_EQ(Take(), Trace{"C"});
  AddNote(0.1f, "D");  // slot 2 again
  AddNote(0.1f, "E");  // slot 3, past every slot taken so far
  Frames(10);
  EXPECT_EQ(Take(), (Trace{"D", "E"}));
  Frames(40);
  EXPECT_EQ(Take(), (Trace{"A", "B"}));
  AddNote(0.0f, "F");  // every slot was free
  engine.Step(kDt);
  EXPECT_EQ(Take(), Trace{"F"});
}

TEST_F(TimerEventsTest, TimersAddedByACallbackReuseItsSlot) {
  // The label lives in the callback, on the heap: reading it after scheduling into the
  // callback's own slot reads freed memory unless the scheduler took the callback out.
  const std::string label = "X, a label too long for any small-buffer storage";
  TimerEvents::Add(
      0.0f,
      [label] {
        AddNote(0.0f, "own slot");    // X's freed slot 0: next frame
        AddNote(0.0f, "later slot");  // slot 1, already due: this pass
        gTimerTrace.push_back(label.substr(0, 1));
      },
      true);
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"X", "later slot"}));
  engine.Step(kDt);
  EXPECT_EQ(Take(), Trace{"own slot"});
}

TEST_F(TimerEventsTest, OverflowAtTheSixtyFifth) {
  LogCapture log;
  for (int i = 0; i < TimerEvents::maxConcurrentEvents; ++i) AddNote(0.5f + 0.01f * i, std::to_string(i));
  EXPECT_TRUE(log.Entries().empty());
  AddNote(0.1f, "65th");
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Entries()[0].message, "TimerEvents Overflowed.");

  Frames(120);
  Trace fired = Take();
  ASSERT_EQ(fired.size(), 64u) << "every pending timer still fires, the 65th never";
  EXPECT_EQ(fired.front(), "0");
  EXPECT_EQ(fired.back(), "63");

  AddNote(0.0f, "after");  // the slots are free again
  engine.Step(kDt);
  EXPECT_EQ(Take(), Trace{"after"});
  EXPECT_EQ(log.Entries().size(), 1u);
}

TEST_F(TimerEventsTest, OwnersDecideWhetherACallbackRuns) {
  Owner* live = GameObject::Create("Live")->AddComponent<Owner>();
  Owner* destroyedNow = GameObject::Create("Now")->AddComponent<Owner>();
  Owner* destroyedAtFrameEnd = GameObject::Create("Later")->AddComponent<Owner>();
  auto plain = std::make_shared<TimerEventsPlainOwner>();
  auto freedPlain = std::make_shared<TimerEventsPlainOwner>();

  TimerEvents::Add(0.5f, {live, &Owner::Fire}, false);
  TimerEvents::Add(0.5f, {destroyedNow, &Owner::Fire}, false);
  TimerEvents::Add(0.5f, {destroyedAtFrameEnd, &Owner::Fire}, false);
  // Static, but bound to an owner that is gone: the callback would reach freed memory.
  TimerEvents::Add(0.5f, {destroyedNow, [] { gTimerTrace.push_back("static, dead owner"); }}, true);
  TimerEvents::Add(0.5f, {plain, &TimerEventsPlainOwner::Fire}, false);
  TimerEvents::Add(0.5f, {freedPlain, &TimerEventsPlainOwner::Fire}, false);
  TimerEvents::Add(0.5f, {live, [] { gTimerTrace.push_back("bound lambda"); }}, false);
  TimerEvents::Add(
      0.5f, [] { gTimerTrace.push_back("free, not static"); }, false);
  TimerEvents::Add(
      0.5f, [] { gTimerTrace.push_back("free, static"); }, true);

  Object::DestroyImmediate(&destroyedNow->gameObject());
  Object::Destroy(&destroyedAtFrameEnd->gameObject());
  freedPlain.reset();
  Frames(40);
  EXPECT_EQ(Take(), (Trace{"owner", "plain", "bound lambda", "free, static"}));

  // Every slot was freed, run or not.
  for (int i = 0; i < TimerEvents::maxConcurrentEvents; ++i) AddNote(0.0f, "x");
  engine.Step(kDt);
  EXPECT_EQ(Take().size(), 64u);
}

TEST_F(TimerEventsTest, ClearDropsPendingTimersAndTheScheduler) {
  AddNote(0.1f, "old");
  ASSERT_TRUE(TimerEvents::mInstance);
  GameObject& object = TimerEvents::mInstance->gameObject();
  EXPECT_EQ(object.name(), "_TimerEvents");
  EXPECT_EQ(object.scene(), &engine.persistentScene()) << "kept across scene loads";

  TimerEvents::Clear();
  EXPECT_FALSE(TimerEvents::mInstance);
  AddNote(0.1f, "new");
  Frames(20);
  EXPECT_EQ(Take(), Trace{"new"});
}

TEST_F(TimerEventsTest, CallbackThatClearsTheSchedulerEndsThePass) {
  AddNote(0.0f, "first");
  TimerEvents::Add(
      0.0f,
      [] {
        gTimerTrace.push_back("clear");
        TimerEvents::Clear();
        AddNote(0.0f, "fresh");
      },
      true);
  AddNote(0.0f, "dropped");
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"first", "clear"}));
  Frames(2);
  EXPECT_EQ(Take(), Trace{"fresh"});
}

TEST_F(TimerEventsTest, FailingCallbackEndsTheUpdateAndLaterSlotsWait) {
  LogCapture log;
  AddNote(0.0f, "before");
  TimerEvents::Add(
      0.0f, [] { throw std::runtime_error("boom"); }, true);
  AddNote(0.0f, "after");
  engine.Step(kDt);
  EXPECT_EQ(Take(), Trace{"before"});
  EXPECT_TRUE(log.Contains("boom"));
  engine.Step(kDt);
  EXPECT_EQ(Take(), Trace{"after"}) << "the failing timer's slot was freed; it does not run again";
}

}  // namespace
