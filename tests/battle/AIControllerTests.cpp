// The battle AI on units of the sample arena: the controller's strategy checks and heal
// targets, the trees the builder makes, the act protocol and the movement helpers.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "BattlePawnFixture.h"
#include "battle/BattleHelper.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/UltraPolicyDefaultValues.h"
#include "battle/ai/Blackboard.h"
#include "battle/ai/DecoratorCombatCheck.h"
#include "battle/ai/LinearMapping.h"
#include "battle/ai/PrioritySelector.h"
#include "battle/ai/Selector.h"
#include "battle/ai/Sequence.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BehaviorTreeBuilder.h"
#include "battle/pawn/ServicePickAbility.h"
#include "battle/pawn/ServicePickPosition.h"
#include "battle/pawn/TaskAutoAttack.h"
#include "battle/pawn/TaskAutoHeal.h"
#include "battle/pawn/TaskAutoHealOutsideCombat.h"
#include "battle/pawn/TaskKeepDistanceAndDoNothing.h"
#include "battle/pawn/TaskMoveForward.h"
#include "battle/pawn/TaskSetAgentSpeed.h"
#include "battle/pawn/TaskUltra.h"
#include "battle/pawn/TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints.h"
#include "battle/pawn/TaskUseWhenExpellable.h"
#include "battle/pawn/TaskUseWhenMoreThanSetAmountOfEnemy.h"
#include "battle/pawn/TaskWait.h"
#include "platform/NavMeshAgent.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"

using namespace BehaviorTree;

namespace {

// An ultra (castable on a full charge) whose act the test ends by hand.
class TestUltra : public BattleAbility {
 public:
  void OnActivate() override { mActEnded = false; }
  void EndAct() { mActEnded = true; }

 protected:
  bool IsUltraClass() const override { return true; }
};

// An auto attack whose act the test ends by hand; it counts its activations.
class TestAttack : public BattleAbility {
 public:
  bool CanActivate() const override { return !activated(); }
  void OnActivate() override {
    mActEnded = false;
    ++activations;
  }
  void OnDeactivate(bool abort) override { lastAbort = abort; }
  void EndAct() { mActEnded = true; }
  int activations = 0;
  bool lastAbort = false;
};

// An ultra with a reach of its own, or one that ignores reach.
class ReachingUltra : public TestUltra {
 public:
  static inline bool ignores = false;
  bool overrideWeaponRange() const override { return true; }
  bool ignoreRange() const override { return ignores; }
  float maxRange() const override { return 7.25f; }
};

constexpr int32_t kUltraGear = 21011;
constexpr int32_t kWeapon = 40101;

}  // namespace

class AIControllerTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    ASSERT_TRUE(BattleAbilityFactory::Register<TestUltra>(AbilityTable::Get(kUltraGear)->mType));
    AbilityTable::Get(kWeapon)->mType = BattleAbilityType::AutoAttack;
    ASSERT_TRUE(BattleAbilityFactory::Register<TestAttack>(BattleAbilityType::AutoAttack));
    AbilityTable::Get(kUltraGear)->mUltraPolicyGroup = static_cast<int32_t>(UltraPolicyDefaultValues::Group::Attack);
    AbilityTable::Get(kWeapon)->mBehaviorModule = "AIModuleAutoAttack";
    Steps(1);  // the mode starts (an Offensive battle)
    mMode->mState = BattleState::InProgress;
  }

  BattlePawn* Unit(int32_t kind, int32_t id, int32_t team, const glm::vec3& at, bool withUltra = true) {
    std::vector<int32_t> gear{kWeapon};
    if (withUltra) gear.push_back(kUltraGear);
    return Make(Hero(kind, gear), id, team, at);
  }
  // Frames with the controller on until the unit's aggro gave it an opponent.
  void RunAI(AIController& ai) {
    ai.SetEnabled(true);
    for (int i = 0; i < 40 && !ai.targetOpponent(); ++i) Steps(1);
    ai.SetEnabled(false);
  }
  static AIController& AI(BattlePawn& pawn) { return *pawn.gameObject().GetComponent<AIController>(); }
};

