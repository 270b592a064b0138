#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {

std::vector<std::string> gTrace;

// Records every lifecycle call as "<hook> <object name>".
class Recorder : public Component {
 public:
  std::function<void(Recorder&)> onUpdate;
  std::function<void(Recorder&)> onLateUpdate;
  std::function<void(Recorder&)> onAwake;
  std::function<void(Recorder&)> onStart;

 protected:
  void Awake() override {
    Log("Awake");
    if (onAwake) onAwake(*this);
  }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override {
    Log("Start");
    if (onStart) onStart(*this);
  }
  void Update() override {
    Log("Update");
    if (onUpdate) onUpdate(*this);
  }
  void LateUpdate() override {
    Log("LateUpdate");
    if (onLateUpdate) onLateUpdate(*this);
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }
  void OnApplicationFocus(bool hasFocus) override { Log(hasFocus ? "Focus" : "FocusLost"); }
  void OnApplicationPause(bool paused) override { Log(paused ? "Paused" : "Resumed"); }

 private:
  void Log(const char* hook) { gTrace.push_back(std::string(hook) + " " + gameObject().name()); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { gTrace.clear(); }
  std::vector<std::string> Take() { return std::exchange(gTrace, {}); }
  Engine engine;
  static constexpr float kDt = 1.0f / 60.0f;
};

using Trace = std::vector<std::string>;

TEST_F(LifecycleTest, AddedComponentWakesAtOnceAndStartsBeforeFirstUpdate) {
  (void)GameObject::Create("A")->AddComponent<Recorder>();
  EXPECT_EQ(Take(), (Trace{"Awake A", "OnEnable A"}));
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Start A", "Update A", "LateUpdate A"}));
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Update A", "LateUpdate A"}));
}

TEST_F(LifecycleTest, ComponentMadeDuringUpdateStartsNextStep) {
  auto* a = GameObject::Create("A")->AddComponent<Recorder>();
  engine.Step(kDt);
  Take();
  a->onUpdate = [](Recorder& self) {
    self.onUpdate = nullptr;
    (void)GameObject::Create("B")->AddComponent<Recorder>();
  };
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Update A", "Awake B", "OnEnable B", "LateUpdate A"}));
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Start B", "Update A", "Update B", "LateUpdate A", "LateUpdate B"}));
}

// Components waiting to start (their objects inactive) keep their turn across steps in
// which others start, and those a start makes start after them.
TEST_F(LifecycleTest, WaitingComponentsStartInTheirOrderBeforeThoseMadeByAStart) {
  GameObject* a = GameObject::Create("A");
  a->SetActive(false);
  (void)a->AddComponent<Recorder>();
  auto* b = GameObject::Create("B")->AddComponent<Recorder>();
  b->onStart = [](Recorder&) { (void)GameObject::Create("D")->AddComponent<Recorder>(); };
  GameObject* c = GameObject::Create("C");
  c->SetActive(false);
  (void)c->AddComponent<Recorder>();
  Take();
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Start B", "Awake D", "OnEnable D", "Update B", "LateUpdate B"}));
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Start D", "Update B", "Update D", "LateUpdate B", "LateUpdate D"}));
  c->SetActive(true);
  a->SetActive(true);
  Take();
  engine.Step(kDt);
  const Trace trace = Take();
  ASSERT_GE(trace.size(), 2u);
  EXPECT_EQ(trace[0], "Start A");
  EXPECT_EQ(trace[1], "Start C");
  EXPECT_EQ(std::count(trace.begin(), trace.end(), "Start A"), 1);
  engine.Step(kDt);
  for (const std::string& line : Take()) EXPECT_EQ(line.rfind("Start", 0), std::string::npos) << line;
}

// A component with only the default hooks between the updating ones: once the frame
// loop has learned it needs no calls, the others still run in creation order, across
// destruction and a new component, and it keeps its other hooks.
class OnlyDestroyHook : public Component {
 protected:
  void OnDestroy() override { gTrace.push_back("OnDestroy " + gameObject().name()); }
};

TEST_F(LifecycleTest, ComponentsWithoutUpdateAreSkippedAndOthersKeepTheirOrder) {
  (void)GameObject::Create("A")->AddComponent<Recorder>();
  GameObject* quiet = GameObject::Create("Q");
  (void)quiet->AddComponent<OnlyDestroyHook>();
  GameObject* b = GameObject::Create("B");
  (void)b->AddComponent<Recorder>();
  (void)GameObject::Create("C")->AddComponent<Recorder>();
  engine.Step(kDt);
  engine.Step(kDt);
  Take();
  Object::DestroyImmediate(b);
  (void)GameObject::Create("D")->AddComponent<Recorder>();
  Take();
  engine.Step(kDt);
  EXPECT_EQ(Take(),
            (Trace{"Start D", "Update A", "Update C", "Update D", "LateUpdate A", "LateUpdate C", "LateUpdate D"}));
  Object::DestroyImmediate(quiet);
  EXPECT_EQ(Take(), (Trace{"OnDestroy Q"}));
}

// Heavy churn across frames: what is kept of the destroyed entries and when they are
// dropped never shows; every walk reaches the live components in creation order.
TEST_F(LifecycleTest, ChurnKeepsEveryWalkInCreationOrder) {
  std::vector<GameObject*> objects;
  Trace expectedUpdates;
  Trace expectedFocus;
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 40; ++i) {
      GameObject* o = GameObject::Create(std::to_string(round) + "." + std::to_string(i));
      if (i % 2 == 0) (void)o->AddComponent<OnlyDestroyHook>();
      (void)o->AddComponent<Recorder>();
      objects.push_back(o);
    }
    engine.Step(kDt);
    // Keep every fifth object of this round; the others go, half of them at once.
    for (size_t k = objects.size() - 40; k < objects.size(); ++k) {
      if (k % 5 == 0) continue;
      if (k % 2 == 0) Object::DestroyImmediate(objects[k]);
      else Object::Destroy(objects[k]);
      objects[k] = nullptr;
    }
    engine.Step(kDt);
  }
  std::erase(objects, nullptr);
  for (GameObject* o : objects) {
    expectedUpdates.push_back("Update " + o->name());
    expectedFocus.push_back("FocusLost " + o->name());
  }
  Take();
  engine.Step(kDt);
  Trace updates;
  for (auto& line : Take())
    if (line.starts_with("Update ")) updates.push_back(line);
  EXPECT_EQ(updates, expectedUpdates);
  engine.NotifyApplicationFocus(false);
  engine.Step(kDt);
  Trace focus;
  for (auto& line : Take())
    if (line.starts_with("FocusLost ")) focus.push_back(line);
  EXPECT_EQ(focus, expectedFocus);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
  GameObject* root = GameObject::Create("Root");
  root->SetActive(false);
  GameObject* child = GameObject::Create("Child", root);
  (void)child->AddComponent<Recorder>();
  (void)root->AddComponent<Recorder>();
  engine.Step(kDt);
  EXPECT_TRUE(Take().empty());
  root->SetActive(true);
  EXPECT_EQ(Take(), (Trace{"Awake Root", "OnEnable Root", "Awake Child", "OnEnable Child"}));
  root->SetActive(false);
  EXPECT_EQ(Take(), (Trace{"OnDisable Root", "OnDisable Child"}));
  child->SetActive(false);
  root->SetActive(true);  // the child stays inactive in the hierarchy
  EXPECT_EQ(Take(), (Trace{"OnEnable Root"}));
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST_F(LifecycleTest, DisabledComponentWakesButNeitherEnablesNorUpdates) {
  GameObject* o = GameObject::Create("A");
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>();
  r->SetEnabled(false);
  o->SetActive(true);
  EXPECT_EQ(Take(), (Trace{"Awake A"}));
  engine.Step(kDt);
  EXPECT_TRUE(Take().empty());
  r->SetEnabled(true);
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"OnEnable A", "Start A", "Update A", "LateUpdate A"}));
}

