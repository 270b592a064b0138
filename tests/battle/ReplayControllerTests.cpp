// The replay controller on one unit of a replayed battle: when its records play (strictly
// after their time, one per track per frame, only in an unpaused fight), and what each
// kind of record does to the unit: moves and stops, facing and AI target, ability
// activations, recorded damage applied without any roll, recorded effects, and records
// naming a dealer that is not in the battle.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/vec2.hpp>
#include <memory>
#include <string>
#include <vector>

#include "BattlePawnFixture.h"
#include "battle/BattleEffect.h"
#include "battle/BattleEffectSpan.h"
#include "battle/DamageFlag.h"
#include "battle/PawnReplayInfo.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/ReplayController.h"
#include "core/MathU.h"
#include "platform/NavMeshAgent.h"

namespace {

using namespace DataStructure;

// A point on the ground plane; the agent's destination lies on the navigation mesh.
glm::vec2 Ground(const glm::vec3& p) { return {p.x, p.z}; }

// The scripted mode of the fixture, as a replay that counts the records its
// controllers could not follow.
class ScriptedReplayMode : public ScriptedBattleMode, public ReplayController::Host {
 public:
  bool isReplay() const override { return true; }
  // Called by the controller through its Host interface when it cannot follow a record. In these
  // tests a dealer that is not in the battle brings the count to 1, and the two tests that read it
  // play one such record each.
  void DataError() override { ++errors; }
  int errors = 0;
};

// An auto attack that also writes down the replay hooks.
class ReplayHookAbility : public HookAbility {
 public:
  // std::to_string prints a float with six decimals, so a number of 300 is noted as "ReplayDamage
  // 300.000000". The damage test searches the trace for exactly that text behind the dealer's id.
  void OnReplayDamage(BattleDamage& damage) override { Note("ReplayDamage " + std::to_string(damage.mNumber)); }
  void OnReplayBattleEffect(BattleEffect&) override { Note("ReplayBattleEffect"); }
};

// Two units stand three apart on the x axis. mPawn follows the recorded tracks, and mEnemy, battle
// id 2 in the records, is its target and the dealer of its damage. A test fills the tracks, hands
// them to Follow and then moves the clock with At.
class ReplayControllerTest : public BattlePawnFixture {
 protected:
  void SetUp() override {
    BattlePawnFixture::SetUp();
    // The type has to be set before Make builds the heroes: both carry ability 40101, and the
    // assertion below needs each of them to have an auto attack.
    AbilityTable::Get(40101)->mType = BattleAbilityType::AutoAttack;
    (void)BattleAbilityFactory::Register<ReplayHookAbility>(BattleAbilityType::AutoAttack);
    // Created before the units, so that they are made in a battle whose mode is already the
    // replay. The last assertion of SetUp checks that it is still the current mode.
    mReplay = GameObject::Create("Replay")->AddComponent<ScriptedReplayMode>();  // the battle's mode now
    mPawn = Make(Hero(101, {40101}), 1, 1, {-15, 0, -15});
    mEnemy = Make(Hero(102, {40101}), 2, 2, {-12, 0, -15});
    ASSERT_TRUE(mPawn && mEnemy && mPawn->autoAttack() && mEnemy->autoAttack());
    // A round number for the damage test: a recorded hit of 300 must leave exactly 700.
    mPawn->SetHPforcefully(1000, 1000);
    mKind = mEnemy->autoAttack()->data()->mKind;
    Steps(1);
    ASSERT_EQ(BattleStatics::battleMode(), mReplay);
  }

  // Gives the unit its controller over the tracks and lets it start.
  ReplayController& Follow(const PawnReplayInfo& info) {
    // Setup follows before any frame is stepped, so the controller has its host and its tracks by
    // its first update. The tracks are copied, and changing info afterwards does not reach the
    // controller.
    mController = mPawn->gameObject().AddComponent<ReplayController>();
    mController->Setup(mReplay, std::make_shared<const PawnReplayInfo>(info));
    return *mController;
  }
  void At(float time, int frames = 1) {
    // The clock is written directly, so a test jumps to a moment without playing the frames in
    // between. With the default of one frame, a single call plays at most one record of each
    // track.
    mReplay->mElapsedTime = time;
    Steps(frames);
  }
  static DamageKeyframe Hit(float time, int32_t dealer, float number, int16_t flag = 0) {
    DamageKeyframe d;
    d.mTime = time;
    d.mInstigatorID = dealer;
    // The ability both heroes carry, so for dealer 2 the record finds an ability whose replay hook
    // writes to the trace.
    d.mAbilityKind = 40101;
    d.mDamageFlag = flag;
    d.mNumberWithOverflow = number;
    return d;
  }