TEST_F(AIControllerTest, StrategyValidationMendsPoliciesThatDoNotFitTheTeam) {
  using P = BattleUltraPolicy;
  using S = BattleSupportPolicy;
  BattlePawn* mate = Unit(102, 2, 1, {2, 0, 0}, false);
  BattlePawn* fallen = Unit(103, 3, 1, {4, 0, 0}, false);
  ASSERT_TRUE(mate && fallen);
  fallen->Kill();
  const int32_t mateClass = mate->heroData()->mBaseClass;
  struct Case {
    const char* name;
    P ultra;
    int32_t ultraData;
    S support;
    int32_t supportData;
    P wantUltra;
    int32_t wantUltraData;
    S wantSupport;
    int32_t wantSupportData;
  };
  const Case cases[] = {
      {"follow a hero not in the team", P::UseAfterAllyUltra, 9990, S::Nothing, 0, P::UseWhenReady, 0, S::Nothing, 0},
      {"follow a dead teammate", P::UseAfterAllyUltra, 1030, S::Nothing, 0, P::UseAfterAllyUltra, 1030, S::Nothing, 0},
      {"a policy outside the group", P::UseWhenAllyHasLessThanSetPercentageOfHitpoints, 50, S::Nothing, 0,
       P::UseWhenReady, 0, S::Nothing, 0},
      {"a policy of the group", P::UseWhenTargetedByEnemy, 2, S::UseOnSetClass, mateClass, P::UseWhenTargetedByEnemy, 2,
       S::UseOnSetClass, mateClass},
      {"a class nobody has", P::UseWhenReady, 0, S::UseOnSetClass, 777, P::UseWhenReady, 0, S::UseOnMostNeededAlly, 0},
      {"an ally not in the team", P::UseWhenReady, 0, S::DontUseOnSetAlly, 9990, P::UseWhenReady, 0,
       S::UseOnMostNeededAlly, 0},
      {"a teammate named", P::UseWhenReady, 0, S::UseOnSetAlly, 1020, P::UseWhenReady, 0, S::UseOnSetAlly, 1020},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BattlePawn* self = Unit(101, 10, 1, {0, 0, 0});
    ASSERT_TRUE(self && self->ultra());
    auto& strategy = self->teamStrategy();
    strategy.mUltraPolicies[0] = static_cast<int16_t>(c.ultra);
    strategy.mUltraPolicyData[0] = c.ultraData;
    strategy.mSupportPolicies[0] = static_cast<int16_t>(c.support);
    strategy.mSupportPolicyData[0] = c.supportData;
    AI(*self).Begin();
    EXPECT_EQ(strategy.mUltraPolicies[0], static_cast<int16_t>(c.wantUltra));
    EXPECT_EQ(strategy.mUltraPolicyData[0], c.wantUltraData);
    EXPECT_EQ(strategy.mSupportPolicies[0], static_cast<int16_t>(c.wantSupport));
    EXPECT_EQ(strategy.mSupportPolicyData[0], c.wantSupportData);
    self->Despawn();
  }
}

TEST_F(AIControllerTest, HealTargetFavoursThePolicysChoiceAndKeepsTheFirstOnTies) {
  BattlePawn* self = Unit(101, 1, 1, {0, 0, 0});
  BattlePawn* named = Unit(102, 2, 1, {2, 0, 0}, false);
  BattlePawn* other = Unit(103, 3, 1, {4, 0, 0}, false);
  ASSERT_TRUE(self && named && other);
  Steps(1);
  ASSERT_EQ(self->teamList().size(), 3u);
  named->SetHPpercent(0.9f);
  other->SetHPpercent(0.1f);
  AIController& ai = AI(*self);
  ai.Begin();
  auto& strategy = self->teamStrategy();

  strategy.mSupportPolicies[0] = static_cast<int16_t>(BattleSupportPolicy::UseOnSetAlly);
  strategy.mSupportPolicyData[0] = named->heroId();
  ai.UpdateTargetHeal();  // 5 x 0.275 = 1.375 against 1.075
  EXPECT_EQ(ai.targetHeal(), named);
  EXPECT_EQ(ai.targetHealIncludeSelf(), named);

  strategy.mSupportPolicies[0] = static_cast<int16_t>(BattleSupportPolicy::DontUseOnSetAlly);
  ai.UpdateTargetHeal();
  EXPECT_EQ(ai.targetHeal(), other);

  // Everybody at full hit points: the first of the team list, self included.
  named->SetHPpercent(1.0f);
  other->SetHPpercent(1.0f);
  strategy.mSupportPolicies[0] = static_cast<int16_t>(BattleSupportPolicy::Nothing);
  ai.UpdateTargetHeal();
  EXPECT_EQ(ai.targetHealIncludeSelf(), self->teamList().front());
  EXPECT_EQ(ai.targetHeal(), self->teamList().front() == self ? self->teamList()[1] : self->teamList().front());
}

