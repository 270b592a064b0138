// The challenge tower's selection, chapter info and rankings drawn by the client against
// the scripted server's tower (data/transcripts/tower.txt: floor 20 of the main tower,
// the green tower closed on the login's weekday), reached as a player reaches them: the
// hub's adventure tab opens the mode selection, whose map is dragged to its tower; the
// tower opens the selection, the main tower its floors, and the floor screen's buttons
// the rankings (tower-rankings.txt: 25 climbers) and the next floor's chapter info.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace tower_selection_screen_tests {

const std::string kTower = GAME_SOURCE_DIR "/data/transcripts/tower.txt";
const std::string kRankings = GAME_SOURCE_DIR "/data/transcripts/tower-rankings.txt";
// The prefixes ending in a slash take an object's name directly, and the option strings end in a
// space so that another option can follow. Namespace-scope strings in one file are initialised
// from top to bottom, so kMap must stay above kToTheSelection, and kSelection above kToTheFloors.
const std::string kMap = "Canvas/ModeSelection/Scroll/Viewport/WorldRoot/";
// The inputs take frames 900, 950 and 1000, and kToTheFloors adds one at 1100, so whatever a test
// appends belongs at a later frame.
const std::string kToTheSelection = "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure --drag '950:" + kMap +
                                    "ButtonLegion/Button>" + kMap + "ButtonArena/Button' --tap 1000:" + kMap +
                                    "ButtonChallengeTower/Button ";
const std::string kSelection = "Canvas/ChallengeTowerSelection/Towers/";
const std::string kToTheFloors = kToTheSelection + "--tap 1100:" + kSelection + "Tower0 ";
const std::string kRows = "Canvas/ChallengeTowerRankings/Window/RankingList/Viewport/Content/";

// The seeds and the picture size are fixed here because the goldens depend on them; each caller
// adds its own --frames. A test that opens the rankings must pass kTower as well as kRankings,
// since its list replaces the default.
ClientRun RunTower(const std::string& options, const std::vector<std::string>& transcripts = {kTower}) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + options,
                   ScriptedServerCommand(transcripts));
}

// Uses EXPECT rather than ASSERT, so the picture is still compared after a missing sprite has been
// reported.
void ExpectEverySpriteThere(const ClientRun& run) {
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
}

TEST(TowerSelectionScreenTest, TheSelectionFromTheModeSelectionFirstStateMatchesItsGolden) {
  TempFolder folder("tower-selection-picture");
  const std::string picture = folder / "selection.png";
  const ClientRun run = RunTower(kToTheSelection + "--frames 1300 --dump-screens --screenshot '" + picture +
                                 "' --when-settled Canvas/ChallengeTowerSelection");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemChallengeTowerSelection"), std::string::npos) << run.log;
  // Dumped paths start below the screen's own object: the tap path
  // Canvas/ChallengeTowerSelection/Towers/Tower0 is dumped as Towers/Tower0. The trailing spaces
  // end the object's name, so a longer path does not match.
  EXPECT_TRUE(
      InOrder(run.out, {"top ChallengeTowerSelection (UISystemChallengeTowerSelection)", "button Towers/Tower0 ",
                        "button Towers/Tower3 ", "text Towers/Tower4/Title/Label ", "text Towers/Tower4/Lock/Tips "}))
      << run.out;
  // Searches the output of the whole run and has no trailing space, so a button on Tower4 or on
  // anything below it fails in any dump.
  EXPECT_EQ(run.out.find("button Towers/Tower4"), std::string::npos) << "the twilight tower takes no taps";
  ExpectEverySpriteThere(run);
  ExpectPictureMatchesGolden(picture, "tower_selection");
}

TEST(TowerSelectionScreenTest, AClosedTowerAndTheTwilightTowerTakeNoTapWhileTheMainTowerOpensItsFloors) {
  const ClientRun run = RunTower(kToTheSelection + "--tap 1100:" + kSelection + "Tower2 --tap 1150:" + kSelection +
                                 "Tower4 --tap 1200:" + kSelection + "Tower0 --frames 1400");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  // Named strings, because InOrder is handed their c_str() pointers, which must stay valid during
  // the call.
  const std::string closed = "tap " + kSelection + "Tower2", main = "tap " + kSelection + "Tower0";
  EXPECT_TRUE(InOrder(run.log, {closed.c_str(), main.c_str(), "opening UISystemChallengeTower (0, 0, 0)"})) << run.log;
  // rfind looks backwards from the main tower's tap, so npos means that no floor screen was opened
  // earlier by the taps on Tower2 or Tower4. The opening parenthesis matters: without it the text
  // would also match UISystemChallengeTowerSelection, which has rightly been opened by then.
  EXPECT_EQ(run.log.rfind("opening UISystemChallengeTower (", run.log.find(main)), std::string::npos)
      << "nothing opened before the main tower's tap: " << run.log;
}

