// The first-recharge bonus screen drawn by the client against the scripted server, reached
// as a player reaches it: from the castle's first-recharge button, with the first tier
// reached a day before the login and its first day claimed, the second tier not reached
// (shop-first-recharge.txt). A claim (shop-first-recharge-claim.txt) asks for the first
// tier up to day 2 and the server's statuses after it redraw the rows.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace first_recharge_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kOpen = "--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/ButtonFirstRecharge ";

TEST(FirstRechargeScreenTest, TheCastleOpensTheFirstTierWithItsSecondDayOpenAndMatchesItsGolden) {
  TempFolder folder("first-recharge-picture");
  const std::string picture = folder / "first_recharge.png";
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--frames 1300 --dump-screens " +
          kOpen + "--screenshot '" + picture + "' --when-settled Canvas/BundleFirstRecharge",
      ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-first-recharge.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  EXPECT_EQ(run.out.find("left unanswered: FirstRechargeStatusLoad"), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top BundleFirstRecharge"), std::string::npos) << last;
  EXPECT_NE(last.find("Window/Days/Day_2/Label \"第2天\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "first_recharge");
}

TEST(FirstRechargeScreenTest, AClaimAsksForTheOpenDaysAndSaysAcceptedOnceSent) {
  const ClientRun run = RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--frames 1400 --dump-screens " +
          kOpen + "--tap 1150:Canvas/BundleFirstRecharge/Window/Buttons/ButtonClaim",
      ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "shop-first-recharge.txt",
                             kTranscripts + "shop-first-recharge-claim.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await FirstRechargeStatusUpdate kind=1 day=2"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: FirstRechargeStatusUpdate"), std::string::npos) << "one claim: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("text Window/TextField \"獎勵領取成功！\""), std::string::npos) << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace first_recharge_screen_tests