// A frame chooses the heal targets only for a tree with a task that reads them, and then
// follows the team's hit points from frame to frame.
TEST_F(AIControllerTest, FramesChooseHealTargetsOnlyForTreesThatReadThem) {
  BattlePawn* self = Unit(101, 1, 1, {0, 0, 0}, false);
  BattlePawn* mate = Unit(102, 2, 1, {2, 0, 0}, false);
  BattlePawn* enemy = Unit(104, 10, 2, {2, 0, 1}, false);
  ASSERT_TRUE(self && mate && enemy);
  mate->SetHPpercent(0.2f);
  AIController& ai = AI(*self);
  ai.Begin();
  EXPECT_FALSE(ai.readsHealTargets());
  RunAI(ai);
  ASSERT_TRUE(ai.targetOpponent());
  EXPECT_EQ(ai.targetHeal(), nullptr);
  EXPECT_EQ(ai.targetHealIncludeSelf(), nullptr);

  AbilityTable::Get(kWeapon)->mBehaviorModule = "AIModuleAutoHeal";
  ai.Begin();  // the tree is built anew, now with an auto heal
  EXPECT_TRUE(ai.readsHealTargets());
  const auto frame = [&] {
    ai.SetEnabled(true);
    Steps(1);
    ai.SetEnabled(false);
  };
  frame();
  EXPECT_EQ(ai.targetHeal(), mate);
  EXPECT_EQ(ai.targetHealIncludeSelf(), mate);
  mate->SetHPpercent(1.0f);
  self->SetHPpercent(0.3f);
  frame();
  EXPECT_EQ(ai.targetHeal(), mate);
  EXPECT_EQ(ai.targetHealIncludeSelf(), self);
}

// The advance sequence exists for the attacking side, or for both teams in the duel
// modes, and only team 1's waits for combat to end.
TEST_F(AIControllerTest, BuilderMakesTheSkeletonForTheUnitsSideAndAbilities) {
  struct Case {
    BattleMode mode;
    int32_t team;
    size_t sequences;
    bool combatCheck;
  };
  for (const Case& c : {Case{BattleMode::Campaign, 1, 3, true}, Case{BattleMode::Campaign, 2, 2, false},
                        Case{BattleMode::Arena, 2, 3, false}, Case{BattleMode::Arena, 1, 3, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + c.team);
    BattlePersistentInfo::SetBattleInfo(c.mode, 1);
    BattlePawn* self = Unit(101, 1, c.team, {0, 0, 0});
    ASSERT_TRUE(self);
    self->teamStrategy().mUltraPolicies[0] = static_cast<int16_t>(BattleUltraPolicy::Nothing);
    AbilityTable::Get(kUltraGear)->mUltraPolicyGroup = 99;  // no list: the policy stays
    AIController& ai = AI(*self);
    ai.Begin();
    auto* root = dynamic_cast<Selector*>(ai.behaviorTreeRoot());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->services().size(), 2u);
    ASSERT_EQ(root->children().size(), c.sequences);
    if (c.sequences == 3) {
      const auto decorators = root->children()[2]->decorators();
      EXPECT_EQ(decorators.size() == 1 && dynamic_cast<DecoratorCombatCheck*>(decorators[0].get()), c.combatCheck);
    }
    auto* act = dynamic_cast<Sequence*>(root->children()[0].get());
    ASSERT_TRUE(act && act->children().size() == 4);
    EXPECT_EQ(act->decorators().size(), 3u);
    auto* speed = dynamic_cast<TaskSetAgentSpeed*>(act->children()[0].get());
    ASSERT_TRUE(speed);
    EXPECT_FLOAT_EQ(speed->speed, BattleHelper::IsRangedWeapon(GearTable::Get(kWeapon)->mSubType) ? 1.5f : 3.0f);
    // The ultra with policy Nothing makes no task: auto attack, then the idle act.
    auto* abilities = dynamic_cast<PrioritySelector*>(act->children()[3].get());
    ASSERT_TRUE(abilities && abilities->children().size() == 2);
    EXPECT_TRUE(dynamic_cast<TaskAutoAttack*>(abilities->children()[0].get()));
    EXPECT_TRUE(dynamic_cast<TaskKeepDistanceAndDoNothing*>(abilities->children()[1].get()));
    EXPECT_EQ(ai.ultraTask(), nullptr);
    self->Despawn();
  }
}

