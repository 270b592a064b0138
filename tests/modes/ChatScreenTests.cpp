// The chat screen built from its scene over the chat cache, on a world connection to a
// loopback server that records what the client sends. Lines reach the channels through
// the cache's handlers (142 pushes, 143 the world history) as the server's frames would;
// the clock is the test's, so server time moves only when the test says.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ModeScreenStart.h"
#include "core/Events.h"
#include "guild/GuildComponents.h"
#include "guild/MessageWidget.h"
#include "guild/UIModuleChatChannelViewer.h"
#include "guild/UIModulePlayerInfoViewer.h"
#include "guild/UISystemChat.h"
#include "model/AccountInfo.h"
#include "model/PlayerApplication.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/Clock.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/ScrollRect.h"
#include "platform/Text.h"
#include "state/LocalChatRoom.h"
#include "state/LocalGuild.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "support/WorldLink.h"
#include "ui/framework/LocalServerInfo.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleTabBar.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace chat_screen_tests {

// Drives the chat window end to end: a frame built by AddLine goes through Push or History into
// the cache, which updates the open screen, and the tests then look at the viewers' widgets, tabs
// and popups. What the client sends crosses a real loopback connection and is read back with
// SentOf. Two times run apart: Step moves frames, which drive layout and the button's countdown,
// while mClock holds the server time that the send limit reads. The player, the cache and the send
// records are reached through static calls, so the fixture clears them after each test.
constexpr int64_t kNow = 1'767'000'000;
constexpr int32_t kSelf = 4711;
constexpr uint16_t kChat = 142, kHistory = 143, kGuildChat = 3116, kApply = 3104;

// The defaults make a plain world line from another player, so a test names only the fields it
// cares about. The guild and introduction go into the frame only when extraType is 1.
struct Line {
  int32_t sender = 5200;
  std::string text = "hi";
  int16_t channel = 0;
  int16_t extraType = 0;
  int32_t guild = 0;  // a recruitment line's guild
  std::string introduction;
};

// ASCII into a fixed UTF-16 field, NUL padded.
void Fixed(TestFrame& f, const std::string& text, int units) {
  // Longer text is cut at the field's width and then has no closing NUL. Each byte becomes one
  // unit, so text outside ASCII would not arrive as typed.
  for (int i = 0; i < units; ++i) f.U16(i < static_cast<int>(text.size()) ? static_cast<uint8_t>(text[i]) : 0);
}
// One line's layout, shared by the push and the history. Order and widths must match what the
// cache reads, because nothing in the frame marks where a field starts. For an unknown extraType
// nothing follows the type, which is how the test with type 9 gets its line.
void AddLine(TestFrame& f, const Line& line, int64_t time) {
  f.I16(line.channel).I16(7).I32(line.sender).I32(0).I64(time);
  Fixed(f, line.text, 129);
  f.I16(line.extraType);
  if (line.extraType == 1) Fixed(f.I32(line.guild), line.introduction, 61);
}

// What a label shows: its text without tags, and without the zero-width breaks that
// escaping puts after a '<' (they take no room on screen).
std::string Shown(const Text& label) {
  std::string text = label.ReadableText();
  // The zero-width break takes three bytes in UTF-8, hence the erase of 3. Each pass removes one
  // break, so the loop ends when none is left.
  for (std::size_t at = text.find("\u200B"); at != std::string::npos; at = text.find("\u200B")) text.erase(at, 3);
  return text;
}

