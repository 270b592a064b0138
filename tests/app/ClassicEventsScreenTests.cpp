// The classic events list drawn by the client against the scripted server, reached as a
// player reaches it: from the resource panel's bonus menu (xeno.txt then events-classic.txt:
// inside the early-adopter window, the newcomer week, a festival season and the Xeno
// event 2, so every entry shows). The device clock is fixed, so the royal supply's spans
// in local time repeat.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace classic_events_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kOpen =
    "--tap 800:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Expand --tap "
    "900:Canvas/Dashboard/ResourcePanel/Bonus/Scroll/Viewport/Content/ClassicEvents ";

TEST(ClassicEventsScreenTest, TheBonusMenusEventListEntryOpensEveryEntryAndMatchesItsGolden) {
  TempFolder folder("classic-events-picture");
  const std::string picture = folder / "classic_events.png";
  const ClientRun run = RunClient(
      "--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
          "--frames 1400 --dump-screens " + kOpen + "--screenshot '" + picture + "' --when-settled Canvas/Events",
      ScriptedServerCommand({kTranscripts + "xeno.txt", kTranscripts + "events-classic.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("Festival art"), std::string::npos) << run.log;
  const auto dumps = Dumps(run.out);
  ASSERT_FALSE(dumps.empty()) << run.out;
  const std::string last = dumps.rbegin()->second;
  for (const char* entry : {"NewcomerDaily", "EarlyAdopter", "RoyalSupply", "Xeno", "Festival"})
    EXPECT_NE(last.find(std::string("button Window/List/") + entry + " "), std::string::npos) << entry << last;
  ExpectPictureMatchesGolden(picture, "classic_events");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace classic_events_screen_tests