TEST_F(AIControllerTest, ModulesMakeTheirTasksAndUnknownModulesNone) {
  BattlePawn* self = Unit(101, 1, 1, {0, 0, 0});
  ASSERT_TRUE(self);
  AIController& ai = AI(*self);
  BattleAbility& ability = *self->autoAttack();
  EXPECT_TRUE(dynamic_cast<TaskAutoHeal*>(BehaviorTreeBuilder::BuildModule("AIModuleAutoHeal", ai, ability).get()));
  EXPECT_TRUE(dynamic_cast<TaskAutoHealOutsideCombat*>(
      BehaviorTreeBuilder::BuildModuleOutOfCombat("AIModuleAutoHeal", ai, ability).get()));
  EXPECT_FALSE(BehaviorTreeBuilder::BuildModuleOutOfCombat("AIModuleAutoAttack", ai, ability));
  EXPECT_FALSE(BehaviorTreeBuilder::BuildModule("AIModuleHealingSupport", ai, ability));
  for (int16_t policy : {int16_t{-1}, int16_t{12}, int16_t{40}}) {
    DataStructure::BattleStrategy strategy;
    strategy.mUltraPolicies[0] = policy;
    EXPECT_FALSE(BehaviorTreeBuilder::BuildUltraModule(strategy, ai, *self->ultra())) << policy;
  }
}

// An act waits for the schedule (answering Finished), then activates, books its time
// and runs until the ability ends its act; an abort deactivates with abort set.
TEST_F(AIControllerTest, AutoAttackFollowsTheActingSchedule) {
  BattlePawn* self = Unit(101, 1, 1, {0, 0, 0});
  BattlePawn* enemy = Unit(104, 2, 2, {3, 0, 0}, false);
  ASSERT_TRUE(self && enemy);
  AIController& ai = AI(*self);
  ai.Begin();
  auto* attack = dynamic_cast<TestAttack*>(self->autoAttack());
  ASSERT_TRUE(attack);
  ai.SetTargetOpponent(enemy);  // ignored outside a replay
  EXPECT_EQ(ai.targetOpponent(), nullptr);

  // The opponent comes from the controller's frame; give the task its own root.
  TaskAutoAttack task(&ai, attack);
  task.Initialize();
  EXPECT_EQ(task.Update(kFrame), TaskState::Finished);  // no opponent
  EXPECT_FALSE(task.actQueued());

  ai.BookEnoughTime(0.3f);
  ai.FinishAct();
  RunAI(ai);
  ASSERT_EQ(ai.targetOpponent(), enemy);
  mMode->mElapsedTime = 0.1f;  // before the booked time
  EXPECT_EQ(task.Update(kFrame), TaskState::Finished);
  EXPECT_TRUE(task.actQueued());
  EXPECT_EQ(attack->activations, 0);

  mMode->mElapsedTime = ai.earliestNextActTime();
  EXPECT_EQ(task.Update(kFrame), TaskState::InProgress);
  EXPECT_EQ(attack->activations, 1);
  EXPECT_TRUE(ai.acting());
  EXPECT_EQ(task.abortPriority(), Task::actingAbortPriority);
  EXPECT_FLOAT_EQ(ai.earliestNextActTime(), mMode->mElapsedTime + TaskAutoAttack::AutoAttackInterval(*self));
  EXPECT_EQ(task.Update(kFrame), TaskState::InProgress);
  attack->EndAct();
  EXPECT_EQ(task.Update(kFrame), TaskState::Finished);
  EXPECT_FALSE(ai.acting());
  EXPECT_FALSE(attack->lastAbort);

  mMode->mElapsedTime = ai.earliestNextActTime();
  EXPECT_EQ(task.Update(kFrame), TaskState::InProgress);
  task.Abort(TaskState::Finished);
  EXPECT_TRUE(attack->lastAbort);
  EXPECT_FALSE(attack->activated());
  EXPECT_FALSE(ai.acting());
  EXPECT_EQ(task.abortPriority(), Task::defaultAbortPriority);

  // The player's manual trigger lets the next act start at once.
  ai.BookEnoughTime(5.0f);
  ai.Abort();
  EXPECT_LT(ai.earliestNextActTime(), mMode->mElapsedTime);
}

