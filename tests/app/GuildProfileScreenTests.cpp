// The guild finder and the guild info editor drawn by the client against the scripted
// server, reached as a player reaches them. The finder: login.txt,
// social-chat-noguild.txt (Ann's guild disbanded), then guild-finder.txt (a recommended
// page of four guilds), and the tray's guild button; its first state matches its
// golden, and the guild names and introductions, one holding markup and format patterns,
// read as typed; joining a free guild (guild-finder-join.txt) swaps the finder for the
// hub, drawn with the new guild. The editor: login.txt, then guild-info.txt (Ann, the master of "Oaks",
// its full profile), the tray's guild button to the hub and the hub's info button; its
// first state matches its golden with the texts as typed, and a save with nothing
// changed closes it with the saved notice and sends nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace guild_profile_screen_tests {

const std::string kGuide = "Canvas/GuildGuide/Window/";
const std::string kRows = kGuide + "RecommendRoot/Scrollview/Viewport/Content/";
const std::string kEditor = "Canvas/GuildInfo/Window/";

// A run over login.txt and the named transcripts that taps the tray's guild button.
ClientRun RunGuild(const std::vector<const char*>& transcripts, const std::string& options) {
  std::vector<std::string> all = {GAME_SOURCE_DIR "/data/transcripts/login.txt"};
  for (const char* name : transcripts) all.push_back(std::string(GAME_SOURCE_DIR "/data/transcripts/") + name);
  return RunClient("--await-network --random-seed 3 --battle-seed 7 " + kLoginTap +
                       "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild " + options,
                   ScriptedServerCommand(all));
}
ClientRun RunFinder(const std::string& options) {
  return RunGuild({"social-chat-noguild.txt", "guild-finder.txt"}, options);
}
ClientRun RunEditor(const std::string& options) {
  return RunGuild({"guild-info.txt"}, "--tap 1000:Canvas/Guild/top/layout/buttonInfo " + options);
}

TEST(GuildGuideScreenTest, TheTrayOpensTheFinderOnItsRecommendedPageAndItMatchesItsGolden) {
  TempFolder folder("guild-guide-picture");
  const std::string picture = folder / "guild-guide.png";
  const ClientRun run = RunFinder("--frames 1300 --size 640x360 --dump-screens --screenshot '" + picture +
                                  "' --when-settled " + kRows + "Guild24");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemGuildGuide"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_NE(run.out.find("await GuildGetRecommendList start=1 length=4"), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Guild22/Info/GuildName \"青龍會\""), std::string::npos) << last;
  // Escaped: a zero-width space keeps each '<' from opening a tag; the braces stay.
  EXPECT_NE(last.find("Guild23/Info/GuildName \"<\u200Bb>Bold<\u200B/b>{0}\""), std::string::npos) << last;
  EXPECT_NE(last.find("Guild23/Introduction \"Markup <\u200Bi>stays<\u200B/i> as typed {2} {\""), std::string::npos)
      << last;
  ExpectPictureMatchesGolden(picture, "guild_guide");
}

TEST(GuildGuideScreenTest, JoiningAFreeGuildSwapsTheFinderForTheHubDrawnWithTheNewGuild) {
  const ClientRun run = RunGuild({"social-chat-noguild.txt", "guild-finder.txt", "guild-finder-join.txt"},
                                 "--frames 1500 --dump-screens --tap 1300:" + kRows + "Guild21/buttonJoin");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find("await GuildSubmitApplication guild=21"), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top Guild (UISystemGuild)"), std::string::npos) << "the hub opened: " << last;
  EXPECT_NE(last.find("top/name \"Silver Oak\""), std::string::npos) << "with the new guild: " << last;
  EXPECT_EQ(last.find("UISystemGuildGuide"), std::string::npos) << "the finder closed: " << last;
}

TEST(GuildInfoScreenTest, TheHubsInfoButtonOpensTheEditorWithTheGuildsProfileMatchingItsGolden) {
  TempFolder folder("guild-info-picture");
  const std::string picture = folder / "guild-info.png";
  const ClientRun run = RunEditor("--frames 1400 --size 640x360 --dump-screens --screenshot '" + picture +
                                  "' --when-settled " + kEditor + "Content");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemGuildInfo"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("<b>Raid</b> at dusk {0} {2} {"), std::string::npos) << "as typed: " << last;
  EXPECT_NE(last.find("LevelLimit/bg/Text \"20\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "guild_info");
}

TEST(GuildInfoScreenTest, SavingWithoutChangesClosesTheEditorWithTheNoticeAndSendsNothing) {
  const ClientRun run = RunEditor("--frames 1500 --dump-screens --tap 1200:" + kEditor + "Content/buttonSave");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.out.find("GuildModifyInfo"), std::string::npos) << "nothing sent: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_EQ(last.find("top GuildInfo"), std::string::npos) << "the editor closed: " << last;
  EXPECT_NE(last.find("PopupBox"), std::string::npos) << "the saved notice: " << last;
}

}  // namespace guild_profile_screen_tests