// A waiting component is looked at again only after something that may let it start:
// each way of unblocking it, after quiet steps, starts it at the next step, and one
// still blocked keeps waiting; one unblocked by another's Start waits a step.
TEST_F(LifecycleTest, WaitingComponentStartsAtTheStepAfterItIsUnblocked) {
  struct Case {
    const char* name;
    std::function<Recorder*(GameObject& activeRoot)> make;  // a blocked component
    std::function<void(Recorder&, GameObject& activeRoot)> unblock;
  };
  const Case cases[] = {
      {"object activated",
       [](GameObject&) {
         GameObject* o = GameObject::Create("W");
         o->SetActive(false);
         return o->AddComponent<Recorder>();
       },
       [](Recorder& r, GameObject&) { r.gameObject().SetActive(true); }},
      {"moved under an active parent",
       [](GameObject&) {
         GameObject* parent = GameObject::Create("Off");
         parent->SetActive(false);
         return GameObject::Create("W", parent)->AddComponent<Recorder>();
       },
       [](Recorder& r, GameObject& activeRoot) { r.gameObject().SetParent(&activeRoot); }},
      {"enabled",
       [](GameObject&) {
         auto* r = GameObject::Create("W")->AddComponent<Recorder>();
         r->SetEnabled(false);
         return r;
       },
       [](Recorder& r, GameObject&) { r.SetEnabled(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* root = GameObject::Create("Root");
    GameObject* still = GameObject::Create("Still");
    still->SetActive(false);
    (void)still->AddComponent<Recorder>();
    Recorder* waiting = c.make(*root);
    for (int i = 0; i < 3; ++i) engine.Step(kDt);
    Take();
    engine.Step(kDt);
    EXPECT_TRUE(Take().empty());
    c.unblock(*waiting, *root);
    Take();
    engine.Step(kDt);
    EXPECT_EQ(Take(), (Trace{"Start W", "Update W", "LateUpdate W"}));
    Object::DestroyImmediate(root);
    Object::DestroyImmediate(&waiting->gameObject());
    Object::DestroyImmediate(still);
    engine.Step(kDt);
    Take();
  }
  // Activated by the Start of one queued after it: passed by in that pass.
  GameObject* early = GameObject::Create("E");
  early->SetActive(false);
  (void)early->AddComponent<Recorder>();
  engine.Step(kDt);
  auto* late = GameObject::Create("L")->AddComponent<Recorder>();
  late->onStart = [early](Recorder&) { early->SetActive(true); };
  Take();
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Start L", "Awake E", "OnEnable E", "Update L", "LateUpdate L"}));
  engine.Step(kDt);
  // It keeps its place in creation order, before the one that let it start.
  EXPECT_EQ(Take(), (Trace{"Start E", "Update E", "Update L", "LateUpdate E", "LateUpdate L"}));
}

// Components that start late, after ones made later already run, update in creation
// order among them; destroying any of them afterwards leaves the others in place.
TEST_F(LifecycleTest, LateStartersTakeTheirCreationPlaceAndLeaveCleanly) {
  std::vector<GameObject*> objects;
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
    GameObject* o = GameObject::Create(name);
    if (std::string_view(name) == "A" || std::string_view(name) == "D") o->SetActive(false);
    (void)o->AddComponent<Recorder>();
    objects.push_back(o);
  }
  engine.Step(kDt);
  objects[3]->SetActive(true);
  engine.Step(kDt);
  objects[0]->SetActive(true);
  Take();
  engine.Step(kDt);
  EXPECT_EQ(Take(),
            (Trace{"Start A", "Update A", "Update B", "Update C", "Update D", "Update E", "Update F", "LateUpdate A",
                   "LateUpdate B", "LateUpdate C", "LateUpdate D", "LateUpdate E", "LateUpdate F"}));
  for (size_t k : {4u, 0u, 2u}) Object::DestroyImmediate(objects[k]);
  Take();
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Update B", "Update D", "Update F", "LateUpdate B", "LateUpdate D", "LateUpdate F"}));
}

// Disabling a component or deactivating its object takes it out of both walks, from
// the next call on, even within a walk; enabling or activating brings it back in place.
TEST_F(LifecycleTest, DisabledOrInactiveComponentsLeaveTheWalksAndReturnInOrder) {
  auto* a = GameObject::Create("A")->AddComponent<Recorder>();
  auto* b = GameObject::Create("B")->AddComponent<Recorder>();
  auto* c = GameObject::Create("C")->AddComponent<Recorder>();
  engine.Step(kDt);
  Take();
  a->onUpdate = [b, c](Recorder& self) {
    self.onUpdate = nullptr;
    b->SetEnabled(false);
    c->gameObject().SetActive(false);
  };
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Update A", "OnDisable B", "OnDisable C", "LateUpdate A"}));
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Update A", "LateUpdate A"}));
  a->onLateUpdate = [b, c](Recorder& self) {
    self.onLateUpdate = nullptr;
    c->gameObject().SetActive(true);
    b->SetEnabled(true);
  };
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Update A", "LateUpdate A", "OnEnable C", "OnEnable B", "LateUpdate B", "LateUpdate C"}));
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Update A", "Update B", "Update C", "LateUpdate A", "LateUpdate B", "LateUpdate C"}));
}

TEST_F(LifecycleTest, DeferredDestroyKeepsObjectAliveUntilEndOfFrame) {
  GameObject* a = GameObject::Create("A");
  (void)a->AddComponent<Recorder>();
  GameObject* b = GameObject::Create("B");
  (void)b->AddComponent<Recorder>();
  engine.Step(kDt);
  Take();
  Ref<GameObject> ra(a), rb(b);
  // A destroys B during its Update; B still updates this frame and dies at the end.
  a->GetComponent<Recorder>()->onUpdate = [b](Recorder& self) {
    self.onUpdate = nullptr;
    Object::Destroy(b);
    Object::Destroy(b);  // twice is harmless
  };
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Update A", "Update B", "LateUpdate A", "LateUpdate B", "OnDisable B", "OnDestroy B"}));
  EXPECT_TRUE(ra);
  EXPECT_FALSE(rb);
}

TEST_F(LifecycleTest, ImmediateDestroyDuringUpdateIsSafeAndNullsHandlesAtOnce) {
  GameObject* a = GameObject::Create("A");
  GameObject* child = GameObject::Create("Child", a);
  (void)child->AddComponent<Recorder>();
  auto* r = a->AddComponent<Recorder>();
  engine.Step(kDt);
  Take();
  Ref<GameObject> rchild(child);
  Ref<Recorder> rr(r);
  r->onUpdate = [&](Recorder& self) {
    Object::DestroyImmediate(&self.gameObject());  // destroys itself from inside Update
    EXPECT_FALSE(rchild);
    EXPECT_FALSE(rr);
  };
  engine.Step(kDt);
  // The child's update came before the parent's in creation order; after the
  // destruction nothing of the subtree runs again. OnDisable all, then OnDestroy all.
  EXPECT_EQ(Take(),
            (Trace{"Update Child", "Update A", "OnDisable A", "OnDisable Child", "OnDestroy A", "OnDestroy Child"}));
}

// Subtrees of a few objects and of many (more than a destroy walk keeps on the stack):
// every OnDisable of the active part, depth-first and parents first, then every
// OnDestroy of the whole subtree in the same order, inactive branches included.
TEST_F(LifecycleTest, DestroyingASubtreeDisablesAllThenDestroysAllInTreeOrder) {
  for (int width : {2, 12}) {
    SCOPED_TRACE(width);
    GameObject* root = GameObject::Create("R");
    (void)root->AddComponent<Recorder>();
    Trace disables{"OnDisable R"};
    Trace destroys{"OnDestroy R"};
    for (int i = 0; i < width; ++i) {
      const std::string name = "C" + std::to_string(i);
      GameObject* child = GameObject::Create(name, root);
      (void)child->AddComponent<Recorder>();
      GameObject* leaf = GameObject::Create(name + "L", child);
      (void)leaf->AddComponent<Recorder>();
      const bool asleep = i % 3 == 1;  // an inactive branch: destroyed, never disabled
      if (asleep) child->SetActive(false);
      if (!asleep) disables.insert(disables.end(), {"OnDisable " + name, "OnDisable " + name + "L"});
      destroys.insert(destroys.end(), {"OnDestroy " + name, "OnDestroy " + name + "L"});
    }
    engine.Step(kDt);
    Take();
    Object::DestroyImmediate(root);
    Trace expected = disables;
    expected.insert(expected.end(), destroys.begin(), destroys.end());
    Trace seen = Take();
    std::erase_if(seen, [](const std::string& line) { return line.rfind("Update", 0) == 0; });
    EXPECT_EQ(seen, expected);
  }
}

TEST_F(LifecycleTest, DelayedDestroyFollowsScaledTime) {
  GameObject* a = GameObject::Create("A");
  Ref<GameObject> ra(a);
  Object::Destroy(a, 0.5f);
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) engine.Step(kDt);
  EXPECT_TRUE(ra) << "a paused game never reaches the delay";
  Time::SetTimeScale(2.0f);
  for (int i = 0; i < 14; ++i) engine.Step(kDt);  // 14 * 2/60 = 0.467 s
  EXPECT_TRUE(ra);
  engine.Step(kDt);  // 0.5 s
  EXPECT_FALSE(ra);
}

// Queues the destruction of another object, due at once, from its OnDestroy.
class DestroysAnotherOnDestroy : public Component {
 public:
  Ref<GameObject> target;

 protected:
  void OnDestroy() override { Object::Destroy(target.Get()); }
};

// Pending destroys are looked at only once one may be due: a sooner destroy of an
// object already waiting, one queued behind later ones, and one a destroy hook queues,
// due at once, all go when they are due; the later ones keep waiting.
TEST_F(LifecycleTest, PendingDestroysGoWhenDueWhateverWaitsBeside) {
  GameObject* far = GameObject::Create("Far");
  GameObject* again = GameObject::Create("Again");
  GameObject* near = GameObject::Create("Near");
  Ref<GameObject> rfar(far), ragain(again), rnear(near);
  Object::Destroy(far, 10.0f);
  Object::Destroy(again, 10.0f);
  engine.Step(kDt);
  Object::Destroy(near, 0.09f);
  for (int i = 0; i < 5; ++i) engine.Step(kDt);  // 0.083 s later
  EXPECT_TRUE(rnear);
  engine.Step(kDt);  // 0.1 s later
  EXPECT_FALSE(rnear);
  EXPECT_TRUE(ragain);
  Object::Destroy(again);
  engine.Step(kDt);
  EXPECT_FALSE(ragain);
  GameObject* follower = GameObject::Create("Follower");
  Ref<GameObject> rfollower(follower);
  GameObject* first = GameObject::Create("First");
  first->AddComponent<DestroysAnotherOnDestroy>()->target = follower;
  Object::Destroy(first);
  engine.Step(kDt);
  EXPECT_FALSE(rfollower);
  EXPECT_TRUE(rfar);
}

// Destroys due in one step go by due time, then in the order they were queued: a
// sooner destroy of an object already waiting takes its new time and keeps its place
// among those of that time; a later one changes nothing, and one whose object died
// meanwhile is dropped.
TEST_F(LifecycleTest, DueDestroysGoByDueTimeThenQueueOrder) {
  std::map<std::string, GameObject*> o;
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) {
    o[name] = GameObject::Create(name);
    (void)o[name]->AddComponent<Recorder>();
  }
  Object::Destroy(o["A"], 0.03f);
  Object::Destroy(o["B"], 0.01f);
  Object::Destroy(o["C"], 0.02f);
  Object::Destroy(o["D"], 0.01f);
  Object::Destroy(o["E"], 5.0f);
  Object::Destroy(o["F"], 0.02f);
  Object::Destroy(o["G"], 0.005f);
  Object::Destroy(o["E"], 0.01f);  // sooner: with B and D, behind them
  Object::Destroy(o["A"], 9.0f);   // later: ignored
  Object::DestroyImmediate(o["G"]);
  Take();
  engine.Step(0.05f);
  Trace destroyed;
  for (const auto& line : Take())
    if (line.starts_with("OnDestroy ")) destroyed.push_back(line.substr(10));
  EXPECT_EQ(destroyed, (Trace{"B", "D", "E", "C", "F", "A"}));
}

