// The guild store and the guild leaderboards drawn by the client against the scripted
// server after login.txt. The store is reached through the guild go-to action (the tray's
// guild tab, the hub, the store over it) with the stock of guild-store.txt, shown without
// asking for one; a paid restock (guild-store-restock.txt) sends 135 for merchant 2,
// manually, and draws the new stock with the points the server counted. The leaderboards
// open from the hub's leaderboard entry, ask for both boards and show once the war board
// is in.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace guild_store_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kLogin = GAME_SOURCE_DIR "/data/transcripts/login.txt";
const std::string kStore = GAME_SOURCE_DIR "/data/transcripts/guild-store.txt";
const std::string kRestock = GAME_SOURCE_DIR "/data/transcripts/guild-store-restock.txt";
const std::string kBoards = GAME_SOURCE_DIR "/data/transcripts/guild-leaderboard.txt";

ClientRun RunGuild(const std::string& options, const std::vector<std::string>& transcripts) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + options,
                   ScriptedServerCommand(transcripts));
}

TEST(GuildStoreScreenTest, TheStoreFromTheGuildActionFirstStateMatchesItsGolden) {
  TempFolder folder("guild-store-picture");
  const std::string picture = folder / "guild-store.png";
  const ClientRun run = RunGuild(
      "--frames 1400 --show-dialog 900:action-14 --screenshot '" + picture + "' --when-settled Canvas/GuildStore",
      {kLogin, kStore});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemGuildStore"), std::string::npos) << run.log;
  EXPECT_EQ(run.out.find("MerchantRefresh"), std::string::npos) << "the cached stock is shown: " << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "guild_store");
}

TEST(GuildStoreScreenTest, APaidRestockSendsTheManualRefreshAndDrawsTheNewStock) {
  const std::string store = "Canvas/GuildStore/Window/";
  const ClientRun run = RunGuild("--frames 1500 --dump-screens --show-dialog 900:action-14 --tap 1100:" + store +
                                     "buttonRefresh --tap '1160:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK'",
                                 {kLogin, kStore, kRestock});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await MerchantRefresh merchant=2 manually=1"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: MerchantRefresh"), std::string::npos) << "one restock: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("text Window/GuildPointRoot/GuildPoint \"290\""), std::string::npos) << last;
  EXPECT_NE(last.find("Store_5/Name"), std::string::npos) << "the new stock's six goods: " << last;
}

TEST(GuildLeaderboardScreenTest, TheBoardsFirstStateMatchesItsGolden) {
  TempFolder folder("guild-leaderboard-picture");
  const std::string picture = folder / "guild-leaderboard.png";
  const ClientRun run = RunGuild(
      "--frames 1400 --tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild "
      "--tap 1000:Canvas/Guild/Content_activity/Scroll/Viewport/Content/Template_leaderboard/buttonGOTO --screenshot "
      "'" +
          picture + "' --when-settled Canvas/GuildLeaderboard",
      {kLogin, kBoards});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {": await GuildChapterLeaderboardQuery", ": await GuildWarLeaderboardQuery"}))
      << run.out;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "guild_leaderboard");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace guild_store_screen_tests
