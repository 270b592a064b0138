// The small behaviours developers place in test scenes: the damage calculator's
// button, keyboard-fired animator triggers read from data, the run-time navigation
// rebuild and the posed models of the merge scene.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/presentation/PawnGeneralInfo.h"
#include "battle/presentation/PawnModelLayout.h"
#include "net/ServerReplication.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/BoxCollider.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/NavMesh.h"
#include "platform/NavMeshData.h"
#include "platform/NavMeshSurface.h"
#include "platform/PlatformComponents.h"
#include "platform/Text.h"
#include "platform/Timeline.h"
#include "platform/TimelinePlayer.h"
#include "platform/Transform.h"
#include "tools/TestBehaviours.h"

namespace {

// Tests four small scene behaviours the way a scene uses them: a test builds the objects, fills in
// the component's references, steps the engine so that it starts, then presses a key or calls the
// button's method and looks at the effect. Key presses are injected before a step because the
// behaviours react during it. The component registry, input, navigation data and server modules
// are shared by the whole process, so the fixture saves or resets them around each test.
class TestBehavioursTest : public ::testing::Test {
 protected:
  // The registry is saved in the initializer, before the body registers anything, so Restore also
  // takes the test behaviours out again.
  TestBehavioursTest() : saved(ComponentRegistry::Save()) {
    RegisterPlatformComponents();
    RegisterTestBehaviours();
    Input::Reset();
  }
  ~TestBehavioursTest() override {
    ServerReplication::Reset();
    Input::Reset();
    NavMesh::RemoveAllNavMeshData();
    ComponentRegistry::Restore(saved);
  }

  ComponentRegistry::Saved saved;
  Engine engine;
};

// With N set to 1 the expected numbers fit attack x attack / (attack + defence): 100 x 100 / 200 =
// 50 and 300 x 300 / 400 = 225.
TEST_F(TestBehavioursTest, DamageCalculatorShowsTheBaseDamageOfWholeNumbers) {
  ServerReplication::CombatModule combat;
  combat.mDamageFormulaN = 1.0f;
  ServerReplication::SetOfflineModules(ServerReplication::pawnModule(), combat);
  GameObject* panel = GameObject::Create("Calc");
  auto* calc = panel->AddComponent<TestDamageCalc>();
  calc->atkInput = GameObject::Create("Atk", panel)->AddComponent<InputField>();
  calc->defInput = GameObject::Create("Def", panel)->AddComponent<InputField>();
  calc->lvlInput = GameObject::Create("Lvl", panel)->AddComponent<InputField>();
  calc->res = GameObject::Create("Res", panel)->AddComponent<Text>();
  // Not a number on purpose: the calculation has to work without the level.
  calc->lvlInput->SetText("not read");
  struct Case {
    const char *attack, *defense, *shown;
  } cases[] = {
      {"100", "100", "50.0"},                            // r = 1/2
      {"1", "0", "1.0"},                                 // a sum of 1 takes the attack itself
      {"300", "100", "225.0"}, {"12x", "100", "225.0"},  // no whole number: the result stays
      {"100", "", "225.0"},    {"2.5", "1", "225.0"},   {"99999999999", "1", "225.0"},  // past 32 bits
  };
  // The order matters, as all cases share one calculator: the refused inputs expect the 225.0 left
  // by the third case.
  for (const Case& c : cases) {
    calc->atkInput->SetText(c.attack);
    calc->defInput->SetText(c.defense);
    // Called by its registered name. It returns true for refused input too, so only the unchanged
    // text shows the refusal.
    EXPECT_TRUE(ComponentRegistry::Invoke(*calc, "OnButtonCalc"));
    EXPECT_EQ(calc->res->text(), c.shown) << c.attack << " vs " << c.defense;
  }
}

TEST_F(TestBehavioursTest, AnimTesterFiresEveryEntryOfAKeyInListOrder) {
  GameObject* hero = GameObject::Create("Hero");
  auto* animator = hero->AddComponent<Animator>();
  animator->SetController(AnimatorController::Parse(R"({
    "parameters": [{"name": "Wave", "type": "trigger"}, {"name": "Jump", "type": "trigger"},
                   {"name": "Sit", "type": "trigger"}],
    "clips": [{"name": "Idle", "length": 1, "loop": true}],
    "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]}]})",
                                                    "Tester.json"));
  auto* tester = hero->AddComponent<SimpleAnimTester>();
  tester->animator = animator;
  const auto type = ComponentRegistry::FindFor(*tester);
  ASSERT_NE(type, nullptr);
  std::string error;
  // Has to exist before the triggers are read, to catch the message about the unknown key name.
  LogCapture log;
  // Five entries go in and three stay: Space twice and Alpha1. A bad entry is dropped without
  // failing the whole read, so the call still returns true.
  ASSERT_TRUE(type->FindProperty("triggers")
                  ->fromJson(tester, nlohmann::ordered_json::parse(R"([
    {"code": "Space", "trigger": "Wave"}, {"code": "Space", "trigger": "Jump"},
    {"code": "Alpha1", "trigger": "Sit"}, {"code": "NoSuchKey", "trigger": "Sit"}, {"trigger": "Sit"}])"),
                             error))
      << error;
  ASSERT_EQ(tester->triggers.size(), 3u) << "entries without a key are dropped";
  EXPECT_TRUE(log.Contains("NoSuchKey"));
  EXPECT_EQ(tester->triggers[2].code, KeyCode::Alpha1);

