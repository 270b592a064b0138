// The classic early-stage quest screen drawn by the client against the scripted server,
// opened by its developer dialog (the classic events list opens it for the
// accounts of the early-stage event; the dialog opens it alone), after login.txt and
// events-early-stage.txt: the account made two days before, day 1's quests part
// claimable, part under way, part claimed; 170 points with the first chest taken.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace events_early_stage_classic_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

TEST(EventsEarlyStageClassicScreenTest, TheScreenOpensOnDayOnesGrowthQuestsAndMatchesItsGolden) {
  TempFolder folder("early-stage-screen-picture");
  const std::string picture = folder / "early_stage_screen.png";
  const ClientRun run =
      RunClient("--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1300 --dump-screens --show-dialog 900:early-stage-quest --screenshot '" + picture +
                    "' --when-settled Canvas/EventEarlyStageQuest",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-early-stage.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not found"), std::string::npos) << "every reference of the scene resolves: " << run.log;
  EXPECT_EQ(run.log.find("UISystemEventEarlyStageQuest:"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  // Day 1's Growth tab, named after its quests; the claimable hero quest first.
  EXPECT_NE(last.find("Window/Tabs/Tab_0 \"初出茅廬\" interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("Window/Groups/Group_3/Button \"第3天\" interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("Window/Groups/Group_4/Button \"第4天\" not interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("Content/Quest_4102/ButtonInProgress \"進行中\" not interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("Window/Tiers/Current/Label \"x170\""), std::string::npos) << last;
  EXPECT_NE(last.find("Window/Header/Countdown \"剩餘時間"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "early_stage_screen");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace events_early_stage_classic_screen_tests
