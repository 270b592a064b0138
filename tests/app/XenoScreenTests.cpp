// The Xeno chapters screen drawn by the client against the scripted server's Xeno event
// (data/transcripts/xeno.txt), reached as a player reaches it: the hub's adventure tab
// opens the mode selection, whose Xeno button opens the screen. Its first state matches
// its golden; a first visit asks for the records of the open chapters; the second
// catalog's mixed map hides the difficulty tabs; a chest is claimed from its popup; the
// challenge's battle is fought through the battle entrance and the castle reopens the
// screen after it; a short stamina refuses the challenge.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace xeno_screen_tests {

const std::string kXeno = GAME_SOURCE_DIR "/data/transcripts/xeno.txt";
const std::string kToTheXeno =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonXeno/Button ";

ClientRun RunXeno(const std::string& options, const std::string& server) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + kToTheXeno + options,
                   server);
}

ClientRun RunXeno(const std::string& options, const std::vector<std::string>& transcripts = {kXeno}) {
  return RunXeno(options, ScriptedServerCommand(transcripts));
}

// xeno.txt with each `from` replaced by its `to`, written into the folder.
std::string XenoWith(const TempFolder& folder, const std::vector<std::pair<std::string, std::string>>& edits,
                     const std::string& continuation = "") {
  std::string transcript = golden::ReadFile(kXeno);
  for (const auto& [from, to] : edits) {
    const size_t at = transcript.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) transcript.replace(at, from.size(), to);
  }
  std::ofstream(folder / "xeno.txt") << transcript << continuation;
  return ScriptedServerCommand(folder / "xeno.txt");
}

TEST(XenoScreenTest, TheChaptersFromTheModeSelectionFirstStateMatchesItsGolden) {
  TempFolder folder("xeno-picture");
  const std::string picture = folder / "xeno.png";
  const ClientRun run = RunXeno("--frames 1400 --screenshot '" + picture + "' --when-settled Canvas/Xeno");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemXeno (1, 0, 0)"), std::string::npos) << run.log;
  // Every open chapter has its record: nothing is asked for.
  EXPECT_EQ(run.out.find("XenoChapterRecordInsert"), std::string::npos) << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and banner is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "xeno");
}

TEST(XenoScreenTest, AFirstVisitAsksForTheOpenChaptersRecordsAndOpensAtNormal) {
  TempFolder folder("xeno-first");
  // A fresh event (no records, no chests taken, nothing earned): the first chapter of
  // catalog 1 and catalog 2's Normal and Hard chapters are open, in table order.
  const std::string server =
      XenoWith(folder,
               {{"XenoChapterRecordLoad records=[", "# XenoChapterRecordLoad records=["},
                {"XenoChapterRewardLoad records=[", "# XenoChapterRewardLoad records=["},
                {"mMoney=860 mMoneyTotal=2450", "mMoney=0 mMoneyTotal=0"}},
               "await XenoChapterRecordInsert value=7001101\nawait XenoChapterRecordInsert value=7002101\n"
               "await XenoChapterRecordInsert value=7002201\n");
  const ClientRun run = RunXeno("--frames 1300 --dump-screens", server);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out,
                      {": await XenoChapterRecordInsert value=7001101", ": await XenoChapterRecordInsert value=7002101",
                       ": await XenoChapterRecordInsert value=7002201"}))
      << run.out;
  EXPECT_EQ(run.out.find("left unanswered: XenoChapterRecordInsert"), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("text ChapterSection/DifficultyDisplay \"普通\""), std::string::npos) << last;
  EXPECT_NE(last.find("text Stamina/Label \"6\""), std::string::npos) << "the Normal chapter 7001101: " << last;
  EXPECT_NE(last.find("text Revenue/Label \"0\""), std::string::npos) << last;
}

