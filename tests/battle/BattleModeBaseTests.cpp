// The battle mode's state machine on the sample Offensive stage: the state sequence
// from Nothing to Ended with a scripted server reply, the pause that freezes the
// countdown, the time limit and the end delay but not the intro, the clocks each state
// runs on; the battle-end report against its golden bytes; the end reply accepted in
// EndPending only; base rewards and drops; the clock-seeded battle sequence.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "BattleWorldFixture.h"
#include "battle/BattleObjective.h"
#include "battle/StageLayout.h"
#include "battle/presentation/BattlePresentationComponents.h"
#include "battle/presentation/BattleSlowMotion.h"
#include "core/CoreComponents.h"
#include "core/MathU.h"
#include "core/PersistentGameObject.h"
#include "net/NetReader.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/Log.h"
#include "platform/NavMesh.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "support/RequestFixture.h"
#include "support/TestServer.h"

namespace {

constexpr float kFrame = 1.0f / 16.0f;

// A mode that records the operations the state machine calls, with a 3-second chapter
// intro on the sequences' time, one hero of the account and one enemy of a team record.
class ProbeMode : public BattleModeBase {
 public:
  using BattleModeBase::mElapsedTime;
  using BattleModeBase::mElapsedTimeUnscaled;

  void Init() override {
    mCalls.push_back("Init");
    if (mLimit > 0.0f) {
      mHasTimeLimit = true;
      mTimeLimit = mLimit;
    }
  }
  void SpawnPlayerPawns() override {
    mCalls.push_back("SpawnPlayerPawns");
    TestUnit& hero = Raise(1, 1);
    hero.mHeroId = 42;
  }
  void PostLoad() override {
    mCalls.push_back("PostLoad");
    mEnemy = &Raise(2, 2);
  }
  void DoChapterSequence() override {
    mCalls.push_back("DoChapterSequence");
    mIntro = 0.0f;
  }
  bool ChapterSequenceEnded(float deltaTime) override {
    mIntro += deltaTime;
    return mIntro > 3.0f;
  }
  void DoPreBattleSequence() override { mCalls.push_back("DoPreBattleSequence"); }
  void DoPostBattleSequence() override { mCalls.push_back("DoPostBattleSequence"); }
  void Progress(float) override { ++mProgressFrames; }
  void BattleEnd() override { mCalls.push_back("BattleEnd"); }
  bool isReplay() const override { return mReplay; }
  BattlePawnView* SpawnFromPawnProxyDesc(std::shared_ptr<const DataStructure::BattlePawnProxyDesc>, int32_t,
                                         bool) override {
    return nullptr;
  }

  TestUnit& Raise(int32_t id, int32_t team) {
    TestUnit& unit = mUnits.emplace_back(100.0f, 100.0f);
    unit.At(id, team, {0, 0, 0});
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(&unit));
    return unit;
  }

  float mLimit = 0.0f;
  bool mReplay = false;
  float mIntro = 0.0f;
  int mProgressFrames = 0;
  TestUnit* mEnemy = nullptr;
  std::vector<std::string> mCalls;
  std::deque<TestUnit> mUnits;
};

// What the bus raises about the battle.
struct BusLog {
  void OnState(BattleState state) { states.push_back(state); }
  void OnPause(bool paused) { pauses.push_back(paused); }
  std::vector<BattleState> states;
  std::vector<bool> pauses;
};