TEST_F(AIControllerTest, AttackIntervalDivisorIsClamped) {
  BattlePawn* self = Unit(101, 1, 1, {0, 0, 0});
  ASSERT_TRUE(self);
  const_cast<PawnTable::Data*>(self->heroData())->mAtkBaseInterval = 1.2f;
  struct Case {
    float up, down, interval;
  };
  for (const Case& c : {Case{19.0f, 0.0f, 0.24f}, Case{0.0f, 0.95f, 12.0f}, Case{0.0f, 0.5f, 2.4f}}) {
    self->nextAttributes() = self->attributes();
    self->nextAttributes().mAutoAttackSpeedUp = c.up;
    self->nextAttributes().mAutoAttackSpeedDown = c.down;
    self->FlipAttributeBuffers();
    EXPECT_NEAR(TaskAutoAttack::AutoAttackInterval(*self), c.interval, 1e-4f) << c.up << " " << c.down;
  }
}

TEST_F(AIControllerTest, UltraTasksFireOnTheirConditions) {
  BattlePawn* self = Unit(101, 1, 1, {0, 0, 0});
  BattlePawn* mate = Unit(102, 2, 1, {1, 0, 0}, false);
  std::vector<BattlePawn*> enemies;
  for (int i = 0; i < 3; ++i) enemies.push_back(Unit(104 + i, 10 + i, 2, {2.0f + i, 0, 1}, false));
  ASSERT_TRUE(self && mate && enemies.back());
  AIController& ai = AI(*self);
  ai.Begin();
  RunAI(ai);
  ASSERT_EQ(self->enemies().size(), 3u);
  ASSERT_TRUE(ai.targetOpponent());
  BattleAbility& ultra = *self->ultra();
  self->SetCharge(1000.0f);
  ASSERT_TRUE(ultra.CanActivate());

  for (auto [data, fires] : {std::pair{3, true}, std::pair{4, false}}) {
    TaskUseWhenMoreThanSetAmountOfEnemy task(data, &ai, &ultra);
    EXPECT_FLOAT_EQ(task.EvaluatePriority(), fires ? TaskUltra::kPriority : 0.0f) << data;
  }
  // Nobody buffed: data 0 still fires, on the first enemy; data 1 does not.
  for (auto [data, fires] : {std::pair{0, true}, std::pair{1, false}}) {
    TaskUseWhenExpellable task(data, &ai, &ultra);
    EXPECT_FLOAT_EQ(task.EvaluatePriority(), fires ? TaskUltra::kPriority : 0.0f) << data;
    if (fires) {
      EXPECT_EQ(task.targetPawn(), self->enemies().front());
    }
  }
  // The heal target (itself included) at 49 % fires a 50 % threshold, at 50 % not;
  // the default 1000 always fires.
  for (auto [percent, data, fires] :
       {std::tuple{0.49f, 50, true}, std::tuple{0.5f, 50, false}, std::tuple{0.99f, 1000, true}}) {
    mate->SetHPpercent(percent);
    ai.UpdateTargetHeal();
    ASSERT_EQ(ai.targetHealIncludeSelf(), mate);
    TaskUseWhenAllyHasLessThanSetPercentageOfHitpoints task(data, &ai, &ultra);
    EXPECT_FLOAT_EQ(task.EvaluatePriority(), fires ? TaskUltra::kPriority : 0.0f) << percent << " " << data;
    if (fires) {
      EXPECT_EQ(task.targetPawn(), mate);
    }
  }
}

// The picker publishes the winning act's ability and target, keeps its target while it
// lives (asking for a new pick once it dies) and clears all of it outside the fight.
TEST_F(AIControllerTest, AbilityPickerPublishesTheWinnerAndFollowsItsTarget) {
  BattlePawn* self = Unit(101, 1, 1, {0, 0, 0});
  BattlePawn* enemy = Unit(104, 10, 2, {2, 0, 1}, false);
  ASSERT_TRUE(self && enemy);
  AIController& ai = AI(*self);
  ai.Begin();
  RunAI(ai);
  ASSERT_EQ(ai.targetOpponent(), enemy);

  ServicePickAbility picker(&ai, 0.5f);
  picker.bbKeyPawn = BlackboardKey::TargetPawn;
  picker.bbKeyTransform = BlackboardKey::TargetTransform;
  TaskAutoAttack attack(&ai, self->autoAttack());
  TaskKeepDistanceAndDoNothing idle(&ai);
  picker.AddAbilityTask(&attack);
  picker.AddAbilityTask(&idle);
  Blackboard& board = ai.blackboard();
  for (int pass = 0; pass < 2; ++pass) {  // the second pick keeps the same target
    picker.Evaluate();
    BattleAbilityView* ability = nullptr;
    BattlePawn* target = nullptr;
    Transform* transform = nullptr;
    EXPECT_TRUE(board.RetrieveClassEntry(BlackboardKey::SelectedAbility, ability) && ability == self->autoAttack());
    EXPECT_TRUE(board.RetrieveClassEntry(BlackboardKey::TargetPawn, target) && target == enemy);
    EXPECT_TRUE(board.RetrieveClassEntry(BlackboardKey::TargetTransform, transform) &&
                transform == &enemy->gameObject().transform());
    EXPECT_EQ(picker.previousPickedTarget(), enemy);
    EXPECT_EQ(idle.targetPawn(), BattleStatics::inCombat() ? enemy : nullptr);  // it keeps its distance in combat only
    EXPECT_FALSE(picker.NeedExtraReevaluation());
  }

  enemy->Kill();
  EXPECT_TRUE(picker.NeedExtraReevaluation());
  mMode->mState = BattleState::EndPending;
  picker.Evaluate();
  EXPECT_EQ(picker.previousPickedTarget(), nullptr);
  EXPECT_FALSE(picker.NeedExtraReevaluation());
  EXPECT_FALSE(board.EntrySet(BlackboardKey::SelectedAbility));
  EXPECT_FALSE(board.EntrySet(BlackboardKey::TargetPawn));
}

