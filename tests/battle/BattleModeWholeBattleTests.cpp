// Whole battles of the Xarena, map-mode and Legion modes on the sample arena stage: the
// set-up record as the mode's cache leaves it, the battle scene and the mode's scene
// loaded, the sample heroes spawned in formation. The units are not left to fight: once
// the battle is under way the enemies are killed through the unit's own interface, the
// rout objective gives the victory, and the report the client sends is checked byte for
// byte before the scripted reply (or the series answer) carries the battle on.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "BattleSceneFixture.h"
#include "battle/modes/BattleModeExplore.h"
#include "battle/modes/BattleModeLegion.h"
#include "battle/modes/BattleModeMaze.h"
#include "battle/modes/BattleModeRealm.h"
#include "battle/modes/BattleModeXarena.h"
#include "battle/presentation/BattleAudio.h"
#include "battle/presentation/BattleAudioTrace.h"
#include "battle/presentation/BattleLoop.h"
#include "battle/presentation/BattleText.h"
#include "battle/presentation/BeatSequencer.h"
#include "battle/presentation/PawnModelLayout.h"
#include "core/MasterAudio.h"
#include "model/PawnBattleInfoAggregation.h"
#include "net/NetPacket.h"
#include "platform/AudioSource.h"

namespace {

using S = BattleState;

constexpr int32_t kWholeBattleArenaStage = 8000001;
constexpr int32_t kLegionVersus = 3001004;  // enemies from another player's team

// Hero `id` alive with every statistic 0, as the end reports write it.
std::string AliveHero(const std::string& idHex) { return idHex + "0100" + std::string(80, '0'); }

class BattleModeWholeBattleTest : public BattleSceneFixture {
 protected:
  // Sets up the record (the player's heroes 11 and 12, the enemy heroes 21 and 22),
  // loads the scenes and steps until the battle is under way.
  void StartBattle(BattleMode mode, int32_t chapter, const char* scene) {
    BattlePersistentInfo::Clear();
    BattlePersistentInfo::SetPlayerTeam(TeamOf({{11, 101}, {12, 102}}));
    BattlePersistentInfo::SetEnemyTeam(TeamOf({{21, 104}, {22, 105}}), true);
    BattlePersistentInfo::SetBattleInfo(mode, chapter);
    SceneManager::LoadScene("Battle", LoadSceneMode::Single);
    LoadModeScene(scene);
    ASSERT_TRUE(StepUntil(S::InProgress, 400))
        << scene << " stuck in " << (Mode() ? static_cast<int>(Mode()->state()) : -1);
  }
  // Kills the enemies and steps until the end report is sent.
  void WinBattle() {
    std::vector<int32_t> player;
    int enemies = 0;
    for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
      auto* pawn = dynamic_cast<BattlePawn*>(handle.Get());
      if (!pawn) continue;
      if (pawn->team() == 1) {
        player.push_back(pawn->heroId());
      } else {
        pawn->Kill();
        ++enemies;
      }
    }
    EXPECT_EQ(player, (std::vector<int32_t>{11, 12}));
    EXPECT_EQ(enemies, 2);
    ASSERT_TRUE(StepUntil(S::EndPending, 40));
  }
  std::string Sent(PlayerMessage message) { return Frames::Hex(mClient->Expect(static_cast<uint16_t>(message)).bytes); }
  void Reply(PlayerMessage message, BattleResult result) {
    Deliver(TestFrame(static_cast<uint16_t>(message)).I16(static_cast<int16_t>(result)));
  }
  void ExpectStatesTo(BattleState last) {
    std::vector<S> expected = {S::Loading,    S::PostLoading, S::ChapterSequence, S::PreBattleSequence, S::Countdown,
                               S::InProgress, S::EndPending,  S::EndCountdown,    S::EndBattleSequence, S::PostBattle,
                               S::Ended};
    expected.erase(std::find(expected.begin(), expected.end(), last) + 1, expected.end());
    EXPECT_EQ(mLog->states, expected);
  }
};

const std::string kTwoHeroes =
    "0100"
    "0200" +
    AliveHero("0b000000") + AliveHero("0c000000");

// The Realm's own report and reply; the boss encounter's talent picker opens and closes
// before the map takes over.
TEST_F(BattleModeWholeBattleTest, RealmBattle) {
  DataStructure::RealmEncounterInstance encounter;
  encounter.mID = 9;
  encounter.mKind = 1001;
  encounter.mType = RealmEncounterType::Boss;
  encounter.mState = RealmEncounterState::Cleared;
  BattleModeHooks::mapEncounter = [&](BattleMode) { return encounter; };
  std::vector<BattleResult> returned;
  BattleModeHooks::transitionToExploreFromBattle = [&](BattleMode, BattleResult r) { returned.push_back(r); };
  StartBattle(BattleMode::Realm, kWholeBattleArenaStage, "BattleModeRealm");
  ASSERT_NE(dynamic_cast<BattleModeRealm*>(Mode()), nullptr);
  WinBattle();
  EXPECT_EQ(Sent(PlayerMessage::RealmBattleEnd), "6400f503" + kTwoHeroes);
  Reply(PlayerMessage::RealmBattleEnd, BattleResult::Victory);
  ASSERT_TRUE(StepUntil(S::EndBattleSequence, 40));
  Steps(8);
  EXPECT_EQ(Mode()->state(), S::EndBattleSequence) << "the talent picker has not opened";
  BattleModeRealm::ResetOpenedTalentUIFlag();
  ASSERT_TRUE(StepUntil(S::Ended, 4));
  EXPECT_EQ(returned, std::vector<BattleResult>{BattleResult::Victory});
  ExpectStatesTo(S::Ended);
}

