// The mailbox cache: loads that only add, status and removal messages, the reload
// announcement against the last load, the collect-all's rewards and cut messages.
#include "state/LocalMailbox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BriefTestWire.h"
#include "CacheFixture.h"
#include "core/Localization.h"

namespace {

// Plays hand-built server messages into the mailbox cache and checks the held mails, the requests
// sent back and the reward screen. AddMail and Load write the payloads field by field, so the
// order and width of their writes must match what the handlers read. The cache is reached through
// static accessors, so the fixture clears it and unhooks the recording screen after each test.
// Most messages go through Deliver, while the cut ones are handed to their handlers directly.
enum : uint16_t {
  kMailboxLoad = 124,
  kMailboxAdd = 125,
  kMailboxUpdate = 126,
  kRemove = 129,
  kReadAll = 130,
  kRemoveAll = 131,
  kAcceptAll = 132,
  kForceReload = 3040,
  kNotifyReload = 3041,
};
constexpr int64_t kMailboxNow = 1'700'000'000;

// Appends one mail record without a count in front: Load writes the count itself, and the single
// add message has none. Returns the same frame, so the call can sit inside Deliver.
TestFrame& AddMail(TestFrame& f, int32_t id, int16_t status) {
  f.I32(id).I16(1).I32(0).I32(0).I16(status).I64(kMailboxNow);
  wire::FixedText(f, "title", 33);
  wire::FixedText(f, "text", 257);
  for (int i = 0; i < 4; ++i) f.I32(0).I32(0).I32(0);
  return f;
}

// The count is taken from the list, so it matches the records and an empty list still makes a
// valid load. Messages with a wrong count have to be built by hand.
TestFrame Load(const std::vector<std::pair<int32_t, int16_t>>& mails) {
  TestFrame f(kMailboxLoad);
  f.I16(static_cast<int16_t>(mails.size()));
  for (const auto& [id, status] : mails) AddMail(f, id, status);
  return f;
}

class MailScreens : public MailboxScreens {
 public:
  // Each call overwrites the last title and rewards, and the counter tells an empty collect-all
  // from no call at all.
  void ShowLootCollector(const std::string& t, const std::vector<MerchInfo>& r) override {
    title = t;
    rewards = r;
    ++shown;
  }
  std::string title;
  std::vector<MerchInfo> rewards;
  int shown = 0;
};

class LocalMailboxTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    SetServerTime(kMailboxNow);
    Localization::Load("realm_obtainable_common_title=Rewards");
    mCache = Wake<LocalMailbox>();
    LocalMailbox::SetScreens(mScreens);
  }
  void TearDown() override {
    LocalMailbox::Clear();
    LocalMailbox::SetScreens({});
    CacheFixture::TearDown();
  }
  // Ids come in held order, unsorted, so comparisons also check where a mail was inserted.
  static std::vector<int32_t> Ids() {
    std::vector<int32_t> ids;
    for (const auto& m : LocalMailbox::mails()) ids.push_back(m->mID);
    return ids;
  }
  LocalMailbox* mCache = nullptr;
  std::shared_ptr<MailScreens> mScreens = std::make_shared<MailScreens>();
};

TEST_F(LocalMailboxTest, LoadsOnlyAddAndStatusAndRemovalMessagesFollowTheServer) {
  EXPECT_EQ(LocalMailbox::GetMaxMailID(), 0);
  Deliver(TestFrame(kForceReload));  // empty: asks for every mail
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kMailboxLoad).I32(0).bytes()));

  Deliver(Load({{5, 1}, {3, 3}}));
  Deliver(Load({{5, 0}, {8, 0}}));  // 5 is held: its status stays
  EXPECT_EQ(Ids(), (std::vector<int32_t>{5, 3, 8}));
  EXPECT_EQ(LocalMailbox::GetMail(5)->mStatus, 1);
  EXPECT_TRUE(LocalMailbox::HasUnread());
  EXPECT_EQ(LocalMailbox::lastUpdateTime(), 0);  // loads do not stamp it

  SetServerTime(kMailboxNow + 10);
  Deliver(TestFrame(kMailboxUpdate).I32(99).I16(0));  // not held: only the stamp
  EXPECT_EQ(LocalMailbox::lastUpdateTime(), kMailboxNow + 10);
  Deliver(TestFrame(kReadAll).I16(2).I32(5).I16(0).I32(3).I16(2));
  // The statuses of 5, 3 and 8 went from 1, 3 and 0 to 0, 2 and 0, and none of the new ones counts
  // as unread.
  EXPECT_FALSE(LocalMailbox::HasUnread());
  EXPECT_EQ(LocalMailbox::GetMail(3)->mStatus, 2);

  Deliver(TestFrame(kRemove).I32(3));
  // Needs a name because AddMail takes a non-const reference, which a fresh temporary cannot bind
  // to.
  TestFrame added(kMailboxAdd);
  Deliver(AddMail(added, 9, 1));
  // 42 is not held and is skipped; 5 still goes, leaving 8 and 9.
  Deliver(TestFrame(kRemoveAll).I16(2).I32(5).I32(42));
  EXPECT_EQ(Ids(), (std::vector<int32_t>{8, 9}));
  EXPECT_EQ(LocalMailbox::GetMail(5), nullptr);
  EXPECT_EQ(LocalMailbox::GetMaxMailID(), 9);
  Deliver(TestFrame(kForceReload));
  // The request carries the highest held id, here 9, where the empty cache sent 0.
  EXPECT_EQ(NextFrameHex(), Hex(TestFrame(kMailboxLoad).I32(9).bytes()));
  EXPECT_TRUE(BlockedUntil().empty());
}

