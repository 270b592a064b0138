// The ultra cast timeline on the act clips of the sample models: the stages against the
// clip's events, callbacks placed relative to the trigger, the casting pause, the refund
// rule, the dropping of delayed callbacks after a deactivation, and a cast by the AI.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AbilityUltraFixture.h"
#include "battle/BattleDamage.h"
#include "battle/UltraPolicyDefaultValues.h"
#include "battle/abilities/AbilityAutoAttack.h"
#include "battle/pawn/AIController.h"
#include "battle/presentation/AnimationHolder.h"
#include "battle/presentation/PawnModelLayout.h"
#include "battle/ultras/AbilityUltraHeavyAttack1.h"
#include "battle/ultras/AbilityUltraPlaceHolder.h"

namespace {

// An ultra that writes down its stages and what it hears, with the frame, as
// "<unit id> <what>"; its effect cycle places callbacks around the trigger.
class StageUltra : public AbilityUltra {
 public:
  struct Entry {
    int64_t frame;
    std::string what;
  };
  static inline std::vector<Entry> trace;

  void Begin() override { Note("Begin"); }
  void Prepare() override { Note("Prepare"); }
  void BeginEffectCycle() override {
    Note("BeginEffectCycle");
    SetupEventAt(100.0f, [this] { Note("at once"); });
    SetupEventAt(secondsToTrigger(), [this] { Note("exactly now"); });
    SetupEventAt(0.2f, [this] { Note("before"); });
    SetupEventAt(-0.2f, [this] { Note("after"); });
    SetupEventAt(-0.5f, [this] { Note("half after"); });
    SetupEventAt(-1.5f, [this] { Note("long after"); });
  }
  void Trigger() override { Note("Trigger"); }
  void Closure() override { Note("Closure"); }
  void OnAbort() override { Note("OnAbort"); }
  void OnUltraTrigger(BattleAbility&) override { Note("hears its trigger"); }
  void OnUltraTriggerOthers(BattleAbility&) override { Note("hears a trigger"); }
  void OnUltraTriggerComplete(BattleAbility&) override { Note("hears its completion"); }

  void Note(const std::string& what) {
    trace.push_back({Time::frameCount(), std::to_string(mPawn ? mPawn->battleInfo().mID : 0) + " " + what});
  }
  static std::vector<std::string> Whats() {
    std::vector<std::string> out;
    for (const Entry& e : trace) out.push_back(e.what);
    return out;
  }
  static int64_t FrameOf(const std::string& what) {
    for (const Entry& e : trace) {
      if (e.what == what) return e.frame;
    }
    return -1;
  }
  static int Count(const std::string& what) {
    return static_cast<int>(std::count_if(trace.begin(), trace.end(), [&](const Entry& e) { return e.what == what; }));
  }
};

}  // namespace

class AbilityUltraTimelineTest : public AbilityUltraFixture {
 protected:
  void SetUp() override {
    AbilityUltraFixture::SetUp();
    StageUltra::trace.clear();
  }
  // A caster (1, team 2), an enemy (2, team 1) and a teammate (3, team 2), all with the
  // stage ultra; one frame fills their lists.
  StageUltra* ThreeUnits() {
    UseUltraClass<StageUltra>(BattleAbilityType::HeavyAttack1);
    mCaster = Caster(1, 2, {-15, 0, -15});
    mEnemy = Caster(2, 1, {-14, 0, -15});
    mMate = Caster(3, 2, {-15, 0, -14});
    if (!mCaster || !mEnemy || !mMate) return nullptr;
    mEnemy->SetHPforcefully(100000, 100000);
    Steps(1);
    return UltraOf<StageUltra>(*mCaster);
  }
  // A HeavyAttack1 caster (team 2) with a full charge and its AI on, and an enemy
  // (team 1) in reach whose AI stays off.
  bool AIDuel() {
    UseWeaponAbility<AbilityAutoAttack>(BattleAbilityType::AutoAttack);
    AbilityTable::Get(kWeapon)->mBehaviorModule = "AIModuleAutoAttack";
    AbilityTable::Get(kUltraGear)->mUltraPolicyGroup = static_cast<int32_t>(UltraPolicyDefaultValues::Group::Attack);
    UseUltra(BattleAbilityType::HeavyAttack1, "atk p1");
    Steps(1);  // the mode starts
    mMode->mState = BattleState::InProgress;
    mWithAI = true;
    mCaster = Caster(1, 2, {0, 0, 0});
    mEnemy = Caster(2, 1, {0.5f, 0, 0});
    if (!mCaster || !mEnemy) return false;
    mEnemy->SetHPforcefully(100000, 100000);
    mEnemy->gameObject().GetComponent<AIController>()->SetEnabled(false);
    mCaster->SetCharge(kRequirement);
    return true;
  }
  BattlePawn* mCaster = nullptr;
  BattlePawn* mEnemy = nullptr;
  BattlePawn* mMate = nullptr;
};