TEST_F(AIControllerTest, WaitCountsFramesAfterItsStart) {
  TaskWait wait(nullptr, 0.2f);
  wait.Initialize();
  EXPECT_EQ(wait.Update(0.1f), TaskState::InProgress);  // the starting frame
  EXPECT_EQ(wait.Update(0.1f), TaskState::InProgress);
  EXPECT_EQ(wait.Update(0.1f), TaskState::Finished);
}

TEST_F(AIControllerTest, FormationPlacesTheFourSlotsAroundThePathPoint) {
  const glm::vec3 point(10, 0, 20);
  const glm::vec3 along(0, 0, 1);
  const float r = 2.5f;
  struct Case {
    int32_t slot;
    glm::vec3 want;
  };
  for (const Case& c : {Case{0, {10, 0, 20}}, Case{1, {7.75f, 0, 17.75f}}, Case{2, {12.25f, 0, 17.75f}},
                        Case{3, {10, 0, 15.5f}}, Case{-1, {10, 0, 17.5f}}}) {
    const glm::vec3 got = TaskMoveForward::FormationDestination(point, along, r, 1.0f, c.slot);
    EXPECT_NEAR(got.x, c.want.x, 1e-4f) << c.slot;
    EXPECT_NEAR(got.z, c.want.z, 1e-4f) << c.slot;
  }
  // Walking backward turns the formation round.
  const glm::vec3 back = TaskMoveForward::FormationDestination(point, along, r, -1.0f, 3);
  EXPECT_NEAR(back.z, 24.5f, 1e-4f);
}

TEST_F(AIControllerTest, PositionSamplesFormRingsByTheWeaponsSpan) {
  GearTable::Data& weapon = *GearTable::Get(kWeapon);
  struct Case {
    float minRange, preferred;
    size_t count;
    std::vector<float> distances;  // from the target's edge, before the own radius
  };
  for (const Case& c : {Case{0.5f, 3.0f, 32, {0.8f, 2.875f}}, Case{1.0f, 7.0f, 48, {2.5f, 4.3f, 7.0f}}}) {
    weapon.mMinRange = c.minRange;
    weapon.mPreferredRange = c.preferred;
    BattlePawn* self = Unit(101, 1, 1, {0, 0, 0});
    ASSERT_TRUE(self);
    AIController& ai = AI(*self);
    ai.Begin();
    ServicePickPosition picker(&ai, 0.2f, 0.0f);
    ASSERT_EQ(picker.samples().size(), c.count);
    const float own = ai.ModelRadius(*self);
    size_t index = 0;
    for (size_t ring = 0; ring < c.distances.size(); ++ring) {
      const size_t n = c.distances.size() == 2 ? 16 : 14 + 2 * ring;
      for (size_t j = 0; j < n; ++j, ++index) {
        const auto& sample = picker.samples()[index];
        EXPECT_NEAR(sample.mBaseDistance, c.distances[ring] + own, 1e-4f);
        EXPECT_NEAR(std::hypot(sample.mDirection.x, sample.mDirection.z), 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(sample.mDirection.y, 0.0f);
      }
    }
    self->Despawn();
  }
}

TEST(AILinearMappingTest, ClampsOutsideAndInterpolatesInside) {
  const auto& curve = ServicePickPosition::offcenterBiasCurveMelee;
  EXPECT_FLOAT_EQ(curve.Evaluate(-1.0f), 1.0f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.525f), 0.5f);  // squared by the scorer: 0.25
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.0f);
  EXPECT_FLOAT_EQ(ServicePickPosition::overlapBiasCurve.Evaluate(0.0f), 0.1f);
  EXPECT_FLOAT_EQ(ServicePickPosition::overlapBiasCurve.Evaluate(0.3f), 1.0f);
  EXPECT_FLOAT_EQ(ServicePickPosition::travelBiasCurve.Evaluate(117.0f), 0.75f);
}