// The Maze's result block from its cache before the end report; the 171 reply.
TEST_F(BattleModeWholeBattleTest, MazeBattle) {
  DataStructure::RealmEncounterInstance encounter;
  encounter.mKind = 1001;
  BattleModeHooks::mapEncounter = [&](BattleMode) { return encounter; };
  BattleModeHooks::packBattleResult = [](BattleMode, NetPacket& packet) { packet.Push(int32_t{0}); };
  StartBattle(BattleMode::Maze, kWholeBattleArenaStage, "BattleModeMaze");
  ASSERT_NE(dynamic_cast<BattleModeMaze*>(Mode()), nullptr);
  WinBattle();
  EXPECT_EQ(Sent(PlayerMessage::MazeBattleResult),
            "0a00c91b"
            "0100"
            "00000000");
  EXPECT_EQ(Sent(PlayerMessage::BattleEnd), "6400ab00" + kTwoHeroes);
  Reply(PlayerMessage::BattleEnd, BattleResult::Victory);
  ASSERT_TRUE(StepUntil(S::Ended, 40));
  EXPECT_EQ(BattlePersistentInfo::battleResult(), BattleResult::Victory);
  ExpectStatesTo(S::Ended);
}

// The Explore result without a cache to pack it is not sent; the end report is.
TEST_F(BattleModeWholeBattleTest, ExploreBattle) {
  StartBattle(BattleMode::Explore, kWholeBattleArenaStage, "BattleModeExplore");
  ASSERT_NE(dynamic_cast<BattleModeExplore*>(Mode()), nullptr);
  WinBattle();
  EXPECT_EQ(Sent(PlayerMessage::BattleEnd), "6400ab00" + kTwoHeroes);
  Reply(PlayerMessage::RealmBattleEnd, BattleResult::Victory);
  ASSERT_TRUE(StepUntil(S::Ended, 40));
  ExpectStatesTo(S::Ended);
}

// Both heroes at full life after a victory over another player's Legion team.
TEST_F(BattleModeWholeBattleTest, LegionBattle) {
  StartBattle(BattleMode::Legion, kLegionVersus, "BattleModeLegion");
  ASSERT_NE(dynamic_cast<BattleModeLegion*>(Mode()), nullptr);
  WinBattle();
  EXPECT_EQ(Sent(PlayerMessage::LegionBattleEnd),
            "2e009b08"
            "0100"
            "0b000000"
            "0000"
            "0000803f"
            "0c000000"
            "0000"
            "0000803f" +
                std::string(40, '0'));
  Reply(PlayerMessage::LegionBattleEnd, BattleResult::Victory);
  ASSERT_TRUE(StepUntil(S::Ended, 40));
  ExpectStatesTo(S::Ended);
}

// The enemies of a map mode stand at the encounter row's model scale of their slot;
// Realm and Explore enemies also take the enemy scale of their level's RealmLevelTable
// row (level 10: hit points x 1.45), Maze enemies none; another player's Legion team
// takes the chapter's LegionEnemyBuffTable row (3001004: hit points x 1.1).
TEST_F(BattleModeWholeBattleTest, EnemiesTakeTheirModesScales) {
  struct Case {
    BattleMode mode;
    int32_t chapter;
    const char* scene;
    int32_t encounter;
    float hitpointScale;
    std::vector<float> modelScales;
  };
  const std::vector<Case> cases = {
      {BattleMode::Maze, kWholeBattleArenaStage, "BattleModeMaze", 1101, 1.0f, {1.5f, 1.0f}},
      {BattleMode::Realm, kWholeBattleArenaStage, "BattleModeRealm", 1001, 1.45f, {1.5f, 1.0f}},
      {BattleMode::Explore, kWholeBattleArenaStage, "BattleModeExplore", 101, 1.45f, {1.5f, 1.0f}},
      {BattleMode::Legion, kLegionVersus, "BattleModeLegion", 0, 1.1f, {1.0f, 1.0f}},
  };
  std::vector<float> unscaled;  // the Maze's hit points
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    DataStructure::RealmEncounterInstance encounter;
    encounter.mKind = c.encounter;
    BattleModeHooks::mapEncounter = [&](BattleMode) { return encounter; };
    StartBattle(c.mode, c.chapter, c.scene);
    std::vector<float> hitpoints;
    std::vector<float> models;
    for (const BattlePawnHandle& handle : BattleStatics::pawns()) {
      auto* pawn = dynamic_cast<BattlePawn*>(handle.Get());
      if (!pawn || pawn->team() != 2) continue;
      hitpoints.push_back(pawn->currentAttributes().mMaxHitpoints);
      models.push_back(pawn->modelLayout() ? pawn->modelLayout()->scale() : 0.0f);
    }
    ASSERT_EQ(hitpoints.size(), 2u);
    if (unscaled.empty()) unscaled = hitpoints;
    for (std::size_t i = 0; i < hitpoints.size(); ++i)
      EXPECT_NEAR(hitpoints[i], unscaled[i] * c.hitpointScale, 0.01f) << "slot " << i;
    EXPECT_EQ(models, c.modelScales);
    BattleStatics::ExitBattle(false, 0);
    Steps(1);
    mLog->states.clear();
  }
}

