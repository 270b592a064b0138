// The friends window built from its scene, over the friend and brief caches on a world
// connection to a loopback server: the server pushes the friend list, the waiting players
// and the requests sent, and answers the screen's requests (and the cache's chained ones)
// when the test says; the clock is the test's, so server time moves only when the test
// says. The friend cache's notices and popups go through the listener the guild library
// installs.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "WorldScreenFixture.h"
#include "guild/GuildComponents.h"
#include "guild/UIModulePlayerInfoViewer.h"
#include "guild/UISystemFriendList.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/InputField.h"
#include "platform/Text.h"
#include "state/AccountBriefCache.h"
#include "state/LocalFriendList.h"
#include "support/SampleTables.h"
#include "support/ShownText.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UISystemRewardReceive.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace friend_list_tests {

// Server time at the start of each test, in seconds. The expectations are relative to it: a test
// that advances the clock by 10 expects exactly kNow + 10 as the refresh time.
constexpr int64_t kNow = 1'767'000'000;
using Type = UISystemFriendList::FriendListType;

// Frames carry the message number as 16 bits, so the enum is narrowed here once, both for building
// frames and for comparing the ids sent.
constexpr uint16_t Id(PlayerMessage message) { return static_cast<uint16_t>(message); }

// One friend's gift flags, which read in opposite ways. isPush 1 means this friend was already
// given to, so giving needs a 0; isTake 1 means a gift is waiting, so taking needs a 1. {5501, 0,
// 1} can be given to and taken from, {5504, 1, 0} neither.
struct Gift {
  int32_t id;
  int16_t isPush;
  int16_t isTake;
};

// A request the client sent: its message and the player or friend it names.
struct Sent {
  uint16_t id;
  // Stays 0 when the request names no player, as for the recommendation request.
  int64_t player;
  bool operator==(const Sent&) const = default;
};
// Lets gtest print a mismatch as "id:player" instead of raw bytes. It has to stay in the namespace
// of Sent, because gtest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Sent& s) { return out << s.id << ":" << s.player; }

class FriendListTest : public WorldScreenTest {
 protected:
  FriendListTest() : WorldScreenTest(kNow) {
    // The tests compare against these texts, so changing a value here means changing the
    // expectations too. The tokens are filled by the screen: "Left today {0}/{1}" with 2 and 20
    // reads "Left today 2/20".
    Localization::Load(
        "span_sec=s\nfriend_recommand_refresh=Refresh\ndaily_push_take=Left today {0}/{1}\n"
        "friend_none_pushtake=Nothing to give or take\nfriend_msg_0=Done\nfriend_msg_5=Taken enough\n"
        "friend_msg_16=Given enough\nfriend_pushstamina_ok=All sent\nfriend_request_full=Too many asked\n"
        "friend_accept_confirm=Accept?\nfriend_delete_confirm=Remove?\nlevel_expression_abbrev=Lv.{0}\n");
    GameObject* caches = GameObject::Create("Caches");
    (void)caches->AddComponent<LocalFriendList>();
    (void)caches->AddComponent<AccountBriefCache>();
    // Notice() and PopupText() depend on this: the cache's messages reach the screen through the
    // installed listener.
    InstallGuildHooks();
  }
  // The friend cache is reached through static calls, so its lists are emptied here to keep one
  // test's friends out of the next.
  ~FriendListTest() override { LocalFriendList::ClearAll(); }