class BattleModeTest : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    RegisterPlatformComponents();
    RegisterCoreComponents();
    RegisterBattleComponents();
    BattleStatics::Clear();
    ResetBattleRecord();
    BattleModeBase::ClearResults();
    Clock::Install(mClock);
    Events::Subscribe(EventEnum::BattleStateChange, mBus, &BusLog::OnState);
    Events::Subscribe(EventEnum::BattlePaused, mBus, &BusLog::OnPause);
  }
  void TearDown() override {
    TimerEvents::Clear();
    StopSampleBundles();
    NavMesh::RemoveAllNavMeshData();
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
    BattleModeBase::ClearResults();
    Clock::InstallSystem();
    Screen::Reset();
    Time::SetTimeScale(1.0f);
    RequestFixture::TearDown();
  }

  // A mode on a battle object of its own, without a stage: it stays in Loading.
  ProbeMode* Bare() {
    mMode = GameObject::Create("Battle")->AddComponent<ProbeMode>();
    return mMode;
  }
  // The battle object kept across the stage's scene load, carrying the stage layout, the
  // pre-loader and the mode (which attaches the registry) on the sample Offensive stage.
  ProbeMode* OnStage(float timeLimit = 0.0f) {
    StartSampleBundles(mPersistent);
    BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 1001);
    GameObject* root = GameObject::Create("BattlePersistentRoot");
    root->SetTag("BattlePersistentRoot");
    (void)root->AddComponent<PersistentGameObject>();
    GameObject* battle = GameObject::Create("Battle");
    (void)battle->AddComponent<StageLayout>();
    (void)battle->AddComponent<BattlePreLoader>();
    mMode = battle->AddComponent<ProbeMode>();
    mMode->mLimit = timeLimit;
    return mMode;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) mEngine.Step(kFrame);
  }
  // Steps until the mode is in the state; the frames it took, or -1 past the budget.
  int StepUntil(BattleState state, int budget = 400) {
    for (int n = 1; n <= budget; ++n) {
      Step();
      if (mMode->state() == state) return n;
    }
    ADD_FAILURE() << "state " << static_cast<int>(state) << " not reached, stuck in "
                  << static_cast<int>(mMode->state());
    return -1;
  }
  void Deliver(const TestFrame& frame) { mWorld.OnReceive(frame.bytes()); }
  static TestFrame Reply(BattleResult result) {
    return TestFrame(static_cast<uint16_t>(PlayerMessage::BattleEnd)).I16(static_cast<int16_t>(result));
  }

  Engine mEngine;
  TempFolder mPersistent{"battle-mode"};
  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>(DateTime::kUnixEpochTicks + 123456789);
  std::shared_ptr<BusLog> mBus = std::make_shared<BusLog>();
  ProbeMode* mMode = nullptr;
};

using S = BattleState;

TEST_F(BattleModeTest, RunsFromNothingThroughTheServersReplyToEnded) {
  OnStage();
  ASSERT_GT(StepUntil(S::InProgress), 0);
  EXPECT_EQ(mBus->states, (std::vector<S>{S::Loading, S::PostLoading, S::ChapterSequence, S::PreBattleSequence,
                                          S::Countdown, S::InProgress}));
  EXPECT_EQ(mMode->mCalls, (std::vector<std::string>{"Init", "SpawnPlayerPawns", "PostLoad", "DoChapterSequence",
                                                     "DoPreBattleSequence"}));
  ASSERT_NE(mMode->objective(), nullptr);
  EXPECT_EQ(mMode->objective()->type(), BattleObjectiveType::Rout);
  EXPECT_FALSE(mMode->objective()->hasTimeLimit());
  EXPECT_EQ(mMode->offensiveOrDefensive(), OffensiveOrDefensive::Offensive);
  EXPECT_FLOAT_EQ(mMode->elapsedTimeSinceKickoff(), 0.0f);

  Step(3);
  EXPECT_EQ(mMode->mProgressFrames, 3);
  EXPECT_FLOAT_EQ(mMode->elapsedTimeSinceKickoff(), 3 * kFrame);

  // The enemy falls: the next frame reports the victory and waits for the server, at
  // normal speed (the speed toggle's rate back to 1) and with the screen allowed to
  // sleep again.
  RegisterBattlePresentationComponents();
  BattleSlowMotion::SetPlayRate(2.0f);
  ASSERT_FLOAT_EQ(Time::timeScale(), 2.0f);
  Screen::SetSleepTimeout(SleepTimeout::kNeverSleep);
  mMode->mEnemy->mAlive = false;
  Step();
  ASSERT_EQ(mMode->state(), S::EndPending);
  EXPECT_EQ(BattleModeBase::pendingResult(), BattleResult::Victory);
  EXPECT_FLOAT_EQ(BattleSlowMotion::playRate(), 1.0f);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(Screen::sleepTimeout(), SleepTimeout::kSystemSetting);
  const ReceivedFrame report = mClient->Expect(static_cast<uint16_t>(PlayerMessage::BattleEnd));
  EXPECT_EQ(Hex(std::vector<uint8_t>(report.bytes.begin(), report.bytes.begin() + 12)), "3600ab00010001002a000000");
  Step(20);
  EXPECT_EQ(mMode->state(), S::EndPending) << "no time-out: only the reply moves on";

  LogCapture log;
  Deliver(Reply(BattleResult::Victory));
  EXPECT_EQ(mMode->state(), S::EndCountdown);
  EXPECT_EQ(BattleModeBase::result(), BattleResult::Victory);
  EXPECT_EQ(BattlePersistentInfo::battleResult(), BattleResult::Victory);
  EXPECT_TRUE(log.Contains("UISystemBattleResult is not available"));

  EXPECT_EQ(StepUntil(S::EndBattleSequence), 13) << "0.8 s of unscaled battle time, 1/16 s a frame";
  Step(3);
  EXPECT_EQ(mMode->state(), S::Ended);
  EXPECT_EQ(mMode->mCalls, (std::vector<std::string>{"Init", "SpawnPlayerPawns", "PostLoad", "DoChapterSequence",
                                                     "DoPreBattleSequence", "DoPostBattleSequence", "BattleEnd"}));
  EXPECT_EQ(mBus->states, (std::vector<S>{S::Loading, S::PostLoading, S::ChapterSequence, S::PreBattleSequence,
                                          S::Countdown, S::InProgress, S::EndPending, S::EndCountdown,
                                          S::EndBattleSequence, S::PostBattle, S::Ended}));
}

