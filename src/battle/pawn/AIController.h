#pragma once
// AIController: the per-unit brain of a battle, a component beside BattlePawn on the
// pawn template. At start it checks the unit's strategy against its team, has its
// behaviour tree built and follows the battle's pause; every frame of a running battle
// it chooses the unit's opponent and heal targets and ticks the tree. It keeps the
// unit's acting schedule (when the next act may start), which the act tasks obey, and
// runs the victory tree after a won battle. During a replay it only holds the opponent
// the replay sets.
//
// It owns its blackboard and trees; the unit and the targets are not owned (targets are
// held weakly). Main thread only.

#include <memory>

#include "battle/BattleState.h"
#include "battle/ai/AIControllerView.h"
#include "battle/ai/Blackboard.h"
#include "core/Events.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class BattlePawn;

namespace BehaviorTree {
class Task;
class TaskUltra;
}  // namespace BehaviorTree

class AIController : public Component, public AIControllerView {
 public:
  // The readiness bar starts this long after an act starts.
  static constexpr float kLastActOffset = 0.8f;
  // The heal need of a unit at full hit points.
  static constexpr float kHealNeedBase = 1.175f;
  // The weight of a favoured heal candidate.
  static constexpr float kHealFavour = 5.0f;

  AIController();
  ~AIController() override;

  // ---- the acting schedule
  // An act of `duration` seconds started now.
  void BookEnoughTime(float duration);
  void FinishAct() { mActing = false; }
  // Aborts the battle tree and lets an act start at the next tick (the player's manual
  // ultra trigger).
  void Abort();
  // Honoured only while the battle is a replay.
  void SetTargetOpponent(BattlePawn* pawn);
  void SetUltraTask(BehaviorTree::TaskUltra* task) { mUltraTask = task; }
  void OnBattlePaused(bool paused);
  // Takes the frames again after a dead unit's rest (the unit lives again).
  void ResumeFrames() { SetUpdateSuspended(false); }
  bool resting() const { return updateSuspended(); }

  // Checks the unit's strategy record against its team and mends it in place.
  void PerformStrategyValidationScreen();
  // Chooses the heal targets over the unit's living team.
  void UpdateTargetHeal();
  // Whether the unit's tree holds a task that reads the heal targets; the builder sets
  // it. Without one, the frame's update leaves the heal targets as they are.
  bool readsHealTargets() const { return mReadsHealTargets; }
  void SetReadsHealTargets(bool reads) { mReadsHealTargets = reads; }

  // ---- reads
  BehaviorTree::Task* behaviorTreeRoot() const { return mBehaviorTree.get(); }
  BehaviorTree::Task* victoryBehaviorRoot() const { return mVictoryBehavior.get(); }
  BattlePawn* battlePawn() const { return mPawn; }
  BattlePawn* targetOpponent() const { return mTargetOpponent.Get(); }
  BattlePawn* targetHeal() const { return mTargetHeal.Get(); }
  BattlePawn* targetHealIncludeSelf() const { return mTargetHealIncludeSelf.Get(); }
  float earliestNextActTime() const { return mEarliestNextActTime; }
  float lastActTime() const { return mLastActTime; }
  bool acting() const { return mActing; }
  BehaviorTree::TaskUltra* ultraTask() const { return mUltraTask; }

  // ---- AIControllerView
  BehaviorTree::Blackboard& blackboard() override { return mBlackboard; }
  BattlePawnView* pawn() const override;
  float weaponMaxRange() const override;
  float ModelRadius(const BattlePawnView& unit) const override;
  // ModelRadius of a unit known to be a BattlePawn (or null: 0), without the type test.
  static float PawnRadius(const BattlePawn* pawn);
  AbilityRange RangeOf(const BattleAbilityView& ability) const override;
  bool TargetWithinReach(const BattlePawnView& target, const BattleAbilityView* ability) const override;
  bool inspected() const override { return false; }

  // The start steps, for a controller whose unit is set up after the component started
  // (tests drive it by hand too).
  void Begin();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void AbortTree();
  void OnBattleStateChange(BattleState) { ResumeFrames(); }
  float ElapsedTime() const;

  // What every frame's update reads comes first, in 36 bytes right after the bases: in
  // the object's first line, which the engine's update walk has just read, or the next.
  std::unique_ptr<BehaviorTree::Task> mBehaviorTree;
  BattlePawn* mPawn = nullptr;
  Ref<BattlePawn> mTargetOpponent;
  float mEarliestNextActTime = 0.0f;
  float mLastActTime = 0.0f;
  bool mLastFrameCannotMove = false;
  bool mActing = false;
  bool mReadsHealTargets = false;
  bool mPausedAgentMovement = false;
  // The trees are destroyed before it (see the destructor), whatever the order here.
  BehaviorTree::Blackboard mBlackboard;
  std::unique_ptr<BehaviorTree::Task> mVictoryBehavior;
  Ref<BattlePawn> mTargetHeal;
  Ref<BattlePawn> mTargetHealIncludeSelf;
  BehaviorTree::TaskUltra* mUltraTask = nullptr;
  Events::HandlerPtr mPauseHandler;
  Events::HandlerPtr mStateHandler;  // ends a dead unit's rest
};