TEST_F(LifecycleTest, TimeScaleAffectsScaledClockOnly) {
  Time::SetTimeScale(0.5f);
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  Time::SetTimeScale(0.0f);
  engine.Step(0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(Time::time(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledTime(), 0.2f);
  EXPECT_EQ(Time::frameCount(), 2);
}

TEST_F(LifecycleTest, ExceptionInHookIsContainedAndLoggedWithPath) {
  LogCapture capture;
  GameObject* root = GameObject::Create("Root");
  auto* r = GameObject::Create("Bad", root)->AddComponent<Recorder>();
  auto* odd = GameObject::Create("Odd")->AddComponent<Recorder>();
  (void)GameObject::Create("Good")->AddComponent<Recorder>();
  r->onUpdate = [](Recorder&) { throw std::runtime_error("boom"); };
  odd->onUpdate = [](Recorder&) { throw 7; };  // not a std::exception
  odd->onLateUpdate = [](Recorder&) { throw std::runtime_error("late boom"); };
  Take();  // the wake calls
  engine.Step(kDt);
  EXPECT_TRUE(capture.Contains("Exception in Update of component on \"Root/Bad\": boom"));
  EXPECT_TRUE(capture.Contains("Unknown exception in Update of component on \"Odd\""));
  EXPECT_TRUE(capture.Contains("Exception in LateUpdate of component on \"Odd\": late boom"));
  // Every other component still runs, in order, and the throwers run again next step.
  const Trace each{"Update Bad", "Update Odd", "Update Good", "LateUpdate Bad", "LateUpdate Odd", "LateUpdate Good"};
  Trace first{"Start Bad", "Start Odd", "Start Good"};
  first.insert(first.end(), each.begin(), each.end());
  EXPECT_EQ(Take(), first);
  engine.Step(kDt);
  EXPECT_EQ(Take(), each);
}

TEST_F(LifecycleTest, LoadHookRunsOnceAfterSceneWoke) {
  int runs = 0;
  engine.AddLoadHook([&] { ++runs; });
  engine.NotifySceneWoke();
  engine.NotifySceneWoke();
  EXPECT_EQ(runs, 1);
}

TEST_F(LifecycleTest, MainThreadQueueRunsAtStartOfStep) {
  (void)GameObject::Create("A")->AddComponent<Recorder>();
  engine.Step(kDt);
  Take();
  engine.PostToMain([] { gTrace.push_back("posted"); });
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"posted", "Update A", "LateUpdate A"}));
}