class ChatScreenTest : public ScreenTest {
 protected:
  // The texts given here are the ones the tests compare with: "Wait {0} s" becomes "Wait 4 s" in
  // the popup. The account is filled after Clear and Setup, so that they cannot undo it.
  ChatScreenTest() {
    StartModeScreens(
        mClock, kNow, &RegisterGuildComponents,
        "chatroom_send=Send\nchat_too_quickly=Wait {0} s\nempty_chat_message=Empty\nguildguide_join=Join\n"
        "guildguide_submited=Applied\nguild_server_error_6=Applied already\nguild_application_too_mush=At most {0}\n"
        "guild_leave_too_short=Left too recently\nguild_level_limited=Level too low\nchat_channel_world=World\n"
        "chat_channel_guild=Guild\nchat_channel_union=Union\n");
    LocalPlayer::Clear();
    LocalPlayer::Setup(kSelf, 7);
    Account().mLevel = 30;
    Account().mGuild = 7;
    mCache = GameObject::Create("Caches")->AddComponent<LocalChatRoom>();
    UISystemChat::InstallHooks();
    // Requests get a blocker that does nothing, so sending one does not cover the screen or hold
    // up the taps that follow.
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
  }
  void SetUp() override {
    test_support::ConnectWorld(mServer, mWorld, mClient);
    Step();
  }
  // Disconnects first and then updates the proxy once so that it can act on the disconnect,
  // because the next test uses the same world proxy. The system clock is put back last, as the
  // test's clock goes away with the fixture.
  ~ChatScreenTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    UISystemChat::ChatGateway::ForgetAll();
    LocalChatRoom::Clear();
    LocalPlayer::Clear();
    ServerReplication::Reset();
    Clock::InstallSystem();
  }
  static DataStructure::AccountInfo& Account() { return LocalPlayerTestAccess::account(); }

  // ---- The server's frames, through the cache's handlers
  void Push(const Line& line) {
    // A push carries the channel twice: once ahead of the line and once inside it. The time grows
    // by one second with each line, so no two lines of a test share a send time.
    TestFrame f(kChat);
    f.I16(line.channel);
    AddLine(f, line, kNow + mNextTime++);
    Handle(f, &LocalChatRoom::HandleChat);
  }
  // A history is a count followed by the lines, oldest first. It has no leading channel, unlike a
  // push.
  void History(const std::vector<Line>& lines) {
    TestFrame f(kHistory);
    f.U16(static_cast<uint16_t>(lines.size()));
    for (const Line& line : lines) AddLine(f, line, kNow + mNextTime++);
    Handle(f, &LocalChatRoom::HandleChatHistory);
  }
  void Handle(const TestFrame& frame, void (LocalChatRoom::*handler)(NetReader&)) {
    const auto bytes = frame.bytes();
    // The handlers expect the body alone, so the four header bytes are skipped. The bytes are held
    // in a local because the reader only views them.
    NetReader reader(std::span<const uint8_t>(bytes).subspan(4));
    (mCache->*handler)(reader);
  }
  // The frames of that id the client sent since the last look.
  std::vector<ReceivedFrame> SentOf(uint16_t id) {
    // Looking takes every frame sent so far, and those with another id are dropped. To check two
    // ids for the same action, use SentSinceLastLook once instead of calling this twice. Tests
    // also call it just to discard what opening the screen sent.
    std::vector<ReceivedFrame> found;
    for (const ReceivedFrame& frame : test_support::SentSinceLastLook(mWorld, *mClient))
      if (frame.id == id) found.push_back(frame);
    return found;
  }

  // ---- The screen
  UISystemChat* Open() {
    // Get gives null when the screen did not open, so callers assert on the result before using
    // it.
    UISystemChat::Show();
    Step(3);
    return UISystem::Get<UISystemChat>();
  }
  void Close(UISystemChat* chat) {
    chat->OnButtonClose();
    // Thirty frames are three seconds, time for the screen to go before a test opens it again. The
    // server time does not move meanwhile.
    Step(30);
  }
  static UIModuleChatChannelViewer& Viewer(UISystemChat& chat, ChatChannel channel) {
    // The viewers are indexed by the channel's enum value, so their order on the screen must
    // follow ChatChannel.
    return *chat.channelViewers()[static_cast<std::size_t>(channel)].Get();
  }
  // Plain pointers, meant for comparing identity. One taken before a push may point to a destroyed
  // object afterwards, so it must not be followed then.
  static std::vector<GameObject*> WidgetObjects(const UIModuleChatChannelViewer& viewer) {
    std::vector<GameObject*> objects;
    for (const auto& widget : viewer.widgets()) objects.push_back(widget->gameObject());
    return objects;
  }
  static std::string PopupText() {
    UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  void DismissPopups() {
    // Closing one popup may leave another, so this goes on until none is found. Without it the
    // next PopupText could read an old message.
    while (UISystemPopupBox* box = UISystem::Get<UISystemPopupBox>()) {
      box->Close(0.0f);
      Step(2);
    }
  }
  // Calls the submit handler directly, so a resting button does not stop it. That is what lets a
  // test send three lines two seconds apart and reach the send limit itself.
  void Send(UISystemChat& chat, const std::string& text) {
    chat.inputField()->SetText(text);
    chat.OnButtonSubmit();
  }
  // Thirty lines from others on the world channel, drawn.
  UISystemChat* OpenWithFullWorld() {
    std::vector<Line> lines(30);
    for (int i = 0; i < 30; ++i) lines[static_cast<std::size_t>(i)].text = "line " + std::to_string(i);
    // The history arrives before the screen opens, so the list is drawn from what the cache holds.
    // The extra frames give the layout time to settle before a test reads scroll positions.
    History(lines);
    UISystemChat* chat = Open();
    Step(3);
    return chat;
  }

  // Starts at kNow exactly and moves only through Advance, so a line sent without advancing
  // carries kNow as its time.
  std::shared_ptr<FakeClock> mClock =
      std::make_shared<FakeClock>(DateTime::kUnixEpochTicks + kNow * DateTime::kTicksPerSecond, 0);
  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;
  LocalChatRoom* mCache = nullptr;
  int64_t mNextTime = 1;
};

