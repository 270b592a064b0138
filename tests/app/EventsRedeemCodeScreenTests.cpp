// The events hub's redeem code tab drawn by the client against the scripted server,
// reached as a player reaches it: the resource panel's events button, then the hub's
// redeem code tab (events-redeem-code.txt: the service takes every code).

#include <gtest/gtest.h>

#include <string>

#include "ClientRunSupport.h"

namespace events_redeem_code_screen_tests {

#ifdef GAME_DEVELOPER_BUILD

const std::string kTranscripts = GAME_SOURCE_DIR "/data/transcripts/";
const std::string kOpenRedeemTab =
    "--tap 800:Canvas/Dashboard/ResourcePanel/Community/NewEvents --tap 1000:Canvas/NewEvents/Window/Tabs/Tab_8 ";
const std::string kRedeemPanel = "Canvas/NewEvents/Window/Content/RedeemCode/Window";
// The panel's path in the hub's screen dump.
const std::string kRedeemDump = "Window/Content/RedeemCode/Window";

TEST(EventsRedeemCodeScreenTest, TheRedeemTabShowsTheEmptyCodeFieldAndMatchesItsGolden) {
  TempFolder folder("events-redeem-code-picture");
  const std::string picture = folder / "events_redeem_code.png";
  const ClientRun run =
      RunClient("--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1300 --dump-screens " + kOpenRedeemTab + "--screenshot '" + picture + "' --at-frame 1250",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-redeem-code.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  EXPECT_EQ(run.log.find("not in this build"), std::string::npos) << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("text " + kRedeemDump + "/Title \"兌換碼\""), std::string::npos) << last;
  EXPECT_NE(last.find("button " + kRedeemDump + "/ButtonSubmit \"兌換\" interactable"), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "events_redeem_code");
}

TEST(EventsRedeemCodeScreenTest, ATypedCodeIsRedeemedThroughTheServerListsAddress) {
  const ClientRun run =
      RunClient("--await-network --device-time 1804680000 --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap +
                    "--frames 1400 --dump-screens " + kOpenRedeemTab + "--type '1100:" + kRedeemPanel +
                    "/CodeInput= GIFT2027 ' --tap 1150:" + kRedeemPanel + "/ButtonSubmit",
                ScriptedServerCommand({kTranscripts + "login.txt", kTranscripts + "events-redeem-code.txt"}));
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const std::string last = Dumps(run.out).rbegin()->second;
  // The service's "0": the success text in the popup box on top of the hub.
  EXPECT_NE(
      last.find("top PopupBox(Clone) (UISystemPopupBox)\n  text Window/TextField \"兌換成功！獎勵已發送到你的郵箱。\""),
      std::string::npos)
      << last;
}

#endif  // GAME_DEVELOPER_BUILD

}  // namespace events_redeem_code_screen_tests
