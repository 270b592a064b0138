// A whole battle from its start message: a campaign 170 for the sample Offensive chapter
// 1001 arrives through the world connection's dispatch, the entrance loads "Battle" and
// "BattleModeCampaign", the heroes stand on the sample stage and the described enemies
// wait in their skirmish zones. The units do not fight, so the short time limit of the
// server configuration ends the battle as a defeat; the 171 the client sends is checked
// byte for byte, and the scripted reply carries the battle to Ended. With the sample
// weapons' own auto abilities the same campaign start, and an arena start on the
// Defensive stage, play to their end, twice each with the same trace.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BattleSceneFixture.h"
#include "battle/BattleDamage.h"
#include "battle/SkirmishZone.h"
#include "battle/StageLayout.h"
#include "battle/modes/BattleModeArena.h"
#include "battle/modes/BattleModeCampaign.h"
#include "battle/modes/BattleModeChallenge.h"
#include "battle/modes/BattleModeExplore.h"
#include "battle/modes/BattleModeFriendly.h"
#include "battle/modes/BattleModeGuildWar.h"
#include "battle/modes/BattleModeLegion.h"
#include "battle/modes/BattleModeMaze.h"
#include "battle/modes/BattleModeRanging.h"
#include "battle/modes/BattleModeRealm.h"
#include "battle/modes/BattleModeXarena.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "battle/registration/BattleAbilities.h"
#include "core/Defines.h"
#include "core/MathU.h"
#include "core/TextFormat.h"
#include "net/PlayerMessage.h"
#include "platform/Log.h"
#include "platform/NavMesh.h"
#include "platform/Random.h"
#include "support/BattleStartFrames.h"

