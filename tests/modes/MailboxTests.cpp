// The mailbox and the mail viewer built from their scenes over the sample tables, with
// the mailbox cache on a world connection to a loopback server: the test puts the mails
// in the cache and the server answers the screens' requests (126 status changes, 127 to
// 132 replies, 3041 the reload notice, 124 the reload). The clock is the test's: server
// time moves only when the test says, screen time with the steps.

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "core/Localization.h"
#include "guild/GuildComponents.h"
#include "guild/UISystemMailViewer.h"
#include "guild/UISystemMailbox.h"
#include "model/MailInstance.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "state/LocalMailbox.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemInputBlocker.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace mailbox_tests {

using DataStructure::MailInstance;

constexpr int64_t kNow = 1'766'990'000;
constexpr uint16_t kMailLoad = 124, kMailUpdate = 126, kMailRead = 127, kMailAccept = 128, kMailRemove = 129,
                   kReadAll = 130, kRemoveAll = 131, kAcceptAll = 132, kNotifyReload = 3041;
constexpr int16_t kUnread = 1, kObtainable = 2;
constexpr PlayerMessage kFence = PlayerMessage::RealmMerchantUpdate;
const std::string kLayout = "Window/Content/Scroll/Viewport/Layout";

MailInstance Mail(int32_t id, int16_t status, int64_t time, bool withAttachment = false) {
  MailInstance mail;
  mail.mID = id;
  mail.mType = MailType::Custom;
  mail.mStatus = status;
  mail.mTimestamp = time;
  mail.mTitle = "Mail " + std::to_string(id);
  mail.mText = "Text " + std::to_string(id);
  if (withAttachment) mail.mAttachments[0] = MerchInfo::Of(MerchType::Money0, 0, 500);
  return mail;
}

class MailboxTest : public WorldScreenTest {
 protected:
  MailboxTest() : WorldScreenTest(kNow) {
    InstallGuildHooks();
    Localization::Load(
        "server_disconnect=Lost\nmailbox_preservation=Kept {0} days\nmail_attachment_accept=Take\n"
        "mail_attachment_accepted=Taken\nmail_attachment_delete=Delete\nmail_attachment_accept_finish=All taken\n"
        "mail_remove_Obtainable=Take first\nrealm_obtainable_common_title=Obtained\nmoney_0=Silver\n");
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalMailbox>();
  }
  ~MailboxTest() override { LocalMailbox::Clear(); }

  // ---- The server ---------------------------------------------------------------------
  // Sends the frames and steps until the client has handled them all.
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFenced(mWorld, *mClient, frames, kFence, [this] { Step(); });
  }
  static TestFrame Status(int32_t id, int16_t status) { return TestFrame(kMailUpdate).I32(id).I16(status); }
  static TestFrame Id(uint16_t message, int32_t id) { return TestFrame(message).I32(id); }
  static TestFrame Ids(uint16_t message, std::initializer_list<int32_t> ids) {
    TestFrame frame(message);
    frame.I16(static_cast<int16_t>(ids.size()));
    for (int32_t id : ids) frame.I32(id);
    return frame;
  }
  // A collect-all answer: the mails and what each gave.
  static TestFrame Taken(std::initializer_list<std::pair<int32_t, int32_t>> silverByMail) {
    TestFrame frame(kAcceptAll);
    frame.I16(static_cast<int16_t>(silverByMail.size()));
    for (const auto& [id, silver] : silverByMail) frame.I32(id).I32(1).I32(0).I32(silver).I32(0);
    return frame;
  }

  // The ids of the frames of that message the screens sent since the last look (the first
  // i32 of each body, 0 for an empty body).
  std::vector<int32_t> SentOf(uint16_t message) {
    std::vector<int32_t> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      if (frame.id != message) continue;
      NetReader reader(frame.body());
      found.push_back(reader.Remaining() >= 4 ? reader.ReadI32() : 0);
    }
    return found;
  }

  // ---- The screens ----------------------------------------------------------------------
  UISystemMailbox* OpenMailbox() {
    UISystemMailbox::Show();
    Step(3);
    return UISystem::Get<UISystemMailbox>();
  }
  UISystemMailViewer* OpenViewer(int32_t id) {
    UISystemMailViewer::Show(id);
    Step(3);
    return UISystem::Get<UISystemMailViewer>();
  }
  void CloseAll() {
    UISystem::CloseAll();
    Step(30);
  }
  static std::vector<std::string> RowNames(const UISystemMailbox& mailbox) {
    std::vector<std::string> names;
    for (const auto& entry : mailbox.mailEntries()) names.push_back(entry->root()->name());
    return names;
  }
  static std::string TextAt(const UISystem& screen, const std::string& path) {
    const Text* text = screen.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : "<no text at " + path + ">";
  }
  static bool Shown(const UISystem& screen, const std::string& path) {
    const GameObject* object = screen.gameObject().Find(path);
    return object && object->activeSelf();
  }
  static bool Interactable(const UISystem& screen, const std::string& path) {
    const Button* button = screen.gameObject().GetComponentAt<Button>(path);
    return button && button->interactable();
  }
  // Frames enough for n ticks of the mailbox (one a second).
};