  // Plain pointers to components that belong to their game objects; the fixture does not delete
  // them. mController stays null until a test calls Follow.
  ScriptedReplayMode* mReplay = nullptr;
  BattlePawn* mPawn = nullptr;
  BattlePawn* mEnemy = nullptr;
  ReplayController* mController = nullptr;
  int32_t mKind = 0;
};

TEST_F(ReplayControllerTest, RecordsPlayStrictlyAfterTheirTimeOneATrackPerFrameOnlyInAnUnpausedFight) {
  PawnReplayInfo info;
  // Three moves share the time 2.0 and differ only in x: -14, -13 and -12. Only the limit of one
  // record per frame can spread them out.
  for (int i = 0; i < 3; ++i) info.mDestinationTrack.push_back({2.0f, -14.0f + static_cast<float>(i), 0.0f, -15.0f});
  info.mTargetTrack.push_back({2.0f, 2});
  ReplayController& c = Follow(info);
  At(2.0f);
  EXPECT_EQ(c.destinationPointer(), 0u) << "not at exactly its time";

  mReplay->mState = BattleState::Countdown;
  // The clock is already past the records of both tracks, so from here on only the state, and then
  // the pause, can hold them back.
  At(2.5f, 2);
  mReplay->mState = BattleState::InProgress;
  mReplay->mPaused = true;
  At(2.5f, 2);
  EXPECT_EQ(c.destinationPointer(), 0u) << "nothing before the fight or while paused";
  EXPECT_EQ(c.targetPointer(), 0u);

  mReplay->mPaused = false;
  std::vector<std::size_t> pointers;
  for (int frame = 0; frame < 4; ++frame) {
    At(2.5f);
    pointers.push_back(c.destinationPointer());
  }
  // The clock stays at 2.5, yet each frame plays one of the three due moves. The fourth frame
  // finds the track used up, and the pointer stays at 3.
  EXPECT_EQ(pointers, (std::vector<std::size_t>{1, 2, 3, 3}));
  EXPECT_EQ(c.targetPointer(), 1u) << "the other track played its one record in the first frame";
  EXPECT_EQ(Ground(mPawn->agent()->destination()), glm::vec2(-12.0f, -15.0f));
}

TEST_F(ReplayControllerTest, TheStopMarkerStopsTheUnitAndOtherPointsMoveIt) {
  const float stop = DestinationKeyframe::kStop;
  PawnReplayInfo info;
  // The records lie one second apart, and the clock is set half a second behind each in turn, so
  // every call of At plays exactly one of them.
  info.mDestinationTrack = {{1.0f, -10.0f, 0.0f, -15.0f}, {2.0f, stop, stop, stop}, {3.0f, -11.0f, 0.0f, -14.0f}};
  Follow(info);
  At(1.5f);
  EXPECT_FALSE(mPawn->agent()->isStopped());
  EXPECT_EQ(Ground(mPawn->agent()->destination()), glm::vec2(-10.0f, -15.0f));
  At(2.5f);
  EXPECT_TRUE(mPawn->agent()->isStopped());
  At(3.5f);
  EXPECT_FALSE(mPawn->agent()->isStopped());
  EXPECT_EQ(Ground(mPawn->agent()->destination()), glm::vec2(-11.0f, -14.0f));
}

TEST_F(ReplayControllerTest, ATargetFixesTheFacingAndTheAITargetAndNoneOrAnUnknownUnitReleasesThem) {
  PawnReplayInfo info;
  info.mTargetTrack = {{1.0f, 2}, {2.0f, 0}, {3.0f, 2}, {4.0f, 77}};
  ReplayController& c = Follow(info);
  // Before the first record, so this frame only lets the controller start and choose its speed; no
  // target has been played yet.
  At(0.5f);
  EXPECT_EQ(c.agentSpeedStrife(), ReplayController::kStrifeSpeedMelee) << "the sample sword is a melee weapon";
  At(1.5f);
  EXPECT_TRUE(mPawn->isFixed());
  EXPECT_EQ(mPawn->fixTarget(), &mEnemy->gameObject());
  EXPECT_EQ(mPawn->targetOpponent(), mEnemy);
  At(2.5f);
  EXPECT_FALSE(mPawn->isFixed());
  EXPECT_EQ(mPawn->targetOpponent(), nullptr);
  // Target 2 is taken again so that the release by unit 77 below is seen as a change, not as what
  // the record with target 0 left behind.
  At(3.5f);
  ASSERT_EQ(mPawn->targetOpponent(), mEnemy);
  At(4.5f);
  EXPECT_FALSE(mPawn->isFixed()) << "unit 77 is not in the battle";
  EXPECT_EQ(mPawn->targetOpponent(), nullptr);
}

TEST_F(ReplayControllerTest, AnActivationDeactivatesEveryAbilityAndActivatesTheRecordedKindOnItsTarget) {
  BattleAbility* attack = mPawn->autoAttack();
  PawnReplayInfo info;
  // The second record names a kind that the unit does not have, with a valid target, so only the
  // kind can keep it from starting an act.
  info.mAbilityTrack = {{1.0f, mKind, 2}, {2.0f, 999999, 2}};
  Follow(info);
  // Gives the agent a way to go first; otherwise the stop expected after the activation could
  // simply be a unit that never moved.
  mPawn->SetAgentDestination(-10.0f, 0.0f, -15.0f);
  At(1.5f);
  EXPECT_TRUE(attack->activated());
  EXPECT_EQ(attack->target(), mEnemy);
  EXPECT_TRUE(mPawn->agent()->isStopped()) << "the unit stands for its act";
  At(2.5f);
  EXPECT_FALSE(attack->activated()) << "a kind the unit lacks ends its act and starts none";
  for (const auto& abi : mPawn->battleAbilities()) EXPECT_FALSE(abi->activated());
}

TEST_F(ReplayControllerTest, RecordedDamageLandsAsItWasWithoutARollAndKillsOnlyWithTheFinalBlowFlag) {
  PawnReplayInfo info;
  // Traced from 1000 hit points: 300 from unit 2 leaves 700, the hit of the absent unit 42 changes
  // nothing, 5000 leaves at least 1, and the last hit of only 1 kills because it carries the flag.
  info.mDamageTrack = {Hit(1.0f, 2, 300.0f), Hit(2.0f, 42, 50.0f), Hit(3.0f, 2, 5000.0f),
                       Hit(4.0f, 2, 1.0f, static_cast<int16_t>(DamageFlag::FinalBlowReplay))};
  Follow(info);
  // The trace is shared by all hook abilities, so notes from the set-up are removed before the
  // search.
  HookAbility::trace.clear();
  MathU::SrandSeq(4242);
  At(1.5f);
  EXPECT_FLOAT_EQ(mPawn->hitpoints(), 700.0f);
  EXPECT_NE(std::find(HookAbility::trace.begin(), HookAbility::trace.end(), "2 ReplayDamage 300.000000"),
            HookAbility::trace.end())
      << "the dealer's ability hears the replayed damage";

  At(2.5f);
  EXPECT_EQ(mReplay->errors, 1) << "unit 42 dealt nothing in this battle";
  EXPECT_FLOAT_EQ(mPawn->hitpoints(), 700.0f);

  At(3.5f);
  EXPECT_TRUE(mPawn->alive()) << "only the recorded final blow kills";
  EXPECT_GE(mPawn->hitpoints(), 1.0f);
  At(4.5f);
  EXPECT_FALSE(mPawn->alive());

  // The first number drawn after the replay must equal the first number after the same seed. Had
  // the replay drawn even once, this would be the second number of the sequence.
  const int32_t next = MathU::RandSeq();
  MathU::SrandSeq(4242);
  EXPECT_EQ(next, MathU::RandSeq()) << "nothing was drawn from the battle's sequence";
}

TEST_F(ReplayControllerTest, RecordedEffectsLandWhileLiveOnesAreRefused) {
  BattleEffectKeyframe e;
  e.mTime = 1.0f;
  e.mInstigatorID = 2;
  e.mAbilityKind = 40101;
  e.mEffectType = static_cast<int16_t>(BattleEffectType::DefenseUp);
  e.mSpan = static_cast<int16_t>(BattleEffectSpan::Timed);
  e.mDuration = 30.0f;
  e.mInputValue = 0.25f;
  // A copy that differs only in its time and dealer, so the error counted below comes from the
  // missing dealer and not from the effect.
  BattleEffectKeyframe missing = e;
  missing.mTime = 2.0f;
  missing.mInstigatorID = 9;
  PawnReplayInfo info;
  info.mBattleEffectTrack = {e, missing};
  Follow(info);
  HookAbility::trace.clear();
  At(1.5f);
  const BattleEffect* effect = mPawn->GetFirstBattleEffectOfType(BattleEffectType::DefenseUp);
  ASSERT_NE(effect, nullptr);
  EXPECT_FLOAT_EQ(effect->mInputValue, 0.25f);
  EXPECT_NE(std::find(HookAbility::trace.begin(), HookAbility::trace.end(), "2 ReplayBattleEffect"),
            HookAbility::trace.end());
  At(2.5f);
  EXPECT_EQ(mReplay->errors, 1);

  (void)Apply(*mPawn, BattleEffectType::AttackUp, 0.5f);
  // The same unit has just taken DefenseUp from a record, so it can hold effects; this one is
  // refused because it was applied outside the replay.
  EXPECT_EQ(mPawn->GetFirstBattleEffectOfType(BattleEffectType::AttackUp), nullptr)
      << "a recorded kind of application that is not from the replay";
}

}  // namespace
