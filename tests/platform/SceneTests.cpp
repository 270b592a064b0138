/*
 * Steps an engine through scene loads and unloads and compares the exact order of lifecycle hooks,
 * listeners and completion callbacks. Recorder components and the fixture's listeners write to one
 * global trace, which the fixture's Step empties, fills by running one frame and hands back.
 * SceneManager calls only queue a request, so a test has to step once before it looks at the
 * result. The scenes come from data files beside the tests, or from text in one case.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"

namespace {

// Global so that the fixture's captureless lambdas and every recorder can append to the same list,
// which keeps their relative order.
std::vector<std::string> gSceneTrace;
using Trace = std::vector<std::string>;

// Records every lifecycle call as "<hook> <object name>".
class SceneRecorder : public Component {
 public:
  // Filled from the scene data through the "buddy" property that SetUp registers.
  Ref<GameObject> mBuddy;
  // A copy taken during Awake, because reading mBuddy after the step could not tell whether it was
  // set before or after the object woke.
  std::string mBuddyAtAwake;
  std::function<void()> onUpdate;

 protected:
  void Awake() override {
    mBuddyAtAwake = mBuddy ? mBuddy->name() : "null";
    Record("Awake");
  }
  void OnEnable() override { Record("OnEnable"); }
  void Start() override { Record("Start"); }
  void Update() override {
    Record("Update");
    // The exchange empties the member before the call, so the callback runs once, and one that it
    // assigns to onUpdate itself would be kept for the next frame.
    if (onUpdate) std::exchange(onUpdate, nullptr)();
  }
  void LateUpdate() override { Record("LateUpdate"); }
  void OnDisable() override { Record("OnDisable"); }
  void OnDestroy() override { Record("OnDestroy"); }

 private:
  void Record(const char* hook) { gSceneTrace.push_back(std::string(hook) + " " + gameObject().name()); }
};

const char* ModeName(LoadSceneMode mode) { return mode == LoadSceneMode::Single ? "Single" : "Additive"; }

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The type has to be registered before a scene is loaded, since scene data refers to
    // components by this name.
    ComponentRegistry::Register<SceneRecorder>("SceneRecorder").Property("buddy", &SceneRecorder::mBuddy);
    SceneManager::SetSceneRoot(GAME_SOURCE_DIR "/tests/platform/data/Scenes");
    // The trace is a global and still holds what the previous test recorded.
    gSceneTrace.clear();
    engine.AddLoadHook([] { gSceneTrace.push_back("LoadHook"); });
    SceneManager::AddSceneLoadedListener(
        [](Scene& s, LoadSceneMode mode) { gSceneTrace.push_back("Loaded " + s.name() + " " + ModeName(mode)); });
    SceneManager::AddSceneUnloadedListener([](const Scene& s) { gSceneTrace.push_back("Unloaded " + s.name()); });
  }

  // Runs one frame and returns only what that frame recorded. The first clear drops entries made
  // between steps, such as those of a component added by hand; the exchange leaves the trace empty
  // for the next use.
  Trace Step() {
    gSceneTrace.clear();
    engine.Step(1.0f / 60.0f);
    return std::exchange(gSceneTrace, {});
  }

  static std::vector<std::string> LoadedNames() {
    std::vector<std::string> out;
    for (Scene* s : SceneManager::GetLoadedScenes()) out.push_back(s->name());
    return out;
  }

  // Built anew for each test, before SetUp adds its hook and listeners.
  Engine engine;
};

TEST_F(SceneTest, SingleLoadsRunTheWholeLifecycleAcrossTwoScenes) {
  GameObject* kept = GameObject::Create("K");
  (void)kept->AddComponent<SceneRecorder>();
  // K moves to the persistent scene and must outlive both loads, while Doomed stays in the initial
  // scene and goes with it.
  SceneManager::KeepAcrossScenes(kept);
  (void)GameObject::Create("Doomed")->AddComponent<SceneRecorder>();
  // Nothing loads here: the operation is pending and the scene cannot be found until the next
  // step.
  auto first = SceneManager::LoadScene("First");
  EXPECT_FALSE(first->isDone());
  EXPECT_EQ(SceneManager::GetSceneByName("First"), nullptr);

  // Frame 1: the initial scene goes, the new one wakes whole, the hook runs once, then Start.
  EXPECT_EQ(Step(), (Trace{"OnDisable Doomed",
                           "OnDestroy Doomed",
                           "Unloaded Untitled",
                           "Awake A",
                           "OnEnable A",
                           "Awake A1",
                           "OnEnable A1",
                           "Awake B",
                           "OnEnable B",
                           "LoadHook",
                           "Loaded First Single",
                           "Start K",
                           "Start A",
                           "Start A1",
                           "Start B",
                           "Update K",
                           "Update A",
                           "Update A1",
                           "Update B",
                           "LateUpdate K",
                           "LateUpdate A",
                           "LateUpdate A1",
                           "LateUpdate B"}));
  EXPECT_TRUE(first->isDone());
  EXPECT_TRUE(first->succeeded());
  EXPECT_EQ(first->progress(), 1.0f);
  Scene* scene = SceneManager::GetSceneByName("First");
  ASSERT_TRUE(scene);
  EXPECT_EQ(&SceneManager::GetActiveScene(), scene);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"First"}));

  // References across roots were set before Awake.
  GameObject* a = scene->GetRootGameObjects()[0];
  // A wakes before B, so reading "B" here rather than "null" shows that references to later roots
  // are resolved before the first Awake.
  EXPECT_EQ(a->GetComponent<SceneRecorder>()->mBuddyAtAwake, "B");
  EXPECT_EQ(a->Find("A1")->GetComponent<SceneRecorder>()->mBuddy.Get(), a);
  EXPECT_EQ(scene->GetRootGameObjects()[1]->GetComponent<SceneRecorder>()->mBuddy.Get(), a->Find("A1"));

  // A load requested during frame 2 completes in phase 4 of frame 3.
  bool completed = false;
  // The request comes from inside an Update, so the frame is already past the point where loads
  // complete; this step's trace shows no sign of it.
  a->GetComponent<SceneRecorder>()->onUpdate = [&] {
    SceneManager::LoadScene("Second")->OnCompleted([&](const SceneOperation& op) {
      completed = op.succeeded();
      gSceneTrace.push_back("Completed " + op.sceneName());
    });
  };
  EXPECT_EQ(Step(), (Trace{"Update K", "Update A", "Update A1", "Update B", "LateUpdate K", "LateUpdate A",
                           "LateUpdate A1", "LateUpdate B"}));
  EXPECT_FALSE(completed);
  // The old scene is torn down root by root, each with its children, before the new one wakes.
  // Scene listeners run ahead of the operation's own callback, and both precede Start. LoadHook
  // does not appear again, as it ran with the first load.
  EXPECT_EQ(Step(), (Trace{"OnDisable A", "OnDisable A1", "OnDestroy A", "OnDestroy A1", "OnDisable B", "OnDestroy B",
                           "Unloaded First", "Awake C", "OnEnable C", "Loaded Second Single", "Completed Second",
                           "Start C", "Update K", "Update C", "LateUpdate K", "LateUpdate C"}));
  EXPECT_TRUE(completed);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Second"}));
  EXPECT_EQ(kept->scene(), &engine.persistentScene());
  EXPECT_TRUE(Ref<GameObject>(kept));
}

TEST_F(SceneTest, AdditiveLoadsAndUnloadsCompleteNextFrameInRequestOrder) {
  SceneManager::LoadScene("First");
  Step();
  Scene* first = SceneManager::GetSceneByName("First");

  auto extra = SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
  EXPECT_EQ(SceneManager::GetSceneByName("Extra"), nullptr);
  Trace t = Step();
  // Five entries are enough to show that X wakes and starts before the first Update of the frame,
  // and that nothing of First was disabled.
  EXPECT_EQ(Trace(t.begin(), t.begin() + 5),
            (Trace{"Awake X", "OnEnable X", "Loaded Extra Additive", "Start X", "Update A"}));
  EXPECT_TRUE(extra->succeeded());
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"First", "Extra"}));
  EXPECT_EQ(&SceneManager::GetActiveScene(), first) << "an additive load leaves the active scene";

  // New roots go to the active scene, which can be changed to a loaded one only.
  Scene* extraScene = SceneManager::GetSceneByName("Extra");
  // Extra is made active so that the next object created without a parent lands in it.
  EXPECT_TRUE(SceneManager::SetActiveScene(*extraScene));
  EXPECT_EQ(GameObject::Create("New")->scene(), extraScene);
  // The persistent scene is refused as the active scene even though it exists throughout.
  EXPECT_FALSE(SceneManager::SetActiveScene(engine.persistentScene()));

  std::vector<std::string> order;
  // "New" also lives in Extra but has no recorder, so only X shows up in the unload's trace.
  SceneManager::UnloadScene("Extra")->OnCompleted(
      [&](const SceneOperation& op) { order.push_back("unload " + op.sceneName()); });
  SceneManager::LoadScene("Second", LoadSceneMode::Additive)->OnCompleted([&](const SceneOperation& op) {
    order.push_back("load " + op.sceneName());
  });
  EXPECT_TRUE(order.empty());
  t = Step();
  // Both requests complete in the same frame, in the order asked: Extra is gone entirely before C
  // wakes.
  EXPECT_EQ(Trace(t.begin(), t.begin() + 6),
            (Trace{"OnDisable X", "OnDestroy X", "Unloaded Extra", "Awake C", "OnEnable C", "Loaded Second Additive"}));
  EXPECT_EQ(order, (std::vector<std::string>{"unload Extra", "load Second"}));
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"First", "Second"}));
  EXPECT_TRUE(first->GetRootGameObjects()[0]->activeInHierarchy());
}

// Asks, as it is destroyed, to unload a scene when that scene is still loaded (a screen
// moved out of its own scene does so).
class UnloadOnDestroy : public Component {
 public:
  std::string scene;

 protected:
  void OnDestroy() override {
    // A scene that is going in the same load has to read as null here. Otherwise this would queue
    // an unload that finds no such scene a frame later and logs an error.
    if (SceneManager::GetSceneByName(scene)) SceneManager::UnloadScene(scene);
  }
};

TEST_F(SceneTest, EveryScenePassingInASingleLoadReadsAsUnloadedInItsDestroyHooks) {
  SceneManager::LoadScene("First");
  Step();
  SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
  Step();
  // First's objects go before Extra's: Extra must already read as going.
  UnloadOnDestroy* hook =
      SceneManager::GetSceneByName("First")->GetRootGameObjects()[0]->AddComponent<UnloadOnDestroy>();
  hook->scene = "Extra";
  LogCapture log;
  SceneManager::LoadScene("Second");
  Step();
  // The first step does the load and runs the hook; an unload queued by the hook would only fail,
  // and log, in this second one.
  Step();
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Second"}));
  EXPECT_FALSE(log.Contains("is not loaded")) << "an unload was asked for a scene already gone";
}

TEST_F(SceneTest, RequestMadeWhileCompletingWaitsForTheNextFrame) {
  SceneManager::AddSceneLoadedListener([](Scene& s, LoadSceneMode) {
    // The listener is also called for Extra, so without the name check each load would request
    // another.
    if (s.name() == "First") SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
  });
  SceneManager::LoadScene("First");
  Step();
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"First"}));
  Step();
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"First", "Extra"}));
}

TEST_F(SceneTest, FailedRequestsCompleteWithFailureAndLeaveTheLoadedScenes) {
  SceneManager::LoadScene("First");
  Step();
  struct Case {
    bool load;
    const char* name;
    const char* message;
  };
  // Covers a missing file, two files that fail to parse, a name with a path in it, which is
  // refused although it would lead back to First, and an unload of a scene that was not loaded.
  for (const Case& c : {
           Case{true, "Missing", "scene \"Missing\" not found"},
           Case{true, "Broken", "Scenes/Broken.json: /roots/0: malformed JSON"},
           Case{true, "Overflow", "Scenes/Overflow.json: /roots/0/transform/position/1: malformed JSON"},
           Case{true, "../Scenes/First", "refused scene name \"../Scenes/First\""},
           Case{false, "Extra", "scene \"Extra\" is not loaded"},
       }) {
    // A new capture for each case, so a message from an earlier one cannot satisfy this check.
    LogCapture log;
    auto op = c.load ? SceneManager::LoadScene(c.name) : SceneManager::UnloadScene(c.name);
    Trace t = Step();
    EXPECT_TRUE(op->isDone()) << c.name;
    EXPECT_FALSE(op->succeeded()) << c.name;
    EXPECT_TRUE(log.Contains(c.message)) << c.name;
    // Had First been unloaded before the failure was noticed, the trace would begin with
    // "OnDisable A".
    EXPECT_EQ(t.front(), "Update A") << c.name << ": nothing was unloaded";
    EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"First"})) << c.name;
  }
}

TEST_F(SceneTest, SceneWhoseNestedTemplateFailsCompletesWithoutIt) {
  Resources::SetRoot(GAME_SOURCE_DIR "/tests/platform/data/Resources");
  // Clears the resource root in a destructor, because a failing ASSERT returns from the test early
  // and would skip a plain call at the end.
  struct ForgetRoot {
    ~ForgetRoot() { Resources::Clear(); }
  } forget;
  LogCapture log;
  auto op = SceneManager::LoadSceneFromText(
      "Nesting", R"({"roots": [{"name": "Host"}, {"template": "Prefabs/Overflow"}]})", LoadSceneMode::Additive);
  int callbacks = 0;
  op->OnCompleted([&](const SceneOperation& done) {
    ++callbacks;
    // A nested template that fails does not fail the scene: the operation succeeds and the failure
    // is only logged.
    EXPECT_TRUE(done.succeeded());
  });
  Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(callbacks, 1);
  EXPECT_TRUE(log.Contains("Prefabs/Overflow.json: /transform/position/0: malformed JSON"));
  EXPECT_TRUE(log.Contains("nested template \"Prefabs/Overflow\" could not be loaded"));
  Scene* scene = SceneManager::GetSceneByName("Nesting");
  ASSERT_TRUE(scene);
  // The second root came from the broken template and is left out, with no empty object in its
  // place.
  ASSERT_EQ(scene->rootCount(), 1);
  EXPECT_EQ(scene->GetRootGameObjects()[0]->name(), "Host");
}

TEST_F(SceneTest, ListenerWithADestroyedOwnerIsDropped) {
  GameObject* owner = GameObject::Create("Owner");
  // The owner has to survive the single load of First; destroyed with the initial scene, it would
  // take the listener with it before the first count.
  SceneManager::KeepAcrossScenes(owner);
  int calls = 0;
  SceneManager::AddSceneLoadedListener([&](Scene&, LoadSceneMode) { ++calls; }, owner);
  SceneManager::LoadScene("First");
  Step();
  EXPECT_EQ(calls, 1);
  // Destroyed at once, so the owner is already gone when the load of Second reports; the count
  // then stays at 1.
  Object::DestroyImmediate(owner);
  SceneManager::LoadScene("Second");
  Step();
  EXPECT_EQ(calls, 1);
}

TEST_F(SceneTest, OnlyRootsAreKeptAcrossScenes) {
  GameObject* root = GameObject::Create("Root");
  GameObject* child = GameObject::Create("Child", root);
  LogCapture log;
  // A child is refused with a log line and stays in its scene, since only a whole tree can move.
  SceneManager::KeepAcrossScenes(child);
  EXPECT_TRUE(log.Contains("\"Root/Child\" is not a root object"));
  EXPECT_NE(child->scene(), &engine.persistentScene());
  root->transform().SetLocalPosition({1, 2, 3});
  SceneManager::KeepAcrossScenes(root);
  // Keeping the root carries its children along, and the local position set before the move is
  // unchanged by it.
  EXPECT_EQ(child->scene(), &engine.persistentScene());
  EXPECT_EQ(root->transform().localPosition(), glm::vec3(1, 2, 3));
  // The child belongs to the persistent scene but is not listed, because only roots are.
  EXPECT_EQ(engine.persistentScene().GetRootGameObjects(), (std::vector<GameObject*>{root}));
}

}  // namespace
