// The friend cache: the three batches played against the server's documented order
// (the update or removal first, then the reply), batches that fail ending with the
// failure's text, the refused and empty lists, and the delayed screen refresh.
#include "state/LocalFriendList.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CacheFixture.h"
#include "core/Localization.h"
#include "core/TimerEvents.h"

namespace {

// The enum is unscoped with a fixed uint16_t type, so its values go straight into the TestFrame
// constructor and the uint16_t parameters of Simple and I64Request without a cast.
enum : uint16_t {
  kFriendListLoad = 1101,
  kAdd = 1102,
  kPush = 1104,
  kTake = 1105,
  kNotify = 1106,
  kFriendListSearch = 1107,
  kFriendListUpdate = 1108,
  kFriendListAccept = 1109,
  kRefuse = 1110,
  kRecommand = 1112,
  kReceptorLoad = 1172,
  kReceptorDel = 1174,
};

// The defaults describe a friend for whom the stamina batch has nothing to do. isTake 1 makes it
// ask for a take and isPush 0 for a push, so {41, 1, 1} leads to a take request and {43, 0, 0} to
// a push request.
struct Friend {
  int32_t id;
  int16_t isPush = 1;
  int16_t isTake = 0;
};

// The one record layout shared by the list load, the update and the accept reply. It hands back
// the caller's frame by reference, which Update and Accepted then copy out as their return value
// before their local frame dies.
TestFrame& AddFriend(TestFrame& f, const Friend& fr) {
  return f.I32(7).I32(fr.id).I64(0).I64(0).I16(fr.isPush).I16(fr.isTake);
}

TestFrame Friends(const std::vector<Friend>& friends) {
  TestFrame f(kFriendListLoad);
  // The list's own fields come before the count, and the count is taken from the vector, so it
  // agrees with the records appended after it.
  f.I32(4711).I32(50).I16(0).I16(0).I64(0).I64(0).I16(static_cast<int16_t>(friends.size()));
  for (const Friend& fr : friends) AddFriend(f, fr);
  return f;
}

TestFrame Receptors(const std::vector<int32_t>& players) {
  TestFrame f(kReceptorLoad);
  f.I16(static_cast<int16_t>(players.size()));
  for (int32_t p : players) f.I32(p).I32(7).I32(4711).I64(0);
  return f;
}

TestFrame Update(const Friend& fr) {
  TestFrame f(kFriendListUpdate);
  return AddFriend(f, fr);
}

// A result code, a count and that many pairs. Result 0 with an empty list is a case of its own:
// the search test expects it to give the "Nobody found" popup.
TestFrame Simple(uint16_t id, int16_t result, const std::vector<int32_t>& players) {
  TestFrame f(id);
  f.I16(result).I16(static_cast<int16_t>(players.size()));
  for (int32_t p : players) f.I32(p).I32(7);
  return f;
}

// What the friend screens were asked to show, one line each.
class FriendListScreens : public FriendScreens {
 public:
  bool FriendListOpen() override { return open; }
  void Refresh(int32_t friendID) override { shown.push_back("refresh " + std::to_string(friendID)); }
  void ShowNotice(const std::string& text) override { shown.push_back("notice " + text); }
  // Type and amount go on one line, so a gain of 5 points of type 3005 reads "resource 3005 5".
  void ShowResourceNotice(const MerchInfo& merch) override {
    shown.push_back("resource " + std::to_string(static_cast<int32_t>(merch.mType)) + " " +
                    std::to_string(merch.mData1));
  }
  void ShowPopup(const std::string& text) override { shown.push_back("popup " + text); }
  bool open = false;
  std::vector<std::string> shown;
};

class LocalFriendListTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    Localization::Load(
        "friend_msg_0=Accepted\nfriend_msg_2=Nobody found\nfriend_msg_8=Cannot accept\nfriend_msg_10=Already sent\n"
        "friend_msg_6=Not a friend\nfriend_pushstamina_ok=Stamina sent\nfriend_add_sent=Request "
        "sent\nfriend_add_confirm=Add this player?");
    // The cache is reached through static functions, so lists or a running batch left by an
    // earlier test could otherwise show up in this one.
    LocalFriendList::ClearAll();
    mCache = Wake<LocalFriendList>();
    // The fixture's mScreens must stay alive for calls to be recorded. As the last test shows, a
    // screen whose owner has let go of it is no longer called.
    LocalFriendList::SetScreens(mScreens);
  }
  void TearDown() override {
    LocalFriendList::ClearAll();
    LocalFriendList::SetScreens({});
    // A refresh still waiting on its timer would otherwise be left for the next test to run.
    TimerEvents::Clear();
    CacheFixture::TearDown();
  }
  // The expected request as a whole frame in hex, so the id, the value and the width are compared
  // together. Accept carries the player as 64 bits, while take and push carry it as 32 bits.
  static std::string I64Request(uint16_t id, int64_t player) { return Hex(TestFrame(id).I64(player).bytes()); }
  static std::string I32Request(uint16_t id, int32_t player) { return Hex(TestFrame(id).I32(player).bytes()); }
  // Result 0 followed by the new friend's record. Naming just the player leaves the push and take
  // flags at their defaults.
  static TestFrame Accepted(int32_t player) {
    TestFrame f(kFriendListAccept);
    f.I16(0);
    return AddFriend(f, {player});
  }

  LocalFriendList* mCache = nullptr;
  std::shared_ptr<FriendListScreens> mScreens = std::make_shared<FriendListScreens>();
};

