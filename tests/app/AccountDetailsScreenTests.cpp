// The account details drawn by the client against the scripted server, reached as a player
// reaches them: from the dashboard's name plate after login.txt and account-details.txt
// (84 of 115 stamina points used four minutes before the login, one back every six
// minutes). The avatar beside the plate still opens the player profile.

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace account_details_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";

ClientRun RunDetails(const std::string& options) {
  return RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + "--dump-screens " + options,
      ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "account-details.txt"}));
}

TEST(AccountDetailsScreenTest, TheNamePlateOpensTheMainPageAndMatchesItsGolden) {
  TempFolder folder("account-details-picture");
  const std::string picture = folder / "account_details.png";
  const ClientRun run = RunDetails("--frames 1300 --tap 900:Canvas/Dashboard/NamePlate --screenshot '" + picture +
                                   "' --when-settled Canvas/AccountDetails");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top AccountDetails (UISystemAccountDetails)"), std::string::npos) << last;
  EXPECT_NE(last.find("text Main/Frame/ID \"ID: 4711\""), std::string::npos) << last;
  EXPECT_NE(last.find("text Main/Frame/Stamina/Value \"84/115\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "account_details");
}

TEST(AccountDetailsScreenTest, TheAvatarBesideThePlateStillOpensThePlayerProfile) {
  const ClientRun run = RunDetails("--frames 1100 --tap 900:Canvas/Dashboard/Account");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top Character (UISystemCharacter)"), std::string::npos) << last;
  EXPECT_EQ(last.find("UISystemAccountDetails"), std::string::npos) << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace account_details_screen_tests