TEST_F(AbilityUltraTimelineTest, StagesFollowTheClipEventsAndCallbacksSitAroundTheTrigger) {
  StageUltra* ultra = ThreeUnits();
  ASSERT_TRUE(ultra);
  ASSERT_FALSE(ultra->clips().empty());
  ASSERT_TRUE(Activate(*mCaster, mEnemy));
  EXPECT_EQ(mCaster->GetCharge(), 0.0f);
  EXPECT_EQ(ultra->activateCount(), 1);
  EXPECT_FALSE(ultra->actEnded());
  ASSERT_TRUE(FinishAct(*ultra));

  const std::vector<std::string> expected{"1 Begin",
                                          "1 Prepare",
                                          "1 BeginEffectCycle",
                                          "1 at once",
                                          "1 before",
                                          "1 hears its trigger",
                                          "2 hears a trigger",
                                          "1 hears a trigger",
                                          "3 hears a trigger",
                                          "1 Trigger",
                                          "1 after",
                                          "1 half after",
                                          "1 Closure",
                                          "1 hears its completion"};
  std::vector<std::string> whats = StageUltra::Whats();
  std::erase(whats, "1 long after");  // depends on the clip's length after its trigger
  std::erase(whats, "1 exactly now");
  EXPECT_EQ(whats, expected);
  const int64_t trigger = StageUltra::FrameOf("1 Trigger");
  EXPECT_EQ(StageUltra::FrameOf("1 BeginEffectCycle"), StageUltra::FrameOf("1 at once"));
  // With exactly the seconds left, the callback waits for the next frame.
  EXPECT_EQ(StageUltra::FrameOf("1 BeginEffectCycle") + 1, StageUltra::FrameOf("1 exactly now"));
  EXPECT_NEAR(static_cast<double>(trigger - StageUltra::FrameOf("1 before")), 3.2, 1.0);
  EXPECT_NEAR(static_cast<double>(StageUltra::FrameOf("1 after") - trigger), 3.2, 1.0);
  EXPECT_NEAR(static_cast<double>(StageUltra::FrameOf("1 half after") - trigger), 8.0, 1.0);
  EXPECT_EQ(mCaster->stats().mNumUltra, 1);
  EXPECT_EQ(ultra->triggerCount(), 1);
  EXPECT_FALSE(ultra->ultraTriggered());

  // Deactivated at its act's end: callbacks within a second still come, later ones never.
  Steps(40);
  const int64_t end = StageUltra::FrameOf("1 Closure");
  const int64_t longAfter = StageUltra::FrameOf("1 long after");
  if (longAfter >= 0) {
    EXPECT_LE(longAfter - end, 16);
  }
  EXPECT_EQ(StageUltra::Count("1 Closure"), 1);
  EXPECT_EQ(mCaster->GetCharge(), 0.0f) << "a finished cast gives nothing back";
}

TEST_F(AbilityUltraTimelineTest, CastingPausesTheChargeForTheRowsClipDuration) {
  StageUltra* ultra = ThreeUnits();
  ASSERT_TRUE(ultra);
  const float pause = AbilityTable::Get(kUltraGear)->mAnimClipDuration;
  ASSERT_EQ(pause, 1.5f);
  ASSERT_TRUE(Activate(*mCaster, mEnemy));
  EXPECT_TRUE(ultra->ultraChargePausedFromCasting());
  EXPECT_TRUE(mCaster->ultraChargePaused());
  Steps(23);
  EXPECT_EQ(mCaster->GainUltraCharge(10.0f, false, false), 0.0f);
  Steps(1);  // 24 frames of 1/16 s
  EXPECT_FALSE(mCaster->ultraChargePaused());
  EXPECT_FALSE(ultra->ultraChargePausedFromCasting());
  EXPECT_EQ(mCaster->GainUltraCharge(10.0f, false, false), 10.0f);
}