TEST_F(LocalFriendListTest, AcceptAllChainsOneAcceptPerReplyAndEndsWithOneNotice) {
  Deliver(Receptors({31, 32, 33}));
  ASSERT_TRUE(LocalFriendList::BeginAcceptAll());
  // Beginning the batch sends one request, not three. Those for 32 and 33 have to wait for the
  // replies.
  EXPECT_EQ(NextFrameHex(), I64Request(kFriendListAccept, 31));
  for (int32_t p : {31, 32, 33}) {
    // The removal comes before the reply, so when the reply to 31 is handled, 32 and 33 are the
    // players still waiting and the next request must name 32.
    Deliver(TestFrame(kReceptorDel).I32(p));
    Deliver(Accepted(p));
    // The ids are consecutive, so p + 1 is the next player. After 33 nobody is left, and the check
    // below the loop expects silence instead of a request.
    if (p != 33) {
      EXPECT_EQ(NextFrameHex(), I64Request(kFriendListAccept, p + 1));
    }
  }
  EXPECT_TRUE(NothingSent());
  EXPECT_FALSE(LocalFriendList::processAcceptAll());
  EXPECT_EQ(mScreens->shown, (std::vector<std::string>{"notice Accepted"}));
  EXPECT_EQ(LocalFriendList::friendCount(), 3);
  // Three accepts were sent one after another, and each has its own entry here.
  EXPECT_EQ(BlockedUntil(), (std::vector<PlayerMessage>(3, PlayerMessage::FriendAccept)));
}

TEST_F(LocalFriendListTest, StaminaBatchTakesEveryGiftThenSendsToTheFriendsNotServed) {
  // 41 and 42 each have a gift to take and have been served already; 43 has no gift and has not
  // been served. The expected order is therefore take 41, take 42, push 43.
  Deliver(Friends({{41, 1, 1}, {42, 1, 1}, {43, 0, 0}}));
  ASSERT_TRUE(LocalFriendList::BeginStaminaAll());
  EXPECT_EQ(NextFrameHex(), I32Request(kTake, 41));
  // The update clears isTake before the reply arrives, so the batch moves on to 42 and does not
  // ask for 41 again.
  Deliver(Update({41, 1, 0}));
  Deliver(TestFrame(kTake).I16(0));
  EXPECT_EQ(NextFrameHex(), I32Request(kTake, 42));
  Deliver(Update({42, 1, 0}));
  Deliver(TestFrame(kTake).I16(0));
  EXPECT_EQ(NextFrameHex(), I32Request(kPush, 43));
  // Here the update sets isPush, which leaves neither a gift nor an unserved friend. The reply
  // that follows ends the batch with its single notice.
  Deliver(Update({43, 1, 0}));
  Deliver(TestFrame(kPush).I16(0));
  EXPECT_TRUE(NothingSent());
  EXPECT_EQ(mScreens->shown, (std::vector<std::string>{"notice Stamina sent"}));
  EXPECT_FALSE(LocalFriendList::processStaminaAll());

  // Outside a batch a take shows the friend points gained; a push reads its extra field.
  mScreens->shown.clear();
  // The replies within the batch carried just the result. This one has a second field, 5, which is
  // the amount in the notice.
  Deliver(TestFrame(kTake).I16(0).I16(5));
  Deliver(TestFrame(kPush).I16(0).I16(1));
  EXPECT_EQ(mScreens->shown, (std::vector<std::string>{"resource 3005 5", "notice Stamina sent"}));
}