TEST_F(LifecycleTest, FocusAndPauseReachActiveComponentsOnceAtTheNextStep) {
  (void)GameObject::Create("A")->AddComponent<Recorder>();
  Recorder* off = GameObject::Create("B")->AddComponent<Recorder>();
  engine.Step(kDt);
  off->SetEnabled(false);
  Take();
  engine.NotifyApplicationFocus(false);
  engine.NotifyApplicationPause(true);
  EXPECT_TRUE(engine.hasFocus()) << "delivered with the next step, not at once";
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"FocusLost A", "Paused A", "Update A", "LateUpdate A"})) << "B is disabled";
  EXPECT_FALSE(engine.hasFocus());
  EXPECT_TRUE(engine.applicationPaused());
  engine.NotifyApplicationFocus(false);  // no change: nothing is delivered
  engine.NotifyApplicationFocus(true);
  engine.NotifyApplicationPause(false);
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Focus A", "Resumed A", "Update A", "LateUpdate A"}));
}

TEST_F(LifecycleTest, EndOfStepObserversRunAfterLateUpdateAndBeforeDueDestroys) {
  (void)GameObject::Create("A")->AddComponent<Recorder>();
  GameObject* b = GameObject::Create("B");
  (void)b->AddComponent<Recorder>();
  engine.Step(kDt);
  Take();
  Ref<GameObject> rb(b);
  engine.AddEndOfStepObserver([&] { gTrace.push_back(rb ? "observer sees B" : "observer without B"); });
  Object::Destroy(b);
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Update A", "Update B", "LateUpdate A", "LateUpdate B", "observer sees B", "OnDisable B",
                           "OnDestroy B"}));
}

TEST_F(LifecycleTest, EndOfStepObserversAreContainedAndRemovable) {
  LogCapture capture;
  int second = 0, added = 0;
  int selfId = 0;
  engine.AddEndOfStepObserver([] { throw std::runtime_error("observer failed"); });
  selfId = engine.AddEndOfStepObserver([&] {
    ++second;
    engine.RemoveEndOfStepObserver(selfId);  // removes itself while running
    engine.AddEndOfStepObserver([&] { ++added; });
  });
  GameObject* doomed = GameObject::Create("Doomed");
  Ref<GameObject> rd(doomed);
  Object::Destroy(doomed);
  engine.Step(kDt);
  EXPECT_TRUE(capture.Contains("observer failed"));
  EXPECT_FALSE(rd) << "the step went on after the exception";
  EXPECT_EQ(second, 1);
  EXPECT_EQ(added, 0) << "one added while observers run starts at the next step";
  engine.Step(kDt);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(added, 1);
  engine.RemoveEndOfStepObserver(12345);  // unknown: ignored
  engine.Step(kDt);
  EXPECT_EQ(added, 2);
}