// The last round of a series already won once: the victory decides it, the series is
// reported with both teams of the round, and the server's answer moves the battle on.
TEST_F(BattleModeWholeBattleTest, XarenaDecidingRound) {
  Configure({{configuration::kXarena, 90}});
  ASSERT_EQ(ServerReplication::xarenaModule().mBattleDuration, 90);
  BattleModeXarena::ClearStaticData();
  BattlePersistentInfo::SetRound(0);
  BattlePersistentInfo::SetPlayerTeam(TeamOf({{11, 101}}));
  BattlePersistentInfo::SetEnemyTeam(TeamOf({{0, 0}}), false);
  BattleModeXarena::ProcessEmptyTeamEnd(BattleResult::Victory, nullptr);

  StartBattle(BattleMode::Xarena, kWholeBattleArenaStage, "BattleModeXarena");
  BattlePersistentInfo::SetRound(1);  // as the cache's next-round start leaves it
  auto* mode = dynamic_cast<BattleModeXarena*>(Mode());
  ASSERT_NE(mode, nullptr);
  EXPECT_FLOAT_EQ(mode->timeLimit(), 90.0f);
  WinBattle();
  // Two rounds, both won; round 0 recorded hero 11; round 1 both heroes of the player.
  EXPECT_EQ(Sent(PlayerMessage::XarenaBattleEnd),
            "9a00950d"
            "02000000"
            "01000100"
            "0100" +
                AliveHero("0b000000") + "0200" + AliveHero("0b000000") + AliveHero("0c000000"));
  Steps(20);
  EXPECT_EQ(mode->state(), S::EndPending) << "the series waits for the server";
  BattleModeXarena::OnBattleEnd();
  EXPECT_EQ(mode->state(), S::EndCountdown);
  ASSERT_TRUE(StepUntil(S::Ended, 10));
  BattleModeXarena::ClearStaticData();
}

// The battle scene's sound and text outlive the stage's scene load: the battle's master
// audio, the mode's music loop through the battle music group, the beat clock and the
// combat text, all under the battle's persistent root, and gone when the battle is left.
TEST_F(BattleModeWholeBattleTest, TheBattleScenesSoundAndTextFollowTheBattle) {
  DataStructure::RealmEncounterInstance encounter;
  encounter.mKind = 1001;
  BattleModeHooks::mapEncounter = [&](BattleMode) { return encounter; };
  StartBattle(BattleMode::Realm, kWholeBattleArenaStage, "BattleModeRealm");
  ASSERT_NE(dynamic_cast<BattleAudio*>(MasterAudio::mInstance.Get()), nullptr);
  BeatSequencer* beats = BattleStatics::beatSequencer().Get();
  ASSERT_NE(beats, nullptr);
  const int32_t counted = beats->totalBeats();
  Steps(16);
  EXPECT_GT(beats->totalBeats(), counted);

  GameObject* root = GameObject::FindWithTag("BattlePersistentRoot");
  ASSERT_NE(root, nullptr);
  GameObject* loop = root->FindDeep("Loop");
  ASSERT_NE(loop, nullptr);
  ASSERT_NE(loop->GetComponent<BattleLoop>(), nullptr);
  auto* music = loop->GetComponent<AudioSource>();
  ASSERT_NE(music, nullptr);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(music->clip()->name(), "Audio/Music/RealmLoop");
  ASSERT_NE(music->outputAudioMixerGroup(), nullptr);
  EXPECT_EQ(music->outputAudioMixerGroup()->path(), "Master/MusicLoop/BattleLoop");
  ASSERT_NE(root->GetComponentInChildren<BattleText>(), nullptr);
  EXPECT_EQ(BattleAudioTrace::Line(), fmt::format("mix 1,0,0/2 loop 1.000 on beats {} {}.{}", beats->totalBeats(),
                                                  beats->numPeriods(), beats->numBeats()));

  BattleStatics::ExitBattle(false, 0);
  Steps(1);
  EXPECT_EQ(BattleStatics::beatSequencer().Get(), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("BattlePersistentRoot"), nullptr);
  EXPECT_EQ(BattleAudioTrace::Line(), "mix - loop - beats -");
}

}  // namespace