// The whole tree on its frames: the picker publishes the enemy in reach and the unit's
// auto attack starts; once the battle ends the tree is gone and the act aborted.
TEST_F(AIControllerTest, UnitsFightOnTheirOwnAndStopAfterVictory) {
  mWithAI = true;
  BattlePawn* self = Unit(101, 1, 1, {0, 0, 0});
  BattlePawn* enemy = Unit(104, 2, 2, {0.5f, 0, 0}, false);
  ASSERT_TRUE(self && enemy);
  auto* attack = dynamic_cast<TestAttack*>(self->autoAttack());
  ASSERT_TRUE(attack);
  for (int i = 0; i < 400 && attack->activations == 0; ++i) Steps(1);
  EXPECT_EQ(attack->activations, 1);
  AIController& ai = AI(*self);
  EXPECT_TRUE(ai.acting());
  EXPECT_EQ(ai.targetOpponent(), enemy);
  EXPECT_TRUE(self->hasTargetOpponent());
  ASSERT_TRUE(ai.behaviorTreeRoot());

  mMode->mState = BattleState::EndPending;
  Steps(1);
  EXPECT_EQ(ai.behaviorTreeRoot(), nullptr);
  EXPECT_EQ(ai.ultraTask(), nullptr);
  EXPECT_FALSE(ai.acting());  // the running act was aborted
  EXPECT_TRUE(attack->lastAbort);
}

// A dead unit's controller and unit sit out the frames; each way back to work brings
// back the ones it concerns.
TEST_F(AIControllerTest, ADeadUnitRestsUntilRevivedWokenOrTheBattleMovesOn) {
  mWithAI = true;
  BattlePawn* self = Unit(101, 1, 1, {0, 0, 0});
  BattlePawn* enemy = Unit(104, 2, 2, {0.5f, 0, 0}, false);
  ASSERT_TRUE(self && enemy);
  AIController& ai = AI(*self);
  auto* attack = dynamic_cast<TestAttack*>(self->autoAttack());
  ASSERT_TRUE(attack);
  const auto rest = [&] {
    self->Die(nullptr);
    Steps(2);
    ASSERT_TRUE(ai.resting());
    ASSERT_TRUE(self->restingWhileDead());
  };

  // Revived: both take the frames again.
  for (int i = 0; i < 400 && attack->activations == 0; ++i) Steps(1);
  ASSERT_EQ(attack->activations, 1);
  rest();
  DataStructure::BattleEffectApplier revive =
      Applier(*self, BattleEffectType::Revive, 100.0f, BattleEffectSpan::Instantaneous);
  (void)self->ApplyBattleEffect(revive, false, false);
  ASSERT_TRUE(self->alive());
  Steps(2);
  EXPECT_FALSE(ai.resting());
  EXPECT_FALSE(self->restingWhileDead());

  // An ability's event wakes the unit, which runs it, but not the controller.
  rest();
  bool ran = false;
  attack->SetupDelayedEvent(0.01f, [&ran] { ran = true; });
  EXPECT_FALSE(self->restingWhileDead());
  Steps(2);
  EXPECT_TRUE(ran);
  EXPECT_TRUE(ai.resting());

  // The end of combat, and an agent sent on, wake the unit alone.
  rest();
  Events::Invoke(EventEnum::SkirmishExit);
  EXPECT_FALSE(self->restingWhileDead());
  EXPECT_TRUE(ai.resting());
  rest();
  (void)self->SetAgentDestination(0.5f, 0.0f, 0.5f);
  EXPECT_FALSE(self->restingWhileDead());
  EXPECT_TRUE(ai.resting());

  // The battle's end: the controller drops its tree.
  ASSERT_TRUE(ai.behaviorTreeRoot());
  mMode->ChangeStateTo(BattleState::EndPending);
  EXPECT_FALSE(ai.resting());
  Steps(1);
  EXPECT_EQ(ai.behaviorTreeRoot(), nullptr);
}

