// The battle set-up record: when manual ultras are allowed, the cached average level,
// empty and enemy teams, rounds of a series (and the round the series lacks), what
// Clear keeps, what SetBattleInfo takes from the chapter tables, and the replay stream
// that owns its bytes; the synergies the teams activate and the team skills a hero can
// use.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/BattlePersistentInfo.h"
#include "model/BattleMode.h"
#include "model/BattlePawnProxyDesc.h"
#include "model/GearView.h"
#include "model/GuildWarBattle.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnView.h"
#include "model/ReplayType.h"
#include "model/TalentInstance.h"
#include "model/ViewFixture.h"
#include "net/NetReader.h"
#include "platform/Log.h"
#include "support/TableFixture.h"
#include "tables/BattleAttributeGroup.h"
#include "tables/ChapterLayoutTable.h"
#include "tables/ChapterStageDesc.h"
#include "tables/GearTable.h"
#include "tables/GuildChapterTable.h"
#include "tables/PawnTable.h"
#include "tables/TeamSynergyTable.h"
#include "tables/XenoChapterTable.h"

namespace {

using Info = BattlePersistentInfo;
using Team = BattlePersistentInfo::Team;

BattlePersistentInfo::Member Hero(int32_t id, int32_t kind, int16_t level) {
  auto member = std::make_shared<DataStructure::PawnBattleInfoAggregation>();
  member->mPawnInstance.mID = id;
  member->mPawnInstance.mKind = kind;
  member->mPawnInstance.mLevel = level;
  return member;
}

class BattlePersistentInfoTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    Info::Clear();
  }
  void TearDown() override {
    Info::Clear();
    TableFixture::TearDown();
  }
  void ResetTables() override {
    ChapterLayoutTable::Clear();
    GuildChapterTable::Clear();
    XenoChapterTable::Clear();
    PawnTable().Load("", false);
    GearTable::Clear();
    TeamSynergyTable::Clear();
  }
};

// Heroes 1 and 2 are Red, 3 Green; two Red heroes activate synergy 10 (gear kind 950).
// Skills 960 (class 2 only) and 961 (any class) are team skills.
void LoadSynergyTables() {
  PawnTable().Load(views::Lines({views::PawnRow{.kind = 1, .baseClass = 2, .faction = 1}.Line(),
                                 views::PawnRow{.kind = 2, .baseClass = 3, .faction = 1}.Line(),
                                 views::PawnRow{.kind = 3, .faction = 2}.Line()}),
                   false);
  GearTable().Load(views::Lines({views::GearRow{.kind = 950, .type = 14}.Line(),
                                 views::GearRow{.kind = 960, .type = 0, .sub = 1, .classes = "1 2"}.Line(),
                                 views::GearRow{.kind = 961, .type = 0, .sub = 1}.Line()}),
                   false);
  TeamSynergyTable().Load("10 950 two_red\n", false);
}

std::shared_ptr<Wrapper::Gear> Skill(int32_t kind) {
  auto gi = std::make_shared<DataStructure::GearInstance>();
  gi->mKind = kind;
  return std::make_shared<Wrapper::Gear>(gi);
}

TEST_F(BattlePersistentInfoTest, TeamsCarryTheSynergiesTheirHeroesActivate) {
  LoadSynergyTables();
  const Team reds{Hero(11, 1, 1), nullptr, Hero(12, 2, 1)};
  Info::SetPlayerTeam(reds);
  ASSERT_TRUE(Info::playerTeamSynergy());
  ASSERT_EQ(Info::playerTeamSynergy()->size(), 1u);
  EXPECT_EQ(Info::playerTeamSynergy()->front()->kind(), 950);
  ASSERT_TRUE(Info::playerTeamSynergy()->front()->data());

  Info::SetEnemyTeam(reds, false);  // not asked for: none, although active
  EXPECT_EQ(Info::enemyTeamSynergy(), nullptr);
  Info::SetEnemyTeam(reds, true);
  ASSERT_TRUE(Info::enemyTeamSynergy());
  EXPECT_EQ(Info::enemyTeamSynergy()->size(), 1u);
  Info::SetEnemyTeam(Team{Hero(13, 1, 1), Hero(14, 3, 1)}, true);  // nothing active
  EXPECT_EQ(Info::enemyTeamSynergy(), nullptr);

  // Rounds bring the enemy's synergies along.
  Info::Clear();
  EXPECT_EQ(Info::playerTeamSynergy(), nullptr);
  Info::SetPlayerTeams(std::vector<Team>{{Hero(15, 3, 1)}});
  Info::SetEnemyTeams(std::vector<Team>{reds});
  ASSERT_TRUE(Info::StartNextRound());
  EXPECT_EQ(Info::playerTeamSynergy(), nullptr);
  ASSERT_TRUE(Info::enemyTeamSynergy());
}