// Counts live instances, so a refused component can be seen freed.
class Counted : public Component {
 public:
  Counted() { ++mLive; }
  ~Counted() override { --mLive; }
  static inline int mLive = 0;
};

// From its own OnDestroy, tries every way of adding a component to the dying object.
class AddsWhileDying : public Component {
 public:
  static inline std::vector<const Component*> mResults;

 protected:
  void OnDestroy() override {
    mResults.push_back(gameObject().AddComponent<Counted>());
    mResults.push_back(gameObject().GetOrAddComponent<Counted>());
    mResults.push_back(gameObject().Attach(std::make_unique<Counted>()));
    mResults.push_back(ComponentRegistry::Add(gameObject(), "LifecycleCounted"));
  }
};

TEST_F(LifecycleTest, AddingToAnObjectBeingDestroyedIsRefusedWithNull) {
  ComponentRegistry::Register<Counted>("LifecycleCounted");
  AddsWhileDying::mResults.clear();
  Counted::mLive = 0;
  LogCapture log;
  GameObject* a = GameObject::Create("Dying");
  (void)a->AddComponent<AddsWhileDying>();
  Object::Destroy(a);
  engine.Step(kDt);  // the deferred destroy runs its hooks at the end of this frame
  EXPECT_EQ(AddsWhileDying::mResults, (std::vector<const Component*>(4, nullptr)));
  EXPECT_TRUE(log.Contains("component added to destroyed object \"Dying\""));
  engine.Step(kDt);  // the refused components are freed at the next safe point
  EXPECT_EQ(Counted::mLive, 0);
}

// Counts its releases; when given another object, destroys it from its destructor, so a
// release buries more while it runs.
class ReleaseCounter : public Component {
 public:
  ~ReleaseCounter() override {
    ++mReleased;
    if (GameObject* next = mNext.Get()) Object::DestroyImmediate(next);
  }
  Ref<GameObject> mNext;
  static inline int mReleased = 0;
};

TEST_F(LifecycleTest, AReleaseThatBuriesMoreFreesItAllAndTheNextFramesStillRelease) {
  ReleaseCounter::mReleased = 0;
  for (int round = 1; round <= 3; ++round) {
    GameObject* last = GameObject::Create("Last");
    (void)last->AddComponent<ReleaseCounter>();
    GameObject* first = GameObject::Create("First");
    first->AddComponent<ReleaseCounter>()->mNext = Ref<GameObject>(last);
    Object::Destroy(first);
    engine.Step(kDt);  // destroyed at the end of the frame, released at its safe point
    EXPECT_EQ(ReleaseCounter::mReleased, 2 * round) << "round " << round;
  }
}

TEST(EngineTeardown, RunsDestroyHooksAndNullsHandles) {
  gTrace.clear();
  Ref<GameObject> kept;
  {
    Engine engine;
    GameObject* a = GameObject::Create("A");
    (void)a->AddComponent<Recorder>();
    kept = a;
    gTrace.clear();
  }
  EXPECT_EQ(gTrace, (Trace{"OnDisable A", "OnDestroy A"}));
  EXPECT_FALSE(kept);
}

}  // namespace

namespace {

class SpawnOnDestroy : public Component {
 public:
  static inline Ref<GameObject> mSpawned;

 protected:
  void OnDestroy() override { mSpawned = GameObject::Create("Spawned"); }
};

TEST(SceneDestruction, ObjectsMadeByDestroyHooksLandInAnotherLiveScene) {
  Engine engine;
  Scene& first = engine.activeScene();
  Scene& second = engine.CreateScene("Second");
  (void)GameObject::Create("Dying")->AddComponent<SpawnOnDestroy>();
  engine.DestroyScene(first);
  ASSERT_TRUE(SpawnOnDestroy::mSpawned);
  EXPECT_EQ(SpawnOnDestroy::mSpawned->scene(), &second);
  EXPECT_EQ(&engine.activeScene(), &second);
}

TEST(SceneDestruction, MoveToSceneKeepsActivationAndPlacement) {
  Engine engine;
  GameObject* o = GameObject::Create("Kept");
  o->transform().SetLocalPosition({1, 2, 3});
  Recorder* r = o->AddComponent<Recorder>();
  gTrace.clear();
  engine.MoveToScene(*o, engine.persistentScene());
  engine.DestroyScene(engine.activeScene());
  EXPECT_TRUE(gTrace.empty());
  EXPECT_TRUE(Ref<Recorder>(r));
  EXPECT_EQ(o->scene(), &engine.persistentScene());
  EXPECT_EQ(o->transform().localPosition(), glm::vec3(1, 2, 3));
}

}  // namespace

namespace {

// A recorder whose walks can be left and rejoined from outside.
class Suspendable : public Recorder {
 public:
  using Component::SetLateUpdateSuspended;
  using Component::SetUpdateSuspended;
  using Component::SuspendUpdateUntil;
};

// The update lines of one step's trace.
Trace UpdatesOf(const Trace& trace) {
  Trace out;
  for (const auto& line : trace)
    if (line.starts_with("Update ")) out.push_back(line);
  return out;
}

// `all` without the lines at the places in `gone`.
Trace Without(const Trace& all, std::initializer_list<int> gone) {
  Trace out;
  for (int i = 0; i < static_cast<int>(all.size()); ++i)
    if (std::find(gone.begin(), gone.end(), i) == gone.end()) out.push_back(all[static_cast<size_t>(i)]);
  return out;
}

}  // namespace

