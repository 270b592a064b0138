// The festival screen drawn by the client against the scripted server, after login.txt
// and events-festival.txt: season 1 running with 860 current and 2340 total points,
// three daily rewards claimed, the last yesterday, so day 4 waits today. The screen opens
// through its developer dialog (the classic events screen that opens it is not in this
// build yet).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace festival_event_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

TEST(FestivalEventScreenTest, TheDailyTabShowsDayFourToClaimAndMatchesItsGolden) {
  TempFolder folder("festival-daily-picture");
  const std::string picture = folder / "festival_daily.png";
  const ClientRun run =
      RunClient("--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1300 --dump-screens --show-dialog 900:festival-event --screenshot '" + picture +
                    "' --when-settled Canvas/FestivalEvent",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-festival.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("Festival art:"), std::string::npos) << "the banner is a manifest key: " << run.log;
  EXPECT_EQ(run.log.find("not registered"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Window/BannerFrame/Points/Total \"累計積分：2340/20000\""), std::string::npos) << last;
  EXPECT_NE(last.find("Entry_3/Description \"第4天\""), std::string::npos) << last;
  EXPECT_NE(last.find("button Window/DailyScroll/Viewport/Content/Entry_3/ButtonOperate \"領取\" interactable"),
            std::string::npos)
      << last;
  ExpectPictureMatchesGolden(picture, "festival_daily");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace festival_event_screen_tests