  // ---- The server ---------------------------------------------------------------------
  // Sends the frames and steps until the client has handled them all, and a little more
  // for the cache's delayed refresh.
  void Push(std::initializer_list<TestFrame> frames) {
    test_support::PushFrames(mWorld, *mClient, frames, [this] { Step(); });
    Step(3);
  }
  // Writes the daily totals, a block shared by FriendLoad and FriendAdditionUpdate, so a change to
  // its field order changes both frames. It appends to the frame given and returns that same frame
  // for chaining. The default of 120 points is what the first test looks for as "x 120".
  static TestFrame& Addition(TestFrame& frame, int16_t taken, int32_t points = 120) {
    return frame.I32(4711).I32(points).I16(taken).I16(0).I64(0).I64(0);
  }
  // Writes one friend record with the id in second place. FriendLoad repeats it per friend,
  // FriendUpdate holds just one, and the FriendAccept reply puts it after a 16-bit result.
  static TestFrame& Record(TestFrame& frame, const Gift& g) {
    return frame.I32(7).I32(g.id).I64(0).I64(0).I16(g.isPush).I16(g.isTake);
  }
  // The totals come first, then a 16-bit count, then that many records. An empty list sends a
  // count of 0 and no records.
  static TestFrame Friends(const std::vector<Gift>& gifts, int16_t taken) {
    TestFrame frame(Id(PlayerMessage::FriendLoad));
    Addition(frame, taken).I16(static_cast<int16_t>(gifts.size()));
    for (const Gift& g : gifts) Record(frame, g);
    return frame;
  }
  static TestFrame Totals(int16_t taken) {
    TestFrame frame(Id(PlayerMessage::FriendAdditionUpdate));
    // Addition returns a reference to the local frame; returning by value copies it before the
    // local goes away. Update relies on the same.
    return Addition(frame, taken);
  }
  static TestFrame Update(const Gift& g) {
    TestFrame frame(Id(PlayerMessage::FriendUpdate));
    return Record(frame, g);
  }
  static TestFrame Waiting(const std::vector<int32_t>& players) {
    TestFrame frame(Id(PlayerMessage::FriendReceptorLoad));
    frame.I16(static_cast<int16_t>(players.size()));
    // Each entry is the player, two filler numbers and the time of the request, here a minute
    // before the test's start.
    for (int32_t p : players) frame.I32(p).I32(7).I32(4711).I64(kNow - 60);
    return frame;
  }
  static TestFrame Requested(const std::vector<int32_t>& players) {
    TestFrame frame(Id(PlayerMessage::FriendRequestLoad));
    frame.I16(static_cast<int16_t>(players.size()));
    for (int32_t p : players) frame.I32(p).I32(7);
    return frame;
  }
  static TestFrame Players(PlayerMessage message, const std::vector<int32_t>& players) {
    TestFrame frame(Id(message));
    // Unlike Waiting and Requested, this layout has a 16-bit field ahead of the count. The
    // recommendation and search replies share it.
    frame.I16(0).I16(static_cast<int16_t>(players.size()));
    for (int32_t p : players) frame.I32(p).I32(7);
    return frame;
  }
  // The reply to a give or a take. Result 0 lets a running batch go on; another result ends it
  // with the text of that number, so 16 shows friend_msg_16, "Given enough".
  static TestFrame Stamina(PlayerMessage message, int16_t result) { return TestFrame(Id(message)).I16(result).I16(5); }
  // A player's brief; the nickname takes 17 UTF-16 units, padded with zeros.
  static TestFrame Brief(int32_t player, std::u16string_view nickname) {
    TestFrame frame(Id(PlayerMessage::AccountBriefLoad));
    frame.I32(7).I32(player);
    // The full 17 units are written whatever the name's length, so the fields after it keep their
    // offsets. "{0} Nib {" has 9 units and gets 8 zeros; a name longer than 17 is cut.
    for (size_t i = 0; i < 17; ++i) frame.U16(i < nickname.size() ? nickname[i] : u'\0');
    return frame.I16(20).I32(101).I16(3).I16(1).I32(0).I64(kNow - 10).I64(kNow - 100).I32(0).I16(0).I16(0);
  }