TEST_F(LocalFriendListTest, ABatchThatFailsEndsWithTheFailuresTextAndSendsNothingMore) {
  struct Case {
    const char* name;
    bool (*begin)();
    TestFrame failure;
    std::string text;
  };
  // Each row pairs a batch with a failing reply to its first request. The stamina row fails a
  // push, not a take, because friend 41 below has no gift waiting.
  const Case cases[] = {
      {"accept", &LocalFriendList::BeginAcceptAll, TestFrame(kFriendListAccept).I16(8), "popup Cannot accept"},
      {"refuse", &LocalFriendList::BeginRefuseAll, TestFrame(kRefuse).I16(6), "popup Not a friend"},
      {"stamina", &LocalFriendList::BeginStaminaAll, TestFrame(kPush).I16(10), "popup Already sent"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both lists are delivered in every round, so whichever batch the row begins has work: 31 and
    // 32 to accept or refuse, 41 to send stamina to.
    Deliver(Receptors({31, 32}));
    Deliver(Friends({{41, 0, 0}}));
    mScreens->shown.clear();
    ASSERT_TRUE(c.begin());
    // Takes the batch's first request off the queue. Left there, it would make the NothingSent
    // check after the failure fail.
    NextFrameHex();
    Deliver(c.failure);
    EXPECT_TRUE(NothingSent());
    EXPECT_EQ(mScreens->shown, (std::vector<std::string>{c.text}));
    // Checks the three flags together, so a failure that left any batch marked as running is
    // caught whichever one the row began.
    EXPECT_FALSE(LocalFriendList::processAcceptAll() || LocalFriendList::processRefuseAll() ||
                 LocalFriendList::processStaminaAll());
  }
  // Nothing to do: no batch starts.
  Deliver(Receptors({}));
  // Friend 41 now has no gift and has been served, so neither half of the stamina batch finds
  // anything to do.
  Deliver(Friends({{41, 1, 0}}));
  EXPECT_FALSE(LocalFriendList::BeginAcceptAll());
  EXPECT_FALSE(LocalFriendList::BeginStaminaAll());
  EXPECT_TRUE(NothingSent());
}

TEST_F(LocalFriendListTest, SearchAndRecommendationListsRefuseTooManyAndShortMessagesChangeNothing) {
  Deliver(Simple(kFriendListSearch, 0, {51, 52}));
  Deliver(Simple(kRecommand, 0, {61}));
  EXPECT_EQ(LocalFriendList::searchList().size(), 2u);

  // A count the message cannot hold: rejected whole, the lists as they were.
  TestFrame cut(kFriendListSearch);
  // The count says five, but the bytes hold one pair.
  cut.I16(0).I16(5).I32(53).I32(7);
  EXPECT_TRUE(Rejects(*mCache, &LocalFriendList::HandleFriendSearch, cut));
  EXPECT_EQ(LocalFriendList::searchList().size(), 2u);

  // Ten entries are too many for both lists, but the outcomes differ: the search list is emptied,
  // while the recommendations keep player 61 from the earlier message.
  Deliver(Simple(kFriendListSearch, 0, std::vector<int32_t>(10, 54)));  // too many: emptied, unread
  Deliver(Simple(kRecommand, 0, std::vector<int32_t>(10, 64)));
  EXPECT_TRUE(LocalFriendList::searchList().empty());
  ASSERT_EQ(LocalFriendList::recommList().size(), 1u);
  EXPECT_EQ(LocalFriendList::recommList()[0].mPlayer, 61);
  // Neither the refused lists nor the cut message may show anything. The popup belongs to a search
  // that really found nobody, as delivered next.
  EXPECT_TRUE(mScreens->shown.empty());

  Deliver(Simple(kFriendListSearch, 0, {}));
  EXPECT_EQ(mScreens->shown, (std::vector<std::string>{"popup Nobody found"}));

  // A request to a player already asked: no second entry, the confirmation all the same.
  mScreens->shown.clear();
  Deliver(TestFrame(kAdd).I16(0).I32(71).I32(7));
  Deliver(TestFrame(kAdd).I16(0).I32(71).I32(7));
  EXPECT_EQ(LocalFriendList::requestCount(), 1);
  EXPECT_EQ(mScreens->shown, (std::vector<std::string>(2, "notice Request sent")));
}

TEST_F(LocalFriendListTest, TheScreenRefreshesATenthOfASecondLaterOnlyWhileOpenAndAlive) {
  Deliver(TestFrame(kNotify));
  Step(5);
  EXPECT_TRUE(mScreens->shown.empty());  // closed: nothing scheduled

  mScreens->open = true;
  // The update names friend 41, and the delayed refresh passes that same id on to the screen.
  Deliver(Update({41, 0, 1}));
  Step(2);  // 1/15 s
  EXPECT_TRUE(mScreens->shown.empty());
  // Four steps make 4/30 s, about 0.133 s, which is past the tenth of a second. The two steps
  // before made 0.067 s and were too early.
  Step(2);
  EXPECT_EQ(mScreens->shown, (std::vector<std::string>{"refresh 41"}));

  // A screen gone before its timer is not called.
  struct Counting : FriendScreens {
    bool FriendListOpen() override { return true; }
    void Refresh(int32_t) override { ++*calls; }
    int* calls = nullptr;
  };
  int calls = 0;
  auto counting = std::make_shared<Counting>();
  counting->calls = &calls;
  LocalFriendList::SetScreens(counting);
  Deliver(TestFrame(kNotify));
  // The refresh is already scheduled when the test gives up its screen. Five steps, about 0.167 s,
  // then carry the timer past its due time with nobody left to call.
  counting.reset();
  Step(5);
  EXPECT_EQ(calls, 0);
}

}  // namespace
