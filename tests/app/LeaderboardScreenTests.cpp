// The rankings drawn by the client against the scripted server: the login of
// leaderboard.txt, then the mode selection's Rankings button, the front page, the
// campaign board's ranking panel paged to its end (leaderboard-front.txt), and the
// first Ranging boss's board with two teams shown (leaderboard-ranging.txt). The server
// checks each leaderboard request's fields as the transcripts name them (the header's
// player query and range queries, the pages' starts and counts, the Ranging board's two
// queries, the team snapshots); a run passes only when its transcript was played to
// its end. The first state of each screen against its golden.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace leaderboard_screen_tests {

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kToRankings = "--await-network --random-seed 3 --size 640x360 " + kLoginTap +
                                "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
                                "--tap 1000:ModeSelection/Scroll/Viewport/WorldRoot/ButtonLeaderboard/Button ";

ClientRun RunWith(const std::string& topic, const std::string& arguments) {
  return RunClient(arguments, ScriptedServerCommand(
                                  std::vector<std::string>{kTranscripts + "leaderboard.txt", kTranscripts + topic}));
}
// Whether the server reached the transcript's last line, the closing pings.
bool PlayedToTheEnd(const ClientRun& run) { return run.out.find(": pings count=2") != std::string::npos; }

TEST(LeaderboardScreenTest, FrontPageShowsTheFirstPlacesAndMatchesItsGolden) {
  TempFolder folder("leaderboard-front");
  const std::string picture = folder / "front.png";
  const ClientRun run = RunWith("leaderboard-front.txt", kToRankings + "--frames 1100 --dump-screens --screenshot '" +
                                                             picture + "' --when-settled LeaderBoard");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  // The header's queries were the transcript's (player 4711, board 12; boards 0 to 11
  // from rank 1, one each) and the five briefs were asked for.
  EXPECT_NE(run.out.find("await LeaderboardQueryRangeByRank type=11 first=1 count=1"), std::string::npos);
  EXPECT_NE(run.out.find("AccountBriefLoad mServerID=7 mPlayerID=5500"), std::string::npos) << Failure(run);
  // The nickname with brackets is shown as written.
  EXPECT_NE(run.out.find("Cyra <b>"), std::string::npos);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "leaderboard_front");
}

#ifdef GAME_DEVELOPER_BUILD
// The campaign board: the first page's picture once the player's own row is there, then
// two load-mores (the list dragged to its end first) ask for start 10 count 20 and start
// 20 count 30, and the 25 ranks end the transcript.
TEST(LeaderboardScreenTest, CampaignBoardPagesToItsEndAndMatchesItsGolden) {
  TempFolder folder("leaderboard-chapter");
  const std::string picture = folder / "chapter.png";
  const std::string more = "LeaderBoard/LeaderBoardContent/Window/Scroll/Viewport/Layout/LoadMore";
  const ClientRun run =
      RunWith("leaderboard-front.txt",
              kToRankings +
                  "--frames 1600 --tap 1100:LeaderBoard/Window/RankGroup/RankCell3 --show-dialog "
                  "1190:leaderboard-scroll-end --tap 1200:" +
                  more + " --show-dialog 1290:leaderboard-scroll-end --tap 1300:" + more + " --screenshot '" + picture +
                  "' --when-settled LeaderBoard/LeaderBoardContent/Window/MyRank/TemplateRoot/MyRank");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(PlayedToTheEnd(run)) << Failure(run);
  ExpectPictureMatchesGolden(picture, "leaderboard_chapter");
}

// The Ranging board of catalog 0 as the Ranging screen opens it: its first state with
// ten of the twelve ranks, then the first row's and the own row's teams asked for.
TEST(LeaderboardScreenTest, RangingBoardListsTenAndShowsTeamsAndMatchesItsGolden) {
  TempFolder folder("leaderboard-ranging");
  const std::string picture = folder / "ranging.png";
  const ClientRun run =
      RunWith("leaderboard-ranging.txt",
              "--await-network --random-seed 3 --size 640x360 " + kLoginTap +
                  "--frames 1400 --show-dialog 1000:leaderboard-ranging "
                  "--tap 1100:RangingLeaderBoard/Window/Scroll/Viewport/Layout/Rank1/ButtonShowExtension "
                  "--tap 1150:RangingLeaderBoard/Window/MyRank/Template/ButtonShowExtension --screenshot '" +
                  picture + "' --when-settled RangingLeaderBoard/Window/Scroll/Viewport/Layout/Rank10");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(PlayedToTheEnd(run)) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "leaderboard_ranging");
}
#endif

}  // namespace leaderboard_screen_tests
