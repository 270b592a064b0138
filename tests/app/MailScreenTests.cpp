// The mailbox and the mail viewer drawn by the client against the scripted server's
// social base (data/transcripts/login.txt, then social-mail.txt with its mails, or
// social-mail-markup.txt with one whose server text holds markup and braces), reached as a player reaches them:
// the castle's resource panel opens its community menu, whose mailbox button opens the
// mailbox; a row opens the viewer. Each first state matches its golden; the viewer reads
// (127), takes (128) and deletes (129) a mail; the mailbox collects (132), reads (130) and
// deletes (131) all, and reloads (124) on the server's notice.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClientRunSupport.h"

namespace mail_screen_tests {

const std::string kSocial = GAME_SOURCE_DIR "/data/transcripts/login.txt";
const std::string kMails = GAME_SOURCE_DIR "/data/transcripts/social-mail.txt";
const std::string kViewer = GAME_SOURCE_DIR "/data/transcripts/social-mail-viewer.txt";
const std::string kAll = GAME_SOURCE_DIR "/data/transcripts/social-mail-all.txt";
const std::string kReload = GAME_SOURCE_DIR "/data/transcripts/social-mail-reload.txt";
const std::string kMarkup = GAME_SOURCE_DIR "/data/transcripts/social-mail-markup.txt";
const std::string kToTheMailbox =
    "--tap 600:Canvas/Dashboard/ResourcePanel/Community/Scroll/Expand "
    "--tap 700:Canvas/Dashboard/ResourcePanel/Community/Scroll/Viewport/Content/Mailbox ";
const std::string kRows = "Canvas/Mailbox/Window/Content/Scroll/Viewport/Layout/";
const std::string kActions = "Canvas/Mailbox/Window/ButtonLayout/";

ClientRun RunMailbox(const std::string& options, const std::vector<std::string>& transcripts) {
  return RunClient(
      "--await-network --random-seed 3 --battle-seed 7 --size 640x360 " + kLoginTap + kToTheMailbox + options,
      ScriptedServerCommand(transcripts));
}

TEST(MailScreenTest, TheMailboxFromTheResourcePanelFirstStateMatchesItsGolden) {
  TempFolder folder("mailbox-picture");
  const std::string picture = folder / "mailbox.png";
  const ClientRun run = RunMailbox(
      "--frames 900 --dump-screens --screenshot '" + picture + "' --when-settled Canvas/Mailbox", {kSocial, kMails});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.log.find("opening UISystemMailbox"), std::string::npos) << run.log;
  EXPECT_EQ(run.log.find("is missing"), std::string::npos) << "every sprite and texture is there: " << run.log;
  // Nothing is asked on opening: no reload was announced.
  EXPECT_EQ(run.out.find("MailLoad maxExistMailID"), std::string::npos) << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  // Unread and still-to-take mails first, the newer first; then the read and emptied.
  const auto at = [&last](const char* row) { return last.find(std::string("Layout/") + row + " "); };
  for (const char* row : {"Mail2", "Mail3", "Mail4", "Mail5", "Mail6", "Mail1", "Mail7"})
    EXPECT_NE(at(row), std::string::npos) << row << "\n" << last;
  EXPECT_TRUE(at("Mail2") < at("Mail6") && at("Mail6") < at("Mail1") && at("Mail1") < at("Mail7")) << last;
  // The festival gift's own title, its {0} filled with the gold.
  EXPECT_NE(last.find("Mail4 \"節日禮物：1,500金幣\""), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "mailbox");
}