  // The friend requests sent since the last look (the brief requests left out), with the
  // player each names: 32-bit for the gifts, 64-bit for the others, none for 1112.
  std::vector<Sent> SentRequests() {
    // Looking uses the frames up: the next call returns just what was sent after this one. Tests
    // therefore call it and drop the result right before the action they check.
    std::vector<Sent> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient)) {
      // Brief requests are sent by the caches on their own account and would break the exact
      // comparisons the tests make.
      if (frame.id == Id(PlayerMessage::AccountBriefLoad)) continue;
      NetReader reader(frame.body());
      int64_t player = 0;
      // The width of the id is told from the body's size, and other sizes leave the player at 0. A
      // search carries text instead of an id, so the search test reads the raw frames itself.
      if (reader.Remaining() == 4) player = reader.ReadI32();
      else if (reader.Remaining() == 8) player = reader.ReadI64();
      found.push_back({frame.id, player});
    }
    return found;
  }

  // ---- The screen ---------------------------------------------------------------------
  UISystemFriendList* Open() {
    // The steps give the screen time to be built from its scene. The result is null if it did not
    // open, so callers assert on it before use.
    UISystemFriendList::Show();
    Step(3);
    return UISystem::Get<UISystemFriendList>();
  }
  // The ASSERT macros need a function returning void and leave just this helper when they fail;
  // the calling test carries on. The same goes for TapAt and TapRow.
  void CloseScreen() {
    UISystemFriendList* screen = UISystem::Get<UISystemFriendList>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(Tap(screen->gameObject().Path() + "/Window/ButtonClose"));
    Step(30);  // past the linger
    ASSERT_EQ(UISystem::Get<UISystemFriendList>(), nullptr);
  }
  // The path is relative to the screen's own object. The two steps after the tap let its handler
  // run, so the requests it sends are there for the next look.
  void TapAt(const UISystemFriendList& screen, const std::string& path) {
    ASSERT_TRUE(Tap(screen.gameObject().Path() + "/" + path)) << path;
    Step(2);
  }
  void TapTab(const UISystemFriendList& screen, const char* tab) {
    TapAt(screen, std::string("Window/ClassFilter/") + tab);
  }
  // Finds a row of the tab now shown, or null if the player has none there. The pointer is
  // borrowed from the screen's list and must be fetched again after a push or a tab change that
  // may rebuild the rows.
  const UISystemFriendList::FriendEntry* Row(const UISystemFriendList& screen, int32_t player) {
    for (const auto& entry : screen.friendEntries())
      if (entry->friendID() == player) return entry.get();
    return nullptr;
  }
  void TapRow(const UISystemFriendList& screen, int32_t player, const char* button) {
    const UISystemFriendList::FriendEntry* row = Row(screen, player);
    ASSERT_NE(row, nullptr) << player;
    ASSERT_TRUE(Tap(row->root()->Path() + "/" + button)) << button;
    Step(2);
  }
  static std::string TextAt(const UISystemFriendList& screen, const std::string& path) {
    return ShownText(screen.gameObject().GetComponentAt<Text>(path));
  }
  // Gives a marker text instead of failing on a null when no notice is up, so a comparison prints
  // something readable.
  static std::string Notice() {
    UISystemRewardReceive* notice = UISystem::Get<UISystemRewardReceive>();
    const Text* desc = notice ? notice->gameObject().GetComponentAt<Text>("Bg/Scroll/Viewport/Layout/Desc") : nullptr;
    return desc ? desc->text() : "<no notice>";
  }
  // A missing button counts as not interactable.
  static bool Interactable(const Button* button) { return button && button->interactable(); }
  // Looks at the whole parent chain, so a button inside a hidden panel counts as hidden even if
  // its own flag is on.
  static bool Shown(const Button* button) { return button && button->gameObject().activeInHierarchy(); }
};

// ---- The friend tab -----------------------------------------------------------------------