// ---- The channel viewer's list

TEST_F(ChatScreenTest, PushesKeepThirtyWidgetsAndNeverRebuildTheOnesThatStay) {
  UISystemChat* chat = OpenWithFullWorld();
  ASSERT_NE(chat, nullptr);
  UIModuleChatChannelViewer& world = Viewer(*chat, ChatChannel::World);
  ASSERT_EQ(world.widgets().size(), 30u);
  // More pushes than the list holds, so that pushed lines are dropped too and not just those of
  // the history. Of 30 + 35 = 65 lines the last 30 stay, which are "push 5" to "push 34".
  for (int i = 0; i < 35; ++i) {
    const std::vector<GameObject*> before = WidgetObjects(world);
    // A Ref turns false once its object is destroyed, which a plain pointer could not tell.
    const Ref<GameObject> oldest(before.front());
    Push({.sender = 5501, .text = "push " + std::to_string(i)});
    const std::vector<GameObject*> after = WidgetObjects(world);
    ASSERT_EQ(after.size(), 30u) << "push " << i;
    // The 29 newer widgets are the very objects that were there; the oldest is gone.
    EXPECT_EQ(std::vector<GameObject*>(after.begin(), after.end() - 1),
              std::vector<GameObject*>(before.begin() + 1, before.end()))
        << "push " << i;
    EXPECT_FALSE(oldest) << "push " << i;
  }
  EXPECT_EQ(world.widgets().back()->Data().mContent, "push 34");
  EXPECT_EQ(world.widgets().front()->Data().mContent, "push 5");
  // The widget keeps its own copy of its line: the channel dropped "push 4" long ago.
  EXPECT_EQ(LocalChatRoom::GetChannel(ChatChannel::World)->messages().front().mContent, "push 5");
}

TEST_F(ChatScreenTest, AnArrivingLineScrollsDownOrOffersTheButtonByWhereTheListStands) {
  struct Case {
    const char* what;
    float position;
    int32_t sender;
    bool toBottom;
    bool offered;
  };
  // Position 0 is the bottom of the list. At 0.05 a new line pulls the list down, at 0.15 nothing
  // happens, and at 0.5 the button is offered. The player's own line goes to the bottom even from
  // 0.5.
  const Case cases[] = {
      {"near the bottom", 0.05f, 5501, true, false},
      {"scrolled far up, someone else", 0.5f, 5501, false, true},
      {"scrolled far up, own line", 0.5f, kSelf, true, false},
      {"between the two marks", 0.15f, 5501, false, false},
  };
  UISystemChat* chat = OpenWithFullWorld();
  ASSERT_NE(chat, nullptr);
  UIModuleChatChannelViewer& world = Viewer(*chat, ChatChannel::World);
  ScrollRect* scroll = world.scroll();
  ASSERT_NE(scroll, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the bottom with the button hidden, so the result of the case before
    // cannot count for this one.
    world.GoBottom();
    Step(2);
    ASSERT_FALSE(world.goBottomOffered());
    scroll->SetVerticalNormalizedPosition(c.position);
    ASSERT_NEAR(scroll->verticalNormalizedPosition(), c.position, 1e-3f) << "the list is taller than its view";
    Push({.sender = c.sender, .text = c.what});
    // Checked right after the push and again two frames later: the choice is made when the line
    // arrives, and the layout that follows must not change it.
    EXPECT_EQ(world.goBottomOffered(), c.offered);
    Step(2);
    // When the list stays put, only a lower bound is checked. The position is a share of the
    // list's height, and a new line changes that height, so the number need not stay exactly as
    // set.
    if (c.toBottom) EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3f);
    else EXPECT_GT(scroll->verticalNormalizedPosition(), 0.1f) << "the player's place is kept";
    EXPECT_EQ(world.goBottomOffered(), c.offered);
  }
  // The offered button's tap scrolls down and hides it.
  scroll->SetVerticalNormalizedPosition(0.5f);
  Push({.sender = 5501, .text = "one more"});
  ASSERT_TRUE(world.goBottomOffered());
  // Goes through the button itself, so its wiring is tested and not just GoBottom.
  ASSERT_TRUE(Tap(world.gameObject().Path() + "/ButtonGoBottom"));
  Step(2);
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-3f);
  EXPECT_FALSE(world.goBottomOffered());
}

