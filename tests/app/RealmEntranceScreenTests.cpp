// The Realm entrance drawn by the client against the scripted server, reached as a
// player reaches it from the hub's adventure tab (the developer dialog "realm-entrance":
// the world map's button opens the Maze's entrance in this build). The Realm run's transcript with two tickets and a
// refill two days away; the first state against its golden.

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ClientRunSupport.h"

namespace realm_entrance_screen_tests {

// The way to the entrance after the login: the adventure tab, then the developer dialog
// that opens the Realm's entrance.
const std::string kToTheEntrance =
    "--tap 900:Canvas/SystemTray/ButtonLayout/ButtonAdventure "
    "--show-dialog 1000:realm-entrance ";

// The Realm run's transcript with the account's tickets and their refill time.
std::string EntranceTranscript() {
  std::string transcript = golden::ReadFile(GAME_SOURCE_DIR "/data/transcripts/realm.txt");
  const std::string from = " mGuideStep=99 mSubGuideStep=1 mCrystalLevel=12";
  const size_t at = transcript.find(from);
  if (at == std::string::npos) return std::string();
  transcript.replace(at, from.size(), " mRealmTicketCount=2 mRefreshTicketTimeStamp=1767180000" + from);
  return transcript;
}

#ifdef GAME_DEVELOPER_BUILD
TEST(RealmEntranceScreenTest, TheEntranceFromTheWorldMapFirstStateMatchesItsGolden) {
  TempFolder folder("realm-entrance-picture");
  const std::string transcript = EntranceTranscript();
  ASSERT_FALSE(transcript.empty()) << "the Realm transcript's account line moved";
  {
    std::ofstream out(folder / "transcript.txt");
    out << transcript;
  }
  const std::string picture = folder / "entrance.png";
  const ClientRun run = RunClient("--await-network --random-seed 3 --frames 1301 --size 640x360 " + kLoginTap +
                                      kToTheEntrance + "--screenshot '" + picture + "' --at-frame 1300",
                                  ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening realm-entrance"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "realm_entrance_first_state");
}

// The game-over screen over the map: the player goes in through the entrance and the
// run is declared over as the run info's give-up button does (a developer dialog until
// that screen is in this build). The run's heroes with battles and kills, 380 currency
// gained; the summary before the first tap against its golden.
TEST(RealmEntranceScreenTest, TheGameOverOverTheMapFirstStateMatchesItsGolden) {
  TempFolder folder("realm-game-over-picture");
  std::string transcript = EntranceTranscript();
  ASSERT_FALSE(transcript.empty()) << "the Realm transcript's account line moved";
  const auto replace = [&transcript](const std::string& from, const std::string& to) {
    const size_t at = transcript.find(from);
    if (at != std::string::npos) transcript.replace(at, from.size(), to);
    return at != std::string::npos;
  };
  bool found = transcript.find("mTotalCurrency=380") != std::string::npos;
  const char* const stats[] = {" mBattles=6 mKills=9}", " mBattles=4 mKills=3}", " mBattles=7 mKills=5}",
                               " mBattles=2 mKills=1}"};
  for (int order = 0; order < 4; ++order)
    found = replace("mPartyOrder=" + std::to_string(order) + " mFlags=1}",
                    "mPartyOrder=" + std::to_string(order) + " mFlags=1" + stats[order]) &&
            found;
  ASSERT_TRUE(found) << "the Realm transcript's run lines moved";
  {
    std::ofstream out(folder / "transcript.txt");
    out << transcript;
  }
  const std::string picture = folder / "game-over.png";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --frames 1801 --size 640x360 " + kLoginTap + kToTheEntrance +
          "--tap 1200:Canvas/RealmEntrance/ButtonLayout/ButtonParticipate --show-dialog 1500:realm-game-over "
          "--screenshot '" +
          picture + "' --at-frame 1800",
      ScriptedServerCommand(folder / "transcript.txt"));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("developer dialogs: the Realm run declared over"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite, texture and font is there: " << run.log;
  ExpectPictureMatchesGolden(picture, "realm_game_over_first_state");
}
#endif

}  // namespace realm_entrance_screen_tests