TEST_F(FriendListTest, FriendRowsOfferOnlyTheGiftsThatCanBeGivenOrTakenAndTheTotalsCountDown) {
  // The four friends cover the four combinations of the two flags. With 18 gifts taken out of 20 a
  // day, 2 are left.
  Push({Friends({{5501, 0, 1}, {5502, 1, 1}, {5503, 0, 0}, {5504, 1, 0}}, 18)});
  UISystemFriendList* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->friendEntries().size(), 4u);
  struct Case {
    int32_t player;
    bool push, take;
  };
  for (const Case& c :
       {Case{5501, true, true}, Case{5502, false, true}, Case{5503, true, false}, Case{5504, false, false}}) {
    SCOPED_TRACE(c.player);
    const auto* row = Row(*screen, c.player);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(Shown(row->buttonPush()) && Shown(row->buttonTake())) << "both gift buttons show on a friend row";
    EXPECT_EQ(Interactable(row->buttonPush()), c.push);
    EXPECT_EQ(Interactable(row->buttonTake()), c.take);
  }
  EXPECT_EQ(TextAt(*screen, "Window/CountFrame/Label"), "Left today 2/20");
  // Four friends out of a limit of 30.
  EXPECT_EQ(TextAt(*screen, "Window/AdditionFrame/LimitInfo/LimitCount"), "4 / 30");
  EXPECT_NE(screen->gameObject()
                .GetComponentAt<Text>("Window/AdditionFrame/FriendPoint/Label")
                ->text()
                .find("<sprite name=\"friend_point\"> x 120"),
            std::string::npos);

  // A friend update redraws that friend's row in place; the totals follow their update.
  const GameObject* before = Row(*screen, 5501)->root();
  // Turns 5501's flags from 0, 1 into 1, 0, so both of its buttons go from enabled to disabled.
  // The row's object is compared before and after because a rebuilt list would hold a new one.
  Push({Update({5501, 1, 0})});
  ASSERT_EQ(Row(*screen, 5501)->root(), before) << "a one-player refresh keeps the rows";
  EXPECT_FALSE(Interactable(Row(*screen, 5501)->buttonPush()));
  EXPECT_FALSE(Interactable(Row(*screen, 5501)->buttonTake()));
  // The totals travel in a message of their own: 19 taken leaves 20 - 19 = 1, with no change to
  // the friends.
  Push({Totals(19)});
  EXPECT_EQ(TextAt(*screen, "Window/CountFrame/Label"), "Left today 1/20");

  TapRow(*screen, 5503, "PushIcon");
  TapRow(*screen, 5502, "TakeIcon");
  // This is the test's first look at the requests, so it also checks that opening the screen and
  // handling the updates sent no other friend request.
  EXPECT_EQ(SentRequests(), (std::vector<Sent>{{Id(PlayerMessage::FriendPushStamina), 5503},
                                               {Id(PlayerMessage::FriendTakeStamina), 5502}}));
}

// The batch first takes from those with isTake 1 (5501, 5502), then gives to those with isPush 0
// (5501, 5503). 5504 has neither to offer and is passed over. It sends one request, waits for the
// reply and then chooses the next, which makes four requests in all.
TEST_F(FriendListTest, GiveAndTakeAllTakesEachGiftThenGivesEachInTurnAndEndsWithOneNotice) {
  Push({Friends({{5501, 0, 1}, {5502, 1, 1}, {5503, 0, 0}, {5504, 1, 0}}, 10)});
  UISystemFriendList* screen = Open();
  ASSERT_NE(screen, nullptr);
  (void)SentRequests();
  TapAt(*screen, "Window/CountFrame/ButtonStamina");
  // Each reply, with the friend's new flags ahead of it, lets the batch take its next step.
  const std::vector<std::pair<Sent, TestFrame>> steps = {
      {{Id(PlayerMessage::FriendTakeStamina), 5501}, Update({5501, 0, 0})},
      {{Id(PlayerMessage::FriendTakeStamina), 5502}, Update({5502, 1, 0})},
      {{Id(PlayerMessage::FriendPushStamina), 5501}, Update({5501, 1, 0})},
      {{Id(PlayerMessage::FriendPushStamina), 5503}, Update({5503, 1, 0})},
  };
  for (const auto& [request, update] : steps) {
    SCOPED_TRACE(testing::PrintToString(request));
    // Compares the whole list, so a batch that sent two requests at once, or chose another order,
    // fails here.
    ASSERT_EQ(SentRequests(), std::vector<Sent>{request}) << "one request a reply";
    EXPECT_TRUE(LocalFriendList::processStaminaAll());
    // The reply carries the same message number as its request, so the id just sent is turned back
    // into the message.
    const auto reply = static_cast<PlayerMessage>(request.id);
    Push({update, Stamina(reply, 0)});
  }
  // After the fourth reply no flag calls for a further step: the batch sends nothing more, clears
  // its running state and shows its one notice.
  EXPECT_TRUE(SentRequests().empty());
  EXPECT_FALSE(LocalFriendList::processStaminaAll());
  EXPECT_EQ(Notice(), "All sent");
}

