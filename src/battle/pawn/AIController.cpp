/*
 * Drives one unit by refreshing its targets and ticking its behaviour tree while the battle runs.
 * Begin mends the strategy, builds the tree and subscribes to pause and state events; Update then
 * chooses its path from the battle state and the unit's condition. Tasks work through the
 * controller: they read its targets, blackboard and schedule, and ask TargetWithinReach about
 * distance. Outside InProgress, or when the unit is dead, the tree is aborted, and a dead unit's
 * controller suspends its own updates until it is resumed. In a replay Update does nothing, which
 * leaves the opponent to SetTargetOpponent.
 */
#include "battle/pawn/AIController.h"

#include <algorithm>
#include <typeinfo>

#include "battle/BattleModeBase.h"
#include "battle/BattleStatics.h"
#include "battle/UltraPolicyDefaultValues.h"
#include "battle/ai/CachedDynamicCast.h"
#include "battle/ai/DecoratorRangeCheck.h"
#include "battle/ai/Task.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/BehaviorTreeBuilder.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/EventEnum.h"
#include "model/BattleResult.h"
#include "model/GearView.h"
#include "platform/GameObject.h"
#include "platform/NavMeshAgent.h"
#include "platform/Time.h"
#include "tables/GearTable.h"

namespace {

int32_t HeroIdOf(const BattlePawnView* unit) { return unit ? unit->heroId() : 0; }

// Returns -1 when there is no unit or no table row, so a missing row is not mistaken for class 0.
int32_t BaseClassOf(const BattlePawnView* unit) {
  const PawnTable::Data* row = unit ? unit->heroData() : nullptr;
  return row ? row->mBaseClass : -1;
}

}  // namespace

AIController::AIController() = default;
// The trees go first: their nodes keep the blackboard's address.
AIController::~AIController() {
  mUltraTask = nullptr;
  // Members are destroyed in reverse order of declaration and mBehaviorTree is declared before
  // mBlackboard, so without this reset the tree would outlive the blackboard its nodes point to.
  mBehaviorTree.reset();
  mVictoryBehavior.reset();
}

// All schedule times are on the mode's battle clock, which reads 0 when there is no mode.
float AIController::ElapsedTime() const {
  const BattleModeBase* mode = BattleStatics::battleMode();
  return mode ? mode->elapsedTime() : 0.0f;
}

// Booking 2 seconds at battle time 10 sets the earliest next act to 12 and the last act time to
// 10.8. That second time lies in the future until the offset has passed, so readers must expect a
// negative time since the last act.
void AIController::BookEnoughTime(float duration) {
  const float now = ElapsedTime();
  mEarliestNextActTime = now + duration;
  mLastActTime = now + kLastActOffset;
  mActing = true;
}

void AIController::AbortTree() {
  if (mBehaviorTree) mBehaviorTree->Abort(BehaviorTree::TaskState::Finished);
}

void AIController::Abort() {
  AbortTree();
  // Places the earliest act time just before now, so a test against the current time passes even
  // if it demands strictly later.
  mEarliestNextActTime = ElapsedTime() - 0.0001f;
}

void AIController::SetTargetOpponent(BattlePawn* pawn) {
  // In a normal battle Update overwrites the opponent with the pawn's current aggro target, so a
  // value set from outside would not last.
  if (BattleStatics::isReplaying()) mTargetOpponent = Ref<BattlePawn>(pawn);
}

void AIController::OnBattlePaused(bool paused) {
  NavMeshAgent* agent = mPawn ? mPawn->agent() : nullptr;
  if (!agent || !agent->enabled()) return;
  if (paused) {
    // Remembers whether the agent was moving, so that resuming does not set off a unit that had
    // already stopped for its own reasons.
    mPausedAgentMovement = !agent->isStopped();
    agent->SetIsStopped(true);
  } else {
    if (mPausedAgentMovement) agent->SetIsStopped(false);
    mPausedAgentMovement = false;
  }
}

void AIController::Start() {
  mPawn = gameObject().GetComponent<BattlePawn>();
  Begin();
}