TEST_F(ChatScreenTest, TheWorldHistoryIsAskedForOnceAndTheListDrawnWhenItArrives) {
  // This line is in the cache before the screen opens, yet it must not be drawn alone while the
  // history is still awaited.
  Push({.text = "from the login"});
  UISystemChat* chat = Open();
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(SentOf(kHistory).size(), 1u);
  UIModuleChatChannelViewer& world = Viewer(*chat, ChatChannel::World);
  EXPECT_TRUE(world.widgets().empty()) << "nothing drawn before the history";
  History({{.text = "a"}, {.text = "b"}, {.text = "c"}});
  // Three widgets and not four: the history takes the place of the line pushed earlier.
  ASSERT_EQ(world.widgets().size(), 3u);
  EXPECT_EQ(world.widgets().back()->Data().mContent, "c");

  // Reopened: the channel asked already, so it is drawn at once and nothing is sent.
  Close(chat);
  chat = Open();
  ASSERT_NE(chat, nullptr);
  // The first request was already taken by the look above, so a frame found here could only come
  // from reopening.
  EXPECT_TRUE(SentOf(kHistory).empty());
  EXPECT_EQ(Viewer(*chat, ChatChannel::World).widgets().size(), 3u);
  // The guild channel never asks: it is drawn from what it holds.
  EXPECT_EQ(Viewer(*chat, ChatChannel::Guild).Channel(), ChatChannel::Guild);
}

// ---- Sending

TEST_F(ChatScreenTest, TheGatewayLetsThreeSendsThroughWithinFifteenSeconds) {
  // Hides the fixture's Step inside this test, so no frames can be run here under that name.
  struct Step {
    int64_t now;
    bool refused;
    float wait;
  };
  // With three sends on record, a new one is measured against the oldest. At 14 the oldest is 0,
  // so 15 - 14 = 1 second is left. At 30 it is old enough and makes room. At 22 the oldest is 10,
  // and 15 - 12 = 3 seconds are left. The times need not rise, since each is only compared with
  // the record.
  const Step steps[] = {{0, false, 0}, {10, false, 0}, {20, false, 0}, {14, true, 1}, {30, false, 0}, {22, true, 3}};
  UISystemChat::ChatGateway gateway(kSelf);
  for (const Step& s : steps) {
    // Starts at -1 to prove that the call also writes the wait on success, as 0.
    float wait = -1;
    EXPECT_EQ(gateway.TooMuchInAShortTime(s.now, wait), s.refused) << "at " << s.now;
    EXPECT_FLOAT_EQ(wait, s.wait) << "at " << s.now;
  }
  // Accepted at 0, 10, 20 and 30: the 0 was dropped, the refusals recorded nothing.
  EXPECT_EQ(gateway.mChatTimeRecords(), (std::deque<int64_t>{10, 20, 30}));
  // The record is the account's: another gateway of the same player sees it, another
  // player's does not, and logout forgets them all.
  float wait = 0;
  // The oldest record is 10, so at 24 only 14 seconds have passed and the send is still refused.
  EXPECT_TRUE(UISystemChat::ChatGateway(kSelf).TooMuchInAShortTime(24, wait));
  EXPECT_FALSE(UISystemChat::ChatGateway(5200).TooMuchInAShortTime(24, wait));
  Events::Invoke(EventEnum::Logout);
  EXPECT_TRUE(gateway.mChatTimeRecords().empty());
}