TEST_F(LifecycleTest, SuspendedComponentsLeaveTheWalksAndReturnInRegistrationOrder) {
  std::vector<Suspendable*> s;
  for (const char* name : {"A", "B", "C", "D", "E"}) s.push_back(GameObject::Create(name)->AddComponent<Suspendable>());
  // One suspended from its Awake never enters the Update walk, but its LateUpdate runs.
  auto* early = GameObject::Create("F")->AddComponent<Suspendable>();
  early->SetUpdateSuspended(true);
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), (Trace{"Update A", "Update B", "Update C", "Update D", "Update E"}));
  s[1]->SetUpdateSuspended(true);
  s[3]->SetUpdateSuspended(true);
  s[2]->SetLateUpdateSuspended(true);
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Update A", "Update C", "Update E", "LateUpdate A", "LateUpdate B", "LateUpdate D",
                           "LateUpdate E", "LateUpdate F"}));
  // Resumed out of order, they go back to their registration places.
  s[3]->SetUpdateSuspended(false);
  early->SetUpdateSuspended(false);
  s[1]->SetUpdateSuspended(false);
  s[2]->SetLateUpdateSuspended(false);
  engine.Step(kDt);
  EXPECT_EQ(Take(), (Trace{"Update A", "Update B", "Update C", "Update D", "Update E", "Update F", "LateUpdate A",
                           "LateUpdate B", "LateUpdate C", "LateUpdate D", "LateUpdate E", "LateUpdate F"}));
}

// Edits of the walk under way, by the running component and by another one: no other
// entry is skipped or visited twice; one resumed behind the walk runs from the next step.
TEST_F(LifecycleTest, SuspendAndResumeDuringTheWalkMoveNoOtherEntry) {
  std::vector<Suspendable*> s;
  for (const char* name : {"A", "B", "C", "D", "E"}) s.push_back(GameObject::Create(name)->AddComponent<Suspendable>());
  engine.Step(kDt);
  Take();
  struct Case {
    const char* what;
    std::function<void()> arrange;  // before the step
    Trace updates;                  // that step's Update walk
    Trace next;                     // the next step's, with every hook cleared
  };
  auto clear = [&] {
    for (auto* c : s) c->onUpdate = nullptr;
  };
  const std::vector<Case> cases = {
      {"first suspends itself",
       [&] { s[0]->onUpdate = [](Recorder& r) { static_cast<Suspendable&>(r).SetUpdateSuspended(true); }; },
       {"Update A", "Update B", "Update C", "Update D", "Update E"},
       {"Update B", "Update C", "Update D", "Update E"}},
      {"middle suspends itself and the one before",
       [&] {
         s[0]->SetUpdateSuspended(false);
         s[2]->onUpdate = [&](Recorder& r) {
           static_cast<Suspendable&>(r).SetUpdateSuspended(true);
           s[1]->SetUpdateSuspended(true);
         };
       },
       {"Update A", "Update B", "Update C", "Update D", "Update E"},
       {"Update A", "Update D", "Update E"}},
      {"one ahead is suspended, one behind and one ahead resumed",
       [&] {
         s[3]->onUpdate = [&](Recorder&) {
           s[4]->SetUpdateSuspended(true);
           s[1]->SetUpdateSuspended(false);
         };
         s[0]->onUpdate = [&](Recorder&) { s[2]->SetUpdateSuspended(false); };
       },
       {"Update A", "Update C", "Update D"},
       {"Update A", "Update B", "Update C", "Update D"}},
      {"last suspends itself and resumes another ahead of none",
       [&] {
         s[4]->SetUpdateSuspended(false);
         s[4]->onUpdate = [&](Recorder& r) {
           static_cast<Suspendable&>(r).SetUpdateSuspended(true);
           s[0]->SetUpdateSuspended(true);
           s[0]->SetUpdateSuspended(false);
         };
       },
       {"Update A", "Update B", "Update C", "Update D", "Update E"},
       {"Update A", "Update B", "Update C", "Update D"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.arrange();
    engine.Step(kDt);
    EXPECT_EQ(UpdatesOf(Take()), c.updates);
    clear();
    engine.Step(kDt);
    EXPECT_EQ(UpdatesOf(Take()), c.next);
  }
}

// In a list long enough that one suspension does not have it compacted, the suspended
// entry stays in place: resumed between steps or from inside the walk, it runs at its
// registration place, and a disable that came meanwhile still holds it.
TEST_F(LifecycleTest, SuspendedEntryKeptInItsListRunsAtItsPlaceOnResume) {
  std::vector<Suspendable*> s;
  Trace all;
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}) {
    s.push_back(GameObject::Create(name)->AddComponent<Suspendable>());
    all.push_back(std::string("Update ") + name);
  }
  engine.Step(kDt);
  Take();
  auto clear = [&] {
    for (auto* c : s) c->onUpdate = nullptr;
  };
  s[1]->SetUpdateSuspended(true);
  for (int i = 0; i < 2; ++i) {
    engine.Step(kDt);
    EXPECT_EQ(UpdatesOf(Take()), Without(all, {1})) << "step " << i;
  }
  // Resumed by the entry before it: its place is still ahead, so it runs this walk.
  s[0]->onUpdate = [&](Recorder&) { s[1]->SetUpdateSuspended(false); };
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), all);
  clear();
  // Suspended by a later entry after it ran, then resumed by an even later one: it ran,
  // and runs next walk; suspended ahead of the walk and resumed behind it: it misses
  // this walk only.
  s[8]->onUpdate = [&](Recorder&) { s[5]->SetUpdateSuspended(true); };
  s[9]->onUpdate = [&](Recorder&) { s[5]->SetUpdateSuspended(false); };
  s[2]->onUpdate = [&](Recorder&) { s[3]->SetUpdateSuspended(true); };
  s[10]->onUpdate = [&](Recorder&) { s[3]->SetUpdateSuspended(false); };
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), Without(all, {3}));
  clear();
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), all);
  // Disabled while suspended, then resumed: still passed by until enabled.
  s[4]->SetUpdateSuspended(true);
  s[4]->SetEnabled(false);
  s[4]->SetUpdateSuspended(false);
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), Without(all, {4}));
  s[4]->SetEnabled(true);
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), all);
}

