// The Paralogue screen built from its scene over the sample tables (three catalogs, the
// third locked behind campaign chapter 3-3), on a world connection to a loopback server
// that records what is sent: the unlock rules of the chapter tabs, the challenge rule,
// the VIP level the sweep refusal names, where the screen opens, and the ticket block it
// shares with the Realm entrances (the maximum, the one refresh request at a time, the
// purchase rules of each ticket type).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/Localization.h"
#include "model/AccountInfo.h"
#include "model/WireBlob.h"
#include "modes/paralogue/ParalogueComponents.h"
#include "modes/paralogue/UISystemParalogue.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Preferences.h"
#include "platform/Text.h"
#include "state/LocalCampaignTestAccess.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "state/LocalVip.h"
#include "support/ConfigurationBody.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "support/VipLevel.h"
#include "support/WorldLink.h"
#include "tables/ParalogueTable.h"
#include "tables/VipPrivilegeTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/TicketBlock.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace paralogue_screen_tests {

constexpr uint16_t kSyncTicketRefresh = 1167;
constexpr int64_t kServerNow = 1767000000;

class ParalogueScreenTest : public ScreenTest {
 protected:
  ParalogueScreenTest() {
    ServerReplication::Reset();
    ServerReplication::RecordServerTime(kServerNow);
    RegisterUIWidgetsComponents();
    RegisterParalogueComponents();
    InstallParalogueHooks();
    LoadSampleTables();
    Localization::Load(
        "paralogue_unlock_text0=Campaign {0}-{1}\nparalogue_unlock_text1=After S{0}-{1}\n"
        "paralogue_first_clear_free=Free\npurchase_ticket_not_usedout=Tickets left\n"
        "purchase_ticket_over_purchase=No more purchases\nchapter_start_vip_limit=VIP {0}\n");
    LocalPlayer::Clear();
    LocalPlayer::Setup(4711, 7);
    account().mCurrentChapter = 2005;
    account().mRefreshTicketTimeStamp = kServerNow + 600;
    SetMaximums(5, 4);
    SetVip(3);
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    RegisteredScreen::RegisterShow("UISystemPurchaseTicketPopup", [this](const RegisteredScreen::ShowArguments& a) {
      mPurchasePopups.push_back(a.value0);
    });
  }
  ~ParalogueScreenTest() override {
    RegisteredScreen::RegisterShow("UISystemPurchaseTicketPopup", nullptr);
    ServerRequest::SetInputBlocker(nullptr);
    if (mClient) {
      ServerProxyManager::DisconnectWithWorldServer();
      mWorld.Update(0.0f);
      mWorld.Update(0.0f);
    }
    LocalPlayer::SetTicketRefreshListener(nullptr);
    LocalCampaignTestAccess::chapterRecords().clear();
    LocalVip::Clear();
    LocalPlayer::Clear();
    ServerReplication::Reset();
  }