TEST_F(BattlePersistentInfoTest, BattleSkillsAreTheStoredTeamSkillsTheHeroCanUse) {
  LoadSynergyTables();
  const Wrapper::Pawn classTwo(1, 11, 5, 1);
  const Wrapper::Pawn classThree(2, 12, 5, 1);
  EXPECT_FALSE(Info::GetBattleSkillList(classTwo));
  Info::SetPlayerTeamSkills(Info::GearList{Skill(960), Skill(961)});
  ASSERT_EQ(Info::GetBattleSkillList(classTwo)->size(), 2u);
  const auto other = Info::GetBattleSkillList(classThree);
  ASSERT_TRUE(other);
  ASSERT_EQ(other->size(), 1u);
  EXPECT_EQ(other->front()->kind(), 961);
  Info::SetPlayerTeamSkills(Info::GearList{Skill(960)});
  ASSERT_TRUE(Info::GetBattleSkillList(classThree));
  EXPECT_TRUE(Info::GetBattleSkillList(classThree)->empty());  // stored but none fits: empty, not absent
  Info::Clear();
  EXPECT_EQ(Info::playerTeamSkills(), nullptr);
}

TEST_F(BattlePersistentInfoTest, ManualUltrasNeedASetUpBattleThatIsNoReplay) {
  EXPECT_FALSE(Info::allowManualUltraControll());  // cleared

  struct Case {
    BattleMode mode;
    bool allowed;
  };
  for (const Case& c : {Case{BattleMode::Replay, false}, Case{BattleMode::Campaign, true},
                        Case{BattleMode::Arena, true}, Case{BattleMode::Friendly, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Info::SetBattleInfo(c.mode, 1001);
    EXPECT_FALSE(Info::empty());
    EXPECT_EQ(Info::allowManualUltraControll(), c.allowed);
    // Clear keeps the mode but marks the record empty, which alone forbids them.
    Info::Clear();
    EXPECT_EQ(Info::mode(), c.mode);
    EXPECT_FALSE(Info::allowManualUltraControll());
  }
}

TEST_F(BattlePersistentInfoTest, AverageLevelCountsHeroesWithAnIdAndCachesOnlyARealAverage) {
  EXPECT_EQ(Info::averageLevel(), 0);  // no team at all

  // Four members without a hero id: nothing to average, so nothing is cached and a
  // later team is still measured.
  Info::SetPlayerTeam(Team{Hero(0, 5, 30), Hero(0, 5, 30), Hero(0, 5, 30), Hero(0, 5, 30)});
  EXPECT_EQ(Info::averageLevel(), 0);
  EXPECT_EQ(Info::averageLevel(), 0);

  // 10, 11, 12 count; the id-0 member and the gap do not.
  Info::SetPlayerTeam(Team{Hero(1, 5, 10), Hero(0, 5, 90), Hero(2, 6, 11), nullptr, Hero(3, 7, 12)});
  EXPECT_EQ(Info::averageLevel(), 11);

  Info::SetPlayerTeam(Team{Hero(4, 5, 40)});
  EXPECT_EQ(Info::averageLevel(), 11);  // cached until Clear

  Info::Clear();
  Info::SetPlayerTeam(Team{Hero(1, 5, 10), Hero(2, 5, 13)});
  EXPECT_EQ(Info::averageLevel(), 11);  // 23 / 2, truncated
}

TEST_F(BattlePersistentInfoTest, EmptyTeamsHoldNoHeroKindAndEnemiesAreKnownByIdentity) {
  struct Case {
    const char* name;
    std::optional<Team> team;
    bool empty;
  };
  const std::vector<Case> cases = {
      {"absent", std::nullopt, true},
      {"no entries", Team{}, true},
      {"kind 0 only, ids set", Team{Hero(1, 0, 1), Hero(2, 0, 1)}, true},
      {"gaps only", Team{nullptr, nullptr}, true},
      {"one hero behind a gap", Team{nullptr, Hero(0, 3, 1)}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Info::IsEmptyTeam(c.team ? &*c.team : nullptr), c.empty);
    Info::SetPlayerTeam(c.team);
    Info::SetEnemyTeam(c.team, false);
    EXPECT_EQ(Info::IsPlayerTeamEmpty(), c.empty);
    EXPECT_EQ(Info::IsEnemyTeamEmpty(), c.empty);
  }

  const auto enemy = Hero(7, 3, 1);
  const auto player = Hero(8, 3, 1);
  Info::SetEnemyTeam(Team{nullptr, enemy}, false);
  Info::SetPlayerTeam(Team{player});
  EXPECT_TRUE(Info::IsEnemyTeam(enemy->mPawnInstance));
  EXPECT_EQ(Info::enemyTeam()->at(1), enemy);  // shared, not copied
  const DataStructure::PawnBattleInfoAggregation lookalike = *enemy;
  EXPECT_FALSE(Info::IsEnemyTeam(lookalike.mPawnInstance));
  EXPECT_FALSE(Info::IsEnemyTeam(player->mPawnInstance));
  Info::SetEnemyTeam(std::nullopt, false);
  EXPECT_FALSE(Info::IsEnemyTeam(enemy->mPawnInstance));
}

TEST_F(BattlePersistentInfoTest, RoundsInstallTheirTeamsUntilTheSeriesOrAnEnemyRoundRunsOut) {
  const std::vector<Team> players = {{Hero(1, 1, 1)}, {Hero(2, 1, 1)}, {Hero(3, 1, 1)}};
  const std::vector<Team> enemies = {{Hero(11, 1, 1)}, {Hero(12, 1, 1)}};  // no third round
  Info::SetPlayerTeams(players);
  Info::SetEnemyTeams(enemies);
  ASSERT_EQ(Info::Round(), -1);

  for (int32_t round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    EXPECT_TRUE(Info::StartNextRound());
    EXPECT_EQ(Info::Round(), round);
    EXPECT_EQ(Info::playerTeam()->at(0), players[round][0]);
    EXPECT_EQ(Info::enemyTeam()->at(0), enemies[round][0]);
    EXPECT_FALSE(Info::IsPlayerTeamEmpty());
    EXPECT_FALSE(Info::IsEnemyTeamEmpty());
  }

  // Round 2 has players but no enemy list: the enemy side is empty and the series ends.
  EXPECT_FALSE(Info::StartNextRound());
  EXPECT_EQ(Info::Round(), 2);
  EXPECT_EQ(Info::enemyTeam(), nullptr);
  EXPECT_TRUE(Info::IsEnemyTeamEmpty());
  EXPECT_FALSE(Info::IsPlayerTeamEmpty());
  EXPECT_EQ(Info::playerTeam()->at(0), players[2][0]);

  // A fourth call ends the series without touching the teams; its flags are cleared.
  Info::SetEnemyTeam(Team{Hero(13, 1, 1)}, false);
  const auto enemyBefore = Info::enemyTeam()->at(0);
  EXPECT_FALSE(Info::StartNextRound());
  EXPECT_EQ(Info::Round(), 3);
  EXPECT_EQ(Info::playerTeam()->at(0), players[2][0]);
  EXPECT_EQ(Info::enemyTeam()->at(0), enemyBefore);
  EXPECT_FALSE(Info::IsPlayerTeamEmpty());
  EXPECT_FALSE(Info::IsEnemyTeamEmpty());

  // Clear starts a new series at round 0; a player round without a hero kind ends it.
  Info::Clear();
  Info::SetPlayerTeams(std::vector<Team>{{Hero(1, 0, 1)}});
  Info::SetEnemyTeams(enemies);
  EXPECT_FALSE(Info::StartNextRound());
  EXPECT_EQ(Info::Round(), 0);
  EXPECT_TRUE(Info::IsPlayerTeamEmpty());
  EXPECT_FALSE(Info::IsEnemyTeamEmpty());
}

TEST_F(BattlePersistentInfoTest, ClearDropsTheBattleAndKeepsModeSideReplayAndOpponent) {
  ChapterLayoutTable().Load("1001 1 b s l p c 2\n", false);
  Info::SetBattleInfo(BattleMode::Arena, 1001);
  Info::SetPlayerTeam(Team{Hero(1, 1, 10)});
  Info::SetEnemyTeam(Team{}, false);  // marks the enemy side empty
  ASSERT_EQ(Info::averageLevel(), 10);
  Info::SetPlayerScale(BattlePersistentInfo::Scales(4));
  Info::SetPlayerTalents(BattlePersistentInfo::Talents(2));
  Info::SetEnemyTalents(BattlePersistentInfo::Talents(3));
  Info::SetPlayerHpPercents(BattlePersistentInfo::Fractions{0.5f});
  Info::SetEnemyHpPercents(BattlePersistentInfo::Fractions{0.25f});
  Info::SetEnemyDead(std::vector<bool>{true, false, false, false});
  Info::SetPlayerTeams(std::vector<Team>{{Hero(2, 1, 1)}});
  Info::SetEnemyTeams(std::vector<Team>{{Hero(3, 1, 1)}});
  Info::SetRound(1);
  Info::AddEnemyProxy(std::make_shared<DataStructure::BattlePawnProxyDesc>());
  Info::SetBattleChallengeLevel(7);
  Info::SetBattleProgression(123456789012);
  Info::SetBattleResult(BattleResult::Victory);
  Info::SetOpponentID(99);
  Info::SetOpponentGuild(5);
  Info::SetReplayType(ReplayType::GuildWar);
  const auto battle = std::make_shared<const DataStructure::GuildWarBattle>();
  Info::SetReplayData(battle);
  Info::SetReplayStream({1, 2, 3, 4}, 0);
  const auto stream = Info::GetReplayStream();

  Info::Clear();

  EXPECT_TRUE(Info::empty());
  EXPECT_EQ(Info::chapterKind(), 0);
  EXPECT_EQ(Info::challengeLevel(), 0);
  EXPECT_EQ(Info::progression(), 0);
  EXPECT_EQ(Info::battleResult(), BattleResult::Undecided);
  EXPECT_EQ(Info::Round(), -1);
  EXPECT_EQ(Info::stageDesc(), nullptr);
  EXPECT_EQ(Info::playerTeam(), nullptr);
  EXPECT_EQ(Info::enemyTeam(), nullptr);
  EXPECT_EQ(Info::playerExtraAttributeScale(), nullptr);
  EXPECT_EQ(Info::playerTalents(), nullptr);
  EXPECT_EQ(Info::enemyTalents(), nullptr);
  EXPECT_EQ(Info::playerTeamHpPercents(), nullptr);
  EXPECT_EQ(Info::enemyHpPercents(), nullptr);
  EXPECT_EQ(Info::enemyDead(), nullptr);
  EXPECT_TRUE(Info::enemyProxyDescList().empty());
  EXPECT_FALSE(Info::StartNextRound());  // the series went with Clear
  Info::Clear();
  Info::SetPlayerTeam(Team{Hero(1, 1, 30)});
  EXPECT_EQ(Info::averageLevel(), 30);  // the cached level went too

  // What stays: set up again only with SetBattleInfo, a replay start finds its type,
  // source and stream, and the round flags keep their last word.
  Info::Clear();
  Info::SetIsEnemyTeamEmpty(true);
  Info::Clear();
  EXPECT_EQ(Info::mode(), BattleMode::Arena);
  EXPECT_EQ(Info::offensiveOrDefensive(), OffensiveOrDefensive::Defensive);
  EXPECT_EQ(Info::replayType(), ReplayType::GuildWar);
  EXPECT_EQ(Info::replayData(), battle);
  EXPECT_EQ(Info::GetReplayStream(), stream);
  EXPECT_EQ(Info::opponentID(), 99);
  EXPECT_EQ(Info::opponentGuild(), 5);
  EXPECT_FLOAT_EQ(Info::objectiveDuration(), 180.0f);
  EXPECT_TRUE(Info::IsEnemyTeamEmpty());
}

TEST_F(BattlePersistentInfoTest, SetBattleInfoTakesStageAndSideFromTheLayoutRowWhenThereIsOne) {
  ChapterLayoutTable().Load("1001 1 bundle_a stage_a layout_a path_a camera_a 2\n", false);

  Info::SetBattleInfo(BattleMode::Campaign, 1001);
  ASSERT_NE(Info::stageDesc(), nullptr);
  EXPECT_EQ(Info::stageDesc()->mStageBundleName, "bundle_a");
  EXPECT_EQ(Info::stageDesc()->mStageAssetName, "stage_a");
  EXPECT_EQ(Info::stageDesc()->mStageLayoutAssetName, "layout_a");
  EXPECT_EQ(Info::stageDesc()->mStageProgressionAssetName, "path_a");
  EXPECT_EQ(Info::stageDesc()->mStageCameraTrackAssetName, "camera_a");
  EXPECT_EQ(Info::offensiveOrDefensive(), OffensiveOrDefensive::Defensive);

  // A hot fix replacing the row later does not change the battle already set up.
  ChapterLayoutTable().Hotfix("1001 1 b2 s2 l2 p2 c2 1", false);
  EXPECT_EQ(Info::stageDesc()->mStageAssetName, "stage_a");

  // Without a row the stage and side stay as they were; Clear dropped only the stage.
  Info::SetBattleInfo(BattleMode::Campaign, 1002);
  EXPECT_EQ(Info::chapterKind(), 1002);
  EXPECT_EQ(Info::stageDesc()->mStageAssetName, "stage_a");
  Info::Clear();
  Info::SetBattleInfo(BattleMode::Challenge, 1002);
  EXPECT_FALSE(Info::empty());
  EXPECT_EQ(Info::mode(), BattleMode::Challenge);
  EXPECT_EQ(Info::stageDesc(), nullptr);
  EXPECT_EQ(Info::offensiveOrDefensive(), OffensiveOrDefensive::Defensive);
}

TEST_F(BattlePersistentInfoTest, SetBattleInfoTakesNamesAndCostsFromTheModesChapterRow) {
  GuildChapterTable().Load("10 0 order_g name_g banner_g 1000 0 0\n", false);
  XenoChapterTable().Load("21 1 0 1 3 6 120 order_x name_x bundle stage layout progression camera no_desc 12 3000 0\n",
                          false);

  Info::SetBattleInfo(BattleMode::Xeno, 21);
  EXPECT_EQ(Info::difficulty(), 3);
  EXPECT_EQ(Info::staminaCost(), 6);
  EXPECT_EQ(Info::nameKey(), "name_x");
  EXPECT_EQ(Info::orderKey(), "order_x");

  // Other modes leave the names alone; Legion has none.
  Info::SetBattleInfo(BattleMode::Campaign, 21);
  EXPECT_EQ(Info::nameKey(), "name_x");
  Info::SetBattleInfo(BattleMode::GuildChapter, 10);
  EXPECT_EQ(Info::nameKey(), "name_g");
  EXPECT_EQ(Info::orderKey(), "order_g");
  EXPECT_EQ(Info::difficulty(), 3);
  Info::SetBattleInfo(BattleMode::Legion, 3001001);
  EXPECT_EQ(Info::nameKey(), "");
  EXPECT_EQ(Info::orderKey(), "");

  // A chapter its table lacks is logged and changes nothing but mode and chapter.
  Info::SetBattleInfo(BattleMode::GuildChapter, 10);
  for (const BattleMode mode : {BattleMode::GuildChapter, BattleMode::Xeno}) {
    SCOPED_TRACE(static_cast<int>(mode));
    LogCapture log;
    Info::SetBattleInfo(mode, 77);
    EXPECT_FALSE(Info::empty());
    EXPECT_EQ(Info::mode(), mode);
    EXPECT_EQ(Info::chapterKind(), 77);
    EXPECT_EQ(Info::nameKey(), "name_g");
    EXPECT_EQ(Info::difficulty(), 3);
    EXPECT_TRUE(log.Contains("chapter 77"));
  }
}

TEST_F(BattlePersistentInfoTest, TheReplayStreamKeepsItsBytesForWhoeverHoldsItsReader) {
  Info::SetReplayStream({0xff, 0xff, 0x07, 0x00, 0x00, 0x00, 0x2a}, 2);
  const auto first = Info::GetReplayStream();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Position(), 2u);

  // Replaced while the first is still being read: the first reader stays valid.
  Info::SetReplayStream({0x09, 0x00, 0x00, 0x00}, 0);
  EXPECT_EQ(first->ReadI32(), 7);
  EXPECT_EQ(first->ReadU8(), 0x2a);
  EXPECT_EQ(Info::GetReplayStream()->ReadI32(), 9);

  Info::SetReplayStream({}, 0);
  EXPECT_EQ(Info::GetReplayStream()->Remaining(), 0u);

  LogCapture log;
  Info::SetReplayStream({1, 2}, 3);
  EXPECT_EQ(Info::GetReplayStream(), nullptr);
  EXPECT_TRUE(log.Contains("SetReplayStream: position 3 lies beyond the 2 bytes"));
}

}  // namespace