TEST_F(ChatScreenTest, AFourthSendWithinFifteenSecondsIsRefusedAlsoAfterReopening) {
  UISystemChat* chat = Open();
  ASSERT_NE(chat, nullptr);
  (void)SentOf(kChat);
  // Sends at 0, 2 and 4 seconds, leaving the clock at 6. Closing and opening run frames but add
  // nothing to it.
  for (int i = 0; i < 3; ++i) {
    Send(*chat, "line " + std::to_string(i));
    mClock->Advance(2.0);
  }
  EXPECT_EQ(SentOf(kChat).size(), 3u);
  Close(chat);

  chat = Open();
  ASSERT_NE(chat, nullptr);
  mClock->Advance(5.0);  // 11 s after the first send
  Send(*chat, "one too many");
  // The first send is 11 seconds old, so 15 - 11 = 4 are left. A record kept by the screen would
  // have been lost on closing and let this line through.
  EXPECT_EQ(PopupText(), "Wait 4 s");
  EXPECT_TRUE(SentOf(kChat).empty());
  EXPECT_EQ(chat->inputField()->text(), "one too many") << "the refused text stays to be sent later";
  DismissPopups();
  // Empty text is refused before the gateway, and records nothing.
  Send(*chat, "");
  EXPECT_EQ(PopupText(), "Empty");
  DismissPopups();
  // Now exactly 15 seconds after the first send, which is enough: the limit refuses only below 15.
  // Had the refused line or the empty one been recorded, this send would fail.
  mClock->Advance(4.0);
  Send(*chat, "now");
  EXPECT_EQ(SentOf(kChat).size(), 1u);
}

TEST_F(ChatScreenTest, ASendGoesOutOnItsChannelAndTheButtonRestsTenSeconds) {
  UISystemChat* chat = Open();
  ASSERT_NE(chat, nullptr);
  (void)SentOf(kChat);
  EXPECT_EQ(chat->sendLabel()->text(), "Send");
  Send(*chat, "hello");
  const std::vector<ReceivedFrame> sent = SentOf(kChat);
  ASSERT_EQ(sent.size(), 1u);
  // The client sends the bare line, without the leading channel a push has. Fields are read in
  // order, so the second one is read only to get past it.
  NetReader reader(sent[0].body());
  EXPECT_EQ(reader.ReadI16(), 0) << "world";
  reader.ReadI16();
  EXPECT_EQ(reader.ReadI32(), kSelf);
  EXPECT_EQ(reader.ReadI32(), 0);
  EXPECT_EQ(reader.ReadI64(), kNow);
  EXPECT_TRUE(chat->inputField()->text().empty());
  EXPECT_TRUE(Viewer(*chat, ChatChannel::World).widgets().empty()) << "the line shows when the server pushes it";

  // The label is checked before each second passes, so "10s" must show right after the send and
  // "1s" during the last second. After a hundred frames the button is back.
  for (int left = 10; left >= 1; --left) {
    EXPECT_EQ(chat->sendLabel()->text(), std::to_string(left) + "s");
    EXPECT_FALSE(chat->sendButton()->interactable()) << left;
    Step(10);  // one second
  }
  EXPECT_EQ(chat->sendLabel()->text(), "Send");
  EXPECT_TRUE(chat->sendButton()->interactable());

  // The guild tab sends guild chat.
  chat->channelFilter()->SetTab(static_cast<int>(ChatChannel::Guild));
  Send(*chat, "guild line");
  // Guild chat has its own message id. The server time has not moved since "hello", but this is
  // only the second send, so the limit lets it pass.
  EXPECT_EQ(SentOf(kGuildChat).size(), 1u);
}