TEST(MailScreenTest, TheViewerMatchesItsGoldenThenReadsTakesAndDeletesTheMail) {
  TempFolder folder("mail-viewer-picture");
  const std::string picture = folder / "mail-viewer.png";
  const std::string buttons = "Canvas/MailViewer/Window/Buttons/";
  const ClientRun run =
      RunMailbox("--frames 1300 --dump-screens --tap 800:" + kRows + "Mail2 --screenshot '" + picture +
                     "' --when-settled Canvas/MailViewer --tap 950:" + buttons +
                     "ButtonFrame/ButtonAccept --tap 1050:" + buttons + "ButtonFrameDelete/ButtonDelete",
                 {kSocial, kMails, kViewer});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(
      InOrder(run.out, {": await MailRead id=2", ": await MailAcceptAttachment id=2", ": await MailRemove id=2"}))
      << run.out;
  EXPECT_EQ(run.out.find("left unanswered: Mail"), std::string::npos) << "one request each: " << run.out;
  EXPECT_NE(run.log.find("remove mail complete"), std::string::npos) << run.log;
  const auto dumps = Dumps(run.out);
  const std::string last = dumps.rbegin()->second;
  EXPECT_EQ(last.find("MailViewer"), std::string::npos) << "the viewer closed: " << last;
  EXPECT_EQ(last.find("Layout/Mail2 "), std::string::npos) << "the deleted mail's row went: " << last;
  EXPECT_NE(last.find("Layout/Mail3 "), std::string::npos) << last;
  ExpectPictureMatchesGolden(picture, "mail_viewer");
}

TEST(MailScreenTest, CollectReadAndDeleteAllEachEndOnTheCachesChange) {
  const ClientRun run =
      RunMailbox("--frames 1500 --dump-screens --tap 800:" + kActions +
                     "ButtonAcceptAll --tap '1000:Canvas/PopupBox(Clone)/Window/ButtonLayout/ButtonOK' "
                     "--tap 1050:Canvas/ExpeditionLootCollector/Window/ButtonLayout/ButtonOK --tap 1150:" +
                     kActions + "ButtonReadAll --tap 1300:" + kActions + "ButtonRemoveAll",
                 {kSocial, kMails, kAll});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_TRUE(InOrder(run.out, {": await MailAcceptAll", ": await MailReadAll", ": await MailRemoveAll"})) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: Mail"), std::string::npos) << run.out;
  // The loot collector (the cache's, through the installed listener) is open under the
  // finish popup.
  EXPECT_TRUE(InOrder(run.out, {"open 2: ExpeditionLootCollector", "open 3: PopupBox(Clone)",
                                "text Window/TextField \"附件已全部領取。\""}))
      << run.out;
  const std::string last = Dumps(run.out).rbegin()->second;
  EXPECT_EQ(last.find("Layout/Mail"), std::string::npos) << "every mail removed: " << last;
  EXPECT_NE(last.find("button Window/ButtonLayout/ButtonAcceptAll \"一鍵領取\" not interactable"), std::string::npos)
      << last;
}

TEST(MailScreenTest, TheOpenMailboxReloadsOnTheServersNoticeWithTheHighestMailId) {
  const ClientRun run = RunMailbox("--frames 1800", {kSocial, kMails, kReload});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  EXPECT_NE(run.out.find(": await MailLoad maxExistMailID=7"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("left unanswered: MailLoad"), std::string::npos) << "one reload: " << run.out;
}

TEST(MailScreenTest, AServerMailsTitleAndTextWithMarkupReadAsTyped) {
  const ClientRun run = RunMailbox("--frames 1000 --dump-screens --tap 800:" + kRows + "Mail4", {kSocial, kMarkup});
  ASSERT_EQ(run.exitCode, 0) << Failure(run);
  const auto dumps = Dumps(run.out);
  // The row's title, then the viewer's: markup as typed, {0} filled as text.
  const std::string title = "\"<\u200Bb>Festival<\u200B/b> gift: 1,500 gold\"";
  EXPECT_TRUE(InOrder(run.out, {("Mail4 " + title).c_str(), "top MailViewer", title.c_str()})) << run.out;
  const std::string last = dumps.rbegin()->second;
  EXPECT_NE(last.find("<\u200Bi>Dear Ann<\u200B/i>, here are 1,500 gold for the festival! The {2} reward and the { "
                      "brace read as typed."),
            std::string::npos)
      << last;
}

}  // namespace mail_screen_tests
