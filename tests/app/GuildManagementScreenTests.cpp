// The guild management window drawn by the client against the scripted server (login.txt:
// Ann masters the guild 7 "Oaks"; then guild-management.txt: five players ask to join,
// one named "<b>{0}Rook"), reached as a player reaches it: the tray's guild button opens
// the hub, whose manage button opens the window. Its first state matches its golden;
// accept-all in a guild with two places left sends two acceptances, each after the other
// was sent and before any answer, and finishes once both are answered; the recruit notice
// typed and posted goes out as typed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace guild_management_screen_tests {

const std::string kToTheWindow =
    "--tap 850:Canvas/SystemTray/ButtonLayout/ButtonGuild --tap 950:Canvas/Guild/top/layout/buttonManage ";
const std::string kWindow = "Canvas/GuildManagement/Window/";

ClientRun RunManagement(const std::string& options, const std::vector<std::string>& transcripts) {
  std::vector<std::string> all = {GAME_SOURCE_DIR "/data/transcripts/login.txt",
                                  GAME_SOURCE_DIR "/data/transcripts/guild-management.txt"};
  for (const std::string& name : transcripts) all.push_back(GAME_SOURCE_DIR "/data/transcripts/" + name);
  return RunClient("--await-network --random-seed 3 --battle-seed 7 " + kLoginTap + kToTheWindow + options,
                   ScriptedServerCommand(all));
}

TEST(GuildManagementScreenTest, TheApplicationTabFromTheHubFirstStateMatchesItsGolden) {
  TempFolder folder("guild-management-picture");
  const std::string picture = folder / "guild-management.png";
  const ClientRun run =
      RunManagement("--frames 1400 --size 640x360 --dump-screens --screenshot '" + picture + "' --when-settled " +
                        kWindow + "ApplicationRoot/Scroll/Viewport/Layout/Applicant5605",
                    {});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemGuildManagement"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_NE(last.find("text Window/ApplicationRoot/MemberCount/Text \"成員：22/24\""), std::string::npos) << last;
  // Escaped: a zero-width space keeps the '<' from opening a tag, and the braces stay.
  EXPECT_NE(last.find("Layout/Applicant5603/Player/Nickname \"<\u200Bb>{0}Rook\""), std::string::npos)
      << "as typed: " << last;
  ExpectPictureMatchesGolden(picture, "guild_management");
}

TEST(GuildManagementScreenTest, AcceptAllWithTwoPlacesLeftSendsTwoAcceptancesAndFinishes) {
  const ClientRun run =
      RunManagement("--frames 1500 --dump-screens --tap 1100:" + kWindow +
                        "ApplicationRoot/buttonAcceptAll --tap '1300:PopupBox(Clone)/Window/ButtonLayout/ButtonOK'",
                    {"guild-management-accept.txt"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {": await GuildProcessRequest requester=5601 accept=true",
                                ": await GuildProcessRequest requester=5602 accept=true",
                                ": GuildProcessRequest guild=7 accepted=1 requester=5601",
                                ": GuildProcessRequest guild=7 accepted=1 requester=5602", "申請處理完畢。"}))
      << run.out;
  EXPECT_EQ(run.out.find("left unanswered: GuildProcessRequest"), std::string::npos) << "two only: " << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_EQ(last.find("Layout/Applicant5601"), std::string::npos) << last;
  EXPECT_NE(last.find("Layout/Applicant5603"), std::string::npos) << "the others stay listed: " << last;
}

TEST(GuildManagementScreenTest, TheRecruitNoticeGoesOutAsTypedAndItsCooldownStarts) {
  const std::string recruit = kWindow + "RecruitRoot/";
  const ClientRun run =
      RunManagement("--frames 1400 --dump-screens --tap 1000:" + kWindow + "TabBar/Recruit --type '1050:" + recruit +
                        "introduction/Input=橡樹公會招募活躍玩家！每日簽到，週末一起打公會戰。' "
                        "--tap 1150:" +
                        recruit + "buttonSend --tap '1300:PopupBox(Clone)/Window/ButtonLayout/ButtonOK'",
                    {"guild-management-recruit.txt"});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_EQ(run.out.find("left unanswered: GuildPublishRecruitInfo"), std::string::npos) << run.out;
  // The server's lines and the client's dumps share one output from two processes, so
  // their order there is not the order of events: each is looked for on its own.
  EXPECT_NE(run.out.find(": GuildPublishRecruitInfo publisher=4711"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("招募資訊已發布。"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Tips/RecruitInfoTips \"距下次發布招募資訊還有"), std::string::npos) << run.out;
}

}  // namespace guild_management_screen_tests