TEST_F(FriendListTest, GiveAndTakeAllRefusesWhatCannotBeDoneAndAFailedStepEndsTheBatchWithItsText) {
  struct Case {
    const char* what;
    std::vector<Gift> gifts;
    int16_t taken;
    const char* notice;
  };
  // The first case has taken just 3, so it is refused for lack of gifts and not for the daily
  // limit. In the last case 5501 could still be given to, yet the spent limit of 20 refuses the
  // whole batch before a request is sent.
  const Case cases[] = {
      {"every friend given to, nothing to take", {{5501, 1, 0}, {5502, 1, 0}}, 3, "Nothing to give or take"},
      {"no friends", {}, 0, "Nothing to give or take"},
      {"gifts waiting but 20 taken today", {{5501, 0, 1}}, 20, "Taken enough"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Push({Friends(c.gifts, c.taken)});
    UISystemFriendList* screen = Open();
    ASSERT_NE(screen, nullptr);
    (void)SentRequests();
    TapAt(*screen, "Window/CountFrame/ButtonStamina");
    EXPECT_TRUE(SentRequests().empty());
    EXPECT_FALSE(LocalFriendList::processStaminaAll());
    EXPECT_EQ(Notice(), c.notice);
    CloseScreen();
    Step(40);  // the notice fades
  }

  // A refused give inside the batch: its text, no success notice, nothing more sent.
  Push({Friends({{5501, 0, 0}, {5502, 0, 0}}, 0)});
  UISystemFriendList* screen = Open();
  ASSERT_NE(screen, nullptr);
  (void)SentRequests();
  TapAt(*screen, "Window/CountFrame/ButtonStamina");
  ASSERT_EQ(SentRequests(), (std::vector<Sent>{{Id(PlayerMessage::FriendPushStamina), 5501}}));
  // No friend update goes with the refusal. 5502 could still be given to, so the empty list below
  // shows that the batch stopped rather than ran out of friends.
  Push({Stamina(PlayerMessage::FriendPushStamina, 16)});
  EXPECT_EQ(PopupText(), "Given enough");
  EXPECT_TRUE(SentRequests().empty());
  EXPECT_FALSE(LocalFriendList::processStaminaAll());
  // This relies on the wait at the end of each case above: a notice left over from the loop would
  // be found here.
  EXPECT_EQ(UISystem::Get<UISystemRewardReceive>(), nullptr) << "no success notice";
}

// ---- The waiting tab ---------------------------------------------------------------------

TEST_F(FriendListTest, TheWaitingTabAcceptsAfterAConfirmAndAcceptAllAnswersEachPlayerInTurn) {
  // Starting with no friends makes the count at the end equal to the number of players accepted.
  Push({Friends({}, 0), Waiting({5506, 5507, 5508})});
  UISystemFriendList* screen = Open();
  ASSERT_NE(screen, nullptr);
  TapTab(*screen, "Wait");
  ASSERT_EQ(screen->GetCurListType(), Type::WaitList);
  ASSERT_EQ(screen->friendEntries().size(), 3u);
  EXPECT_FALSE(Shown(Row(*screen, 5506)->buttonPush())) << "no gifts on a waiting row";
  EXPECT_FALSE(screen->gameObject().Find("Window/CountFrame")->activeSelf());
  EXPECT_TRUE(screen->gameObject().Find("Window/ButtonLayout")->activeSelf());
  (void)SentRequests();

  // One player: the confirm's Cancel sends nothing, its OK the accept.
  TapRow(*screen, 5508, "IconDel");
  EXPECT_EQ(PopupText(), "Accept?");
  TapPopup("ButtonCancel");
  EXPECT_TRUE(SentRequests().empty());
  TapRow(*screen, 5508, "IconDel");
  TapPopup("ButtonOK");
  ASSERT_EQ(SentRequests(), (std::vector<Sent>{{Id(PlayerMessage::FriendAccept), 5508}}));
  TestFrame accepted(Id(PlayerMessage::FriendAccept));
  // The frame is built in place, a result of 0 followed by the new friend's record; the reference
  // Record returns is not needed.
  Record(accepted.I16(0), {5508, 0, 0});
  // Two messages answer an accept: one takes the player off the waiting list, the other brings the
  // friend record.
  Push({TestFrame(Id(PlayerMessage::FriendReceptorDel)).I32(5508), accepted});
  EXPECT_EQ(screen->friendEntries().size(), 2u) << "the answered player leaves the tab";
  Step(40);

  // Everyone else, one reply at a time, ending with one notice.
  TapAt(*screen, "Window/ButtonLayout/ButtonAcceptAll");
  for (int32_t player : {5506, 5507}) {
    SCOPED_TRACE(player);
    // Accepting everyone needs no confirm: the first request is out right after the tap. 5508 was
    // answered above, so 5506 and 5507 remain, in list order, and the second waits for the first
    // reply.
    ASSERT_EQ(SentRequests(), (std::vector<Sent>{{Id(PlayerMessage::FriendAccept), player}}));
    TestFrame reply(Id(PlayerMessage::FriendAccept));
    Record(reply.I16(0), {player, 0, 0});
    Push({TestFrame(Id(PlayerMessage::FriendReceptorDel)).I32(player), reply});
  }
  EXPECT_TRUE(SentRequests().empty());
  EXPECT_FALSE(LocalFriendList::processAcceptAll());
  EXPECT_EQ(Notice(), "Done");
  EXPECT_TRUE(screen->friendEntries().empty());
  // 5508 from the single accept plus 5506 and 5507 from the batch.
  EXPECT_EQ(LocalFriendList::friendCount(), 3);
}

TEST_F(FriendListTest, RemovingAFriendAsksFirst) {
  Push({Friends({{5501, 0, 0}}, 0)});
  UISystemFriendList* screen = Open();
  ASSERT_NE(screen, nullptr);
  (void)SentRequests();
  // IconDel is one button whose effect depends on the tab: it removes here, accepts on the waiting
  // tab and sends a friend request on the recommendation tab. The first two ask for a confirm, the
  // last does not.
  TapRow(*screen, 5501, "IconDel");
  EXPECT_EQ(PopupText(), "Remove?");
  TapPopup("ButtonOK");
  EXPECT_EQ(SentRequests(), (std::vector<Sent>{{Id(PlayerMessage::FriendDel), 5501}}));
}

// ---- The recommendation tab --------------------------------------------------------------

TEST_F(FriendListTest, EnteringRecommendationsAsksOnceAndTheRefreshCountsDownOnServerTime) {
  Push({Friends({}, 0)});
  UISystemFriendList* screen = Open();
  ASSERT_NE(screen, nullptr);
  (void)SentRequests();
  TapTab(*screen, "Recommend");
  ASSERT_EQ(screen->GetCurListType(), Type::Recommand);
  ASSERT_EQ(SentRequests(), (std::vector<Sent>{{Id(PlayerMessage::FriendRecommand), 0}}));
  Push({Players(PlayerMessage::FriendRecommand, {5200, 5300})});
  EXPECT_EQ(screen->friendEntries().size(), 2u);

  const Button* reset = screen->gameObject().GetComponentAt<Button>("Window/SearchContent/SearchObject/buttonReset");
  const std::string label = "Window/SearchContent/SearchObject/buttonReset/Label";
  // Seconds since the ask: the label counts 10 down to 1, then the button enables.
  for (int since = 0; since <= 10; ++since) {
    SCOPED_TRACE(since);
    Step(6);  // a tick or more
    // At 0 seconds the label reads "10s", at 9 seconds "1s", and at 10 it turns to "Refresh" as
    // the button enables.
    EXPECT_EQ(TextAt(*screen, label), since <= 9 ? std::to_string(10 - since) + "s" : "Refresh");
    EXPECT_EQ(Interactable(reset), since > 9);
    // The clock moves after the checks, so the pass numbered since sees exactly that many seconds.
    // After the loop 11 have gone by.
    mClock->Advance(1.0);
  }
  // Leaving and coming back with recommendations cached asks nothing.
  TapTab(*screen, "All");
  TapTab(*screen, "Recommend");
  // The refresh is already allowed by now, so it is the cached list and not the wait that keeps
  // the tab from asking again.
  EXPECT_TRUE(SentRequests().empty());

  // Closed and opened again: the recommendations were dropped, so the tab asks again.
  CloseScreen();
  EXPECT_TRUE(LocalFriendList::recommList().empty());
  screen = Open();
  ASSERT_NE(screen, nullptr);
  TapTab(*screen, "Recommend");
  EXPECT_EQ(SentRequests(), (std::vector<Sent>{{Id(PlayerMessage::FriendRecommand), 0}}));
}

TEST_F(FriendListTest, ASearchResultStandsInForTheRecommendationsUntilARefreshClearsIt) {
  Push({Friends({}, 0)});
  UISystemFriendList* screen = Open();
  ASSERT_NE(screen, nullptr);
  TapTab(*screen, "Recommend");
  Push({Players(PlayerMessage::FriendRecommand, {5200, 5300, 5400})});
  (void)SentRequests();

  // An empty input sends nothing; a nickname is sent as typed.
  TapAt(*screen, "Window/SearchContent/SearchObject/buttonSearch");
  EXPECT_TRUE(SentRequests().empty());
  screen->gameObject().GetComponentAt<InputField>("Window/SearchContent/SearchObject/searchName")->SetText("月影");
  TapAt(*screen, "Window/SearchContent/SearchObject/buttonSearch");
  // Reads the raw frames because the body is a nickname. Brief requests are not filtered out here,
  // so the count of one covers them too.
  const auto frames = test_support::SentSinceLastLook(mWorld, *mClient);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].id, Id(PlayerMessage::FriendSearch));
  // The expected text is built with the same frame writer. Its first 4 bytes are the frame header
  // and are skipped below, so the message number 0 given here does not matter.
  const std::vector<uint8_t> nickname = TestFrame(0).Utf16(u"月影").bytes();
  EXPECT_EQ(std::vector<uint8_t>(frames[0].body().begin(), frames[0].body().end()),
            std::vector<uint8_t>(nickname.begin() + 4, nickname.end()));
  // One search result takes the place of the three recommendations, which stay cached behind it.
  Push({Players(PlayerMessage::FriendSearch, {5504})});
  ASSERT_EQ(screen->friendEntries().size(), 1u);
  EXPECT_EQ(screen->friendEntries()[0]->friendID(), 5504);

  // The refresh (ten seconds on) drops the search result at once and asks anew.
  mClock->Advance(10.0);
  Step(6);
  TapAt(*screen, "Window/SearchContent/SearchObject/buttonReset");
  EXPECT_TRUE(LocalFriendList::searchList().empty());
  EXPECT_EQ(SentRequests(), (std::vector<Sent>{{Id(PlayerMessage::FriendRecommand), 0}}));
  // No reply has come yet: these three rows are the recommendations cached before the search.
  EXPECT_EQ(screen->friendEntries().size(), 3u);
  // The refresh notes the server time of the request, and the next ten-second wait runs from it.
  EXPECT_EQ(screen->lastUpdateTime(), kNow + 10);
  // Within ten seconds of it the button does nothing.
  TapAt(*screen, "Window/SearchContent/SearchObject/buttonReset");
  EXPECT_TRUE(SentRequests().empty());
}