TEST(TowerSelectionScreenTest, TheRankingsFirstStateMatchesItsGolden) {
  TempFolder folder("tower-rankings-picture");
  const std::string picture = folder / "rankings.png";
  // Rank10 is the last row of the first batch of ten, so waiting for it keeps a half-filled list
  // out of the picture.
  const ClientRun run = RunTower(kToTheFloors +
                                     "--tap 1300:Canvas/ChallengeTower/ButtonRankingList --frames 1700 "
                                     "--screenshot '" +
                                     picture + "' --when-settled " + kRows + "Rank10",
                                 {kTower, kRankings});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  // These lines come from the server's report, not from screen dumps, so the run needs no
  // --dump-screens. Ids 7301 and 7310 are the two ends of a batch of ten.
  EXPECT_TRUE(
      InOrder(run.out, {": await PlayerRequestTowerRankingList\n", ": PlayerRequestTowerRankingList towerKind=0",
                        "mPlayerID=7301 mNickname=\"Sable\"", "mPlayerID=7310 mNickname=\"Odile\""}))
      << run.out;
  ExpectEverySpriteThere(run);
  ExpectPictureMatchesGolden(picture, "tower_rankings");
}

#ifdef GAME_DEVELOPER_BUILD
// The first frame from which the dumps show the row of that rank; 0 for none.
int FirstFrameWithRow(const std::map<int, std::string>& dumps, int rank) {
  // The slash after the number keeps rank 1 from matching Rank10 to Rank19.
  const std::string row = "text Window/RankingList/Viewport/Content/Rank" + std::to_string(rank) + "/TowerLevel/Value";
  // The map is ordered by frame, so the first match is the earliest frame.
  for (const auto& [frame, dump] : dumps)
    if (dump.find(row) != std::string::npos) return frame;
  return 0;
}

// Each scroll to the end brings one more batch: 10 rows at first, 20 after frame 1500, all 25
// after frame 1600. The nickname looked for below holds a zero-width space after its "<"; its
// literal is split there because the following "b" is a hex digit and would otherwise be read as
// part of the \x8B escape.
TEST(TowerSelectionScreenTest, RankingRowsComeTenAtATimeAsTheListIsScrolledToItsEnd) {
  const ClientRun run = RunTower(kToTheFloors +
                                     "--tap 1300:Canvas/ChallengeTower/ButtonRankingList --show-dialog "
                                     "1500:leaderboard-scroll-end --show-dialog 1600:leaderboard-scroll-end "
                                     "--frames 1750 --dump-screens",
                                 {kTower, kRankings});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::map<int, std::string> dumps = Dumps(run.out);
  const int first = FirstFrameWithRow(dumps, 1);
  // The rankings button is tapped at frame 1300, so an earlier row would be wrong; the bound also
  // rejects the 0 of a row that never came.
  ASSERT_GT(first, 1300) << run.out;
  EXPECT_EQ(FirstFrameWithRow(dumps, 10), first);
  // Rows 11 to 20 after the first scroll to the end, 21 to 25 after the second.
  EXPECT_GE(FirstFrameWithRow(dumps, 11), 1500);
  // Two absent rows would compare equal, both being 0; the lower bound on row 11 rules that out,
  // as the one on row 21 does for row 25.
  EXPECT_EQ(FirstFrameWithRow(dumps, 20), FirstFrameWithRow(dumps, 11));
  // Row 11 must show before the second scroll at 1600, which proves that the first scroll alone
  // brought it.
  EXPECT_LT(FirstFrameWithRow(dumps, 11), 1600);
  EXPECT_GE(FirstFrameWithRow(dumps, 21), 1600);
  EXPECT_EQ(FirstFrameWithRow(dumps, 25), FirstFrameWithRow(dumps, 21));
  // With 25 climbers the third batch holds only five rows, so no row 26 may appear in any dump.
  EXPECT_EQ(FirstFrameWithRow(dumps, 26), 0);
  EXPECT_NE(run.out.find("Rank25/TowerLevel/Value \"21\""), std::string::npos) << run.out;
  // Another player's name is shown as typed, its markup escaped.
  EXPECT_NE(run.out.find("Rank15/Player/Nickname \"<\xE2\x80\x8B"
                         "b>Vex"),
            std::string::npos)
      << run.out;
  // Every row's player came in its batch's brief requests.
  EXPECT_NE(run.out.find("mPlayerID=7325 mNickname=\"Emrys\""), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: AccountBriefLoad"), std::string::npos) << run.out;
}
#endif

TEST(TowerSelectionScreenTest, TheNextFloorsChapterInfoFirstStateMatchesItsGolden) {
  TempFolder folder("tower-chapter-info-picture");
  const std::string picture = folder / "chapter-info.png";
  // The run waits for the window's Drops rather than for the window itself, so the picture is
  // taken with that part settled.
  const ClientRun run = RunTower(kToTheFloors +
                                 "--tap 1300:Canvas/ChallengeTower/Towers/Viewport/Content/Tower_21/ButtonChapterInfo "
                                 "--frames 1600 --dump-screens --screenshot '" +
                                 picture + "' --when-settled Canvas/ChallengeTowerChapterInfo/Window/Drops");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  // The next floor's: floor 21 of the main tower.
  EXPECT_TRUE(InOrder(run.out, {"top ChallengeTowerChapterInfo (UISystemChallengeTowerChapterInfo)",
                                "text Window/Title \"主塔\"", "text Window/Floor \"第21層\""}))
      << run.out;
  ExpectEverySpriteThere(run);
  ExpectPictureMatchesGolden(picture, "tower_chapter_info");
}

}  // namespace tower_selection_screen_tests
