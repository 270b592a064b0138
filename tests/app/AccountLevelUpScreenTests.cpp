// The account level-up popup drawn by the client against the scripted server, reached
// as a player reaches it: the castle's idle-reward claim whose level update takes the
// account from 7 to 10 (account-levelup.txt), then the reward viewer's OK. The main
// panel lists the rewards of levels 7 to 9 and the Side Stories due at 15; a tap lists
// the Arena, unlocked at 10; its confirm closes the popup.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace account_levelup_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kClaim =
    "--tap 900:Canvas/Castle/MinorSystems/LowerCanvas/Stage/RewardGroup "
    "--tap 1100:Canvas/Castle/MinorSystems/RewardViewer/Window/ButtonLayout/ButtonOK ";

ClientRun RunLevelUp(const std::string& options) {
  return RunClient("--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + kClaim +
                       "--dump-screens " + options,
                   ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "account-levelup.txt"}));
}

TEST(AccountLevelUpScreenTest, AnIdleRewardClaimThatLevelsUpOpensThePopupAndMatchesItsGolden) {
  TempFolder folder("account-levelup-picture");
  const std::string picture = folder / "levelup.png";
  const ClientRun run = RunLevelUp("--frames 1400 --screenshot '" + picture + "' --when-settled Canvas/AccountLevelUp");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("top AccountLevelUp (UISystemAccountLevelUp)"), std::string::npos) << last;
  EXPECT_NE(last.find("text Main/Header/Level \"Lv.10\""), std::string::npos) << last;
  EXPECT_NE(last.find("text Main/Content/NextUnlock/Text \"帳號等級達到15級後解鎖外傳。\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "account_levelup");
}

// A tap lists the Arena on the unlocks panel; its confirm closes the popup and the
// castle is the top again.
TEST(AccountLevelUpScreenTest, TheUnlocksPanelListsTheArenaAndItsConfirmClosesThePopup) {
  const ClientRun run = RunLevelUp(
      "--frames 1700 --tap 1250:Canvas/AccountLevelUp/Background --tap 1450:Canvas/AccountLevelUp/Sub/ButtonConfirm");
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const auto dumps = Dumps(run.out);
  bool unlocks = false;
  for (const auto& [frame, dump] : dumps)
    if (frame > 1250 && frame < 1450 && dump.find("Sub/List/Unlock_2_0/Caption") != std::string::npos) unlocks = true;
  EXPECT_TRUE(unlocks) << run.out;
  const std::string last = dumps.rbegin()->second;
  EXPECT_EQ(last.find("AccountLevelUp (UISystemAccountLevelUp)"), std::string::npos) << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace account_levelup_screen_tests