TEST_F(BattleModeTest, PauseFreezesTheCountdownButNotTheIntro) {
  OnStage();
  ASSERT_GT(StepUntil(S::ChapterSequence), 0);
  mMode->Pause(true);
  mMode->Pause(true);
  EXPECT_EQ(mBus->pauses, (std::vector<bool>{true})) << "only a change is raised";
  const float pausedAt = mMode->elapsedTime();
  const float pausedAtUnscaled = mMode->elapsedTimeUnscaled();

  // The intro advances on frame time while paused; the countdown does not.
  EXPECT_EQ(StepUntil(S::Countdown, 60), 50) << "3 s intro: 49 frames, then the pre-battle step";
  EXPECT_FLOAT_EQ(mMode->elapsedTime(), pausedAt);
  EXPECT_FLOAT_EQ(mMode->elapsedTimeUnscaled(), pausedAtUnscaled);
  EXPECT_FLOAT_EQ(mMode->deltaTime(), 0.0f);
  Step(100);
  EXPECT_EQ(mMode->state(), S::Countdown);

  // Unpaused at half speed: the countdown runs on unscaled time, battle time on scaled.
  mMode->Pause(false);
  Time::SetTimeScale(0.5f);
  EXPECT_EQ(StepUntil(S::InProgress, 60), 33) << "more than 2 s of unscaled frames";
  EXPECT_FLOAT_EQ(mMode->elapsedTime() - pausedAt, 33 * kFrame * 0.5f);
  EXPECT_FLOAT_EQ(mMode->elapsedTimeUnscaled() - pausedAtUnscaled, 33 * kFrame);
  EXPECT_FLOAT_EQ(mMode->deltaTime(), kFrame * 0.5f);
  EXPECT_EQ(mBus->pauses, (std::vector<bool>{true, false}));
}

