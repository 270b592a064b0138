// The Xarena screen drawn by the client against the scripted server's Xarena
// (data/transcripts/xarena.txt), reached as a player reaches it: the hub's adventure tab
// opens the mode selection, whose Xarena button opens the screen. Its preparation's
// requests and the ladder's brief requests are answered in their order; the entrance,
// settled, and the season rewards panel match their goldens; the honour draw
// (xarena-draw.txt) is asked for and its honour shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace xarena_screen_tests {

const std::string kXarena = GAME_SOURCE_DIR "/data/transcripts/xarena.txt";
const std::string kToTheXarena =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonXarena/Button ";

ClientRun RunXarena(const std::string& options, const std::vector<std::string>& transcripts = {kXarena}) {
  return RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + kToTheXarena + options,
      ScriptedServerCommand(transcripts));
}

void ExpectEverySpriteThere(const ClientRun& run) {
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  EXPECT_EQ(run.log.find("can not found bot data"), std::string::npos) << run.log;
}

TEST(XarenaScreenTest, TheEntranceFromTheModeSelectionFirstStateMatchesItsGolden) {
  TempFolder folder("xarena-entrance-picture");
  const std::string picture = folder / "entrance.png";
  const ClientRun run = RunXarena("--frames 1400 --screenshot '" + picture + "' --when-settled Canvas/Xarena");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemXarena"), std::string::npos) << run.log;
  EXPECT_NE(run.log.find("Xarena top participants loaded, total 50"), std::string::npos) << run.log;
  // The preparation asks for the top list and enters the season; the top list's rows
  // then ask for their players' briefs, the first and the last of them here.
  ASSERT_TRUE(InOrder(run.out, {": await XarenaTopParticipantLoad\n", ": expect XarenaSeasonEntrance\n",
                                ": XarenaTopParticipantLoad ", ": expect AccountBriefLoad\n",
                                "mPlayerID=6201 mNickname=\"Sable\"", "mPlayerID=6250 mNickname=\"Briar\""}));
  EXPECT_EQ(run.out.find("left unanswered: Xarena"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: AccountBriefLoad"), std::string::npos) << run.out;
  ExpectEverySpriteThere(run);
  ExpectPictureMatchesGolden(picture, "xarena_entrance");
}

TEST(XarenaScreenTest, TheSeasonRewardsPanelFirstStateMatchesItsGolden) {
  TempFolder folder("xarena-season-rewards-picture");
  const std::string picture = folder / "rewards.png";
  const ClientRun run =
      RunXarena("--frames 1500 --tap 1100:Canvas/Xarena/Entrance/ButtonSeasonReward --screenshot '" + picture +
                "' --when-settled Canvas/Xarena/Rewards/Window/Content/Scroll/Viewport/Content/Tier1");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  ExpectEverySpriteThere(run);
  ExpectPictureMatchesGolden(picture, "xarena_season_rewards");
}

TEST(XarenaScreenTest, TheDrawAsksForTheHonourAndShowsWhatTheServerGave) {
  const ClientRun run = RunXarena("--frames 1600 --tap 1400:Canvas/Xarena/Entrance/ButtonDrawReward --dump-screens",
                                  {kXarena, GAME_SOURCE_DIR "/data/transcripts/xarena-draw.txt"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.out.find("left unanswered: Xarena"), std::string::npos) << run.out;
  EXPECT_NE(run.log.find("xarena draw reward, add honor 4020"), std::string::npos) << run.log;
  // The reward notice shows the honour the server gave.
  EXPECT_TRUE(InOrder(run.out, {": XarenaDrawReward result=0", "top RewardReceive(Clone)", "Number \"4,020\""}))
      << run.out;
}

}  // namespace xarena_screen_tests
