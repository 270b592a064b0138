// The events hub's early-stage quest tab drawn by the client against the scripted server,
// reached as a player reaches it: from the resource panel's events button while the
// account's early-stage window is open (events-early-stage.txt: the account made two days
// before, day 1's quests part claimable, part under way, part claimed; 170 points with the
// first chest taken).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace events_early_stage_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

TEST(EventsEarlyStageQuestScreenTest, TheEventsButtonOpensTheEarlyStageTabAndMatchesItsGolden) {
  TempFolder folder("events-early-stage-picture");
  const std::string picture = folder / "events_early_stage.png";
  const ClientRun run =
      RunClient("--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1300 --dump-screens " +
                    "--tap 800:Canvas/Dashboard/ResourcePanel/Community/NewEvents --screenshot '" + picture +
                    "' --when-settled Canvas/NewEvents",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-early-stage.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  // Day 1's Growth tab, named after its quests; the claimable hero quest first.
  EXPECT_NE(last.find("EarlyStageQuest/Tabs/Tab_0 \"初出茅廬\""), std::string::npos) << last;
  EXPECT_NE(last.find("EarlyStageQuest/Groups/Group_3/Button \"第3天\" interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("EarlyStageQuest/Groups/Group_4/Button \"第4天\" not interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("Content/Quest_4102/ButtonInProgress \"進行中\" not interactable"), std::string::npos) << last;
  EXPECT_NE(last.find("Content/Quest_4103/Description \"將一名英雄提升至10級\""), std::string::npos) << last;
  EXPECT_NE(last.find("EarlyStageQuest/Tiers/Current/Label \"x170\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "events_early_stage");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace events_early_stage_screen_tests