TEST_F(LocalMailboxTest, AReloadIsNeededFromAnAnnouncementUntilTheNextLoad) {
  EXPECT_FALSE(LocalMailbox::NeedReload());
  Deliver(Load({}));
  SetServerTime(kMailboxNow + 5);
  Deliver(TestFrame(kNotifyReload));
  EXPECT_TRUE(LocalMailbox::NeedReload());
  Deliver(Load({}));
  // This load has the same server time as the announcement and still settles it.
  EXPECT_FALSE(LocalMailbox::NeedReload());
  // Within one second: the order tells, not the time.
  Deliver(TestFrame(kNotifyReload));
  EXPECT_TRUE(LocalMailbox::NeedReload());
  Deliver(Load({}));
  EXPECT_FALSE(LocalMailbox::NeedReload());
}

TEST_F(LocalMailboxTest, ACollectAllShowsItsRewardsInOrderAlsoWhenThereAreNone) {
  Deliver(Load({{5, 2}, {6, 3}}));
  // Two entries of five values: the mail id comes first and the fourth value ends up in mData1.
  // Mail 6 leads here though 5 was loaded first, so the rewards must follow the message order.
  Deliver(TestFrame(kAcceptAll).I16(2).I32(6).I32(3005).I32(0).I32(10).I32(0).I32(5).I32(1).I32(0).I32(7).I32(0));
  EXPECT_EQ(mScreens->title, "Rewards");
  ASSERT_EQ(mScreens->rewards.size(), 2u);
  EXPECT_EQ(mScreens->rewards[0].mData1, 10);
  EXPECT_EQ(mScreens->rewards[1].mData1, 7);
  EXPECT_EQ(LocalMailbox::GetMail(5)->mStatus, 0);
  EXPECT_EQ(LocalMailbox::GetMail(6)->mStatus, 0);
  Deliver(TestFrame(kAcceptAll).I16(0));
  EXPECT_EQ(mScreens->shown, 2);
  EXPECT_TRUE(mScreens->rewards.empty());
}

TEST_F(LocalMailboxTest, ACountTheMessageCannotHoldChangesNothing) {
  Deliver(Load({{5, 1}}));
  struct Case {
    const char* name;
    void (LocalMailbox::*handler)(NetReader&);
    TestFrame frame;
  };
  // Each frame ends before its count is met; "load" announces two mails and carries one. The first
  // three hold a complete first entry, so a handler that applied entries while reading would add
  // 6, change the status of 5 or remove it.
  const Case cases[] = {
      {"load", &LocalMailbox::HandleMailLoad, AddMail(TestFrame(kMailboxLoad).I16(2), 6, 1)},
      {"read all", &LocalMailbox::HandleMailReadAll, TestFrame(kReadAll).I16(2).I32(5).I16(0)},
      {"remove all", &LocalMailbox::HandleMailRemoveAll, TestFrame(kRemoveAll).I16(3).I32(5).I32(6)},
      {"accept all", &LocalMailbox::HandleMailAcceptAll, TestFrame(kAcceptAll).I16(1).I32(5).I32(3005)},
  };
  // The cases share one cache without a reset, so each must leave mail 5 exactly as loaded for the
  // next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(Rejects(*mCache, c.handler, c.frame));
    EXPECT_EQ(Ids(), (std::vector<int32_t>{5}));
    EXPECT_EQ(LocalMailbox::GetMail(5)->mStatus, 1);
    EXPECT_EQ(LocalMailbox::lastUpdateTime(), 0);
  }
  EXPECT_EQ(mScreens->shown, 0);
}

}  // namespace