namespace {

using S = BattleState;

constexpr int32_t kChapter = 1001;
constexpr int32_t kTimeLimit = 2;

const std::vector<battlewire::Hero> kHeroes = {{11, 101, 10}, {12, 102, 10}, {13, 103, 10}, {14, 105, 10}};

// An enemy description that the rout objective waits for: key target, one spawn, on
// the stage's enemy marker `index`.
TestFrame& AddKeyEnemy(TestFrame& f, int32_t id, int32_t kind) {
  f.I32(id).I32(kind).I16(5).I16(1).I16(0).F32(1.0f).I32(1).F32(0.0f).F32(0.0f);
  for (int i = 0; i < 8; ++i) f.F32(0.5f);  // every attribute at half the hero's
  return f;
}

// The campaign start: mode, chapter, the four heroes, no talents, three described enemies
// on the markers 0, 1 and 2 (the first two in the first skirmish zone, the third in the
// second).
TestFrame FromStartMessageCampaignStart() {
  TestFrame f(static_cast<uint16_t>(PlayerMessage::BattleStart));
  f.I16(static_cast<int16_t>(BattleMode::Campaign)).I32(kChapter);
  battlewire::AddTeam(f, kHeroes);
  battlewire::AddTalents(f, {});
  f.I16(3);
  AddKeyEnemy(f, 701, 101);
  AddKeyEnemy(f, 702, 105);
  return AddKeyEnemy(f, 703, 107);
}

// A server configuration whose every module is zero but the campaign's battle duration.
TestFrame ConfigurationWithCampaignLimit(int32_t seconds) {
  TestFrame f(static_cast<uint16_t>(PlayerMessage::ServerConfigurationLoad));
  return f.Raw(configuration::Body({{configuration::kCampaign, seconds}}));
}

class BattleFromStartMessageTest : public BattleSceneFixture {
 protected:
  BattleModeCampaign* Mode() const { return dynamic_cast<BattleModeCampaign*>(BattleStatics::battleMode()); }
};

TEST_F(BattleFromStartMessageTest, CampaignStartRunsToTheTimeLimitReportsTheDefeatAndEndsOnTheReply) {
  Deliver(ConfigurationWithCampaignLimit(kTimeLimit));
  ASSERT_EQ(ServerReplication::campaignModule().mBattleDuration, kTimeLimit);
  LogCapture log;
  Deliver(FromStartMessageCampaignStart());

  ASSERT_TRUE(StepUntil(S::InProgress, 400)) << "stuck in " << (Mode() ? static_cast<int>(Mode()->state()) : -1);
  BattleModeCampaign* mode = Mode();
  ASSERT_NE(mode, nullptr) << "the mode scene's object carries the campaign mode";
  EXPECT_EQ(mode->gameObject().parent(), GameObject::FindWithTag("BattlePersistentRoot"));
  EXPECT_TRUE(mode->hasTimeLimit());
  EXPECT_FLOAT_EQ(mode->timeLimit(), static_cast<float>(kTimeLimit));
  EXPECT_TRUE(log.Contains("no dialogue sequence screen installed")) << "chapter 1001 has an opening dialogue";

  // The four heroes in spawn order; the described enemies wait in their zones.
  std::vector<int32_t> heroes;
  for (const BattlePawnHandle& handle : BattleStatics::pawns())
    if (const BattlePawnView* pawn = handle.Get(); pawn && pawn->battleInfo().mTeam == 1)
      heroes.push_back(pawn->heroId());
  EXPECT_EQ(heroes, (std::vector<int32_t>{11, 12, 13, 14}));
  std::size_t proxies = 0;
  for (const Ref<SkirmishZone>& zone : BattleStatics::skirmishes())
    if (const SkirmishZone* z = zone.Get()) proxies += z->enemyProxys().size();
  EXPECT_EQ(proxies, 3u);

  ASSERT_TRUE(StepUntil(S::EndPending, 64)) << "the 2-second limit runs out";
  EXPECT_EQ(BattleModeBase::pendingResult(), BattleResult::Defeat);
  EXPECT_EQ(mode->defeatEnemyCount(), 0);
  const ReceivedFrame report = mClient->Expect(static_cast<uint16_t>(PlayerMessage::BattleEnd));
  const std::string hero = "0100" + std::string(80, '0');  // alive, every statistic 0
  const std::string head =
      "c000ab00"
      "0200"
      "0400";  // 192 bytes, BattleEnd, Defeat, four heroes
  EXPECT_EQ(Frames::Hex(report.bytes),
            head + "0b000000" + hero + "0c000000" + hero + "0d000000" + hero + "0e000000" + hero);
  Steps(30);
  EXPECT_EQ(mode->state(), S::EndPending) << "only the server's reply moves on";

  Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::BattleEnd)).I16(static_cast<int16_t>(BattleResult::Defeat)));
  ASSERT_TRUE(StepUntil(S::Ended, 40));
  EXPECT_EQ(BattleModeBase::result(), BattleResult::Defeat);
  EXPECT_EQ(mLog->states,
            (std::vector<S>{S::Loading, S::PostLoading, S::ChapterSequence, S::PreBattleSequence, S::Countdown,
                            S::InProgress, S::EndPending, S::EndCountdown, S::PostBattle, S::Ended}));
}