TEST_F(FriendListTest, ARecommendedPlayerAlreadyAskedOrAFriendShowsTheOverlayInPlaceOfTheButton) {
  // 5501 is already a friend and 5508 has already been asked; 5200 is neither, so it alone keeps
  // its button.
  Push({Friends({{5501, 0, 0}}, 0), Requested({5508})});
  UISystemFriendList* screen = Open();
  ASSERT_NE(screen, nullptr);
  TapTab(*screen, "Recommend");
  Push({Players(PlayerMessage::FriendRecommand, {5501, 5508, 5200})});
  struct Case {
    int32_t player;
    bool taken;
  };
  for (const Case& c : {Case{5501, true}, Case{5508, true}, Case{5200, false}}) {
    SCOPED_TRACE(c.player);
    const auto* row = Row(*screen, c.player);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Shown(row->buttonDelete()), !c.taken);
    EXPECT_EQ(row->darkOverlay()->activeSelf(), c.taken);
  }
  (void)SentRequests();
  TapRow(*screen, 5200, "IconDel");
  EXPECT_EQ(SentRequests(), (std::vector<Sent>{{Id(PlayerMessage::FriendAdd), 5200}}));
}

TEST_F(FriendListTest, AskingIsRefusedWithThirtyRequestsPending) {
  std::vector<int32_t> pending;
  // Players 6000 to 6029, exactly 30. The player tapped later, 5200, is not among them, so the
  // refusal comes from the number pending and not from a repeated request.
  for (int32_t i = 0; i < 30; ++i) pending.push_back(6000 + i);
  Push({Friends({}, 0), Requested(pending)});
  UISystemFriendList* screen = Open();
  ASSERT_NE(screen, nullptr);
  TapTab(*screen, "Recommend");
  Push({Players(PlayerMessage::FriendRecommand, {5200})});
  (void)SentRequests();
  TapRow(*screen, 5200, "IconDel");
  EXPECT_EQ(PopupText(), "Too many asked");
  EXPECT_TRUE(SentRequests().empty());
}