// ---- The order and the rows ---------------------------------------------------------------

TEST_F(MailboxTest, MailsStillOpenComeFirstNewerFirstWithinEachGroupHoweverFarApart) {
  // Seventy years apart: a 32-bit difference of the times would turn the pair around.
  const int64_t seventyYears = int64_t{70} * 365 * 86400;
  LocalMailbox::AddMail(Mail(1, 0, kNow + seventyYears));                 // read, emptied, newest of all
  LocalMailbox::AddMail(Mail(2, kUnread, kNow - 5 * 86400));              // unread, old
  LocalMailbox::AddMail(Mail(3, kObtainable, kNow - 400 * 86400, true));  // read, still to take, oldest
  LocalMailbox::AddMail(Mail(4, kUnread | kObtainable, kNow + seventyYears, true));
  LocalMailbox::AddMail(Mail(5, 0, kNow));
  UISystemMailbox* mailbox = OpenMailbox();
  ASSERT_NE(mailbox, nullptr);
  EXPECT_EQ(RowNames(*mailbox), (std::vector<std::string>{"Mail4", "Mail2", "Mail3", "Mail1", "Mail5"}));
  EXPECT_EQ(TextAt(*mailbox, "Window/Content/Explain"), "Kept 30 days");

  // Each row's look follows its status: the envelope, the gift while there is something
  // to take, the dark overlay once read and emptied.
  struct Look {
    const char* row;
    bool closed, gift, dark;
  };
  for (const Look& look : {Look{"Mail4", true, true, false}, Look{"Mail2", true, false, false},
                           Look{"Mail3", false, true, false}, Look{"Mail1", false, false, true}}) {
    SCOPED_TRACE(look.row);
    const std::string row = kLayout + "/" + look.row;
    EXPECT_EQ(Shown(*mailbox, row + "/Icon"), look.closed);
    EXPECT_EQ(Shown(*mailbox, row + "/Icon_Open"), !look.closed);
    EXPECT_EQ(Shown(*mailbox, row + "/Attachment"), look.gift);
    EXPECT_EQ(Shown(*mailbox, row + "/DarkOverlay"), look.dark);
  }
}

// A player's mail is text: its markup and braces read as typed, in the row and the viewer.
TEST_F(MailboxTest, AMailHoldingMarkupAndBracesReadsAsTyped) {
  MailInstance mail = Mail(1, kUnread, kNow);
  mail.mType = MailType::Auto;
  mail.mData0 = 1500;
  mail.mTitle = "<b>Gift</b> {0}";
  mail.mText = "<i>Ann</i>, {0} gold, {2} and {";
  LocalMailbox::AddMail(mail);
  UISystemMailbox* mailbox = OpenMailbox();
  ASSERT_NE(mailbox, nullptr);
  EXPECT_EQ(TextAt(*mailbox, kLayout + "/Mail1/Title"), "<\u200Bb>Gift<\u200B/b> 1,500");
  ASSERT_TRUE(TapAt(*mailbox, kLayout + "/Mail1"));
  Step(3);
  UISystemMailViewer* viewer = UISystem::Get<UISystemMailViewer>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(TextAt(*viewer, "Window/Content/Text"), "<\u200Bi>Ann<\u200B/i>, 1,500 gold, {2} and {");
}

