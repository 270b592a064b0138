// The guild finder drawn by the client against the scripted server, reached as a player
// without a guild reaches it: login.txt, social-chat-noguild.txt (Ann's guild disbanded),
// then guild-finder.txt (a recommended page of four guilds), and the tray's guild button.
// Its first state matches its golden; the guild names and introductions, one of them
// holding markup and format patterns, read as typed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace guild_guide_screen_tests {

const std::string kWindow = "Canvas/GuildGuide/Window/";
const std::string kRows = kWindow + "RecommendRoot/Scrollview/Viewport/Content/";

ClientRun RunFinder(const std::string& options) {
  std::vector<std::string> all;
  for (const char* name : {"login.txt", "social-chat-noguild.txt", "guild-finder.txt"})
    all.push_back(std::string(GAME_SOURCE_DIR "/data/transcripts/") + name);
  return RunClient("--await-network --random-seed 3 --battle-seed 7 " + kLoginTap +
                       "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild " + options,
                   ScriptedServerCommand(all));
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
  EXPECT_NE(last.find("Guild22/Info/GuildName \"青龙会\""), std::string::npos) << last;
  // Escaped: a zero-width space keeps each '<' from opening a tag; the braces stay.
  EXPECT_NE(last.find("Guild23/Info/GuildName \"<\u200Bb>Bold<\u200B/b>{0}\""), std::string::npos) << last;
  EXPECT_NE(last.find("Guild23/Introduction \"Markup <\u200Bi>stays<\u200B/i> as typed {2} {\""), std::string::npos)
      << last;
  ExpectPictureMatchesGolden(picture, "guild_guide");
}

}  // namespace guild_guide_screen_tests