// Each mode scene's one object carries its mode, which joins the battle scene's
// registry and moves under the battle's persistent root.
TEST_F(BattleFromStartMessageTest, EveryModeSceneCarriesItsModeIntoTheBattle) {
  struct Case {
    const char* scene;
    std::function<bool(BattleModeBase*)> is;
  };
  const std::vector<Case> cases = {
      {"BattleModeCampaign", [](BattleModeBase* m) { return dynamic_cast<BattleModeCampaign*>(m) != nullptr; }},
      {"BattleModeChallenge", [](BattleModeBase* m) { return dynamic_cast<BattleModeChallenge*>(m) != nullptr; }},
      {"BattleModeRanging", [](BattleModeBase* m) { return dynamic_cast<BattleModeRanging*>(m) != nullptr; }},
      {"BattleModeArena", [](BattleModeBase* m) { return dynamic_cast<BattleModeArena*>(m) != nullptr; }},
      {"BattleModeGuildWar", [](BattleModeBase* m) { return dynamic_cast<BattleModeGuildWar*>(m) != nullptr; }},
      {"BattleModeFriendly", [](BattleModeBase* m) { return dynamic_cast<BattleModeFriendly*>(m) != nullptr; }},
      {"BattleModeXarena", [](BattleModeBase* m) { return dynamic_cast<BattleModeXarena*>(m) != nullptr; }},
      {"BattleModeRealm", [](BattleModeBase* m) { return dynamic_cast<BattleModeRealm*>(m) != nullptr; }},
      {"BattleModeMaze", [](BattleModeBase* m) { return dynamic_cast<BattleModeMaze*>(m) != nullptr; }},
      {"BattleModeExplore", [](BattleModeBase* m) { return dynamic_cast<BattleModeExplore*>(m) != nullptr; }},
      {"BattleModeLegion", [](BattleModeBase* m) { return dynamic_cast<BattleModeLegion*>(m) != nullptr; }},
  };
  BattlePersistentInfo::SetBattleInfo(BattleMode::Campaign, kChapter);  // a stage to lay out
  for (const Case& c : cases) {
    SceneManager::LoadScene("Battle", LoadSceneMode::Single);
    SceneManager::LoadScene(c.scene, LoadSceneMode::Additive);
    Steps(2);  // both scenes load, then the mode wakes
    BattleModeBase* mode = BattleStatics::battleMode();
    ASSERT_NE(mode, nullptr) << c.scene;
    EXPECT_TRUE(c.is(mode)) << c.scene;
    EXPECT_EQ(mode->gameObject().parent(), GameObject::FindWithTag("BattlePersistentRoot")) << c.scene;
    BattleStatics::ExitBattle(false, 0);
    Steps(1);
  }
}