// ---- The viewer -----------------------------------------------------------------------------

TEST_F(MailboxTest, OpeningAnUnreadMailReadsItOnceAndNotAgainAfterItsStatusChanged) {
  LocalMailbox::AddMail(Mail(7, kUnread, kNow));
  ASSERT_NE(OpenViewer(7), nullptr);
  EXPECT_EQ(SentOf(kMailRead), (std::vector<int32_t>{7}));
  Push({Status(7, 0), Id(kMailRead, 7)});
  CloseAll();
  ASSERT_NE(OpenViewer(7), nullptr);
  EXPECT_TRUE(SentOf(kMailRead).empty());
}

TEST_F(MailboxTest, AttachmentsShowInSlotOrderAndFourEmptySlotsShowNeitherListNorButton) {
  // Obtainable, but nothing in any slot.
  LocalMailbox::AddMail(Mail(1, kObtainable, kNow));
  MailInstance gifts = Mail(2, kObtainable, kNow);
  gifts.mAttachments[1] = MerchInfo::Of(MerchType::Money0, 0, 500);
  gifts.mAttachments[3] = MerchInfo::Of(MerchType::Money1, 0, 20);
  LocalMailbox::AddMail(gifts);

  UISystemMailViewer* empty = OpenViewer(1);
  ASSERT_NE(empty, nullptr);
  EXPECT_FALSE(Shown(*empty, "Window/Attachment"));
  EXPECT_FALSE(Shown(*empty, "Window/Buttons/ButtonFrame"));
  CloseAll();

  UISystemMailViewer* viewer = OpenViewer(2);
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(Shown(*viewer, "Window/Attachment"));
  const auto* list = viewer->gameObject().GetComponentAt<UIModuleMerchandiseListing>("Window/Attachment/Layout");
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->entryCount(), 2);
  EXPECT_EQ(list->GetEntry(0)->info().mType, MerchType::Money0);
  EXPECT_EQ(list->GetEntry(1)->info().mType, MerchType::Money1);
  const std::string accept = "Window/Buttons/ButtonFrame/ButtonAccept";
  EXPECT_TRUE(Interactable(*viewer, accept));
  EXPECT_EQ(TextAt(*viewer, accept + "/Label"), "Take");

  // The take: the status update comes before the reply, whose handler redraws.
  ASSERT_TRUE(TapAt(*viewer, accept));
  EXPECT_EQ(SentOf(kMailAccept), (std::vector<int32_t>{2}));
  Push({Status(2, 0), Id(kMailAccept, 2)});
  EXPECT_FALSE(Interactable(*viewer, accept));
  EXPECT_EQ(TextAt(*viewer, accept + "/Label"), "Taken");
}

TEST_F(MailboxTest, DeleteIsRefusedWhileAttachmentsRemainElseTheViewerClosesOnceTheMailIsGone) {
  LocalMailbox::AddMail(Mail(1, kObtainable, kNow, true));
  LocalMailbox::AddMail(Mail(2, 0, kNow, true));
  UISystemMailbox* mailbox = OpenMailbox();
  ASSERT_NE(mailbox, nullptr);
  const std::string remove = "Window/Buttons/ButtonFrameDelete/ButtonDelete";

  UISystemMailViewer* viewer = OpenViewer(1);
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(TapAt(*viewer, remove));
  Step(2);
  EXPECT_EQ(PopupText(), "Take first");
  EXPECT_TRUE(SentOf(kMailRemove).empty());
  CloseAll();

  mailbox = OpenMailbox();
  viewer = OpenViewer(2);
  ASSERT_NE(viewer, nullptr);
  ASSERT_TRUE(TapAt(*viewer, remove));
  EXPECT_EQ(SentOf(kMailRemove), (std::vector<int32_t>{2}));
  EXPECT_TRUE(viewer->deleting());
  EXPECT_EQ(UISystemInputBlocker::openCount(), 1);
  mClock->Advance(1.0);
  Push({Id(kMailRemove, 2)});
  Step(2);
  EXPECT_EQ(UISystem::Get<UISystemMailViewer>(), nullptr) << "the viewer closes once the mail is gone";
  // The mailbox was refreshed: the row of the removed mail went.
  EXPECT_EQ(RowNames(*UISystem::Get<UISystemMailbox>()), (std::vector<std::string>{"Mail1"}));
}

