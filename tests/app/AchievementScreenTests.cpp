// The achievement records drawn by the client against the scripted server: the login of
// leaderboard.txt, the Rankings front page and the campaign board (achievements.txt),
// then the board's reward button. The screen asks for the campaign records; the server
// sends two reached records and one reward flag. The first state against its golden.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace achievement_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

TEST(AchievementScreenTest, TheCampaignBoardsRewardButtonOpensItsRecordsAndMatchesItsGolden) {
  TempFolder folder("achievements-chapter");
  const std::string picture = folder / "achievements.png";
  const ClientRun run = RunClient("--await-network --random-seed 3 --size 640x360 " + kLoginTap +
                                      "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
                                      "--tap 1000:ModeSelection/Scroll/Viewport/WorldRoot/ButtonLeaderboard/Button "
                                      "--tap 1100:LeaderBoard/Window/RankGroup/RankCell3 "
                                      "--tap 1200:LeaderBoard/LeaderBoardContent/Window/ButtonReward "
                                      "--frames 1500 --dump-screens --screenshot '" +
                                      picture + "' --when-settled Canvas/Achievement",
                                  ScriptedServerCommand(std::vector<std::string>{kTranscripts + "leaderboard.txt",
                                                                                 kTranscripts + "achievements.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": pings count=2"), std::string::npos) << "the transcript was played to its end: " << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top Achievement (UISystemAchievement)"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "achievements_chapter");
}

#endif

}  // namespace achievement_screen_tests
