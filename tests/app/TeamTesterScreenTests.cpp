// The team tester in the client (developer builds), on the sample record of player 1234
// against guild chapter 4001001: the test button plays the whole battle in the ordinary
// battle scene, whose test mode hands its summary back and loads the tester again, which
// shows the record's header with the summary (in simplified Chinese, the tools' own
// script, hero names included). The picture is taken once that text has
// settled after the return.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace team_tester_screen_tests {

TEST(TeamTesterScreenTest, ARecordedTeamPlaysItsBattleAndComesBackWithItsResult) {
#ifndef GAME_DEVELOPER_BUILD
  GTEST_SKIP() << "the team tester is in developer builds only";
#else
  TempFolder folder("team-tester-picture");
  const std::string picture = folder / "team-tester.png";
  const ClientRun run = RunClient(
      "--scene TeamTester --company tarnvel --battle-seed 1 --size 960x540 --frames 6000 "
      "--type 10:Canvas/TeamTester/Layout/IDInput=1234 --type 20:Canvas/TeamTester/Layout/ChapterInput=4001001 "
      "--tap 30:Canvas/TeamTester/Test --screenshot '" +
          picture + "' --when-settled Canvas/TeamTester/Info --after-loading",
      "", SystemLanguage::ChineseSimplified);
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("Record Found: 1234_5_4001001"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Test Guild Chapter"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("number of Enemy Proxys: 3"), std::string::npos) << run.log;
  // Back in the tester: the header, the share of the boss's hit points, the summary.
  const std::size_t shown = run.log.find("TeamTester: last test");
  ASSERT_NE(shown, std::string::npos) << run.log;
  const std::string text = run.log.substr(shown, run.log.find('\n', shown) - shown);
  for (const char* piece : {"玩家: 1234", "章节: 4001001", "模式: 公会副本", "总伤害: 125000", "伤害占比: 12.5%",
                            "测试结果", "伤害:", "总伤害:"})
    EXPECT_NE(text.find(piece), std::string::npos) << piece << " in " << text;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("TapPath"), std::string::npos) << run.log;
  ExpectPictureMatchesGolden(picture, "team_tester");
#endif
}

}  // namespace team_tester_screen_tests