// Can run again for the same unit: the tree is rebuilt, but the handlers are subscribed only once,
// so events are not delivered twice. Without a BattlePawn it does nothing, and Update then returns
// early as well.
void AIController::Begin() {
  if (!mPawn) mPawn = gameObject().GetComponent<BattlePawn>();
  if (!mPawn) return;
  // Runs before the build, so whatever the builder reads from the strategy has already been
  // mended.
  PerformStrategyValidationScreen();
  mBehaviorTree = BehaviorTreeBuilder::Build(*this);
  if (mBehaviorTree) mBehaviorTree->Initialize();
  if (NavMeshAgent* agent = mPawn->agent()) {
    agent->SetEnabled(true);
    mPawn->EndDeadRest();
  }
  if (!mPauseHandler) mPauseHandler = Events::Subscribe(EventEnum::BattlePaused, this, &AIController::OnBattlePaused);
  if (!mStateHandler) {
    mStateHandler = Events::Subscribe(EventEnum::BattleStateChange, this, &AIController::OnBattleStateChange);
  }
}

void AIController::OnDestroy() {
  // The handlers are bound to this object, so they have to be removed before it goes; an event
  // sent later would call into a destroyed controller.
  if (mPauseHandler) Events::Unsubscribe(EventEnum::BattlePaused, mPauseHandler);
  mPauseHandler.reset();
  if (mStateHandler) Events::Unsubscribe(EventEnum::BattleStateChange, mStateHandler);
  mStateHandler.reset();
  mUltraTask = nullptr;
  mBehaviorTree.reset();
  mVictoryBehavior.reset();
}

// Needs mPawn to be set. It changes the team's strategy record in place, so the replacement
// policies remain after this call. Only the first ultra policy and the first support policy are
// checked.
void AIController::PerformStrategyValidationScreen() {
  DataStructure::BattleStrategy& strategy = mPawn->teamStrategy();
  BattleStatics::PawnList mates;
  BattleStatics::GetListOfPawnInTeam(mPawn->team(), mates, false, mPawn);
  const auto hasHero = [&](int32_t id) {
    return std::any_of(mates.begin(), mates.end(), [&](const BattlePawnView* m) { return HeroIdOf(m) == id; });
  };

  if (const BattleAbility* ultra = mPawn->ultra(); ultra && ultra->data()) {
    const auto group = static_cast<UltraPolicyDefaultValues::Group>(ultra->data()->mUltraPolicyGroup);
    const auto list = UltraPolicyDefaultValues::GetApplicablePolicies(group);
    // A group without applicable policies offers no default to fall back on, so the stored policy
    // is left alone.
    if (!list.empty()) {
      const auto policy = static_cast<BattleUltraPolicy>(strategy.mUltraPolicies[0]);
      // UseAfterAllyUltra is judged only by whether the named hero is among the mates found; the
      // group's list is not consulted for it. Any other policy must be in that list.
      const bool valid = policy == BattleUltraPolicy::UseAfterAllyUltra
                             ? hasHero(strategy.mUltraPolicyData[0])
                             : std::find(list.begin(), list.end(), policy) != list.end();
      if (!valid) {
        // Policy and data are replaced together, since the old data, such as a hero id, would mean
        // nothing to the new policy.
        strategy.mUltraPolicies[0] = static_cast<int16_t>(list.front());
        strategy.mUltraPolicyData[0] = UltraPolicyDefaultValues::GetDefaultPolicyData(list.front());
      }
    }
  }

  const auto support = static_cast<BattleSupportPolicy>(strategy.mSupportPolicies[0]);
  const int32_t data = strategy.mSupportPolicyData[0];
  // Policies that name neither a hero nor a class depend on no team mate and stay valid.
  bool valid = true;
  if (support == BattleSupportPolicy::UseOnSetAlly || support == BattleSupportPolicy::DontUseOnSetAlly) {
    valid = hasHero(data);
  } else if (support == BattleSupportPolicy::UseOnSetClass) {
    valid = std::any_of(mates.begin(), mates.end(), [&](const BattlePawnView* m) { return BaseClassOf(m) == data; });
  }
  if (!valid) {
    strategy.mSupportPolicies[0] = static_cast<int16_t>(BattleSupportPolicy::UseOnMostNeededAlly);
    strategy.mSupportPolicyData[0] = 0;
  }
}