// ---- The all-mails actions ------------------------------------------------------------------

TEST_F(MailboxTest, AcceptAllEndsOnTheCachesChangeWithTheLootAndThenTheFinishPopup) {
  LocalMailbox::AddMail(Mail(1, kUnread | kObtainable, kNow, true));
  LocalMailbox::AddMail(Mail(2, kObtainable, kNow - 10, true));
  LocalMailbox::AddMail(Mail(3, 0, kNow - 20));
  UISystemMailbox* mailbox = OpenMailbox();
  ASSERT_NE(mailbox, nullptr);
  const std::string acceptAll = "Window/ButtonLayout/ButtonAcceptAll";
  EXPECT_TRUE(Interactable(*mailbox, acceptAll));
  ASSERT_TRUE(TapAt(*mailbox, acceptAll));
  EXPECT_EQ(SentOf(kAcceptAll).size(), 1u);
  EXPECT_TRUE(mailbox->busy());
  Push({Taken({{1, 500}, {2, 500}})});
  Step(2);
  EXPECT_FALSE(mailbox->busy());
  const auto* loot = UISystem::Get<UISystemExpeditionLootCollector>();
  ASSERT_NE(loot, nullptr) << "the cache shows the rewards through the installed listener";
  EXPECT_EQ(loot->title(), "Obtained");
  EXPECT_EQ(loot->shown().size(), 2u);
  EXPECT_EQ(PopupText(), "All taken");
  EXPECT_FALSE(Interactable(*mailbox, acceptAll)) << "nothing left to take";
  EXPECT_FALSE(Shown(*mailbox, kLayout + "/Mail1/Attachment"));
  // Nothing to take: a tap sends nothing.
  (void)TapAt(*mailbox, acceptAll);
  mailbox->OnButtonAcceptAll();
  Step(2);
  EXPECT_TRUE(SentOf(kAcceptAll).empty());
}

// A server that never answers does not hold the player: 15 s later the blocker goes and
// the player is told; a reply that leaves the mails as they were ends the wait at once.
TEST_F(MailboxTest, AnAllMailsWaitEndsAfterFifteenSecondsOrOnAReplyWithoutTheChange) {
  LocalMailbox::AddMail(Mail(1, kUnread, kNow));
  UISystemMailbox* mailbox = OpenMailbox();
  ASSERT_NE(mailbox, nullptr);
  ASSERT_TRUE(TapAt(*mailbox, "Window/ButtonLayout/ButtonReadAll"));
  EXPECT_EQ(SentOf(kReadAll).size(), 1u);
  Seconds(14.0f);
  EXPECT_TRUE(mailbox->busy());
  EXPECT_EQ(UISystemInputBlocker::openCount(), 1);
  Seconds(1.5f);
  EXPECT_FALSE(mailbox->busy());
  EXPECT_EQ(UISystemInputBlocker::openCount(), 0);
  EXPECT_EQ(PopupText(), "Lost");
  if (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) box->Close(0.0f);
  Step(30);

  ASSERT_TRUE(TapAt(*mailbox, "Window/ButtonLayout/ButtonReadAll"));
  EXPECT_TRUE(mailbox->busy());
  Push({Ids(kReadAll, {})});  // an answer that names no mail
  Step(2);
  EXPECT_FALSE(mailbox->busy());
  EXPECT_EQ(PopupText(), "<no popup>");

  // A collect-all answered without the mail: its (empty) loot, but no word of a finish.
  LocalMailbox::AddMail(Mail(2, kObtainable, kNow, true));
  mailbox->Refresh();
  ASSERT_TRUE(TapAt(*mailbox, "Window/ButtonLayout/ButtonAcceptAll"));
  Push({Taken({})});
  Step(2);
  EXPECT_FALSE(mailbox->busy());
  EXPECT_NE(UISystem::Get<UISystemExpeditionLootCollector>(), nullptr);
  EXPECT_EQ(PopupText(), "<no popup>");
}

