// The events hub's online-time reward tab drawn by the client against the scripted server,
// reached as a player reaches it: from the castle's online-reward button while the reward
// is still timing (events-online-reward.txt: seven rewards taken, the eighth with 49:59
// to go).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace events_online_reward_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kOpen = "--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/OnlineReward/ButtonOnlineReward ";

TEST(EventsOnlineRewardScreenTest, TheCastlesOnlineRewardButtonOpensTheTabAndMatchesItsGolden) {
  TempFolder folder("events-online-reward-picture");
  const std::string picture = folder / "events_online_reward.png";
  const ClientRun run = RunClient(
      "--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
          "--frames 1300 --dump-screens " + kOpen + "--screenshot '" + picture + "' --when-settled Canvas/NewEvents",
      ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-online-reward.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  const std::string grid = "OnlineReward/Rewards/Viewport/Grid/";
  // Rewards 1 to 7 are taken: their captions are hidden under their masks; the eighth's
  // shows, framed, with its countdown below.
  EXPECT_EQ(last.find(grid + "Cell_6/Caption"), std::string::npos) << last;
  EXPECT_NE(last.find(grid + "Cell_7/Caption \"300分鐘\""), std::string::npos) << last;
  // The client's clock runs on while the run loads (longer on a slow build): only the
  // minutes are certain.
  EXPECT_NE(last.find("OnlineReward/Footer/RemainTime \"49:"), std::string::npos) << last;
  EXPECT_NE(last.find("OnlineReward/Footer/ButtonAccept \"領取\" not interactable"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "events_online_reward");
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace events_online_reward_screen_tests
