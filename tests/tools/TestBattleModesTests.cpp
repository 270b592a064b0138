// The two developer test battle modes at the end of a battle: the offline mode confirms
// its own verdict and shows the result screen, the team test hands its summary over.

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattleComponents.h"
#include "battle/BattlePersistentInfo.h"
#include "battle/BattleStatics.h"
#include "core/EventEnum.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"
#include "model/BattleMode.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PlatformComponents.h"
#include "platform/Time.h"
#include "support/BattleTestViews.h"
#include "tools/BattleModeServerless.h"
#include "tools/BattleModeTeamTest.h"

namespace {

constexpr float kFrame = 1.0f / 16.0f;

// The battle result screen's hook: remembers the results it was shown.
struct ResultScreenProbe {
  // Static, so the hook needs no pointer to a fixture; it outlives each test, and the fixture's
  // constructor has to empty it.
  static inline std::vector<int> mShown;
};

// The battle states the event bus announces, in order.
struct StateLog {
  void OnState(BattleState state) { states.push_back(state); }
  std::vector<BattleState> states;
};

// The modes with the state machine put at the battle's running state.
template <class Mode>
class Running : public Mode {
 public:
  Running() { this->mState = BattleState::InProgress; }
  using Mode::mHasTimeLimit;
  using Mode::mTimeLimit;
  // Spawns nothing, so a test adds the units it needs itself.
  void SpawnPlayerPawns() override {}
};

}  // namespace

class TestBattleModesTest : public ::testing::Test {
 protected:
  TestBattleModesTest() {
    RegisterPlatformComponents();
    RegisterBattleComponents();
    BattleModeBase::SetResultScreen(
        [](BattleResult result) { ResultScreenProbe::mShown.push_back(static_cast<int>(result)); });
    ResultScreenProbe::mShown.clear();
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
    BattleModeBase::ClearResults();
    Localization::Reset();
  }
  ~TestBattleModesTest() override {
    // The receiver can hold a reference to a local of the test body, which is gone by the time
    // this destructor runs, so it must not stay installed.
    BattleModeTeamTest::SetResultReceiver({});
    BattleModeBase::SetResultScreen({});
    TimerEvents::Clear();
    BattleStatics::Clear();
    BattlePersistentInfo::Clear();
    BattleModeBase::ClearResults();
    Localization::Reset();
  }

  // Battle info has to be set before this call, since the one frame stepped here already runs the
  // mode's Init.
  template <class Mode>
  Running<Mode>& Create() {
    GameObject* battle = GameObject::Create("Battle");
    auto* mode = battle->AddComponent<Running<Mode>>();
    mEngine.Step(kFrame);  // Start: Init and the objective
    return *mode;
  }
  // Sends the spawn event last, so whoever handles it already sees the hero's id and name key.
  TestUnit& Hero(int32_t heroID, const std::string& nameKey) {
    TestUnit& unit = mUnits.emplace_back(100.0f, 100.0f);
    unit.At(heroID, 1, glm::vec3(0.0f));
    unit.mHeroId = heroID;
    unit.mHero.emplace();
    unit.mHero->mNameID = nameKey;
    Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(&unit));
    return unit;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) mEngine.Step(kFrame);
  }

  Engine mEngine;
  // A deque, because adding at its end leaves references to earlier units valid; the summary test
  // holds three at once.
  std::deque<TestUnit> mUnits;
};

TEST_F(TestBattleModesTest, OfflineBattleReachesTheResultScreenHalfASecondAfterItsVerdict) {
  auto& mode = Create<BattleModeServerless>();
  EXPECT_TRUE(mode.mHasTimeLimit);
  EXPECT_FLOAT_EQ(mode.mTimeLimit, 360.0f);

  // The end passes through EndPending, as every battle's does: the battle menu leaves
  // there and the play rate goes back to normal speed.
  const auto log = std::make_shared<StateLog>();
  (void)Events::Subscribe(EventEnum::BattleStateChange, log, &StateLog::OnState);
  // Any scale but 1 would do: it makes the reset inside End visible.
  Time::SetTimeScale(2.0f);
  mode.End(BattleResult::Defeat);
  EXPECT_EQ(log->states, (std::vector<BattleState>{BattleState::EndPending, BattleState::EndCountdown}));
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_EQ(mode.state(), BattleState::EndCountdown);
  EXPECT_EQ(BattleModeBase::result(), BattleResult::Defeat);
  Steps(8);  // 0.5 s exactly: the delay has not passed yet
  EXPECT_EQ(mode.state(), BattleState::EndCountdown);
  EXPECT_TRUE(ResultScreenProbe::mShown.empty());
  // Ten frames in all make 0.625 s, past the delay. The single entry expected below also proves
  // the screen was shown once.
  Steps(2);
  EXPECT_EQ(mode.state(), BattleState::Ended);
  EXPECT_EQ(ResultScreenProbe::mShown, std::vector<int>{static_cast<int>(BattleResult::Defeat)});
}