TEST_F(MailboxTest, RemoveAllKeepsMailsStillToTakeAndReadAllLeavesAttachmentsAlone) {
  LocalMailbox::AddMail(Mail(1, kUnread | kObtainable, kNow, true));
  LocalMailbox::AddMail(Mail(2, kUnread, kNow - 10));
  LocalMailbox::AddMail(Mail(3, 0, kNow - 20));
  UISystemMailbox* mailbox = OpenMailbox();
  ASSERT_NE(mailbox, nullptr);

  ASSERT_TRUE(TapAt(*mailbox, "Window/ButtonLayout/ButtonReadAll"));
  ASSERT_EQ(SentOf(kReadAll).size(), 1u);
  TestFrame read(kReadAll);
  read.I16(2).I32(1).I16(kObtainable).I32(2).I16(0);
  Push({read});
  Step(2);
  EXPECT_FALSE(mailbox->busy());
  EXPECT_TRUE(LocalMailbox::GetMail(1)->Obtainable());
  EXPECT_FALSE(Interactable(*mailbox, "Window/ButtonLayout/ButtonReadAll")) << "nothing left unread";

  ASSERT_TRUE(TapAt(*mailbox, "Window/ButtonLayout/ButtonRemoveAll"));
  ASSERT_EQ(SentOf(kRemoveAll).size(), 1u);
  Push({Ids(kRemoveAll, {2, 3})});
  Step(2);
  EXPECT_FALSE(mailbox->busy());
  EXPECT_EQ(RowNames(*mailbox), (std::vector<std::string>{"Mail1"}));
  EXPECT_FALSE(Interactable(*mailbox, "Window/ButtonLayout/ButtonRemoveAll"));
  // Nothing left to remove: a tap sends nothing.
  mailbox->OnButtonRemoveAll();
  Step(2);
  EXPECT_TRUE(SentOf(kRemoveAll).empty());
}

// ---- The reload -------------------------------------------------------------------------

TEST_F(MailboxTest, ANoticeReloadsWithTheHighestIdAtMostOnceEveryTenSeconds) {
  LocalMailbox::AddMail(Mail(4, 0, kNow));
  LocalMailbox::AddMail(Mail(9, kUnread, kNow));
  UISystemMailbox* mailbox = OpenMailbox();
  ASSERT_NE(mailbox, nullptr);
  // No notice: a long-open mailbox asks nothing, and banks no reloads for later.
  Seconds(40.0f);
  EXPECT_TRUE(SentOf(kMailLoad).empty());

  Push({TestFrame(kNotifyReload)});
  Seconds(1.2f);
  EXPECT_EQ(SentOf(kMailLoad), (std::vector<int32_t>{9})) << "the first tick after the notice";
  // The server stays silent: still pending, but not asked again within 10 s.
  Seconds(8.5f);
  EXPECT_TRUE(SentOf(kMailLoad).empty());
  Seconds(2.0f);
  EXPECT_EQ(SentOf(kMailLoad), (std::vector<int32_t>{9}));

  // The load answers the notice: nothing more is asked.
  mClock->Advance(1.0);
  Push({TestFrame(kMailLoad).I16(0)});
  Seconds(25.0f);
  EXPECT_TRUE(SentOf(kMailLoad).empty());
}

}  // namespace mailbox_tests
