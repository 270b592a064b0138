/*
 * Assembles behaviour trees out of tasks, decorators and services, and hands the finished root to
 * the caller, who owns it. The battle tree is a selector whose branches are appended in the order
 * act, move, advance, the last one only for units that may march. Two services on the root and the
 * decorators on the branches are tied together through shared blackboard keys, so a key changed in
 * one place must be changed in the others. Raw pointers to services and tasks are kept while
 * building, and they stay valid because the tree owns the objects. Team, battle mode, weapon and
 * abilities are read once, during the build, so a later change needs a new tree.
 */
#include "battle/pawn/BehaviorTreeBuilder.h"

#include <limits>

#include "battle/BattleHelper.h"
#include "battle/BattleModeBase.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "battle/StageLayout.h"
#include "battle/ai/DecoratorBlackboardEntrySet.h"
#include "battle/ai/DecoratorBlackboardEntrySetAndAlive.h"
#include "battle/ai/DecoratorBlackboardEntrySetAndUnchanged.h"
#include "battle/ai/DecoratorCombatCheck.h"
#include "battle/ai/DecoratorRangeCheck.h"
#include "battle/ai/LoopSequence.h"
#include "battle/ai/PrioritySelector.h"
#include "battle/ai/Selector.h"
#include "battle/ai/Sequence.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/ServiceAdjustCombatLocation.h"
#include "battle/pawn/ServicePickAbility.h"
#include "battle/pawn/ServicePickPosition.h"
#include "battle/pawn/TaskAutoAttack.h"
#include "battle/pawn/TaskAutoHeal.h"
#include "battle/pawn/TaskAutoHealOutsideCombat.h"
#include "battle/pawn/TaskFixOnTarget.h"
#include "battle/pawn/TaskKeepDistanceAndDoNothing.h"
#include "battle/pawn/TaskMoveForward.h"
#include "battle/pawn/TaskMoveTo.h"
#include "battle/pawn/TaskSetAgentSpeed.h"
#include "battle/pawn/TaskUltra.h"
#include "battle/pawn/TaskUnfixFromTarget.h"
#include "battle/pawn/TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints.h"
#include "battle/pawn/TaskWait.h"
#include "model/BattleMode.h"
#include "model/GearView.h"
#include "platform/GameObject.h"
#include "tables/GearTable.h"
#include "tables/OffensiveOrDefensive.h"

using namespace BehaviorTree;

namespace {

constexpr float kPickAbilityInterval = 0.3f;
constexpr float kPickPositionInterval = 0.2f;
constexpr float kAdjustInterval = 3.0f;
constexpr float kAdjustDeviation = 1.0f;
constexpr float kAdjustTimerOffset = 5.0f;
constexpr float kActWait = 0.2f;
constexpr float kAdvanceWait = 0.6f;

// Without a battle mode the side is Unknown, which AttackingSide treats as not attacking for every
// team.
OffensiveOrDefensive BattleSide() {
  const BattleModeBase* mode = BattleStatics::battleMode();
  return mode ? mode->offensiveOrDefensive() : OffensiveOrDefensive::Unknown;
}

// The view points into the ability's data and owns nothing, so it must not outlive that data. An
// ability without data looks the same as one with an empty module name, and callers skip both
// alike.
std::string_view ModuleOf(const BattleAbility& ability) {
  return ability.data() ? std::string_view(ability.data()->mBehaviorModule) : std::string_view();
}

// The ability tasks that read the controller's heal targets.
bool ReadsHealTargets(const Task& task) {
  return dynamic_cast<const TaskAutoHeal*>(&task) ||
         dynamic_cast<const TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints*>(&task);
}

}  // namespace

bool BehaviorTreeBuilder::BothTeamsAdvance() {
  switch (BattlePersistentInfo::mode()) {
    case BattleMode::TestChallenge:
    case BattleMode::Arena:
    case BattleMode::Friendly:
    case BattleMode::GuildWar:
    case BattleMode::Xarena:
      return true;
    default:
      return false;
  }
}

// Team 1 attacks in an Offensive battle; in a Defensive or Unbeaten one the attackers are all the
// other teams. So with Defensive, team 1 gives false and team 2 gives true.
bool BehaviorTreeBuilder::AttackingSide(int32_t team) {
  const OffensiveOrDefensive side = BattleSide();
  return (side == OffensiveOrDefensive::Offensive && team == 1) ||
         ((side == OffensiveOrDefensive::Defensive || side == OffensiveOrDefensive::Unbeaten) && team != 1);
}

std::unique_ptr<Task> BehaviorTreeBuilder::BuildModule(std::string_view module, AIController& controller,
                                                       BattleAbility& ability) {
  // An unknown module name gives null, and Build then leaves the ability out of the tree instead
  // of failing.
  if (module == kModuleAutoAttack) return std::make_unique<TaskAutoAttack>(&controller, &ability);
  if (module == kModuleAutoHeal) return std::make_unique<TaskAutoHeal>(&controller, &ability);
  return nullptr;
}