TEST_F(TestBattleModesTest, OfflineAbortIsADefeatAndAVictoryPlaysThePostBattleSequence) {
  auto& aborted = Create<BattleModeServerless>();
  aborted.Abort();
  EXPECT_EQ(BattleModeBase::result(), BattleResult::Defeat);
  Object::DestroyImmediate(&aborted.gameObject());
  BattleStatics::Clear();

  auto& won = Create<BattleModeServerless>();
  won.End(BattleResult::Victory);
  std::vector<BattleState> states;
  // Samples the state after each frame and keeps only the changes, for at most 12 frames (0.75 s).
  // EndPending is not expected because it is already over when End returns.
  for (int i = 0; i < 12 && won.state() != BattleState::Ended; ++i) {
    Steps(1);
    if (states.empty() || states.back() != won.state()) states.push_back(won.state());
  }
  EXPECT_EQ(states, (std::vector<BattleState>{BattleState::EndCountdown, BattleState::EndBattleSequence,
                                              BattleState::PostBattle, BattleState::Ended}));
  EXPECT_EQ(ResultScreenProbe::mShown.back(), static_cast<int>(BattleResult::Victory));
}

TEST_F(TestBattleModesTest, TeamTestLimitsOnlyGuildChapterBattles) {
  BattlePersistentInfo::SetBattleInfo(BattleMode::GuildChapter, 0);
  auto& guild = Create<BattleModeTeamTest>();
  EXPECT_TRUE(guild.mHasTimeLimit);
  EXPECT_FLOAT_EQ(guild.mTimeLimit, 180.0f);
  Object::DestroyImmediate(&guild.gameObject());
  BattleStatics::Clear();

  BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, 0);
  auto& campaign = Create<BattleModeTeamTest>();
  EXPECT_FALSE(campaign.mHasTimeLimit);
}

TEST_F(TestBattleModesTest, TeamTestSummaryListsEveryHeroAndReachesTheTesterAfterTheDelay) {
  Localization::Load("pawn_name_101=Aldric\npawn_name_102=Brin\n");
  auto& mode = Create<BattleModeTeamTest>();
  TestUnit& alive = Hero(1, "pawn_name_101");
  alive.mStats.mDamageDealt = 12345.6f;
  alive.mStats.mDamageTaken = 800.0f;
  alive.mStats.mTotalApplyHeal = 100.0f;
  alive.mStats.mTotalSelfHeal = 50.0f;
  alive.mStats.mNumUltra = 2;
  TestUnit& dead = Hero(2, "pawn_name_102");
  dead.mAlive = false;
  dead.mStats.mDamageDealt = 1000.0f;
  // This unit gets no hero data and must appear neither in the list nor in the total: 12345.6 +
  // 1000 = 13345.6, shown as 13,346, without the 99999.
  TestUnit& enemy = mUnits.emplace_back(100.0f, 100.0f);
  enemy.At(3, 2, glm::vec3(0.0f));
  enemy.mStats.mDamageDealt = 99999.0f;
  Events::Invoke<BattlePawnView*>(EventEnum::PawnSpawn, static_cast<BattlePawnView*>(&enemy));

  std::optional<std::string> received;
  BattleModeTeamTest::SetResultReceiver([&received](const std::string& summary) { received = summary; });
  mode.End(BattleResult::Victory);
  // Checked before any frame is stepped: End itself stores the pending verdict and copies each
  // hero's alive state into its stats.
  EXPECT_EQ(BattleModeBase::pendingResult(), BattleResult::Victory);
  EXPECT_EQ(alive.mStats.mAlive, 1);
  EXPECT_EQ(dead.mStats.mAlive, 0);
  Steps(23);  // 1.4375 s
  EXPECT_FALSE(received);
  // 25 frames make 1.5625 s, so the delay ends somewhere after 1.4375 s and no later than this.
  Steps(2);
  ASSERT_TRUE(received);
  // Columns padded to 25 characters (the titles' two Chinese characters count one each).
  const std::string expected =
      "测试结果\n"
      "[Aldric]\n"
      "伤害:12,346" +
      std::string(25 - 9, ' ') + "承伤:800" + std::string(25 - 6, ' ') + "治疗:150" + std::string(25 - 6, ' ') +
      "施法:2" + std::string(25 - 4, ' ') +
      "\n"
      "[Brin]\n"
      "伤害:1,000" +
      std::string(25 - 8, ' ') + "承伤:0" + std::string(25 - 4, ' ') + "治疗:0" + std::string(25 - 4, ' ') + "施法:0" +
      std::string(25 - 4, ' ') +
      "\n"
      "总伤害:13,346";
  EXPECT_EQ(*received, expected);
}