  engine.Step(0.1f);
  // Drops what the starting frame recorded, so the list below holds only calls made in the frame
  // of the key press.
  Animator::ClearRecords();
  Input::InjectKeyDown(KeyCode::Space);
  engine.Step(0.1f);
  std::vector<std::string> fired;
  for (const AnimatorRecord& r : Animator::Records())
    if (r.call == "SetTrigger") fired.push_back(r.detail);
  EXPECT_EQ(fired, (std::vector<std::string>{"Wave", "Jump"}));
  Animator::ClearRecords();
  engine.Step(0.1f);  // held, not down again
  for (const AnimatorRecord& r : Animator::Records()) EXPECT_NE(r.call, "SetTrigger") << r.ToString();
}

TEST_F(TestBehavioursTest, ReturnRebuildsTheSurfaceInPlaceFromTheCurrentGeometry) {
  GameObject* ground = GameObject::Create("Ground");
  auto* surface = ground->AddComponent<NavMeshSurface>();
  GameObject* floor = GameObject::Create("Floor", ground);
  auto* box = floor->AddComponent<BoxCollider>();
  box->SetSize({10, 0.2f, 10});
  auto* tester = GameObject::Create("Tester")->AddComponent<TestRuntimeNavmesh>();
  tester->navmeshSurface = surface;
  engine.Step(0.1f);
  // Holding the shared pointer keeps the first mesh alive, so the later comparison cannot match a
  // new mesh at a reused address.
  const std::shared_ptr<NavMeshData> baked = surface->navMeshData();
  ASSERT_NE(baked, nullptr) << "baked when it started";
  NavMeshHit hit;
  // The floor is centred on the origin: 10 wide it ends at x = 5, far outside the 0.5 search
  // radius round x = 12; 30 wide it reaches x = 15 and covers the point. The height 0.1 is the top
  // of the 0.2 thick box.
  const glm::vec3 beyond(12, 0.1f, 0);
  EXPECT_FALSE(NavMesh::SamplePosition(beyond, hit, 0.5f, NavMesh::AllAreas));

  box->SetSize({30, 0.2f, 10});
  engine.Step(0.1f);
  EXPECT_FALSE(NavMesh::SamplePosition(beyond, hit, 0.5f, NavMesh::AllAreas)) << "no rebuild without the key";
  Input::InjectKeyDown(KeyCode::Return);
  engine.Step(0.1f);
  EXPECT_EQ(surface->navMeshData(), baked) << "the same mesh, rebuilt in place";
  EXPECT_TRUE(NavMesh::SamplePosition(beyond, hit, 0.5f, NavMesh::AllAreas));
}

TEST_F(TestBehavioursTest, MergeScenePosesItsModelsAndReturnStartsTheTimeline) {
  GameObject* stage = GameObject::Create("Stage");
  auto* scene = stage->AddComponent<TestMergeScene>();
  auto* director = GameObject::Create("Director", stage)->AddComponent<TimelinePlayer>();
  // Three seconds long, so the timeline is still playing after the 0.1 s step that follows the key
  // press.
  director->SetTimeline(Timeline::Parse(R"({"duration": 3, "signals": []})", "Merge.json"));
  scene->director = director;
  GameObject* models[3];
  GameObject* lookAts[3];
  for (int i = 0; i < 3; ++i) {
    models[i] = GameObject::Create("Model" + std::to_string(i), stage);
    if (i < 2) (void)models[i]->AddComponent<PawnGeneralInfo>();  // the last one cannot be rigged
    lookAts[i] = GameObject::Create("LookAt" + std::to_string(i), stage);
  }
  // All references are set before the first step, because that step poses the models. Each model
  // is paired with the look-at object of the same index, which the loop below relies on.
  scene->target = models[0], scene->fodder0 = models[1], scene->fodder1 = models[2];
  scene->lookAtTarget = lookAts[0], scene->lookAtFodder0 = lookAts[1], scene->lookAtFodder1 = lookAts[2];
  engine.Step(0.1f);
  for (int i = 0; i < 2; ++i) {
    const auto* layout = models[i]->GetComponent<PawnModelLayout>();
    ASSERT_NE(layout, nullptr) << i;
    EXPECT_EQ(layout->state(), PawnModelLayout::State::Dialogue) << i;
    EXPECT_EQ(layout->headIK().target(), lookAts[i]) << i;
  }
  ASSERT_NE(models[2]->GetComponent<PawnModelLayout>(), nullptr) << "added before the rig refused it";
  // A model that cannot be rigged keeps its layout in the Nothing state and does not stop the
  // others from being posed.
  EXPECT_EQ(models[2]->GetComponent<PawnModelLayout>()->state(), PawnModelLayout::State::Nothing);
  // Posing alone must not start the timeline; only then does the Playing state below prove that
  // the key did it.
  EXPECT_EQ(director->state(), TimelinePlayer::State::Stopped);
  Input::InjectKeyDown(KeyCode::Return);
  engine.Step(0.1f);
  EXPECT_EQ(director->state(), TimelinePlayer::State::Playing);
}

}  // namespace
