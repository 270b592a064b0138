#pragma once
// BehaviorTreeBuilder: makes the trees an AI controller runs, the battle tree when the
// controller starts and the victory tree once the battle is won. Every unit gets the
// same battle skeleton; the weapon, the abilities and their behaviour modules, the ultra
// policy, the team and the battle mode fill it in. Stateless.

#include <memory>
#include <string_view>

#include "model/BattleStrategy.h"

class AIController;
class BattleAbility;

namespace BehaviorTree {
class Task;
}

class BehaviorTreeBuilder {
 public:
  static constexpr std::string_view kModuleAutoAttack = "AIModuleAutoAttack";
  static constexpr std::string_view kModuleAutoHeal = "AIModuleAutoHeal";
  static constexpr float kRangedCombatSpeed = 1.5f;
  static constexpr float kMeleeCombatSpeed = 3.0f;

  // The battle tree's root; registers the tree's ultra task with the controller (none
  // when the tree has none).
  static std::unique_ptr<BehaviorTree::Task> Build(AIController& controller);
  // The in-combat and out-of-combat task of a behaviour module, or none.
  static std::unique_ptr<BehaviorTree::Task> BuildModule(std::string_view module, AIController& controller,
                                                         BattleAbility& ability);
  static std::unique_ptr<BehaviorTree::Task> BuildModuleOutOfCombat(std::string_view module, AIController& controller,
                                                                    BattleAbility& ability);
  // The ultra-use task of the strategy's ultra policy, or none.
  static std::unique_ptr<BehaviorTree::Task> BuildUltraModule(const DataStructure::BattleStrategy& strategy,
                                                              AIController& controller, BattleAbility& ability);
  // The victory tree's root.
  static std::unique_ptr<BehaviorTree::Task> BuildVictoryBehavior(AIController& controller);

  // Both teams advance in these modes (and a won battle there never walks on).
  static bool BothTeamsAdvance();
  // The unit's side is the attacking one of an offensive or defensive battle.
  static bool AttackingSide(int32_t team);
};
