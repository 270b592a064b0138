// The guild campaign drawn by the client against the scripted server after login.txt
// (guild-campaign.txt: the first boss cleared by 林小雨, the second open at 65%, its
// ranking of Ann, 林小雨 and Bram with a former member left out). The hub's campaign entry
// asks the server (2060) and opens the selector; its open chapter opens the chapter
// screen, its cleared chapter the history, asked for (2055). From the chapter screen the
// challenge opens the team entry, whose confirm fights the guild boss battle (mode 5);
// after it the castle reopens the hub and the chapter screen, which announces the
// battle's result once.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace guild_campaign_screen_tests {

const std::string kLogin = GAME_SOURCE_DIR "/data/transcripts/login.txt";
const std::string kCampaign = GAME_SOURCE_DIR "/data/transcripts/guild-campaign.txt";
const std::string kBriefs = GAME_SOURCE_DIR "/data/transcripts/guild-campaign-briefs.txt";
const std::string kHistory = GAME_SOURCE_DIR "/data/transcripts/guild-campaign-history.txt";
const std::string kBattle = GAME_SOURCE_DIR "/data/transcripts/guild-campaign-battle.txt";
const std::string kToCampaign =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild "
    "--tap 1000:Canvas/Guild/Content_activity/Scroll/Viewport/Content/Template_pve/buttonGOTO ";
const std::string kEntries = "Canvas/GuildCampaignSelector/Window/Scroll/Viewport/Content/";

ClientRun RunCampaign(const std::string& options, const std::vector<std::string>& transcripts) {
  return RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + kToCampaign + options,
      ScriptedServerCommand(transcripts));
}

TEST(GuildCampaignScreenTest, TheSelectorFirstStateMatchesItsGolden) {
  TempFolder folder("guild-campaign-selector");
  const std::string picture = folder / "selector.png";
  const ClientRun run = RunCampaign(
      "--frames 1400 --screenshot '" + picture + "' --when-settled Canvas/GuildCampaignSelector", {kLogin, kCampaign});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await CheckGuildChapter"), std::string::npos) << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "guild_campaign_selector");
}

TEST(GuildCampaignScreenTest, TheChapterFirstStateMatchesItsGolden) {
  TempFolder folder("guild-campaign-chapter");
  const std::string picture = folder / "chapter.png";
  const ClientRun run = RunCampaign("--frames 1500 --tap 1100:" + kEntries + "Chapter4001002 --screenshot '" + picture +
                                        "' --when-settled Canvas/GuildCampaignChapter",
                                    {kLogin, kCampaign, kBriefs});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.out.find("GuildOpenChapter"), std::string::npos) << "the chapter is open already: " << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "guild_campaign_chapter");
}

TEST(GuildCampaignScreenTest, AClearedChaptersHistoryIsAskedForAndMatchesItsGolden) {
  TempFolder folder("guild-campaign-history");
  const std::string picture = folder / "history.png";
  const ClientRun run = RunCampaign("--frames 1500 --tap 1100:" + kEntries + "Chapter4001001 --screenshot '" + picture +
                                        "' --when-settled Canvas/GuildCampaignHistory",
                                    {kLogin, kCampaign, kHistory, kBriefs});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await GuildBossDamageHistoryQuery value=4001001"), std::string::npos) << run.out;
  ExpectPictureMatchesGolden(picture, "guild_campaign_history");
}

TEST(GuildCampaignScreenTest, TheBossBattleIsFoughtAndTheCastleReopensTheChapter) {
  const std::string chapter = "Canvas/GuildCampaignChapter/Window/InfoSection/";
  const ClientRun run = RunCampaign("--frames 5800 --tap 1100:" + kEntries + "Chapter4001002 --tap 1200:" + chapter +
                                        "ChallengeButton --tap 1300:Canvas/BattleEntrance2/Window/ButtonLayout/"
                                        "ButtonChallenge --tap 2600:BattleResult/ButtonLayout/ButtonConfirm "
                                        "--tap '4600:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK' "
                                        "--dump-screens",
                                    {kLogin, kCampaign, kBriefs, kBattle});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {"top BattleEntrance2 ", ": await BattleStart mode=5 team=0", ": await BattleEnd",
                                "top BattleResult ", "top Castle ", "top PopupBox", "top GuildCampaignChapter "}))
      << run.out;
  EXPECT_NE(run.log.find("back from the guild boss battle of chapter 4001002"), std::string::npos) << run.log;
  // Back on the chapter over the hub, with Ann's new total and the boss worn to 57%; the
  // result's notice was shown once.
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top GuildCampaignChapter "), std::string::npos) << last;
  EXPECT_NE(last.find("open 1: Guild "), std::string::npos) << last;
  EXPECT_NE(last.find("\"940,000\""), std::string::npos) << last;
  EXPECT_NE(last.find("Slider/Number \"57%\""), std::string::npos) << last;
}

}  // namespace guild_campaign_screen_tests
