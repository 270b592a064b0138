// The guild info editor drawn by the client against the scripted server (login.txt, then
// guild-info.txt: Ann, the master of "Oaks", its full profile), reached as a player
// reaches it: the tray's guild button opens the hub, and the hub's info button the
// editor. Its first state matches its golden with the texts as typed; a save with
// nothing changed closes it with the saved notice and sends nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace guild_info_screen_tests {

const std::string kWindow = "Canvas/GuildInfo/Window/";

ClientRun RunEditor(const std::string& options) {
  std::vector<std::string> all;
  for (const char* name : {"login.txt", "guild-info.txt"})
    all.push_back(std::string(GAME_SOURCE_DIR "/data/transcripts/") + name);
  return RunClient("--await-network --random-seed 3 --battle-seed 7 " + kLoginTap +
                       "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonGuild "
                       "--tap 1000:Canvas/Guild/top/layout/buttonInfo " +
                       options,
                   ScriptedServerCommand(all));
}

TEST(GuildInfoScreenTest, TheHubsInfoButtonOpensTheEditorWithTheGuildsProfileMatchingItsGolden) {
  TempFolder folder("guild-info-picture");
  const std::string picture = folder / "guild-info.png";
  const ClientRun run = RunEditor("--frames 1400 --size 640x360 --dump-screens --screenshot '" + picture +
                                  "' --when-settled " + kWindow + "Content");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemGuildInfo"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Raid tonight at 21:00 <b>sharp</b> {0}"), std::string::npos) << "as typed: " << last;
  EXPECT_NE(last.find("LevelLimit/bg/Text \"20\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "guild_info");
}

TEST(GuildInfoScreenTest, SavingWithoutChangesClosesTheEditorWithTheNoticeAndSendsNothing) {
  const ClientRun run = RunEditor("--frames 1500 --dump-screens --tap 1200:" + kWindow + "Content/buttonSave");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.out.find("GuildModifyInfo"), std::string::npos) << "nothing sent: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_EQ(last.find("top GuildInfo"), std::string::npos) << "the editor closed: " << last;
  EXPECT_NE(last.find("PopupBox"), std::string::npos) << "the saved notice: " << last;
}

}  // namespace guild_info_screen_tests
