/*
 * Ties the test behaviours to the component factory and gives four of them their action. Scene
 * data enters through the registered properties, and the methods then work from those fields
 * alone. Three behaviours poll the keyboard in Update, while the damage calculator runs only when
 * its registered entry point is called. References are resolved at the moment of use, so an
 * animator, player, surface or input field that is not set simply makes that frame or click do
 * nothing.
 */
#include "tools/TestBehaviours.h"

#include <array>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "battle/BattleFormula.h"
#include "battle/presentation/PawnGroundTag.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/ExtensionFunctions.h"
#include "core/TextFormat.h"
#include "platform/Animator.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Log.h"
#include "platform/NavMeshSurface.h"
#include "platform/Text.h"
#include "platform/TextParse.h"
#include "platform/TimelinePlayer.h"

namespace {}  // namespace

void SimpleAnimTester::Register() {
  ComponentRegistry::Register<SimpleAnimTester>("SimpleAnimTester")
      .Property("animator", &SimpleAnimTester::animator)
      .Property<nlohmann::ordered_json>(
          "triggers",
          [](SimpleAnimTester& t, const nlohmann::ordered_json& list) {
            // Cleared before the shape check, so a new list replaces the old one and a value that
            // is no list leaves no triggers.
            t.triggers.clear();
            if (!list.is_array()) {
              Log::Warning("SimpleAnimTester {0}: triggers is not a list", t.gameObject().name());
              return;
            }
            for (const auto& entry : list) {
              // The tests run in this order because reading a missing key of a const object is
              // undefined and get<std::string>() throws on a non-string.
              const bool readable = entry.is_object() && entry.contains("code") && entry["code"].is_string() &&
                                    entry.contains("trigger") && entry["trigger"].is_string();
              const KeyCode code = readable ? KeyCodeFromName(entry["code"].get<std::string>()) : KeyCode::None;
              // None covers both a malformed entry and a key name that maps to None; only that
              // entry is dropped and the rest still load.
              if (code == KeyCode::None) {
                Log::Warning("SimpleAnimTester {0}: trigger entry {1} names no key and a trigger",
                             t.gameObject().name(), entry.dump());
                continue;
              }
              t.triggers.push_back({code, entry["trigger"].get<std::string>()});
            }
          },
          [](const SimpleAnimTester& t) {
            // Starts as an explicit array so that no triggers are written as [], which the setter
            // accepts, and not as null, which it would warn about. Entries the setter dropped are
            // not written back.
            nlohmann::ordered_json list = nlohmann::ordered_json::array();
            for (const AnimationTrigger& entry : t.triggers)
              list.push_back({{"code", KeyCodeName(entry.code)}, {"trigger", entry.trigger}});
            return list;
          });
}

void SimpleAnimTester::Update() {
  Animator* target = animator.Get();
  if (!target) return;
  // No early exit: two entries on the same key both fire in the same frame.
  for (const AnimationTrigger& entry : triggers)
    if (Input::GetKeyDown(entry.code)) target->SetTrigger(entry.trigger);
}

void TestDamageCalc::Register() {
  ComponentRegistry::Register<TestDamageCalc>("TestDamageCalc")
      .Property("lvlInput", &TestDamageCalc::lvlInput)
      .Property("atkInput", &TestDamageCalc::atkInput)
      .Property("defInput", &TestDamageCalc::defInput)
      .Property("res", &TestDamageCalc::res)
      .EntryPoint("OnButtonCalc", &TestDamageCalc::OnButtonCalc);
}

void TestDamageCalc::OnButtonCalc() {
  const InputField* atk = atkInput.Get();
  const InputField* def = defInput.Get();
  Text* label = res.Get();
  int32_t attack = 0, defense = 0;
  // The null tests must stay ahead of the parsing, since || stops at the first true operand and
  // text() is then never called through null.
  if (!atk || !def || !label || !TextParse::TryParseInt32(atk->text(), attack) ||
      !TextParse::TryParseInt32(def->text(), defense))
    return;
  // Float holds whole numbers exactly only up to 16777216, so a typed 16777217 is computed as
  // 16777216.
  const float damage =
      BattleFormula::CalculateBaseDamageNumber(static_cast<float>(attack), static_cast<float>(defense));
  label->SetText(TextFormat::Number(damage, "0.0"));
}

void TestMergeScene::Register() {
  ComponentRegistry::Register<TestMergeScene>("TestMergeScene")
      .Property("director", &TestMergeScene::director)
      .Property("target", &TestMergeScene::target)
      .Property("fodder0", &TestMergeScene::fodder0)
      .Property("fodder1", &TestMergeScene::fodder1)
      .Property("lookAtTarget", &TestMergeScene::lookAtTarget)
      .Property("lookAtFodder0", &TestMergeScene::lookAtFodder0)
      .Property("lookAtFodder1", &TestMergeScene::lookAtFodder1);
}

void TestMergeScene::Start() {
  const std::array<std::pair<GameObject*, GameObject*>, 3> models{
      {{target.Get(), lookAtTarget.Get()}, {fodder0.Get(), lookAtFodder0.Get()}, {fodder1.Get(), lookAtFodder1.Get()}}};
  // Each model is handled on its own: one refused by Setup gets neither pose nor head turn, and
  // the next still does.
  for (const auto& [model, lookAt] : models) {
    PawnModelLayout* layout = ExtensionFunctions::AddMissingComponent<PawnModelLayout>(model);
    // A model the rig refuses (logged by Setup) is left as it stands.
    if (!layout || !layout->Setup(nullptr, nullptr)) continue;
    layout->EnterDialogueState(PawnModelLayout::DialogueStatePosture::Stand);
    layout->StartHeadIK(lookAt, true, std::numeric_limits<float>::max());
  }
}

void TestMergeScene::Update() {
  if (Input::GetKeyDown(KeyCode::Return))
    if (TimelinePlayer* player = director.Get()) player->Play();
}

void TestRuntimeNavmesh::Register() {
  ComponentRegistry::Register<TestRuntimeNavmesh>("TestRuntimeNavmesh")
      .Property("navmeshSurface", &TestRuntimeNavmesh::navmeshSurface);
}

void TestRuntimeNavmesh::Update() {
  // Shares its key with TestMergeScene: with both in a scene, one press plays the timeline and
  // rebuilds the mesh.
  if (Input::GetKeyDown(KeyCode::Return))
    if (NavMeshSurface* surface = navmeshSurface.Get()) surface->UpdateNavMesh();
}

void FootnoteTester::Register() {
  ComponentRegistry::Register<FootnoteTester>("FootnoteTester").Property("footnote", &FootnoteTester::footnote);
}
void TapSpawnEnemy::Register() { ComponentRegistry::Register<TapSpawnEnemy>("TapSpawnEnemy"); }
void TeamPositionGizmo::Register() { ComponentRegistry::Register<TeamPositionGizmo>("TeamPositionGizmo"); }
void TestCursorFollower::Register() { ComponentRegistry::Register<TestCursorFollower>("TestCursorFollower"); }
void AnimationTester::Register() { ComponentRegistry::Register<AnimationTester>("AnimationTester"); }

// A new behaviour needs its call here; RegisterToolsComponents runs this list only under
// GAME_DEVELOPER_BUILD.
void RegisterTestBehaviours() {
  SimpleAnimTester::Register();
  TestDamageCalc::Register();
  TestMergeScene::Register();
  TestRuntimeNavmesh::Register();
  FootnoteTester::Register();
  TapSpawnEnemy::Register();
  TeamPositionGizmo::Register();
  TestCursorFollower::Register();
  AnimationTester::Register();
}