TEST_F(ChatScreenTest, TheGuildTabShowsOnlyForAPlayerInAGuild) {
  // Set before opening, so that the tabs are first drawn for a player without a guild.
  Account().mGuild = 0;
  UISystemChat* chat = Open();
  ASSERT_NE(chat, nullptr);
  UIModuleTabBar* tabs = chat->channelFilter();
  EXPECT_TRUE(tabs->GetTabActive(0));
  EXPECT_FALSE(tabs->GetTabActive(1));
  EXPECT_FALSE(tabs->GetTabActive(2)) << "no union connection";
  EXPECT_FALSE(Viewer(*chat, ChatChannel::Guild).gameObject().activeSelf());

  // The chat cache asks the open screen to redraw (a join confirmed): the tab is back.
  Account().mGuild = 7;
  // Called for the redraw it causes. Writing the account's field tells the screen nothing, so the
  // tab comes back only when something asks for a refresh.
  LocalChatRoom::OnGuildNotExist(99);
  EXPECT_TRUE(tabs->GetTabActive(1));
  tabs->SetTab(1);
  EXPECT_TRUE(Viewer(*chat, ChatChannel::Guild).gameObject().activeSelf());

  // Leaving the guild while on its tab moves the player to the world tab.
  Account().mGuild = 0;
  chat->RefreshAll();
  EXPECT_FALSE(tabs->GetTabActive(1));
  // The current channel has to move together with the tab, or the next line would still be sent to
  // the guild.
  EXPECT_EQ(chat->currentChannel(), ChatChannel::World);
  EXPECT_FALSE(Viewer(*chat, ChatChannel::Guild).gameObject().activeSelf());
}

TEST_F(ChatScreenTest, WithAUnionConnectionTheUnionTabSendsAChatLineOnChannelTwo) {
  LocalServerInfo* servers = GameObject::Create("Servers")->AddComponent<LocalServerInfo>();
  const std::vector<uint8_t> sync = {1, 1};  // union mode, connected
  NetReader reader(sync);
  servers->HandleSocialUnionModeSync(reader);
  UISystemChat* chat = Open();
  ASSERT_NE(chat, nullptr);
  ASSERT_TRUE(chat->channelFilter()->GetTabActive(static_cast<int>(ChatChannel::Union)));
  (void)SentOf(kChat);
  chat->channelFilter()->SetTab(static_cast<int>(ChatChannel::Union));
  Send(*chat, "to the union");
  // Takes frames of any id, so a guild chat line sent beside the chat line would show up in the
  // count.
  const std::vector<ReceivedFrame> sent = test_support::SentSinceLastLook(mWorld, *mClient);
  ASSERT_EQ(sent.size(), 1u) << "one chat line, no guild chat";
  EXPECT_EQ(sent[0].id, kChat);
  NetReader line(sent[0].body());
  EXPECT_EQ(line.ReadI16(), 2);
  // The fixture's destructor does not touch the union state, so the test turns it off itself for
  // those that follow.
  const std::vector<uint8_t> off = {0, 0};
  NetReader offReader(off);
  servers->HandleSocialUnionModeSync(offReader);
}

TEST_F(ChatScreenTest, TappingALinesAvatarOpensThePlayerInfoPanelOnTheSender) {
  UISystemChat* chat = Open();
  ASSERT_NE(chat, nullptr);
  History({{.sender = 5504, .text = "tap me"}});
  // Lets the new line be laid out first, so the tap finds the avatar in its place.
  Step(3);
  const auto& widgets = Viewer(*chat, ChatChannel::World).widgets();
  ASSERT_EQ(widgets.size(), 1u);
  ASSERT_TRUE(Tap(widgets[0]->gameObject()->Path() + "/AvatarFrame"));
  Step(2);
  UIModulePlayerInfoViewer* panel = chat->playerViewer();
  ASSERT_NE(panel, nullptr);
  // The server sends no answer in this test: the panel opens and knows its player from the line
  // alone.
  EXPECT_EQ(panel->player(), 5504);
  EXPECT_TRUE(panel->gameObject().activeInHierarchy());
}

// ---- Recruitment lines