TEST_F(BattleModeTest, TimeLimitAndEndDelayStandStillWhilePaused) {
  OnStage(1.0f);
  ASSERT_GT(StepUntil(S::InProgress), 0);
  ASSERT_TRUE(mMode->objective()->hasTimeLimit());
  EXPECT_FLOAT_EQ(mMode->objective()->timeLimit(), 1.0f);

  mMode->Pause(true);
  Step(100);
  EXPECT_EQ(mMode->state(), S::InProgress);
  EXPECT_EQ(mMode->mProgressFrames, 0) << "no progress while paused";
  mMode->Pause(false);
  EXPECT_EQ(StepUntil(S::EndPending, 40), 17) << "1 s limit, exceeded only past it";
  EXPECT_EQ(BattleModeBase::pendingResult(), BattleResult::Defeat);
  (void)mClient->Expect(static_cast<uint16_t>(PlayerMessage::BattleEnd));

  Deliver(Reply(BattleResult::Defeat));
  ASSERT_EQ(mMode->state(), S::EndCountdown);
  mMode->Pause(true);
  Step(100);
  EXPECT_EQ(mMode->state(), S::EndCountdown);
  mMode->Pause(false);
  EXPECT_EQ(StepUntil(S::PostBattle, 40), 13);
  Step();
  EXPECT_EQ(mMode->state(), S::Ended);
  EXPECT_EQ(mMode->mCalls.back(), "BattleEnd");
  EXPECT_EQ(std::count(mMode->mCalls.begin(), mMode->mCalls.end(), "DoPostBattleSequence"), 0)
      << "a defeat has no post-battle sequence";
}

// A replay ends through its mode only: the objective's verdict is ignored.
TEST_F(BattleModeTest, ReplayIgnoresTheVerdictAndKeepsProgressing) {
  OnStage(1.0f)->mReplay = true;
  ASSERT_GT(StepUntil(S::InProgress), 0);
  mMode->mEnemy->mAlive = false;
  Step(40);
  EXPECT_EQ(mMode->state(), S::InProgress);
  EXPECT_EQ(mMode->mProgressFrames, 40);
}

// Heroes of team 1 with a hero id, in registry order: alive, dead but being revived
// (reported alive), dead (its stale alive statistic corrected); the hero without id and
// the enemy are left out.
TEST_F(BattleModeTest, EndReportsTeamOneHeroesWithTheirStatistics) {
  ProbeMode* mode = Bare();
  TestUnit& scorer = mode->Raise(1, 1);
  scorer.mHeroId = 42;
  scorer.mStats = {0, 3, 1, 1500.5f, 320.25f, 10.0f, 20.5f, 0.0f, 2, 1, 4};
  TestUnit& revived = mode->Raise(2, 1);
  revived.mHeroId = 7;
  revived.mAlive = false;
  revived.mReviving = true;
  revived.mStats.mDeath = 2;
  TestUnit& fallen = mode->Raise(3, 1);
  fallen.mHeroId = 9;
  fallen.mAlive = false;
  fallen.mStats.mAlive = 1;
  mode->Raise(4, 1).mHeroId = 0;
  mode->Raise(5, 2).mHeroId = 5;

  mode->End(BattleResult::Victory);

  EXPECT_EQ(mode->state(), S::EndPending);
  EXPECT_EQ(NextFrameHex(),
            "9200ab00"
            "0100"
            "0300"
            "2a000000"
            "0100"
            "03000000"
            "01000000"
            "0090bb44"
            "0020a043"
            "00002041"
            "0000a441"
            "00000000"
            "02000000"
            "01000000"
            "04000000"
            "07000000"
            "0100"
            "00000000"
            "02000000"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "09000000"
            "0000"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "00000000"
            "00000000");
  EXPECT_EQ(scorer.mStats.mAlive, 1);
  EXPECT_EQ(revived.mStats.mAlive, 0);
  EXPECT_EQ(fallen.mStats.mAlive, 0);
  EXPECT_TRUE(blockers().empty()) << "sent without an input blocker";
}