namespace {

// The member of the unit's team most in need of a heal, without and with the unit
// itself: the need is the missing share of hit points (from kHealNeedBase down),
// kHealFavour times that for a favoured member; the first of equal scores wins. Each
// support policy runs a loop of its own.
struct HealPicks {
  BattlePawn* mBest = nullptr;
  BattlePawn* mBestWithSelf = nullptr;
};

// Keeps two running bests in one pass, because the unit may be the neediest of all while some
// tasks must heal somebody else. A null pick means that no candidate was found, as for mBest when
// the unit is alone.
template <class Favoured>
HealPicks PickHealTargets(const BattlePawn& self, Favoured favoured) {
  HealPicks picks;
  float bestScore = -1.0f;
  float bestScoreWithSelf = -1.0f;
  for (BattlePawn* member : self.teamList()) {
    if (!member) continue;
    const float maximum = member->attributes().mMaxHitpoints;
    // A unit at full health still has a need of 0.175, so favouring it has an effect. A maximum of
    // 0 counts as no health left and gives the full 1.175, which also avoids a division by zero.
    const float need = AIController::kHealNeedBase - (maximum > 0.0f ? member->hitpoints() / maximum : 0.0f);
    // A favoured member at full health scores 5 times 0.175, or 0.875. An unfavoured one at 40
    // percent scores 0.775 and loses; it wins only below 30 percent.
    const float score = favoured(*member) ? AIController::kHealFavour * need : need;
    if (score > bestScoreWithSelf) {
      bestScoreWithSelf = score;
      picks.mBestWithSelf = member;
    }
    if (member != &self && score > bestScore) {
      bestScore = score;
      picks.mBest = member;
    }
  }
  return picks;
}

HealPicks PickHealTargets(const BattlePawn& self, BattleSupportPolicy support, int32_t data) {
  switch (support) {
    case BattleSupportPolicy::UseOnMostNeededAlly:
      // Favouring everybody scales all scores alike, so need alone decides the order, as it does
      // in the default case, where nobody is favoured.
      return PickHealTargets(self, [](const BattlePawn&) { return true; });
    case BattleSupportPolicy::UseOnSetAlly:
      return PickHealTargets(self, [data](const BattlePawn& member) { return member.heroId() == data; });
    case BattleSupportPolicy::DontUseOnSetAlly:
      return PickHealTargets(self, [data](const BattlePawn& member) { return member.heroId() != data; });
    case BattleSupportPolicy::UseOnSetClass:
      return PickHealTargets(self, [data](const BattlePawn& member) { return BaseClassOf(&member) == data; });
    default:
      return PickHealTargets(self, [](const BattlePawn&) { return false; });
  }
}

}  // namespace

void AIController::UpdateTargetHeal() {
  const auto support = static_cast<BattleSupportPolicy>(mPawn->teamStrategy().mSupportPolicies[0]);
  const HealPicks picks = PickHealTargets(*mPawn, support, mPawn->teamStrategy().mSupportPolicyData[0]);
  mTargetHeal = Ref<BattlePawn>(picks.mBest);
  mTargetHealIncludeSelf = Ref<BattlePawn>(picks.mBestWithSelf);
}

void AIController::Update() {
  if (!mPawn) return;
  // The mode is resolved once: a replay's units are not driven by their AI.
  const BattleModeBase* mode = BattleStatics::battleMode();
  // Returning here also keeps the opponent set by the replay from being overwritten further down.
  if (!mode || mode->isReplay()) return;
  const float dt = Time::deltaTime();
  const BattleState state = mode->state();

  // Relies on the order of BattleState: EndPending and every later state count as the end of the
  // battle.
  if (state >= BattleState::EndPending) {
    // The tree is aborted before it is destroyed so that running tasks can finish, and the ultra
    // pointer is dropped with it because the controller does not own that task.
    AbortTree();
    mUltraTask = nullptr;
    mBehaviorTree.reset();
    if (BattleModeBase::pendingResult() == BattleResult::Victory && mPawn->alive() && mPawn->team() == 1) {
      // Built on the first frame that needs it and kept afterwards, so later frames only tick it.
      if (!mVictoryBehavior) {
        mVictoryBehavior = BehaviorTreeBuilder::BuildVictoryBehavior(*this);
        if (mVictoryBehavior) mVictoryBehavior->Initialize();
      }
      if (mVictoryBehavior) mVictoryBehavior->Update(dt);
      return;
    }
    NavMeshAgent* agent = mPawn->agent();
    // The stopped test means a unit that has come to rest is not told to stop again every frame.
    if (agent && agent->isActiveAndEnabled() && !agent->isStopped()) mPawn->StopAgent();
    return;
  }

  if (state == BattleState::InProgress && mPawn->alive()) {
    // Leaves before the schedule and mLastFrameCannotMove are touched, so a pause changes neither.
    if (mode->paused()) return;
    const bool cannotMove = mPawn->attributes().mCannotMove;
    if (cannotMove) {
      AbortTree();
      if (NavMeshAgent* agent = mPawn->agent(); agent && agent->enabled()) mPawn->StopAgent();
      // Moves the schedule along with the clock, so the remaining wait is frozen. With the next
      // act due at 12, a hold from 10 to 13 moves it to 15, which still leaves 2 seconds.
      mEarliestNextActTime += dt;
      mLastActTime += dt;
    } else {
      // Acts only on the first free frame after a hold, undoing the stop made above; on later
      // frames the tree alone decides whether the agent moves.
      if (mLastFrameCannotMove) {
        if (NavMeshAgent* agent = mPawn->agent(); agent && agent->enabled()) agent->SetIsStopped(false);
      }
      // Targets are refreshed before the tick, so the tasks see this frame's choice.
      mTargetOpponent = Ref<BattlePawn>(mPawn->GetCurrentAggroing());
      if (mReadsHealTargets) UpdateTargetHeal();
      if (mBehaviorTree) mBehaviorTree->Update(dt);
    }
    mLastFrameCannotMove = cannotMove;
    return;
  }
  AbortTree();
  // Once aborted, a dead unit's tree stays so while the battle runs: the controller sits
  // out the frames until the unit lives again or the battle's state changes.
  if (state == BattleState::InProgress && mStateHandler) SetUpdateSuspended(true);
}

