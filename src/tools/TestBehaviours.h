#pragma once
// Small behaviours developers drop into test scenes to try one thing by hand: fire
// animator triggers from the keyboard, compute a base damage number, pose three hero
// models for a timeline, rebuild a navigation mesh; and a few empty placeholders that
// test scenes carry. None of the game's own code uses them. Main thread.

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Ref.h"

class Animator;
class GameObject;
class InputField;
class NavMeshSurface;
class PawnGroundTag;
class Text;
class TimelinePlayer;
class Transform;

// Every frame, for each entry whose key went down this frame, in list order, fires
// the animator trigger it names. In data an entry is {"code": key name, "trigger":
// name}; the key names are KeyCode's ("Space", "A", "Alpha1", "F2", "Return").
class SimpleAnimTester : public Component {
 public:
  struct AnimationTrigger {
    KeyCode code = KeyCode::None;
    std::string trigger;
  };

  Ref<Animator> animator;
  std::vector<AnimationTrigger> triggers;

  static void Register();

 protected:
  void Update() override;
};

// OnButtonCalc shows BattleFormula's base damage of the attack and defence typed in
// (whole numbers) with one decimal; a field that holds no whole number leaves the
// result as it was. The level field is not read.
class TestDamageCalc : public Component {
 public:
  Ref<InputField> lvlInput, atkInput, defInput;
  Ref<Text> res;

  static void Register();
  void OnButtonCalc();
};

// Poses three hero models for a timeline: when it starts, each model gets a rig (one
// added if it has none) set up without hero or weapon, in the standing dialogue pose,
// its head following its look-at placement for good (a low-importance turn). Return
// starts the timeline player.
class TestMergeScene : public Component {
 public:
  Ref<TimelinePlayer> director;
  Ref<GameObject> target, fodder0, fodder1;
  Ref<GameObject> lookAtTarget, lookAtFodder0, lookAtFodder1;

  static void Register();

 protected:
  void Start() override;
  void Update() override;
};

// Return rebuilds the surface's navigation mesh in place from the geometry as it is now.
class TestRuntimeNavmesh : public Component {
 public:
  Ref<NavMeshSurface> navmeshSurface;

  static void Register();

 protected:
  void Update() override;
};

// Placeholders without behaviour that test scenes carry.
class FootnoteTester : public Component {
 public:
  Ref<PawnGroundTag> footnote;
  static void Register();
};

class TapSpawnEnemy : public Component {
 public:
  static void Register();
};

class TeamPositionGizmo : public Component {
 public:
  static void Register();
};

class TestCursorFollower : public Component {
 public:
  static void Register();
};

class AnimationTester : public Component {
 public:
  static void Register();
};

// Registers every type above with the component factory.
void RegisterTestBehaviours();
