// The early-adopter event screen drawn by the client against the scripted server, after
// login.txt and events-early-adopter.txt: Ann's account was made before the early-stage
// quest event began, so it shows the early-adopter event's first stage (the summon quest
// to claim first, two in progress, the claimed level quest last) and the second chest to
// claim at 90 points. The screen opens through its developer dialog (the classic events
// list opens it; the dialog opens it alone).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace events_early_adopter_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

TEST(EventsEarlyAdopterScreenTest, TheFirstStageListsItsQuestsInClaimOrderAndMatchesItsGolden) {
  TempFolder folder("early-adopter-picture");
  const std::string picture = folder / "events_early_adopter.png";
  const ClientRun run =
      RunClient("--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1300 --dump-screens --show-dialog 900:early-adopter --screenshot '" + picture +
                    "' --when-settled Canvas/EventEarlyAdopter",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-early-adopter.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("UISystemEventEarlyAdopter:"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("Window/GroupTitle \"第一階段：踏上征途\""), std::string::npos) << last;
  EXPECT_NE(last.find("Window/Tiers/Current/Label \"x90\""), std::string::npos) << last;
  // The claimable quest first and usable, the claimed one last.
  const std::size_t claimable = last.find("Content/Quest_1102 \"召喚英雄3次\" interactable");
  const std::size_t open = last.find("Content/Quest_1103 \"進行5場戰役戰鬥\" not interactable");
  const std::size_t claimed = last.find("Content/Quest_1101 \"帳號等級達到10級\" not interactable");
  ASSERT_NE(claimed, std::string::npos) << last;
  EXPECT_LT(claimable, open) << last;
  EXPECT_LT(open, claimed) << last;
  ExpectPictureMatchesGolden(picture, "events_early_adopter");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace events_early_adopter_screen_tests