BattlePawnView* AIController::pawn() const { return mPawn; }

float AIController::weaponMaxRange() const { return mPawn ? mPawn->weaponMaxRange() : 0.0f; }

namespace {

// A unit as a BattlePawn, or null: one that is exactly a BattlePawn (every fighting
// unit) is cast statically, sparing the hierarchy walk; any other view takes the
// general cast.
const BattlePawn* AsBattlePawn(const BattlePawnView& unit) {
  return typeid(unit) == typeid(BattlePawn) ? static_cast<const BattlePawn*>(&unit)
                                            : BehaviorTree::CachedDynamicCast<const BattlePawn>(&unit);
}

}  // namespace

namespace {

// A unit's position as BattlePawn::position gives it (its transform's), read inline: the
// range check of every frame asks it twice.
glm::vec3 PositionOf(const BattlePawn& pawn) { return pawn.gameObject().transform().position(); }

}  // namespace

// A missing pawn or layout gives radius 0, so the unit is treated as a point.
float AIController::PawnRadius(const BattlePawn* pawn) {
  const PawnModelLayout* layout = pawn ? pawn->modelLayout() : nullptr;
  return layout ? layout->radius() : 0.0f;
}

float AIController::ModelRadius(const BattlePawnView& unit) const { return PawnRadius(AsBattlePawn(unit)); }

namespace {

// RangeOf's answer, inline in the range check's every-frame call. The view answers
// whether it is a battle ability itself: no walk of the unit's list, nor a cast.
[[gnu::always_inline]] inline AIControllerView::AbilityRange RangeOfAbility(const BattleAbilityView& ability) {
  AIControllerView::AbilityRange range;
  if (const BattleAbility* battleAbility = ability.AsBattleAbility()) {
    // The reach and the ignore flag mean something only with the override: read then.
    range.mOverrideWeaponRange = battleAbility->overrideWeaponRange();
    if (range.mOverrideWeaponRange) {
      range.mIgnoreRange = battleAbility->ignoreRange();
      if (!range.mIgnoreRange) range.mMaxRange = battleAbility->maxRange();
    }
  }
  return range;
}

}  // namespace

AIControllerView::AbilityRange AIController::RangeOf(const BattleAbilityView& ability) const {
  return RangeOfAbility(ability);
}

// The ability decides first: one that overrides and ignores range reaches any target, one that
// overrides with a reach of 6 replaces a weapon reach of 2, and one without the override leaves
// the weapon's reach in force. Without an own unit the answer is false, even for an ability that
// ignores range.
bool AIController::TargetWithinReach(const BattlePawnView& target, const BattleAbilityView* ability) const {
  if (!mPawn) return false;
  // The weapon's reach is read only when no selected ability overrides it.
  bool overridden = false;
  float range = 0.0f;
  if (ability) {
    const AbilityRange reach = RangeOfAbility(*ability);
    if (reach.mOverrideWeaponRange) {
      if (reach.mIgnoreRange) return true;
      overridden = true;
      range = reach.mMaxRange;
    }
  }
  if (!overridden) range = mPawn->weaponMaxRange();
  const BattlePawn* other = AsBattlePawn(target);
  // A target that is not a BattlePawn leaves other null; its position then comes from the view and
  // its radius counts as 0.
  return BehaviorTree::DecoratorRangeCheck::Within(PositionOf(*mPawn), other ? PositionOf(*other) : target.position(),
                                                   PawnRadius(mPawn), PawnRadius(other), range);
}