  static DataStructure::AccountInfo& account() { return LocalPlayerTestAccess::account(); }
  static void SetVip(int32_t level) { test_support::SetVipLevel(level); }
  // The player rules' maximums come first in the configuration record (offset 20).
  static void SetMaximums(int16_t paralogue, int16_t realm) {
    std::vector<uint8_t> body = test_support::EmptyConfiguration();
    body[20] = static_cast<uint8_t>(paralogue);
    body[22] = static_cast<uint8_t>(realm);
    NetReader reader(body);
    ServerReplication().HandleServerConfigurationLoad(reader);
    ASSERT_EQ(ServerReplication::playerModule().mMaxParalogueTicket, paralogue);
  }
  static void Clear(int32_t chapter) { LocalCampaignTestAccess::chapterRecords()[chapter].mChapter = chapter; }
  // The refresh reply as the account cache applies it: the counts, then its listener.
  static void RefreshReply(int16_t paralogue, int16_t purchases, int16_t used, int64_t next) {
    account().mParalogueTicketCount = paralogue;
    account().mParalogueTicketPurchaseCount = purchases;
    account().mUsedTicketRecord = used;
    account().mRefreshTicketTimeStamp = next;
    TicketBlock::NotifyRefreshed();
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  static void ClosePopups() {
    while (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) {
      if (box->closing()) break;
      box->Close(0.0f);
    }
  }

  UISystemParalogue* Open(int32_t chapter) {
    UISystemParalogue::Show(chapter);
    Step(5);
    UISystemParalogue* screen = UISystem::Get<UISystemParalogue>();
    EXPECT_NE(screen, nullptr);
    return screen;
  }
  static bool Interactable(const UISystemParalogue* screen, const char* path) {
    const Button* button = screen ? screen->gameObject().GetComponentAt<Button>(path) : nullptr;
    return button && button->interactable();
  }

  void Connect() { test_support::ConnectWorld(mServer, mWorld, mClient); }
  size_t RefreshRequestsSent() {
    size_t n = 0;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
      n += frame.id == kSyncTicketRefresh ? 1 : 0;
    return n;
  }

  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;
  std::vector<int32_t> mPurchasePopups;
};

// Catalog 1 with S1-1 and S1-2 cleared, catalog 3 (campaign 3-3) out of reach at 2-5.
TEST_F(ParalogueScreenTest, TabTextsAndChallengeFollowTheCampaignAndTheChapterBefore) {
  Clear(1001001);
  Clear(1001002);
  const auto catalog1 = ParalogueTable::GetChaptersByCatalog(1);
  const auto catalog3 = ParalogueTable::GetChaptersByCatalog(3);
  ASSERT_TRUE(catalog1 && catalog1->size() >= 4);
  ASSERT_TRUE(catalog3 && catalog3->size() >= 2);
  // rows, k, tab text, challenge allowed
  const std::tuple<const char*, const ParalogueTable::Rows*, size_t, std::string, bool> cases[] = {
      {"a reached and cleared first chapter keeps no text", catalog1.get(), 0, "", true},
      {"a cleared later chapter keeps no text", catalog1.get(), 1, "", true},
      {"after a cleared chapter: the first clear is free", catalog1.get(), 2, "Free", true},
      {"after an uncleared chapter: it names that chapter", catalog1.get(), 3, "After S1-3", false},
      {"a first chapter out of the campaign's reach", catalog3.get(), 0, "Campaign 3-3", false},
      {"behind an unreachable first chapter", catalog3.get(), 1, "After S3-1", false},
  };
  for (const auto& [what, rows, k, text, challenge] : cases) {
    EXPECT_EQ(UISystemParalogue::TabText(*rows, k), text) << what;
    EXPECT_EQ(UISystemParalogue::CanChallenge(*(*rows)[k]), challenge) << what;
  }
  // A reached first chapter not cleared yet is free to clear first.
  LocalCampaignTestAccess::chapterRecords().clear();
  EXPECT_EQ(UISystemParalogue::TabText(*catalog1, 0), "Free");
  EXPECT_TRUE(UISystemParalogue::CanChallenge(*(*catalog1)[0]));
  EXPECT_EQ(UISystemParalogue::TabText(*catalog1, 5), "") << "past the rows";
}

// The sweep refusal names the first level above the player's that sweeps (4 in the sample
// table), or the first level above it with no privilege row: the walk ends at the table's end.
TEST_F(ParalogueScreenTest, TheSweepRefusalNamesTheFirstLevelThatSweeps) {
  for (const auto& [level, named] : {std::pair{0, 4}, {3, 4}, {4, 5}, {15, 16}}) {
    SetVip(level);
    EXPECT_EQ(UISystemParalogue::SweepUnlockLevel(), named) << "VIP " << level;
  }
}

// Opened with a chapter it selects that chapter's catalog and stores the chapter; without
// one the stored chapter; an unknown one falls back to S1-1. A locked catalog's first
// chapter shows and cannot be challenged.
TEST_F(ParalogueScreenTest, OpensAtTheChapterAskedForOrStoredAndALockedChapterCannotBeChallenged) {
  UISystemParalogue* screen = Open(1003001);
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->selectedChapter(), nullptr);
  EXPECT_EQ(screen->selectedChapter()->mChapter, 1003001);
  EXPECT_EQ(Preferences::GetInt("last_paralogue_chapter_4711", 0), 1003001);
  EXPECT_FALSE(Interactable(screen, "Content/Bg/Info/ButtonChallenge"));
  EXPECT_FALSE(Interactable(screen, "Content/Bg/Info/ButtonUseTicket")) << "not cleared";
  screen->Close(0.0f);
  Step(3);

  screen = Open(0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->selectedChapter()->mChapter, 1003001) << "the stored chapter";
  screen->Close(0.0f);
  Step(3);

  Preferences::SetInt("last_paralogue_chapter_4711", 1009009);
  screen = Open(0);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->selectedChapter()->mChapter, 1001001) << "an unknown chapter falls back";
  EXPECT_TRUE(Interactable(screen, "Content/Bg/Info/ButtonChallenge"));
}