std::unique_ptr<Task> BehaviorTreeBuilder::BuildModuleOutOfCombat(std::string_view module, AIController& controller,
                                                                  BattleAbility& ability) {
  // Auto-attack has no counterpart here, so such an ability adds nothing to the advance loop.
  if (module == kModuleAutoHeal) return std::make_unique<TaskAutoHealOutsideCombat>(&controller, &ability);
  return nullptr;
}

std::unique_ptr<Task> BehaviorTreeBuilder::BuildUltraModule(const DataStructure::BattleStrategy& strategy,
                                                            AIController& controller, BattleAbility& ability) {
  // Only the first policy and its data entry are used, and both must exist because they are read
  // without a check. The number is cast straight to the enum.
  return TaskUltra::Make(static_cast<BattleUltraPolicy>(strategy.mUltraPolicies[0]), strategy.mUltraPolicyData[0],
                         controller, ability);
}

std::unique_ptr<Task> BehaviorTreeBuilder::Build(AIController& controller) {
  BattlePawn* pawn = controller.battlePawn();
  // Both registrations are cleared before the early return, so a controller without a pawn does
  // not keep a pointer to an ultra task of an earlier tree.
  controller.SetUltraTask(nullptr);
  controller.SetReadsHealTargets(false);
  if (!pawn) return nullptr;
  const int32_t team = pawn->team();
  const Wrapper::Gear* weapon = pawn->weapon();
  // A unit with no weapon, or a weapon without data, gets -1, which goes through the same ranged
  // test below as a real subtype.
  const int32_t subType = weapon && weapon->data() ? weapon->data()->mSubType : -1;

  auto root = std::make_unique<Selector>(&controller);
  // The root owns the service; the raw pointer is kept because the fix and unfix tasks take it and
  // each ability task is added to it further down.
  auto* picker = root->AddService(std::make_unique<ServicePickAbility>(&controller, kPickAbilityInterval));
  picker->bbKeyPawn = BlackboardKey::TargetPawn;
  picker->bbKeyTransform = BlackboardKey::TargetTransform;
  picker->bbKeyRadius = BlackboardKey::TargetRadius;
  // This service is also handed to the move task as its reroute service, so both have to live in
  // the same tree.
  auto* positionPicker =
      root->AddService(std::make_unique<ServicePickPosition>(&controller, kPickPositionInterval, 0.0f));
  positionPicker->bbKeyTransform = BlackboardKey::TargetTransform;
  positionPicker->bbKeyRadius = BlackboardKey::TargetRadius;
  positionPicker->bbKeyTargetPosition = BlackboardKey::TargetPosition;
  positionPicker->bbKeyTargetPawn = BlackboardKey::TargetPawn;

  // The act sequence.
  auto* act = root->Append(std::make_unique<Sequence>(&controller));
  // The three decorators of this branch watch the same TargetPawn key: the target must be set and
  // alive, unchanged, and in range.
  auto* alive = act->AddDecorator(std::make_unique<DecoratorBlackboardEntrySetAndAlive>(&controller));
  alive->bbKey = BlackboardKey::TargetPawn;
  alive->SetAbortSelfWhenConditionNotMet(Task::actingAbortPriority);
  auto* unchanged = act->AddDecorator(std::make_unique<DecoratorBlackboardEntrySetAndUnchanged>(&controller));
  unchanged->bbKey = BlackboardKey::TargetPawn;
  auto* range = act->AddDecorator(std::make_unique<DecoratorRangeCheck>(&controller));
  range->bbKeyTarget = BlackboardKey::TargetPawn;
  range->SetBlockSelfWhenConditionNotMet(true);
  range->SetAbortSelfWhenConditionNotMet(Task::actingAbortPriority);
  // Range works in both directions: losing it blocks or aborts this branch, while gaining it is
  // set to abort the branches after it, so a walking unit can go over to acting.
  range->SetAbortSubsequenceWhenConditionMet(true);
  act->Append(std::make_unique<TaskSetAgentSpeed>(
      &controller, BattleHelper::IsRangedWeapon(subType) ? kRangedCombatSpeed : kMeleeCombatSpeed, 0.0f));
  act->Append(std::make_unique<TaskWait>(&controller, kActWait));
  act->Append(std::make_unique<TaskFixOnTarget>(&controller, picker));
  auto* abilities = act->Append(std::make_unique<PrioritySelector>(&controller));
  auto* adjust = abilities->AddService(
      std::make_unique<ServiceAdjustCombatLocation>(&controller, kAdjustInterval, kAdjustDeviation));
  adjust->SetTimerOffset(kAdjustTimerOffset);
  adjust->bbKeyTargetPosition = BlackboardKey::TargetPosition;
  adjust->bbKeyTargetPawn = BlackboardKey::TargetPawn;
  for (const auto& ability : pawn->battleAbilities()) {
    if (!ability) continue;
    std::unique_ptr<Task> task;
    // An ultra takes its task from the team strategy and its behaviour module is ignored here. Any
    // other ability needs a module name, or it gets no task.
    if (ability->isUltra()) {
      task = BuildUltraModule(pawn->teamStrategy(), controller, *ability);
      // The cast is unchecked, so whatever BuildUltraModule returns must really be a TaskUltra.
      // The controller gets a plain pointer, which stays good after the move below because only
      // ownership changes hands. With several ultras the last one stays registered.
      if (task) controller.SetUltraTask(static_cast<TaskUltra*>(task.get()));
    } else if (!ModuleOf(*ability).empty()) {
      task = BuildModule(ModuleOf(*ability), controller, *ability);
    }
    if (!task) continue;
    // This test has to come before the next line, which moves the task away and leaves the pointer
    // null.
    if (ReadsHealTargets(*task)) controller.SetReadsHealTargets(true);
    picker->AddAbilityTask(abilities->Append(std::move(task)));
  }
  // The picker gets this task as well, so it has at least one entry even when no ability produced
  // a task.
  picker->AddAbilityTask(abilities->Append(std::make_unique<TaskKeepDistanceAndDoNothing>(&controller)));

  // The move sequence.
  auto* move = root->Append(std::make_unique<Sequence>(&controller));
  auto* set = move->AddDecorator(std::make_unique<DecoratorBlackboardEntrySet>(&controller));
  set->bbKey = BlackboardKey::TargetPawn;
  set->bbKey2 = BlackboardKey::TargetPosition;
  // The largest int32 is used as the abort priority, so no task priority can exceed it, unlike the
  // act branch with its acting priority.
  set->SetAbortSelfWhenConditionNotMet(std::numeric_limits<int32_t>::max());
  set->SetAbortSubsequenceWhenConditionMet(true);
  move->Append(std::make_unique<TaskUnfixFromTarget>(&controller, picker));
  move->Append(std::make_unique<TaskWait>(&controller, kActWait));
  // Unfixing and waiting stay outside the loop, so that only the walking is looped.
  auto* walk = move->Append(std::make_unique<LoopSequence>(&controller));
  walk->Append(std::make_unique<TaskMoveTo>(&controller, BlackboardKey::TargetPosition))
      ->SetRerouteService(*positionPicker);

  // The advance sequence.
  if (AttackingSide(team) || BothTeamsAdvance()) {
    auto* advance = root->Append(std::make_unique<Sequence>(&controller));
    // The combat check is put on team 1 alone; other teams advance without it.
    if (team == 1) advance->AddDecorator(std::make_unique<DecoratorCombatCheck>(&controller, false));
    advance->Append(std::make_unique<TaskUnfixFromTarget>(&controller, picker));
    advance->Append(std::make_unique<TaskWait>(&controller, kAdvanceWait));
    auto* loop = advance->Append(std::make_unique<LoopSequence>(&controller));
    loop->Append(std::make_unique<TaskMoveForward>(&controller, team == 1 ? 1.0f : -1.0f, team == 1));
    for (const auto& ability : pawn->battleAbilities()) {
      if (!ability || ModuleOf(*ability).empty()) continue;
      if (auto task = BuildModuleOutOfCombat(ModuleOf(*ability), controller, *ability)) loop->Append(std::move(task));
    }
  }
  return root;
}