TEST_F(AIControllerTest, PauseStopsAWalkingAgentAndResumesOnlyThat) {
  BattlePawn* self = Unit(101, 1, 1, {0, 0, 0});
  ASSERT_TRUE(self && self->agent());
  AIController& ai = AI(*self);
  ai.Begin();
  for (const bool walking : {true, false}) {
    self->agent()->SetIsStopped(!walking);
    ai.OnBattlePaused(true);
    EXPECT_TRUE(self->agent()->isStopped());
    ai.OnBattlePaused(false);
    EXPECT_EQ(self->agent()->isStopped(), !walking) << walking;
  }
}

// The range of an ability the tree selects: a unit's own abilities and another unit's
// answer alike; the reach and the ignore flag count only with the override.
TEST_F(AIControllerTest, RangeOfAnswersTheOverrideOfOwnAndOtherAbilities) {
  ASSERT_TRUE(BattleAbilityFactory::Register<ReachingUltra>(AbilityTable::Get(kUltraGear)->mType));
  BattlePawn* self = Unit(101, 1, 1, {-5, 0, 0});
  BattlePawn* other = Unit(102, 2, 2, {5, 0, 0});
  ASSERT_TRUE(self && other && self->ultra() && other->ultra() && self->autoAttack());
  AI(*self).Begin();
  const AIController& ai = AI(*self);
  for (const bool ignores : {false, true}) {
    ReachingUltra::ignores = ignores;
    for (const BattleAbility* ultra : {self->ultra(), other->ultra()}) {
      const AIControllerView::AbilityRange range = ai.RangeOf(*ultra);
      EXPECT_TRUE(range.mOverrideWeaponRange);
      EXPECT_EQ(range.mIgnoreRange, ignores);
      EXPECT_EQ(range.mMaxRange, ignores ? 0.0f : 7.25f);
    }
  }
  ReachingUltra::ignores = false;
  const AIControllerView::AbilityRange plain = ai.RangeOf(*self->autoAttack());
  EXPECT_FALSE(plain.mOverrideWeaponRange);
  EXPECT_FALSE(plain.mIgnoreRange);
  EXPECT_EQ(plain.mMaxRange, 0.0f);
}

// The controller answers the range check from its unit directly: always as the view's
// facts asked one by one answer, for the weapon's reach, an ability's own and none. A
// pawn's radius read without the type test is its model radius.
TEST_F(AIControllerTest, TargetWithinReachAnswersAsTheViewsFacts) {
  ASSERT_TRUE(BattleAbilityFactory::Register<ReachingUltra>(AbilityTable::Get(kUltraGear)->mType));
  BattlePawn* self = Unit(101, 1, 1, {0, 0, 0});
  ASSERT_TRUE(self && self->ultra() && self->autoAttack());
  AI(*self).Begin();
  const AIController& ai = AI(*self);
  int32_t id = 2;
  size_t within = 0;
  size_t beyond = 0;
  for (const glm::vec3& at : {glm::vec3(0.5f, 0, 0), glm::vec3(2, 0, 0), glm::vec3(4, 0, 3), glm::vec3(7, 0, 0),
                              glm::vec3(8.5f, 0, 0), glm::vec3(12, 0, 0), glm::vec3(1, -8, 0), glm::vec3(1, 12, 0)}) {
    BattlePawn* target = Unit(104, id++, 2, at, false);
    ASSERT_TRUE(target);
    EXPECT_EQ(AIController::PawnRadius(target), ai.ModelRadius(*target));
    for (const bool ignores : {false, true}) {
      ReachingUltra::ignores = ignores;
      for (const BattleAbilityView* ability :
           {static_cast<const BattleAbilityView*>(nullptr), static_cast<const BattleAbilityView*>(self->autoAttack()),
            static_cast<const BattleAbilityView*>(self->ultra())}) {
        const bool direct = ai.TargetWithinReach(*target, ability);
        EXPECT_EQ(direct, ai.AIControllerView::TargetWithinReach(*target, ability))
            << at.x << "," << at.y << "," << at.z << " ignores " << ignores << " ability " << ability;
        ++(direct ? within : beyond);
      }
    }
  }
  ReachingUltra::ignores = false;
  EXPECT_GT(within, 0u);
  EXPECT_GT(beyond, 0u);
  EXPECT_EQ(AIController::PawnRadius(nullptr), 0.0f);
}