// Whole battles that play themselves: the sample heroes act with their weapons' auto
// abilities and the texts and effects of the sample bundles. Each battle runs twice
// from the same start message and seeds; both runs must give the same trace.
class BattleRunTest : public BattleFromStartMessageTest {
 protected:
  BattleRunTest() {
    mSampleAutoAbilities = true;
    mWithAI = true;
  }
  void SetUp() override {
    BattleFromStartMessageTest::SetUp();
    // The units walk the stage's own navigation meshes only.
    NavMesh::RemoveNavMeshData(mNavMesh);
    Defines::AuthPipeline = AuthenticationPipline::Default;
    BattleAbilityFactory::SetDeveloperTextReader(nullptr);
    RegisterBattleAbilities();
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::BattleDamageReport));
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::BattleKill));
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::BattleRecordKeyframe));
    Events::Subscribe(EventEnum::BattleStateChange, mTrace, &Trace::OnState);
    Events::Subscribe(EventEnum::Damage, mTrace, &Trace::OnDamage);
    Events::Subscribe(EventEnum::PawnDeath, mTrace, &Trace::OnDeath);
  }

  // A server configuration with the durations given; the hero and combat constants
  // stay the fixture's (every rarity at scale 1), which an all-zero body would clear.
  void ConfigureDuration(std::size_t durationOffset, int32_t seconds) {
    const auto pawn = ServerReplication::pawnModule();
    const auto combat = ServerReplication::combatModule();
    Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::ServerConfigurationLoad))
                .Raw(configuration::Body({{durationOffset, seconds}})));
    ServerReplication::SetOfflineModules(pawn, combat);
  }

  struct Trace {
    // Battle time from the kick-off: loading may take a frame less once the bundles
    // are open, the battle itself may not differ.
    static std::string Stamp() {
      const BattleModeBase* mode = BattleStatics::battleMode();
      const bool started = mode && mode->state() >= BattleState::InProgress;
      return TextFormat::Format("[{0:F3}]", started ? mode->elapsedTimeSinceKickoff() : 0.0f);
    }
    void OnState(BattleState state) {
      // The mode seeded its sequence from the clock when it woke; each run reseeds it
      // before anything is spawned or drawn, as the offline runner does.
      if (state == BattleState::Loading) MathU::SrandSeq(7);
      lines.push_back(Stamp() + " state " + std::to_string(static_cast<int>(state)));
    }
    void OnDamage(DataStructure::BattleDamage* d) {
      const auto id = [](const BattlePawnView* p) { return p ? p->battleInfo().mID : 0; };
      lines.push_back(TextFormat::Format("{0} damage {1} -> {2} number {3}{4}", Stamp(), id(d->mInstigator),
                                         id(d->mTarget), d->mNumber, d->mIsFinalBlow ? " final" : ""));
      ++damages;
    }
    void OnDeath(BattlePawnView* pawn) {
      lines.push_back(Stamp() + " death " + std::to_string(pawn ? pawn->battleInfo().mID : 0) + " team " +
                      std::to_string(pawn ? pawn->battleInfo().mTeam : 0));
      ++deaths[pawn && pawn->battleInfo().mTeam == 1 ? 0 : 1];
    }
    std::vector<std::string> lines;
    int damages = 0;
    int deaths[2] = {0, 0};
  };

  // Plays the start message to the end: the client's report answered with its own
  // result. The trace of the run, and the result.
  std::pair<std::vector<std::string>, BattleResult> Play(const TestFrame& start) {
    *mTrace = Trace{};
    Random::Install(std::make_shared<XorShiftRandom>(7));
    Deliver(start);
    EXPECT_TRUE(BattleSceneFixture::StepUntil(S::EndPending, 16 * 400)) << "the battle never ended";
    const BattleResult pending = BattleModeBase::pendingResult();
    (void)mClient->Expect(static_cast<uint16_t>(PlayerMessage::BattleEnd));
    Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::BattleEnd)).I16(static_cast<int16_t>(pending)));
    EXPECT_TRUE(BattleSceneFixture::StepUntil(S::Ended, 16 * 60));
    auto trace = std::make_pair(mTrace->lines, pending);
    BattleStatics::ExitBattle(false, 0);
    Steps(2);
    return trace;
  }

  std::shared_ptr<Trace> mTrace = std::make_shared<Trace>();
};

TEST_F(BattleRunTest, CampaignBattleFromItsStartIsWonTheSameWayTwice) {
  ConfigureDuration(configuration::kCampaign, 300);
  const auto first = Play(FromStartMessageCampaignStart());
  EXPECT_EQ(first.second, BattleResult::Victory);
  EXPECT_EQ(mTrace->deaths[1], 3) << "every described enemy fell";
  EXPECT_GT(mTrace->damages, 10);
  const auto second = Play(FromStartMessageCampaignStart());
  EXPECT_EQ(first, second);
}

TEST_F(BattleRunTest, ArenaBattleOnTheDefensiveStageEndsTheSameWayTwice) {
  ConfigureDuration(configuration::kArena, 300);
  TestFrame start(static_cast<uint16_t>(PlayerMessage::BattleStart));
  start.I16(static_cast<int16_t>(BattleMode::Arena)).I32(8000001);
  battlewire::AddTeam(start, kHeroes);
  battlewire::AddTalents(start, {});
  battlewire::AddTeam(start, {{21, 104, 10}, {22, 106, 10}, {23, 107, 10}, {24, 108, 10}});
  battlewire::AddEnemyTalents(start, {});
  start.I16(0);  // no arena rival
  const auto first = Play(start);
  EXPECT_NE(first.second, BattleResult::Undecided);
  EXPECT_TRUE(mTrace->deaths[0] == 4 || mTrace->deaths[1] == 4) << "one side fell whole";
  const auto second = Play(start);
  EXPECT_EQ(first, second);
}

}  // namespace