TEST(XenoScreenTest, TheSecondCatalogsMixedMapHidesTheTabsAndItsEntriesSwitchDifficulty) {
  const ClientRun run = RunXeno(
      "--frames 1300 --tap 1100:Canvas/Xeno/CatalogSelector/ButtonNext "
      "--tap '1200:Canvas/Xeno/ChapterSection/Xeno_Chapter_Map_1_2(Clone)/Point3/Template(Clone)' --dump-screens");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const auto dumps = Dumps(run.out);
  std::string afterTurn, afterTap;
  for (const auto& [frame, dump] : dumps) {
    if (frame >= 1100 && frame < 1200) afterTurn = dump;
    if (frame >= 1200) afterTap = dump;
  }
  // Catalog 2 holds one chapter per difficulty: the map shows all three, the tabs and the
  // difficulty's name go, and its first uncleared chapter (Hard, 8 stamina) is selected.
  ASSERT_FALSE(afterTurn.empty() || afterTap.empty()) << run.out;
  EXPECT_EQ(afterTurn.find("ChapterSection/DifficultyTab/Tab0"), std::string::npos) << afterTurn;
  EXPECT_EQ(afterTurn.find("ChapterSection/DifficultyDisplay"), std::string::npos) << afterTurn;
  EXPECT_NE(afterTurn.find("text Stamina/Label \"8\""), std::string::npos) << afterTurn;
  // The Nightmare chapter is locked behind the Hard one: selected, it cannot be challenged.
  EXPECT_NE(afterTap.find("text Stamina/Label \"10\""), std::string::npos) << afterTap;
  EXPECT_NE(afterTap.find("button ButtonChallenge \"挑戰\" not interactable"), std::string::npos) << afterTap;
}

TEST(XenoScreenTest, AChestIsClaimedFromItsPopupAndTheRevenueFollowsTheMoney) {
  const ClientRun run = RunXeno(
      "--frames 1400 --tap 1100:Canvas/Xeno/CatalogRewards/Rewards/Chest1 "
      "--tap '1200:Canvas/CatalogRewardPopup(Clone)/Window/ButtonLayout/ButtonAccept' --dump-screens",
      {kXeno, GAME_SOURCE_DIR "/data/transcripts/xeno-claim.txt"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {": await XenoChapterRewardAccept xeno=1 catalog=1 difficulty=1 index=1",
                                ": XenoChapterRewardAccept xeno=1 catalog=1 difficulty=1"}))
      << run.out;
  EXPECT_EQ(run.out.find("left unanswered: XenoChapterRewardAccept"), std::string::npos) << run.out;
  // The money push refreshes the open screen's revenue.
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top Xeno "), std::string::npos) << last;
  EXPECT_NE(last.find("text Revenue/Label \"2,650\""), std::string::npos) << last;
}

TEST(XenoScreenTest, TheChallengesBattleIsFoughtAndTheCastleReopensTheScreen) {
  const ClientRun run = RunXeno(
      "--frames 3600 --tap 1100:Canvas/Xeno/CatalogSelector/ButtonNext "
      "--tap '1150:Canvas/Xeno/ChapterSection/Xeno_Chapter_Map_1_2(Clone)/Point1/Template(Clone)' "
      "--tap 1200:Canvas/Xeno/ButtonChallenge --tap 1300:Canvas/BattleEntrance/Window/ButtonLayout/ButtonChallenge "
      "--tap 1400:BattleResult/ButtonLayout/ButtonConfirm "
      "--dump-screens",
      {kXeno, GAME_SOURCE_DIR "/data/transcripts/xeno-battle.txt"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {": await BattleStart mode=4 chapter=7002101 team=0", ": await BattleEnd result=1\n",
                                "top BattleResult ", "top Castle ", "top Xeno "}))
      << run.out;
  // Back at the chapter it fought: the second catalog's mixed map, without the tabs the
  // first catalog shows, with the money the battle brought.
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top Xeno "), std::string::npos) << last;
  EXPECT_NE(last.find("text Revenue/Label \"2,510\""), std::string::npos) << last;
  EXPECT_EQ(last.find("ChapterSection/DifficultyTab/Tab0"), std::string::npos) << last;
  EXPECT_NE(last.find("text Stamina/Label \"6\""), std::string::npos) << last;
}

TEST(XenoScreenTest, AShortStaminaRefusesTheChallenge) {
  TempFolder tired("xeno-stamina");
  const ClientRun shortStamina = RunXeno("--frames 1300 --tap 1100:Canvas/Xeno/ButtonChallenge --dump-screens",
                                         XenoWith(tired, {{"mStamina=40", "mStamina=2"}}));
  ASSERT_EQ(shortStamina.exitCode, 0) << Failure(shortStamina);
  EXPECT_NE(shortStamina.out.find("體力不足。"), std::string::npos) << shortStamina.out;
  EXPECT_EQ(shortStamina.out.find("open 2: BattleEntrance"), std::string::npos) << shortStamina.out;
}

}  // namespace xeno_screen_tests