// A waiting ultra rests: its unit's frame passes it by. A casting pause set while it rests
// is still counted down, and the activation still brings the cast.
TEST_F(AbilityUltraTimelineTest, AWaitingUltraRestsUntilAPauseOrItsActivation) {
  StageUltra* ultra = ThreeUnits();
  ASSERT_TRUE(ultra);
  Steps(1);
  ASSERT_TRUE(ultra->idle());
  ultra->PauseUltraChargeFromCasting(0.5f);
  EXPECT_FALSE(ultra->idle());
  EXPECT_TRUE(mCaster->ultraChargePaused());
  Steps(7);
  EXPECT_TRUE(mCaster->ultraChargePaused());
  Steps(1);  // 8 frames of 1/16 s
  EXPECT_FALSE(mCaster->ultraChargePaused());
  EXPECT_TRUE(ultra->idle());
  ASSERT_TRUE(Activate(*mCaster, mEnemy));
  EXPECT_FALSE(ultra->idle());
  ASSERT_TRUE(FinishAct(*ultra));
  EXPECT_EQ(StageUltra::Count("1 Trigger"), 1);
}

// Where a cast is cut decides the refund: before its trigger the requirement comes back
// (not while an effect stops the charge), from the trigger frame on nothing does and an
// act cut after the trigger is closed once. Delayed callbacks run on for a second after
// the cut, also for a dead caster.
TEST_F(AbilityUltraTimelineTest, RefundOnlyForCastsCutBeforeTheirTrigger) {
  enum class Cut { Abort, Deactivate, Death };
  struct Case {
    const char* name;
    bool afterTrigger;
    Cut cut;
    bool stopCharge;
    float charge;  // afterwards
    bool onAbort;
    bool closure;
  };
  const Case cases[] = {
      {"abort before", false, Cut::Abort, false, kRequirement, true, false},
      {"death before", false, Cut::Death, false, kRequirement, true, false},
      {"abort before, charge stopped", false, Cut::Abort, true, 0.0f, true, false},
      {"deactivation before", false, Cut::Deactivate, false, 0.0f, false, false},
      {"abort at the trigger", true, Cut::Abort, false, 0.0f, false, true},
      {"death at the trigger", true, Cut::Death, false, 0.0f, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StageUltra::trace.clear();
    TimerEvents::Clear();
    StageUltra* ultra = ThreeUnits();
    ASSERT_TRUE(ultra);
    if (c.stopCharge) {
      Apply(*mCaster, BattleEffectType::StopUltraCharge, 1.0f);
      Steps(1);
    }
    ASSERT_TRUE(Activate(*mCaster, mEnemy));
    if (c.afterTrigger) {
      ASSERT_TRUE(RunToTrigger(*ultra));
    } else {
      for (int i = 0; i < 80 && StageUltra::Count("1 before") == 0; ++i) Steps(1);
      ASSERT_EQ(StageUltra::Count("1 before"), 1);
      ASSERT_EQ(ultra->triggerCount(), 0);
    }
    switch (c.cut) {
      case Cut::Abort:
        ultra->Deactivate(true);
        break;
      case Cut::Deactivate:
        ultra->Deactivate(false);
        break;
      case Cut::Death:
        mCaster->Kill();
        break;
    }
    if (c.onAbort) {
      EXPECT_FALSE(ultra->ultraChargePausedFromCasting()) << "the abort ends the casting pause";
    }
    EXPECT_FLOAT_EQ(mCaster->GetCharge(), c.charge);
    EXPECT_EQ(StageUltra::Count("1 OnAbort"), c.onAbort ? 1 : 0);
    EXPECT_EQ(StageUltra::Count("1 Closure"), c.closure ? 1 : 0);
    EXPECT_EQ(StageUltra::Count("1 hears its completion"), c.closure ? 1 : 0);
    Steps(40);  // the clip plays out; its later events reach nobody
    EXPECT_EQ(StageUltra::Count("1 Trigger"), c.afterTrigger ? 1 : 0);
    EXPECT_EQ(StageUltra::Count("1 Closure"), c.closure ? 1 : 0);
    if (c.afterTrigger) {
      EXPECT_EQ(StageUltra::Count("1 half after"), 1) << "within a second of the cut";
      EXPECT_EQ(StageUltra::Count("1 long after"), 0) << "dropped a second after the cut";
    }
    for (BattlePawn* pawn : {mCaster, mEnemy, mMate}) Object::DestroyImmediate(&pawn->gameObject());
    Steps(1);
  }
}

TEST_F(AbilityUltraTimelineTest, WithoutAnActClipTheUltraCannotBeCast) {
  StageUltra* ultra = ThreeUnits();
  ASSERT_TRUE(ultra);
  mCaster->SetCharge(1000.0f);
  ASSERT_TRUE(ultra->CanActivate());
  mCaster->modelLayout()->animationHolder()->mClipInfos.clear();
  ultra->Init();
  ASSERT_TRUE(ultra->clips().empty());
  EXPECT_FALSE(ultra->CanActivate());
  // Forced on it (a replay), the act is over at once and no clip is drawn.
  MathU::SrandSeq(5);
  const int32_t next = MathU::RandSeq();
  MathU::SrandSeq(5);
  ultra->SetTarget(mEnemy);
  ASSERT_TRUE(ultra->TryActivate());
  EXPECT_TRUE(ultra->actEnded());
  EXPECT_EQ(MathU::RandSeq(), next);
  ultra->Deactivate(false);
  EXPECT_TRUE(StageUltra::trace.empty());
}

TEST_F(AbilityUltraTimelineTest, ThePlaceholderCastsAndNotifiesAndDoesNothingElse) {
  UseUltra(BattleAbilityType::PlaceHolderUltra, "");
  BattlePawn* caster = Caster(1, 2, {-15, 0, -15});
  BattlePawn* enemy = Dummy(2, 1, {-14, 0, -15});
  ASSERT_TRUE(caster && enemy);
  Steps(1);
  auto* ultra = UltraOf<AbilityUltraPlaceHolder>(*caster);
  ASSERT_TRUE(ultra);
  const auto listener = BusListener::Listen();
  ASSERT_TRUE(Activate(*caster, enemy));
  EXPECT_TRUE(caster->ultraChargePaused());
  ASSERT_TRUE(RunToTrigger(*ultra));
  ASSERT_TRUE(FinishAct(*ultra));
  EXPECT_EQ(caster->stats().mNumUltra, 1);
  EXPECT_EQ(listener->ultras, 1);
  EXPECT_TRUE(listener->damages.empty());
  EXPECT_TRUE(listener->effects.empty());
  EXPECT_EQ(enemy->hitpoints(), 100000.0f);
}

// A unit with a full charge and HeavyAttack1 casts it on its own: the AI's ultra task
// activates it on the opponent, the clip runs, the blow lands half a second after the
// trigger.
TEST_F(AbilityUltraTimelineTest, TheAICastsAFullyChargedHeavyAttack) {
  ASSERT_TRUE(AIDuel());
  auto* ultra = UltraOf<AbilityUltraHeavyAttack1>(*mCaster);
  ASSERT_TRUE(ultra);
  const auto listener = BusListener::Listen();
  for (int i = 0; i < 400 && mCaster->stats().mNumUltra == 0; ++i) Steps(1);
  ASSERT_EQ(mCaster->stats().mNumUltra, 1);
  EXPECT_EQ(ultra->target(), mEnemy);
  Steps(2);
  const auto fromUltra = std::count_if(listener->damages.begin(), listener->damages.end(),
                                       [&](const DataStructure::BattleDamage& d) { return d.mAbility == ultra; });
  EXPECT_EQ(fromUltra, 1);
  EXPECT_LT(mEnemy->hitpoints(), 100000.0f);
}

// Stunned before the trigger, the caster's AI aborts the cast: the charge comes back and
// no blow follows.
TEST_F(AbilityUltraTimelineTest, AStunBeforeTheTriggerAbortsTheAIsCastWithARefund) {
  ASSERT_TRUE(AIDuel());
  AbilityUltra* ultra = UltraOf(*mCaster);
  ASSERT_TRUE(ultra);
  for (int i = 0; i < 400 && ultra->activateCount() == 0; ++i) Steps(1);
  ASSERT_EQ(ultra->activateCount(), 1);
  ASSERT_EQ(mCaster->GetCharge(), 0.0f);
  const auto listener = BusListener::Listen();
  Apply(*mCaster, BattleEffectType::Stun, 0.0f, BattleEffectSpan::Timed, true, mEnemy, nullptr, 3.0f);
  Steps(2);
  EXPECT_FALSE(ultra->activated());
  EXPECT_EQ(ultra->triggerCount(), 0);
  EXPECT_FLOAT_EQ(mCaster->GetCharge(), kRequirement);
  Steps(24);  // well past the clip's trigger and a delayed blow
  EXPECT_TRUE(listener->damages.empty());
  EXPECT_EQ(mCaster->stats().mNumUltra, 0);
}