// Five of the server's plus VIP 3's two; the count follows the account.
TEST_F(ParalogueScreenTest, TheTicketMaximumAddsTheVipCapacityToTheServers) {
  account().mParalogueTicketCount = 3;
  account().mRealmTicketCount = 1;
  const TicketBlock paralogue(TicketBlock::Paralogue);
  const TicketBlock realm(TicketBlock::Realm);
  EXPECT_EQ(paralogue.CountText(), "3/7");
  EXPECT_EQ(realm.Maximum(), 4 + VipPrivilegeTable::GetPrivilegeParam1(3, VipPrivilegeType::RealmTicket));
  EXPECT_EQ(realm.Held(), 1);
  SetVip(0);
  EXPECT_EQ(paralogue.CountText(), "3/5");
}

// Due: one request however often it is asked, until the reply comes (then one more while
// the refill stays due); not due: the seconds left and nothing sent. The reply reaches a
// block only while its owner lives.
TEST_F(ParalogueScreenTest, TheRefreshIsAskedForOnceAtATimeUntilTheReplyComes) {
  Connect();
  GameObject* owner = GameObject::Create("Owner");
  TicketBlock block(TicketBlock::Paralogue);
  int heard = 0;
  block.Listen(Ref<Object>(owner), [&heard] { ++heard; });

  EXPECT_EQ(block.RequestRefreshIfDue(), 600);
  mWorld.Update(0.0f);
  EXPECT_EQ(RefreshRequestsSent(), 0u);

  account().mRefreshTicketTimeStamp = kServerNow - 5;
  for (int tick = 0; tick < 4; ++tick) EXPECT_EQ(block.RequestRefreshIfDue(), 0);
  mWorld.Update(0.0f);
  EXPECT_EQ(RefreshRequestsSent(), 1u);
  EXPECT_TRUE(block.requestRefresh());

  RefreshReply(3, 0, 0, kServerNow - 1);  // a reply whose next refill is still due
  EXPECT_EQ(heard, 1);
  EXPECT_FALSE(block.requestRefresh());
  block.RequestRefreshIfDue();
  block.RequestRefreshIfDue();
  mWorld.Update(0.0f);
  EXPECT_EQ(RefreshRequestsSent(), 1u);

  RefreshReply(3, 0, 0, kServerNow + 3600);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(block.RequestRefreshIfDue(), 3600);

  // Its owner gone, the block hears no more replies.
  Object::DestroyImmediate(owner);
  RefreshReply(3, 0, 0, kServerNow + 7200);
  EXPECT_EQ(heard, 2);
}

// For each ticket type its own used-up bit and its own VIP purchase allowance (VIP 3: two
// of each); the popup opens for the type only past both refusals.
TEST_F(ParalogueScreenTest, ThePurchaseRefusesUntilUsedUpAndAfterTheAllowance) {
  const int16_t paralogueBit = 1 << 1, realmBit = 1 << 2;
  // kind, used-up record, paralogue purchases, realm purchases, popup text ("" none), popup type
  const std::tuple<const char*, const TicketBlock::Kind*, int16_t, int16_t, int16_t, std::string, int32_t> cases[] = {
      {"paralogue, nothing used up", &TicketBlock::Paralogue, 0, 0, 0, "Tickets left", -1},
      {"paralogue, only the realm's used up", &TicketBlock::Paralogue, realmBit, 0, 0, "Tickets left", -1},
      {"paralogue, used up, one bought", &TicketBlock::Paralogue, paralogueBit, 1, 0, "", 1},
      {"paralogue, used up, two bought", &TicketBlock::Paralogue, paralogueBit, 2, 0, "No more purchases", -1},
      {"realm, only the paralogue's used up", &TicketBlock::Realm, paralogueBit, 0, 0, "Tickets left", -1},
      {"realm, used up, paralogue purchases spent", &TicketBlock::Realm, realmBit, 2, 0, "", 2},
      {"realm, used up, two bought", &TicketBlock::Realm, realmBit, 0, 2, "No more purchases", -1},
  };
  for (const auto& [what, kind, used, paraloguePurchases, realmPurchases, text, type] : cases) {
    account().mUsedTicketRecord = used;
    account().mParalogueTicketPurchaseCount = paraloguePurchases;
    account().mRealmTicketPurchaseCount = realmPurchases;
    mPurchasePopups.clear();
    TicketBlock(*kind).Purchase();
    Step();
    EXPECT_EQ(text.empty() ? "<no popup>" : text, PopupText()) << what;
    EXPECT_EQ(mPurchasePopups, type < 0 ? std::vector<int32_t>{} : std::vector<int32_t>{type}) << what;
    ClosePopups();
    Step(2);
  }
}

}  // namespace paralogue_screen_tests
