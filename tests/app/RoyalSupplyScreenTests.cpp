// The royal supply screen drawn by the client against the scripted server, after
// login.txt and events-royal-supply.txt: the window open with 1 hour 30 minutes left, the
// summon pack's free take spent (its second take for gold offered), the silver pack's free
// take waiting. The screen opens through its developer dialog (the classic events list
// opens it; the dialog opens it alone).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace royal_supply_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

TEST(RoyalSupplyScreenTest, TheScreenShowsTheSpentFreeTakeBesideTheOneToBuyAndMatchesItsGolden) {
  TempFolder folder("royal-supply-picture");
  const std::string picture = folder / "royal_supply.png";
  const ClientRun run =
      RunClient("--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1300 --dump-screens --show-dialog 900:royal-supply --screenshot '" + picture +
                    "' --when-settled Canvas/EventRoyalSupply",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-royal-supply.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("no button"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  for (const char* line : {
           "text Window/CountdownTitle \"距離結束\"",
           "text Window/Countdown \"1小時30分\"",
           "button Window/Supply0/Free/Button \"\" not interactable",
           "text Window/Supply0/Free/Claimed \"已領取\"",
           "button Window/Supply0/Bought/Button \"領取\" interactable",
           "button Window/Supply1/Free/Button \"領取\" interactable",
           "text Window/Guide \"皇家補給每天在 04:00 - 06:00, 10:00 - 12:00 開放",
       })
    EXPECT_NE(last.find(line), std::string::npos) << line << "\n" << last;
  EXPECT_EQ(last.find("Window/Supply1/Bought/Button"), std::string::npos) << "nothing to buy before the free take";
  ExpectPictureMatchesGolden(picture, "royal_supply");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace royal_supply_screen_tests