// An entry compacted out goes back at its registration place, whatever the list's
// length and its place in it.
TEST_F(LifecycleTest, ResumedEntryReturnsToItsPlaceInListsOfEveryLength) {
  for (int length = 3; length <= 24; ++length) {
    for (int place = 0; place < length - 2; ++place) {
      SCOPED_TRACE("length " + std::to_string(length) + ", place " + std::to_string(place));
      std::vector<Suspendable*> s;
      Trace all;
      for (int i = 0; i < length; ++i) {
        const std::string name = std::to_string(length) + "." + std::to_string(i);
        s.push_back(GameObject::Create(name)->AddComponent<Suspendable>());
        all.push_back("Update " + name);
      }
      engine.Step(kDt);
      Take();
      // With the last two, enough of the list to have it compacted.
      for (int i : {place, length - 1, length - 2}) s[static_cast<size_t>(i)]->SetUpdateSuspended(true);
      engine.Step(kDt);
      Take();
      for (int i : {place, length - 1, length - 2}) s[static_cast<size_t>(i)]->SetUpdateSuspended(false);
      engine.Step(kDt);
      EXPECT_EQ(UpdatesOf(Take()), all);
      for (Suspendable* c : s) Object::DestroyImmediate(&c->gameObject());
    }
  }
}

// A compaction after the walk that found entries to drop: entries before the first of
// them that changed after the walk (one entered ahead of it, one suspended, one
// destroyed) keep the list whole and in order, and the walks after it stay right.
TEST_F(LifecycleTest, CompactionAfterLateEditsKeepsEveryEntryInOrder) {
  std::vector<Suspendable*> s;
  Trace all;
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}) {
    s.push_back(GameObject::Create(name)->AddComponent<Suspendable>());
    all.push_back(std::string("Update ") + name);
  }
  // B leaves the list: two of twelve suspended have it compacted after the walk.
  s[1]->SetUpdateSuspended(true);
  s[10]->SetUpdateSuspended(true);
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), Without(all, {1, 10}));
  s[10]->SetUpdateSuspended(false);
  // G and H are met by the walk; after it, B enters ahead of them, C is suspended and
  // D destroyed (its memory goes after the compaction).
  s[6]->SetUpdateSuspended(true);
  s[7]->SetUpdateSuspended(true);
  s[11]->onLateUpdate = [&](Recorder&) {
    s[11]->onLateUpdate = nullptr;
    s[1]->SetUpdateSuspended(false);
    s[2]->SetUpdateSuspended(true);
    Object::DestroyImmediate(&s[3]->gameObject());
  };
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), Without(all, {1, 6, 7}));
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), Without(all, {2, 3, 6, 7}));
  for (int i : {2, 6, 7}) s[static_cast<size_t>(i)]->SetUpdateSuspended(false);
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), Without(all, {3}));
}

// A timed suspension lifts before the Update walk of the first step whose scaled time
// reaches it, at the component's registration place; a later suspension of either kind
// replaces it, and one whose component died is dropped.
TEST_F(LifecycleTest, TimedSuspensionResumesAtItsStepAndIsReplacedByLaterOnes) {
  std::vector<Suspendable*> s;
  for (const char* name : {"A", "B", "C", "D", "E"}) s.push_back(GameObject::Create(name)->AddComponent<Suspendable>());
  engine.Step(kDt);
  Take();
  const double due = Time::timeAsDouble() + 2.5 * kDt;  // reached by the third step from now
  s[3]->SuspendUpdateUntil(due);
  s[1]->SuspendUpdateUntil(due);
  s[2]->SuspendUpdateUntil(due);
  s[2]->SetUpdateSuspended(true);  // held until resumed by hand
  s[4]->SuspendUpdateUntil(due);
  s[4]->SuspendUpdateUntil(due + 10.0);  // moved later
  Object::DestroyImmediate(&s[0]->gameObject());
  s.erase(s.begin());
  for (int i = 0; i < 2; ++i) {
    engine.Step(kDt);
    EXPECT_EQ(UpdatesOf(Take()), Trace{}) << "step " << i;
  }
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), (Trace{"Update B", "Update D"}));
  // A wait moved earlier, here from inside the walk, counts from its new time.
  s[0]->onUpdate = [](Recorder& r) {
    auto& self = static_cast<Suspendable&>(r);
    self.onUpdate = nullptr;
    self.SuspendUpdateUntil(Time::timeAsDouble() + 100.0);
    self.SuspendUpdateUntil(Time::timeAsDouble() + 0.5 * kDt);
  };
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), (Trace{"Update B", "Update D"}));
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), (Trace{"Update B", "Update D"}));
  s[1]->SetUpdateSuspended(false);
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), (Trace{"Update B", "Update C", "Update D"}));
}

TEST_F(LifecycleTest, SuspensionComposesWithEnablingActivationDestroyAndThrows) {
  LogCapture capture;
  auto* a = GameObject::Create("A")->AddComponent<Suspendable>();
  auto* b = GameObject::Create("B")->AddComponent<Suspendable>();
  auto* c = GameObject::Create("C")->AddComponent<Suspendable>();
  engine.Step(kDt);
  Take();
  // Disabled while suspended, resumed while disabled: it runs once both are undone.
  b->SetUpdateSuspended(true);
  b->SetEnabled(false);
  b->SetUpdateSuspended(false);
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), (Trace{"Update A", "Update C"}));
  b->SetUpdateSuspended(true);
  b->SetEnabled(true);
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), (Trace{"Update A", "Update C"}));
  // Its object deactivated and reactivated: still out until resumed.
  b->gameObject().SetActive(false);
  b->gameObject().SetActive(true);
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), (Trace{"Update A", "Update C"}));
  b->SetUpdateSuspended(false);
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), (Trace{"Update A", "Update B", "Update C"}));
  // A hook that suspends itself and throws: the walk goes on with the next entry.
  a->onUpdate = [](Recorder& r) {
    static_cast<Suspendable&>(r).SetUpdateSuspended(true);
    throw std::runtime_error("boom");
  };
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), (Trace{"Update A", "Update B", "Update C"}));
  EXPECT_TRUE(capture.Contains("Exception in Update of component on \"A\": boom"));
  // Destroyed while suspended (its memory released at the step's end), or suspended
  // and resumed while its destruction waits: the walks hold nothing of it after.
  Object::DestroyImmediate(&a->gameObject());
  c->SetUpdateSuspended(true);
  Object::Destroy(&c->gameObject());
  c->SetUpdateSuspended(false);
  auto* d = GameObject::Create("D")->AddComponent<Suspendable>();
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), (Trace{"Update B", "Update C", "Update D"}));
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), (Trace{"Update B", "Update D"}));
  d->SetUpdateSuspended(true);
  Object::DestroyImmediate(&d->gameObject());
  engine.Step(kDt);
  EXPECT_EQ(UpdatesOf(Take()), (Trace{"Update B"}));
}

