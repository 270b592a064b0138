// The Realm entrance drawn by the client against the scripted server, reached as a
// player reaches it: the hub's adventure tab opens the world map, whose Realm button
// opens the entrance. The Realm run's transcript with two tickets and a refill two days
// away; the first state against its golden.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"

namespace realm_entrance_screen_tests {

// The Realm run's transcript with the account's tickets and their refill time.
std::string EntranceTranscript() {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/realm.txt");
  const std::string from = " mGuideStep=4 mSubGuideStep=1 mCrystalLevel=12";
  const size_t at = transcript.find(from);
  if (at == std::string::npos) return std::string();
  transcript.replace(at, from.size(), " mRealmTicketCount=2 mRefreshTicketTimeStamp=1767180000" + from);
  return transcript;
}

TEST(RealmEntranceScreenTest, TheEntranceFromTheWorldMapFirstStateMatchesItsGolden) {
  TempFolder folder("realm-entrance-picture");
  const std::string transcript = EntranceTranscript();
  ASSERT_FALSE(transcript.empty()) << "the Realm transcript's account line moved";
  {
    std::ofstream out(folder / "transcript.txt");
    out << transcript;
  }
  const std::string picture = folder / "entrance.png";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --frames 1301 --size 640x360 " + kLoginTap +
          "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
          "--tap 1000:Canvas/ModeSelection/Scroll/Viewport/WorldRoot/ButtonRealm/Button --screenshot '" +
          picture + "' --at-frame 1300",
      ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemRealmEntrance"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "realm_entrance_first_state");
}

}  // namespace realm_entrance_screen_tests