// Unlike Build, a missing pawn gives an empty selector and not null.
std::unique_ptr<Task> BehaviorTreeBuilder::BuildVictoryBehavior(AIController& controller) {
  BattlePawn* pawn = controller.battlePawn();
  auto root = std::make_unique<Selector>(&controller);
  if (!pawn) return root;
  const int32_t team = pawn->team();
  const StageLayout* layout = BattleStatics::stageLayout();
  const bool bothAdvance = BothTeamsAdvance();
  // Walking on needs an attacking unit, a mode where only one side advances and an open-ended
  // layout; a missing layout counts as not open-ended.
  if (AttackingSide(team) && !bothAdvance && layout && layout->openEnded()) {
    auto* walk = root->Append(std::make_unique<Sequence>(&controller));
    // This tree has no ability picker, hence the null.
    walk->Append(std::make_unique<TaskUnfixFromTarget>(&controller, nullptr));
    walk->Append(std::make_unique<TaskWait>(&controller, kAdvanceWait));
    walk->Append(std::make_unique<TaskMoveForward>(&controller, team == 1 ? 1.0f : -1.0f, team == 1 || bothAdvance));
  } else {
    // The agent is stopped right now, while the tree is being built, and the root stays without
    // children.
    pawn->StopAgent();
  }
  return root;
}