TEST_F(FriendListTest, ATapOnARowShowsThatPlayerOnTheInfoPanel) {
  Push({Friends({{5501, 0, 0}}, 0), Waiting({5506})});
  UISystemFriendList* screen = Open();
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->playerViewer(), nullptr);
  EXPECT_FALSE(screen->playerViewer()->gameObject().activeSelf());
  for (const auto& [tab, player] : {std::pair{"All", 5501}, std::pair{"Wait", 5506}}) {
    SCOPED_TRACE(tab);
    TapTab(*screen, tab);
    const auto* row = Row(*screen, player);
    ASSERT_NE(row, nullptr);
    // The tap lands on the level label inside the row, not on one of the row's buttons.
    TapOn(*row->root()->Find("Player/Level"));
    Step(5);
    EXPECT_TRUE(screen->playerViewer()->gameObject().activeSelf());
    EXPECT_EQ(screen->playerViewer()->player(), player);
    // The panel has to know which tab the player came from: the flag is set for 5506 from the
    // waiting tab and not for the friend 5501.
    EXPECT_EQ(screen->playerViewer()->waitPlayer(), player == 5506);
    // Hides the panel again, so the second pass needs its own tap to show it.
    screen->playerViewer()->TransitionOut();
    Step(10);
  }
}

// ---- Other players' names ----------------------------------------------------------------

TEST_F(FriendListTest, NicknamesHoldingMarkupOrFormatTokensReadAsTyped) {
  Push({Friends({{5503, 0, 0}, {5508, 0, 0}}, 0)});
  UISystemFriendList* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The names arrive after the rows are drawn, so this also covers the redraw. Read as markup, the
  // <i> tags would vanish from the first name; used as a format, the second would lose its {0} to
  // an argument and end in an unclosed brace.
  Push({Brief(5503, u"<i>Quill</i>"), Brief(5508, u"{0} Nib {")});
  for (const auto& [player, name] : {std::pair{5503, "<i>Quill</i>"}, std::pair{5508, "{0} Nib {"}}) {
    SCOPED_TRACE(name);
    const auto* row = Row(*screen, player);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(ShownText(row->root()->GetComponentAt<Text>("Player/Nickname")), name);
  }
}

}  // namespace friend_list_tests