TEST_F(BattleModeTest, EndReplyCountsOnlyInEndPending) {
  ProbeMode* mode = Bare();
  Step();  // starts: subscribes the replies
  ASSERT_EQ(mode->state(), S::Loading);
  {
    LogCapture log;
    Deliver(Reply(BattleResult::Victory));
    EXPECT_EQ(mode->state(), S::Loading);
    EXPECT_EQ(BattleModeBase::result(), BattleResult::Undecided);
    EXPECT_TRUE(log.Contains("BattleEnd reply 1 in state 1 ignored"));
  }
  mBus->states.clear();
  mode->ChangeStateTo(S::Loading);
  EXPECT_TRUE(mBus->states.empty()) << "no change, no event";

  // The server may confirm another result than the one proposed.
  mode->End(BattleResult::Victory);
  Deliver(Reply(BattleResult::Defeat));
  EXPECT_EQ(mode->state(), S::EndCountdown);
  EXPECT_EQ(BattleModeBase::result(), BattleResult::Defeat);
  EXPECT_EQ(BattleModeBase::pendingResult(), BattleResult::Victory);
  EXPECT_EQ(BattlePersistentInfo::battleResult(), BattleResult::Defeat);

  // A repeated reply neither changes the result nor restarts the delay.
  Step(10);
  Deliver(Reply(BattleResult::Victory));
  EXPECT_EQ(BattleModeBase::result(), BattleResult::Defeat);
  EXPECT_EQ(StepUntil(S::PostBattle, 10), 3);
  EXPECT_EQ(mBus->states, (std::vector<S>{S::EndPending, S::EndCountdown, S::PostBattle}));
}

TEST_F(BattleModeTest, DropsCombineAndRewardDropsAppend) {
  ProbeMode* mode = Bare();
  Step();
  const auto drop = static_cast<uint16_t>(PlayerMessage::BattleDrop);
  const auto reward = static_cast<uint16_t>(PlayerMessage::BattleReward);
  Deliver(TestFrame(drop).I16(2).I32(1).I32(0).I32(100).I32(22).I32(3).I32(5));
  Deliver(TestFrame(drop).I16(1).I32(1).I32(0).I32(50));
  Deliver(TestFrame(drop).I16(0));
  Deliver(TestFrame(drop).I16(-1));
  LogCapture log;
  Deliver(TestFrame(reward).I32(11).I32(22).I64(33).I16(1).I32(1).I32(0).I32(7));
  EXPECT_TRUE(log.Contains("Battle Base Reward, AccExp 11, PawnExp 33, Money 22"));
  // A count the frame cannot hold refuses the message as every list reader does (the
  // read past the end, which the connection treats as a broken stream), before anything
  // is kept: neither drops nor the base reward change.
  EXPECT_THROW(Deliver(TestFrame(drop).I16(5).I32(22).I32(3).I32(1)), NetReadPastEnd);
  EXPECT_THROW(Deliver(TestFrame(reward).I32(90).I32(91).I64(92).I16(2).I32(22).I32(3).I32(1)), NetReadPastEnd);
  EXPECT_THROW(Deliver(TestFrame(drop).I16(32767)), NetReadPastEnd);

  struct Triple {
    MerchType type;
    int32_t data0, data1;
    bool operator==(const Triple&) const = default;
  };
  std::vector<Triple> drops;
  for (const MerchInfo& m : mode->drops()) drops.push_back({m.mType, m.mData0, m.mData1});
  EXPECT_EQ(drops,
            (std::vector<Triple>{{MerchType::Money0, 0, 150}, {MerchType::Ore, 3, 5}, {MerchType::Money0, 0, 7}}));
  EXPECT_EQ(mode->baseReward().mAccountExp, 11);
  EXPECT_EQ(mode->baseReward().mMoney0, 22);
  EXPECT_EQ(mode->baseReward().mPawnExp, 33);
  ASSERT_TRUE(mode->GetDropByType(MerchType::Money0));
  EXPECT_EQ(mode->GetDropByType(MerchType::Money0)->mData1, 150);
  EXPECT_FALSE(mode->GetDropByType(MerchType::Summon));
}

// The seed is the clock's ticks modulo 2^31 - 1, taken when the mode wakes.
TEST_F(BattleModeTest, WakeUpSeedsTheBattleSequenceFromTheClock) {
  MathU::SrandSeq(static_cast<int32_t>(mClock->UtcNowTicks() % 2147483647));
  const int32_t first = MathU::RandSeq();
  const int32_t second = MathU::RandSeq();
  MathU::SrandSeq(1);
  ProbeMode* mode = Bare();
  EXPECT_EQ(MathU::RandSeq(), first);
  EXPECT_EQ(MathU::RandSeq(), second);
  EXPECT_NE(mode->gameObject().GetComponent<BattleStatics>(), nullptr);
  EXPECT_EQ(BattleStatics::battleMode(), mode);
}

}  // namespace