// The test reads the component's own flags: each change of its enabling, its object's
// activation, an ancestor's activation or its parent link must reach them.
TEST_F(LifecycleTest, ActiveAndEnabledFollowsEnablingActivationReparentingAndDestroy) {
  GameObject* root = GameObject::Create("Root");
  GameObject* middle = GameObject::Create("Middle", root);
  GameObject* leaf = GameObject::Create("Leaf", middle);
  GameObject* off = GameObject::Create("Off");
  off->SetActive(false);
  auto* r = leaf->AddComponent<Recorder>();
  EXPECT_TRUE(r->isActiveAndEnabled());
  EXPECT_TRUE(r->AttachedActiveAndEnabled());
  struct Change {
    const char* what;
    std::function<void()> apply;
    bool expected;
  };
  const std::vector<Change> changes = {
      {"disabled", [&] { r->SetEnabled(false); }, false},
      {"ancestor deactivated while disabled", [&] { root->SetActive(false); }, false},
      {"enabled under an inactive ancestor", [&] { r->SetEnabled(true); }, false},
      {"ancestor activated", [&] { root->SetActive(true); }, true},
      {"middle deactivated", [&] { middle->SetActive(false); }, false},
      {"moved out from under the inactive middle", [&] { leaf->SetParent(root, true); }, true},
      {"moved under an inactive object", [&] { leaf->SetParent(off, true); }, false},
      {"that object activated", [&] { off->SetActive(true); }, true},
      {"its own object deactivated", [&] { leaf->SetActive(false); }, false},
      {"moved to the root while inactive", [&] { leaf->SetParent(nullptr, true); }, false},
      {"activated as a root", [&] { leaf->SetActive(true); }, true},
  };
  for (const Change& change : changes) {
    change.apply();
    EXPECT_EQ(r->isActiveAndEnabled(), change.expected) << change.what;
    EXPECT_EQ(r->AttachedActiveAndEnabled(), change.expected) << change.what;
    EXPECT_EQ(r->isActiveAndEnabled(), r->enabled() && r->gameObject().activeInHierarchy()) << change.what;
  }
  // Added to an inactive object, then the object activated.
  off->SetActive(false);
  GameObject* late = GameObject::Create("Late", off);
  auto* added = late->AddComponent<Recorder>();
  EXPECT_FALSE(added->isActiveAndEnabled());
  off->SetActive(true);
  EXPECT_TRUE(added->isActiveAndEnabled());
  // A destroyed component, or one whose object was destroyed, is neither.
  Object::DestroyImmediate(added);
  EXPECT_FALSE(added->isActiveAndEnabled());
  Ref<Recorder> held(r);
  Object::DestroyImmediate(leaf);
  EXPECT_FALSE(held);
  EXPECT_FALSE(r->isActiveAndEnabled());  // memory kept until the graveyard is released
}

namespace {
// Types that each leave one hook as the default in a different way, made from code and
// through the registry: whichever they are, the hooks they do have run every step.
class UpdatesThroughItsBase : public Recorder {};
class PrivateUpdate : public Component {
 public:
  int updates = 0;

 private:
  void Update() override { ++updates; }
};
// Calls the default itself once it has run twice, which ends its LateUpdate calls.
class LateUpdateFallsBackToTheDefault : public Component {
 public:
  int lateUpdates = 0;

 protected:
  void LateUpdate() override {
    if (++lateUpdates >= 2) Component::LateUpdate();
  }
};
template <class T>
T* MakeOn(GameObject* o, bool registry, const char* name) {
  return registry ? static_cast<T*>(ComponentRegistry::Add(*o, name)) : o->AddComponent<T>();
}
}  // namespace

TEST_F(LifecycleTest, HooksLeftAsDefaultsAreKnownWithoutCallsAndDeclaredOnesRun) {
  const auto saved = ComponentRegistry::Save();
  ComponentRegistry::Register<UpdatesThroughItsBase>("UpdatesThroughItsBase");
  ComponentRegistry::Register<PrivateUpdate>("PrivateUpdate");
  ComponentRegistry::Register<LateUpdateFallsBackToTheDefault>("LateUpdateFallsBackToTheDefault");
  ComponentRegistry::Register<OnlyDestroyHook>("OnlyDestroyHook");
  for (const bool registry : {false, true}) {
    SCOPED_TRACE(registry ? "made by the registry" : "made from code");
    GameObject* o = GameObject::Create("O");
    auto* quiet = MakeOn<OnlyDestroyHook>(o, registry, "OnlyDestroyHook");
    auto* based = MakeOn<UpdatesThroughItsBase>(o, registry, "UpdatesThroughItsBase");
    auto* hidden = MakeOn<PrivateUpdate>(o, registry, "PrivateUpdate");
    auto* fallsBack = MakeOn<LateUpdateFallsBackToTheDefault>(o, registry, "LateUpdateFallsBackToTheDefault");
    ASSERT_TRUE(quiet && based && hidden && fallsBack);
    Take();
    for (int i = 0; i < 3; ++i) engine.Step(kDt);
    EXPECT_EQ(Take(),
              (Trace{"Start O", "Update O", "LateUpdate O", "Update O", "LateUpdate O", "Update O", "LateUpdate O"}));
    EXPECT_EQ(hidden->updates, 3);
    EXPECT_EQ(fallsBack->lateUpdates, 2);
    // Switched off and on, each still runs the hooks it has, and only those.
    based->SetEnabled(false);
    hidden->SetEnabled(false);
    quiet->SetEnabled(false);
    engine.Step(kDt);
    based->SetEnabled(true);
    hidden->SetEnabled(true);
    quiet->SetEnabled(true);
    Take();
    engine.Step(kDt);
    EXPECT_EQ(Take(), (Trace{"Update O", "LateUpdate O"}));
    EXPECT_EQ(hidden->updates, 4);
    EXPECT_EQ(fallsBack->lateUpdates, 2);
    Object::DestroyImmediate(o);
    EXPECT_EQ(Take(), (Trace{"OnDisable O", "OnDestroy O", "OnDestroy O"}));
  }
  ComponentRegistry::Restore(saved);
}
