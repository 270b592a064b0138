/*
 * Checks when coroutine routines resume, in what order, and how they end. A Host component starts
 * a routine, whose body runs at once up to its first wait; engine.Step then resumes it in the
 * routine phase, between Update and LateUpdate, or in the end-of-frame phase after LateUpdate.
 * Bodies report through a shared trace or through counters owned by the test, and Guard locals
 * show when a coroutine frame is destroyed. The last tests drive a SteppedRoutine by hand, where
 * the caller's Step resumes the body and the engine merely moves the clocks on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Time.h"

// Routine bodies here are free functions whose parameters are copied into the frame; a
// capturing lambda coroutine would read its captures from a temporary that is gone.

namespace {

using Trace = std::vector<std::string>;
// Shared by the routine bodies and Host, so entries from both interleave in the order they ran.
// The fixture clears it before each of its tests; the plain TEST cases work with counters instead.
Trace gRoutineTrace;

// The expected frame numbers follow from this step: half a second is 30 frames at time scale 1.
const float kRoutineDt = 1.0f / 60.0f;

std::string Frame() { return std::to_string(Time::frameCount()); }

// Owns the routines under test. Optionally traces its Update and LateUpdate, so a
// trace shows which phase a routine resumed in; hooks act from inside the frame.
class Host : public Component {
 public:
  bool traceUpdates = false;
  std::function<void(Host&)> onUpdate;
  std::function<void(Host&)> onLateUpdate;
  std::function<void(Host&)> onDestroy;
  // Filled in by the test after StartRoutine returns, so a body may read it only after its first
  // wait.
  RoutineHandle self;

 protected:
  void Update() override {
    // Traced before the hook runs, so whatever a routine started by the hook writes comes after
    // "Update".
    if (traceUpdates) gRoutineTrace.push_back("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    if (traceUpdates) gRoutineTrace.push_back("LateUpdate");
    if (onLateUpdate) onLateUpdate(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

// A local of a routine body that counts its destruction: stopping must run it.
struct Guard {
  int* destroyed;
  // Runs whether the body finishes, throws or is destroyed while suspended. The counter it points
  // at has to outlive the coroutine frame.
  ~Guard() { ++*destroyed; }
};

// Awaits each wait in turn and traces "<name><n>" after the n-th.
Routine Script(std::string name, std::vector<RoutineWait> waits) {
  for (size_t i = 0; i < waits.size(); ++i) {
    co_await waits[i];
    gRoutineTrace.push_back(name + std::to_string(i + 1));
  }
}

Routine RecordResumeFrame(RoutineWait wait, int64_t* resumedAt) {
  // If the wait never ends, the target keeps the value the caller gave it, -1 in these tests.
  co_await wait;
  *resumedAt = Time::frameCount();
}

// Holds a guard in each of two nested frames and counts its resumptions forever.
Routine GuardedInner(int* destroyed, int* resumes) {
  Guard guard{destroyed};
  for (;;) {
    co_await NextFrame();
    ++*resumes;
  }
}
Routine Guarded(int* destroyed, int* resumes) {
  Guard guard{destroyed};
  // The inner body loops forever, so this await does not complete; both guards can fire only when
  // the routine is stopped, and then the count rises by 2.
  co_await GuardedInner(destroyed, resumes);
}

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { gRoutineTrace.clear(); }
  // Empties the trace as it returns it, so each check sees just the entries added since the last
  // one.
  Trace Take() { return std::exchange(gRoutineTrace, {}); }
  void StepFrames(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kRoutineDt);
  }

  Engine engine;
  // Declared after engine, so the engine already exists when this initialiser creates the object,
  // and SetUp runs later than both.
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

// ---- Timing --------------------------------------------------------------------------

TEST(RoutineTiming, EachWaitResumesInTheExpectedFrame) {
  struct Case {
    const char* name;
    // A factory and not a finished wait, because the table is built before the engine of the case
    // exists; the wait is made at the moment the routine starts.
    std::function<RoutineWait()> wait;
    float timeScale;
    int startFrame;                                   // 0: before the first step; otherwise from Update of that frame
    std::vector<std::pair<int, float>> scaleChanges;  // set in Update of that frame
    int64_t expected;                                 // -1: still waiting after 240 frames
  };
  // A scale set in Update counts from the next frame's time on. "sped up midway": 15 frames give
  // 0.25 s, the other 0.25 s at 1/30 s a frame takes 7.5 frames, rounded up to 8, hence 23.
  // "paused midway": 10 frames count, frames 11 to 20 add nothing, and the 20 still owed end at
  // 40. "just over one frame" waits 1.01 frames and must take 2, so any allowance for rounding has
  // to stay below a hundredth of a frame.
  const Case cases[] = {
      {"next frame", [] { return NextFrame(); }, 1.0f, 0, {}, 1},
      {"next frame from Update", [] { return NextFrame(); }, 1.0f, 3, {}, 4},
      {"next frame paused", [] { return NextFrame(); }, 0.0f, 0, {}, 1},
      {"zero seconds is next frame", [] { return WaitSeconds(0.0f); }, 1.0f, 3, {}, 4},
      {"negative seconds is next frame", [] { return WaitSeconds(-1.0f); }, 1.0f, 0, {}, 1},
      {"NaN seconds is next frame", [] { return WaitSeconds(std::nanf("")); }, 1.0f, 0, {}, 1},
      {"zero seconds paused is next frame", [] { return WaitSeconds(0.0f); }, 0.0f, 0, {}, 1},
      {"one frame", [] { return WaitSeconds(kRoutineDt); }, 1.0f, 0, {}, 1},
      {"one frame from Update", [] { return WaitSeconds(kRoutineDt); }, 1.0f, 3, {}, 4},
      {"just over one frame", [] { return WaitSeconds(kRoutineDt * 1.01f); }, 1.0f, 0, {}, 2},
      {"half a second", [] { return WaitSeconds(0.5f); }, 1.0f, 0, {}, 30},
      {"half a second from Update", [] { return WaitSeconds(0.5f); }, 1.0f, 5, {}, 35},
      {"half a second at half speed", [] { return WaitSeconds(0.5f); }, 0.5f, 0, {}, 60},
      {"half a second at double speed", [] { return WaitSeconds(0.5f); }, 2.0f, 0, {}, 15},
      {"half a second at double speed from Update", [] { return WaitSeconds(0.5f); }, 2.0f, 5, {}, 20},
      {"half a second paused", [] { return WaitSeconds(0.5f); }, 0.0f, 0, {}, -1},
      {"sped up midway", [] { return WaitSeconds(0.5f); }, 1.0f, 0, {{15, 2.0f}}, 23},
      {"paused midway", [] { return WaitSeconds(0.5f); }, 1.0f, 0, {{10, 0.0f}, {20, 1.0f}}, 40},
      {"realtime", [] { return WaitSecondsRealtime(0.5f); }, 1.0f, 0, {}, 30},
      {"realtime at double speed", [] { return WaitSecondsRealtime(0.5f); }, 2.0f, 0, {}, 30},
      {"realtime paused", [] { return WaitSecondsRealtime(0.5f); }, 0.0f, 0, {}, 30},
      {"realtime paused from Update", [] { return WaitSecondsRealtime(0.5f); }, 0.0f, 5, {}, 35},
      {"realtime paused midway", [] { return WaitSecondsRealtime(0.5f); }, 1.0f, 0, {{10, 0.0f}, {20, 1.0f}}, 30},
      {"realtime zero is next frame", [] { return WaitSecondsRealtime(0.0f); }, 1.0f, 3, {}, 4},
      {"until, already true", [] { return WaitUntil([] { return true; }); }, 1.0f, 3, {}, 4},
      {"until, paused", [] { return WaitUntil([] { return true; }); }, 0.0f, 0, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine engine;
    Host* host = GameObject::Create("Host")->AddComponent<Host>();
    int64_t resumedAt = -1;
    Time::SetTimeScale(c.timeScale);
    // This lambda is not itself a coroutine, so its captures are fine: RecordResumeFrame receives
    // the wait by value and a pointer to a local that lasts for the whole case.
    auto start = [&] { host->StartRoutine(RecordResumeFrame(c.wait(), &resumedAt)); };
    if (c.startFrame == 0) start();
    host->onUpdate = [&](Host&) {
      for (auto& [frame, scale] : c.scaleChanges)
        if (Time::frameCount() == frame) Time::SetTimeScale(scale);
      // The first step is frame 1, so a startFrame of 0 does not match here and the routine is not
      // started a second time.
      if (Time::frameCount() == c.startFrame) start();
    };
    // Stops at the first resumption. 240 frames are far beyond the longest finite case, 60 frames,
    // so a value still at -1 means the wait is stuck.
    for (int i = 0; i < 240 && resumedAt < 0; ++i) engine.Step(kRoutineDt);
    EXPECT_EQ(resumedAt, c.expected);
  }
}

TEST(RoutineTiming, WaitsStayFrameExactLateInALongSession) {
  // Ten thousand seconds in, the clocks read as float are a millisecond coarse: waits
  // must measure on the double clocks to stay frame-exact.
  Engine engine;
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
  // This single long step is frame 1, so the waits begun after it are due at 1 + 1 = 2 and 1 + 30
  // = 31.
  engine.Step(10000.0f);
  int64_t oneFrame = -1, halfSecond = -1, realtime = -1;
  host->StartRoutine(RecordResumeFrame(WaitSeconds(kRoutineDt), &oneFrame));
  host->StartRoutine(RecordResumeFrame(WaitSeconds(0.5f), &halfSecond));
  host->StartRoutine(RecordResumeFrame(WaitSecondsRealtime(0.5f), &realtime));
  for (int i = 0; i < 40; ++i) engine.Step(kRoutineDt);
  EXPECT_EQ(oneFrame, 2);
  EXPECT_EQ(halfSecond, 31);
  EXPECT_EQ(realtime, 31);
}

TEST_F(RoutineTest, WaitUntilTestsThePredicateOncePerFrameUntilItHolds) {
  int tests = 0;
  bool open = false;
  int64_t resumedAt = -1;
  // The predicate is an ordinary lambda held by the wait, so it may capture by reference; the
  // counters it reads belong to the test and are still there whenever it is called.
  host->StartRoutine(RecordResumeFrame(WaitUntil([&] {
                                         ++tests;
                                         return open;
                                       }),
                                       &resumedAt));
  EXPECT_EQ(tests, 0) << "not tested in the frame the wait began";
  StepFrames(3);
  EXPECT_EQ(tests, 3);
  EXPECT_EQ(resumedAt, -1);
  // Opened between frames 3 and 4, so the fourth test is the first to succeed and the routine
  // resumes in that same frame.
  open = true;
  StepFrames(1);
  EXPECT_EQ(resumedAt, 4);
  StepFrames(2);
  EXPECT_EQ(tests, 4) << "dropped once it held";
}

TEST_F(RoutineTest, RoutinesResumeInWaitRegistrationOrder) {
  // Started C, A, B. In frame 2, C (registered first, before any step) comes first,
  // then B (registered in frame 1's routine phase), then A (registered at its end).
  host->StartRoutine(Script("C", {WaitSeconds(2 * kRoutineDt)}));
  host->StartRoutine(Script("A", {NextFrame(), WaitEndOfFrame(), NextFrame()}));
  host->StartRoutine(Script("B", {NextFrame(), NextFrame()}));
  // C was registered first but is not due until frame 2, so it leaves no entry here. A1 and B1
  // fall in the routine phase, A2 after it at the end of the frame.
  StepFrames(1);
  EXPECT_EQ(Take(), (Trace{"A1", "B1", "A2"}));
  StepFrames(1);
  EXPECT_EQ(Take(), (Trace{"C1", "B2", "A3"}));
}

Routine Phases(Host* host) {
  gRoutineTrace.push_back("begin " + Frame());
  // Begun in Update of frame 2, so the end of that same frame is still ahead and this wait lasts
  // less than one frame.
  co_await WaitEndOfFrame();
  gRoutineTrace.push_back("end of frame " + Frame());
  co_await WaitEndOfFrame();  // from inside the end-of-frame phase: the next frame's
  gRoutineTrace.push_back("end of frame " + Frame());
  co_await NextFrame();
  gRoutineTrace.push_back("routine " + Frame());
  // Started inside the routine phase: the first resumes next frame, the second at
  // this frame's end.
  host->StartRoutine(Script("late", {NextFrame()}));
  host->StartRoutine(Script("eof", {WaitEndOfFrame()}));
}

TEST_F(RoutineTest, PhasesFallBetweenUpdateAndLateUpdateAndAfterLateUpdate) {
  // Spends frame 1 without tracing, so the routine starts in Update of a running frame and not
  // before the first step.
  StepFrames(1);
  host->traceUpdates = true;
  host->onUpdate = [](Host& self) {
    // StartRoutine runs the body inside this Update call, which puts "begin 2" ahead of
    // "LateUpdate".
    if (Time::frameCount() == 2) self.StartRoutine(Phases(&self));
  };
  StepFrames(1);
  EXPECT_EQ(Take(), (Trace{"Update", "begin 2", "LateUpdate", "end of frame 2"}));
  StepFrames(1);
  EXPECT_EQ(Take(), (Trace{"Update", "LateUpdate", "end of frame 3"}));
  // The NextFrame wait began at the end of frame 3, so it is due in the routine phase of frame 4.
  // The two scripts started there part ways: "eof" finishes in this frame, "late" in frame 5.
  StepFrames(1);
  EXPECT_EQ(Take(), (Trace{"Update", "routine 4", "LateUpdate", "eof1"}));
  StepFrames(1);
  EXPECT_EQ(Take(), (Trace{"Update", "late1", "LateUpdate"}));
}

// ---- Starting and nesting ------------------------------------------------------------

// depth routines deep; the innermost waits the given number of frames.
Routine Nest(std::string name, int depth, int frames) {
  // Each level adds ">" to the name, so Nest("a", 2, 1) traces a, a> and a>> on the way in, and
  // the ends come back innermost first.
  gRoutineTrace.push_back(name + " begin");
  if (depth > 0) co_await Nest(name + ">", depth - 1, frames);
  else
    for (int i = 0; i < frames; ++i) co_await NextFrame();
  gRoutineTrace.push_back(name + " end " + Frame());
}

Routine Outer() {
  co_await Nest("a", 2, 1);  // three frames deep, resumes the chain in frame 1
  co_await Nest("b", 1, 0);  // never suspends: continues at once
  co_await Routine();        // empty: continues at once
  gRoutineTrace.push_back("outer end " + Frame());
}

TEST_F(RoutineTest, StartRunsTheBodyAndNestedBodiesToTheFirstSuspension) {
  RoutineHandle handle = host->StartRoutine(Nest("r", 1, 1));
  EXPECT_EQ(Take(), (Trace{"r begin", "r> begin"})) << "before Start returned";
  EXPECT_TRUE(handle.IsRunning());

  // Nothing here suspends, so both bodies finish within StartRoutine, at frame 0, and the handle
  // that comes back is already finished.
  RoutineHandle instant = host->StartRoutine(Nest("i", 1, 0));
  EXPECT_EQ(Take(), (Trace{"i begin", "i> begin", "i> end 0", "i end 0"}));
  EXPECT_FALSE(instant.IsRunning());
  EXPECT_FALSE(host->StartRoutine(Routine()).IsRunning());
  EXPECT_FALSE(RoutineHandle().IsRunning());
}

TEST_F(RoutineTest, NestedRoutineResumesItsParentInTheSamePhase) {
  RoutineHandle handle = host->StartRoutine(Outer());
  EXPECT_EQ(Take(), (Trace{"a begin", "a> begin", "a>> begin"}));
  StepFrames(1);
  EXPECT_EQ(Take(),
            (Trace{"a>> end 1", "a> end 1", "a end 1", "b begin", "b> begin", "b> end 1", "b end 1", "outer end 1"}));
  EXPECT_FALSE(handle.IsRunning());
}

Routine Instant(int* count) {
  ++*count;
  co_return;
}

Routine ManyInstant(int* count) {
  // Instant returns without suspending, so the whole loop runs in one go, with a new inner
  // coroutine frame made and finished on every turn.
  for (int i = 0; i < 1000000; ++i) co_await Instant(count);
}

TEST_F(RoutineTest, LoopOverInstantNestedRoutinesRunsInConstantStack) {
  // Handing control to each inner body and back must not nest a call per iteration,
  // which overflows the stack in a debug build.
  int count = 0;
  host->StartRoutine(ManyInstant(&count));
  // No step was taken: all the turns ran before StartRoutine returned.
  EXPECT_EQ(count, 1000000);
}

// ---- Stopping ------------------------------------------------------------------------

TEST(RoutineStop, EveryEndOfTheOwnerDestroysTheFrameButDisablingDoesNot) {
  struct Case {
    const char* name;
    std::function<void(Host&, const RoutineHandle&)> act;  // between frames 1 and 2
    bool stops;
    bool atOnce;  // false: at the end of the next frame, after it resumed once more
  };
  // Reactivating the object in the first case must not bring the routine back. Disabling the
  // component is the one case where it goes on running.
  const Case cases[] = {
      {"deactivate and reactivate the object",
       [](Host& h, const RoutineHandle&) {
         h.gameObject().SetActive(false);
         h.gameObject().SetActive(true);
       },
       true, true},
      {"deactivate the parent", [](Host& h, const RoutineHandle&) { h.gameObject().parent()->SetActive(false); }, true,
       true},
      {"destroy the object now", [](Host& h, const RoutineHandle&) { Object::DestroyImmediate(&h.gameObject()); }, true,
       true},
      {"destroy the parent now",
       [](Host& h, const RoutineHandle&) { Object::DestroyImmediate(h.gameObject().parent()); }, true, true},
      {"destroy the component now", [](Host& h, const RoutineHandle&) { Object::DestroyImmediate(&h); }, true, true},
      {"destroy the object at the end of the frame",
       [](Host& h, const RoutineHandle&) { Object::Destroy(&h.gameObject()); }, true, false},
      {"stop by handle", [](Host& h, const RoutineHandle& r) { h.StopRoutine(r); }, true, true},
      {"stop all of the component", [](Host& h, const RoutineHandle&) { h.StopAllRoutines(); }, true, true},
      {"clear the scheduler", [](Host&, const RoutineHandle&) { RoutineScheduler::Clear(); }, true, true},
      {"disable the component", [](Host& h, const RoutineHandle&) { h.SetEnabled(false); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The counters outlive the engine: its end destroys a routine still running, whose
    // guards count into them.
    int destroyed = 0, resumes = 0;
    Engine engine;
    GameObject* parent = GameObject::Create("Parent");
    Host* host = GameObject::Create("Host", parent)->AddComponent<Host>();
    RoutineHandle handle = host->StartRoutine(Guarded(&destroyed, &resumes));
    engine.Step(kRoutineDt);
    // Shows that the routine was suspended and alive before the action; without this, a routine
    // that never ran could pass the checks on stopping.
    ASSERT_EQ(resumes, 1);

    // Several actions destroy the host, so from here on the test uses just the handle and the
    // counters, not the host pointer.
    c.act(*host, handle);
    if (c.atOnce) {
      EXPECT_EQ(destroyed, 2) << "both nested frames destroyed at once";
      EXPECT_FALSE(handle.IsRunning());
    }
    for (int i = 0; i < 3; ++i) engine.Step(kRoutineDt);
    if (c.stops) {
      EXPECT_EQ(destroyed, 2);
      // An immediate stop leaves the one resumption from frame 1. Object::Destroy takes effect at
      // the end of frame 2, after the routine phase, so that case gets a second.
      EXPECT_EQ(resumes, c.atOnce ? 1 : 2);
      EXPECT_FALSE(handle.IsRunning());
    } else {
      EXPECT_EQ(destroyed, 0);
      // One resumption before the action and three after it: 1 + 3 = 4, with no frame lost to the
      // disabling.
      EXPECT_EQ(resumes, 4);
      EXPECT_TRUE(handle.IsRunning());
    }
  }
}

Routine StopsItself(Host* host, int* destroyed) {
  Guard guard{destroyed};
  co_await NextFrame();
  // The body is on the stack at this point, so its frame cannot be destroyed yet. The handle
  // reports it stopped at once, the code runs on to the next co_await, and there the frame is
  // destroyed and the guard counts.
  host->StopRoutine(host->self);
  gRoutineTrace.push_back(host->self.IsRunning() ? "self still running" : "self stopped");
  co_await NextFrame();
  gRoutineTrace.push_back("self resumed after stop");
}

Routine StopsAllOfItsOwner(Host* host, int* destroyed) {
  Guard guard{destroyed};
  co_await NextFrame();
  host->StopAllRoutines();  // itself and the victim below, due later in this phase
  gRoutineTrace.push_back("stopped all");
  co_await NextFrame();
  gRoutineTrace.push_back("resumed after stop all");
}

Routine DestroysItsObject(Host* host, int* destroyed) {
  Guard guard{destroyed};
  co_await NextFrame();
  // The host pointer dangles after this call, so the rest of the body touches the trace alone.
  Object::DestroyImmediate(&host->gameObject());
  gRoutineTrace.push_back("destroyed own object");
  co_await NextFrame();
  gRoutineTrace.push_back("resumed after destroying");
}

TEST_F(RoutineTest, StopFromInsideARoutineEndsItAtItsNextSuspension) {
  int destroyed = 0, victimDestroyed = 0, victimResumes = 0;
  // The body suspends before it reads self, so assigning the handle after StartRoutine returns is
  // early enough.
  host->self = host->StartRoutine(StopsItself(host, &destroyed));
  Host* other = GameObject::Create("Other")->AddComponent<Host>();
  other->StartRoutine(StopsAllOfItsOwner(other, &destroyed));
  // Started after the routine that stops everything, so it is due later in the same phase and is
  // stopped before it resumes. Starting it first would give it one resumption.
  other->StartRoutine(Guarded(&victimDestroyed, &victimResumes));
  Host* doomed = GameObject::Create("Doomed")->AddComponent<Host>();
  doomed->StartRoutine(DestroysItsObject(doomed, &destroyed));

  StepFrames(1);
  EXPECT_EQ(Take(), (Trace{"self stopped", "stopped all", "destroyed own object"}));
  // One guard from each of the three routines that stopped themselves; the victim's two nested
  // guards go to a counter of their own.
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(victimResumes, 0) << "stopped before its turn in the same phase";
  EXPECT_EQ(victimDestroyed, 2);
  StepFrames(2);
  EXPECT_TRUE(Take().empty());
}

Routine TouchesOwner(Host* host, RoutineWait wait, int* destroyed, int* resumes) {
  Guard guard{destroyed};
  for (;;) {
    // Awaits a copy, so the wait passed in stays as it was and can be used again on the next turn.
    RoutineWait next = wait;
    co_await next;
    host->traceUpdates = !host->traceUpdates;  // reads a dead owner if resumed after its death
    ++*resumes;
  }
}

TEST_F(RoutineTest, RoutineStartedByADestroyHookNeverResumesOnTheDeadOwner) {
  // The tree has already stopped the owner's routines when OnDestroy starts these.
  int destroyed = 0, resumes = 0;
  host->onDestroy = [&](Host& self) {
    // Runs in the end-of-frame destruction of frame 1. The body starts and suspends, and the
    // routine phase of frame 2 ends it, although 100 seconds would be 6000 frames away.
    self.StartRoutine(TouchesOwner(&self, WaitSeconds(100.0f), &destroyed, &resumes));
  };
  Object::Destroy(&host->gameObject());
  StepFrames(2);
  EXPECT_EQ(destroyed, 1) << "ended in the next routine phase, long before its wait";

  // Destroyed in LateUpdate, after the routine phase: the end-of-frame phase must not
  // resume it either.
  Host* late = GameObject::Create("Late")->AddComponent<Host>();
  // The counters are shared with the first half, so the totals below cover both routines: two
  // guards destroyed and no resumption at all.
  late->onDestroy = [&](Host& self) { self.StartRoutine(TouchesOwner(&self, WaitEndOfFrame(), &destroyed, &resumes)); };
  late->onLateUpdate = [](Host& self) { Object::DestroyImmediate(&self.gameObject()); };
  StepFrames(2);
  EXPECT_EQ(resumes, 0);
  EXPECT_EQ(destroyed, 2);
}

TEST_F(RoutineTest, StartOnAnInactiveObjectWarnsAndRunsNothing) {
  LogCapture capture;
  GameObject* parent = GameObject::Create("Screen");
  Host* child = GameObject::Create("Panel", parent)->AddComponent<Host>();
  // The child itself stays active and is inactive only through its parent, which must be enough to
  // refuse the start. The warning names the object by its path from the root.
  parent->SetActive(false);
  RoutineHandle handle = child->StartRoutine(Nest("never", 0, 1));
  EXPECT_FALSE(handle.IsRunning());
  ASSERT_EQ(capture.Entries().size(), 1u);
  EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
  EXPECT_TRUE(capture.Contains("Screen/Panel"));
  // Reactivating must not start the refused routine late: the trace stays empty, without even a
  // "never begin".
  parent->SetActive(true);
  StepFrames(2);
  EXPECT_TRUE(Take().empty());
}

// ---- Exceptions ----------------------------------------------------------------------

Routine Throws(int frames, std::string what, int* destroyed) {
  Guard guard{destroyed};
  // With frames at 0 the throw happens before any suspension, while StartRoutine is still on the
  // stack; otherwise it happens during a later step. Unwinding destroys the guard in both cases.
  for (int i = 0; i < frames; ++i) co_await NextFrame();
  throw std::runtime_error(what);
}

Routine ThrowsNested(int* destroyed) {
  // The inner exception comes out of this co_await. Nothing catches it here, so it ends the parent
  // too and the next line is not reached.
  co_await Throws(1, "thrown nested", destroyed);
  gRoutineTrace.push_back("parent resumed past the throw");
}

Routine CatchesNested(int* destroyed) {
  try {
    co_await Throws(1, "caught by the parent", destroyed);
  } catch (const std::runtime_error& e) {
    gRoutineTrace.push_back(std::string("caught: ") + e.what());
  }
  // Stands after the handler because C++ does not allow co_await inside a catch block. It also
  // shows that the routine can still suspend and resume after catching.
  co_await NextFrame();
  gRoutineTrace.push_back("parent continued");
}

TEST_F(RoutineTest, ExceptionEndsOnlyItsRoutineAndIsLoggedWithTheOwnersPath) {
  LogCapture capture;
  int destroyed = 0;
  Host* bad = GameObject::Create("Bad", GameObject::Create("Root"))->AddComponent<Host>();

  RoutineHandle atStart;
  // The throw happens inside StartRoutine, which must log it and return a finished handle instead
  // of passing the exception to its caller.
  EXPECT_NO_THROW(atStart = bad->StartRoutine(Throws(0, "thrown at start", &destroyed)));
  EXPECT_FALSE(atStart.IsRunning());
  EXPECT_EQ(destroyed, 1);

  RoutineHandle later = bad->StartRoutine(Throws(1, "thrown later", &destroyed));
  RoutineHandle nested = bad->StartRoutine(ThrowsNested(&destroyed));
  // Shows that two routines failing earlier in the phase do not keep the next one from its turn.
  bad->StartRoutine(Script("after", {NextFrame()}));  // due after both in frame 1
  RoutineHandle predicate =
      bad->StartRoutine(Script("until", {WaitUntil([]() -> bool { throw std::runtime_error("predicate threw"); })}));
  host->StartRoutine(CatchesNested(&destroyed));
  Take();

  EXPECT_NO_THROW(StepFrames(2));
  // "until1" is missing because the exception from the predicate ends that routine. "parent
  // continued" belongs to frame 2, the other two entries to frame 1.
  EXPECT_EQ(Take(), (Trace{"after1", "caught: caught by the parent", "parent continued"}));
  EXPECT_FALSE(later.IsRunning());
  EXPECT_FALSE(nested.IsRunning());
  EXPECT_FALSE(predicate.IsRunning());
  // Four bodies of Throws ran, one of them under the parent that caught the exception, and each
  // destroyed its guard once.
  EXPECT_EQ(destroyed, 4);
  for (const char* what : {"thrown at start", "thrown later", "thrown nested", "predicate threw"}) {
    bool found = false;
    // Level, text and owner path must all match in one entry; finding them spread over several
    // entries is not enough.
    for (const auto& e : capture.Entries())
      found |= e.level == LogLevel::Error && e.message.find(what) != std::string::npos &&
               e.message.find("Root/Bad") != std::string::npos;
    EXPECT_TRUE(found) << what;
  }
  EXPECT_FALSE(capture.Contains("caught by the parent"));
}

// ---- Caller-stepped routines ---------------------------------------------------------

Routine SteppedBody(int* destroyed, std::unique_ptr<SteppedRoutine>* holder) {
  Guard guard{destroyed};
  gRoutineTrace.push_back("first");
  co_await NextFrame();
  gRoutineTrace.push_back("second");
  co_await WaitSeconds(0.5f);
  gRoutineTrace.push_back("after wait " + Frame());
  co_await Nest("nested", 0, 1);
  if (holder) {
    // Destroys the SteppedRoutine whose Step is running this body. The frame has to survive until
    // the next co_await, since the lines up to there still use its parameters.
    holder->reset();  // the holder is destroyed while its Step is on the stack
    gRoutineTrace.push_back("holder gone");
    co_await NextFrame();
    gRoutineTrace.push_back("resumed without a holder");
  }
}

TEST_F(RoutineTest, SteppedRoutineRunsOnlyWhenSteppedAndHonoursItsWaits) {
  int destroyed = 0;
  // Constructing it does not run the body: "first" appears with the first Step.
  SteppedRoutine routine(SteppedBody(&destroyed, nullptr));
  StepFrames(1);
  EXPECT_TRUE(Take().empty()) << "the scheduler never runs it";

  EXPECT_TRUE(routine.Step());
  EXPECT_EQ(Take(), (Trace{"first"}));
  EXPECT_TRUE(routine.Step());  // NextFrame holds only until the next Step
  EXPECT_EQ(Take(), (Trace{"second"}));
  // The half-second wait began in frame 1, so it is due in frame 31. These 29 frames lead to frame
  // 30, and stepping in each of them must not end the wait early.
  for (int i = 0; i < 29; ++i) {
    StepFrames(1);
    routine.Step();
  }
  EXPECT_TRUE(Take().empty());
  StepFrames(1);
  EXPECT_TRUE(routine.Step());
  EXPECT_EQ(Take(), (Trace{"after wait 31", "nested begin"}));
  // Still in frame 31: NextFrame inside the nested body again holds only until the next Step. The
  // body then runs to its end, and Step returns false once nothing is left to resume.
  EXPECT_FALSE(routine.Step());
  EXPECT_EQ(Take(), (Trace{"nested end 31"}));
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(routine.Step());
  EXPECT_FALSE(routine.IsRunning());
}

TEST_F(RoutineTest, DestroyingASteppedRoutineDestroysItsFrameEvenFromInside) {
  int destroyed = 0;
  { SteppedRoutine(SteppedBody(&destroyed, nullptr)).Step(); }
  EXPECT_EQ(destroyed, 1) << "destroyed mid-wait";

  std::unique_ptr<SteppedRoutine> holder;
  // The body gets the address of this pointer and follows it only near its end, long after the
  // assignment has filled it.
  holder = std::make_unique<SteppedRoutine>(SteppedBody(&destroyed, &holder));
  holder->Step();
  holder->Step();
  // The second Step began the half-second wait at frame 0, so 30 frames make it due. The next Step
  // reaches the nested wait, and the one after that finishes it and resets the holder.
  StepFrames(30);
  holder->Step();
  holder->Step();
  // The reset came from inside the last Step, which still had to return normally. The second guard
  // shows that the frame was destroyed as well, and the trace ends before "resumed without a
  // holder".
  EXPECT_FALSE(holder);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(gRoutineTrace.back(), "holder gone");
}

}  // namespace