TEST_F(ChatScreenTest, ARecruitLinesJoinButtonServesOnlyAPlayerWhoCanJoin) {
  struct Case {
    const char* what;
    int32_t guild;
    bool applied;
    const char* label;
    bool usable;
  };
  // The label and the button's state are separate. A guild member still reads "Join" but cannot
  // press it, while "Applied" appears only for the guild already applied to.
  const Case cases[] = {
      {"in a guild", 7, false, "Join", false},
      {"without a guild", 0, false, "Join", true},
      {"applied to that guild", 0, true, "Applied", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Account().mGuild = c.guild;
    LocalPlayer::Clear();
    LocalPlayer::Setup(kSelf, 7);
    Account().mGuild = c.guild;
    // Guild 8 must be the one in the pushed line, since an application to another guild is not
    // what this case is about.
    if (c.applied) LocalPlayer::AddMyApplication(DataStructure::PlayerApplication{8, kNow});
    UISystemChat* chat = Open();
    ASSERT_NE(chat, nullptr);
    Push({.sender = 5400, .text = "", .extraType = 1, .guild = 8, .introduction = "Elms"});
    // The history is never answered here, yet a line pushed to the open screen gets its widget at
    // once. Lines of earlier cases stay in the cache and are drawn again, so the case's own line
    // is the last one.
    const auto& widgets = Viewer(*chat, ChatChannel::World).widgets();
    ASSERT_FALSE(widgets.empty());
    auto* recruit = dynamic_cast<MessageWidget_Recruit*>(widgets.back().get());
    ASSERT_NE(recruit, nullptr);
    EXPECT_EQ(recruit->guild(), 8);
    ASSERT_NE(recruit->joinLabel(), nullptr);
    ASSERT_NE(recruit->joinButton(), nullptr);
    EXPECT_EQ(recruit->joinLabel()->text(), c.label);
    EXPECT_EQ(recruit->joinButton()->interactable(), c.usable);
    // A button that cannot be used looks it: the grey mask of the other disabled buttons
    // lies over it (the button's look is set up by its first frame).
    Step();
    const GameObject* mask = recruit->joinButton()->gameObject().Find("Mask");
    ASSERT_NE(mask, nullptr);
    // The mask is the reverse of usable: it is on for the guild member and the applicant, and off
    // for the player who can join.
    EXPECT_EQ(mask->activeSelf(), !c.usable);
    Close(chat);
  }
}

TEST_F(ChatScreenTest, JoiningFromARecruitLineIsRefusedOrSendsTheApplication) {
  Account().mGuild = 0;
  Account().mLevel = 30;
  UISystemChat* chat = Open();
  ASSERT_NE(chat, nullptr);
  UIModuleChatChannelViewer& world = Viewer(*chat, ChatChannel::World);
  (void)SentOf(kApply);
  // Without guild rules the player may hold no application at all.
  world.OnRequestJoinClick(8);
  // No rules are loaded, so the limit is 0 and holding no application already reaches it. The
  // click is answered with a popup and nothing is sent.
  EXPECT_EQ(PopupText(), "At most 0");
  EXPECT_TRUE(SentOf(kApply).empty());
  DismissPopups();
  // A player in a guild: nothing happens.
  Account().mGuild = 7;
  // The handler is called directly because the button is disabled for a guild member. The handler
  // must refuse by itself, without a message.
  world.OnRequestJoinClick(8);
  EXPECT_EQ(PopupText(), "<no popup>");
  EXPECT_TRUE(SentOf(kApply).empty());
}

// ---- Other players' texts

TEST_F(ChatScreenTest, OtherPlayersTextsReadAsTypedAndAnUnknownLineAsPlainText) {
  // Holds what could go wrong in a label: a tag that would turn text bold, a placeholder that
  // formatting would try to fill, and a brace that never closes.
  const std::string typed = "<b>x</b> {2} and an open { brace";
  UISystemChat* chat = Open();
  ASSERT_NE(chat, nullptr);
  History({{.sender = 5508, .text = typed},
           {.sender = 5400, .text = "", .extraType = 1, .guild = 8, .introduction = "<i>Elms</i> {0} {"},
           {.sender = 5200, .text = "from a newer client", .extraType = 9}});
  const auto& widgets = Viewer(*chat, ChatChannel::World).widgets();
  // An unknown extra type must still give a widget, or lines from newer clients would vanish from
  // the list.
  ASSERT_EQ(widgets.size(), 3u);
  auto* line = dynamic_cast<MessageWidget_normal*>(widgets[0].get());
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(Shown(*line->content()), typed);
  EXPECT_GT(line->rect()->rect().height, MessageWidget_normal::kHeightAboveContent) << "as tall as its text + 102";
  auto* recruit = dynamic_cast<MessageWidget_Recruit*>(widgets[1].get());
  ASSERT_NE(recruit, nullptr);
  ASSERT_NE(recruit->content(), nullptr);
  // A recruitment line shows the guild's introduction, since its own text is empty. It is typed by
  // a player too and needs the same escaping.
  EXPECT_EQ(Shown(*recruit->content()), "<i>Elms</i> {0} {");
  auto* unknown = dynamic_cast<MessageWidget_normal*>(widgets[2].get());
  ASSERT_NE(unknown, nullptr);
  EXPECT_EQ(Shown(*unknown->content()), "from a newer client");
}

}  // namespace chat_screen_tests
