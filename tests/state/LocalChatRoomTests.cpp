// The chat rooms cache: bounded queues, listeners that outlive their owners, the world
// history replacing only the world channel, the one-time history request, guild purges
// and guild chat turned into guild-channel lines.
#include "state/LocalChatRoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "BriefTestWire.h"
#include "CacheFixture.h"
#include "platform/Object.h"

namespace {

// Sends chat, history and guild chat frames to the chat room cache and checks the lines each
// channel then holds, what its listeners heard and how often the screens were told. Line describes
// one message, and the builders turn it into a frame, alone or behind a count. The fixture
// connects the cache to a counting screen object and to its own guild id. Those connections are
// static and point into the test, so the teardown removes them before the fixture goes away.
enum : uint16_t { kChat = 142, kHistory = 143, kGuildChat = 3116 };

struct Line {
  int16_t channel = 0;
  int64_t time = 0;
  std::string text;
  bool recruit = false;
};

// A record varies in length: the guild id 12 and the recruiting text follow only when the flag is
// 1. Returning the frame lets calls be chained.
TestFrame& AddLine(TestFrame& f, const Line& line) {
  f.I16(line.channel).I16(7).I32(99).I32(0).I64(line.time);
  wire::FixedText(f, line.text, 129);
  f.I16(line.recruit ? 1 : 0);
  if (line.recruit) wire::FixedText(f.I32(12), "join us", 61);
  return f;
}

// The leading channel is passed apart from the one inside the line, so a test can make the two
// disagree.
TestFrame Chat(int16_t channel, const Line& line) {
  TestFrame f(kChat);
  f.I16(channel);
  return AddLine(f, line);
}

TestFrame History(const std::vector<Line>& lines) {
  TestFrame f(kHistory);
  f.I16(static_cast<int16_t>(lines.size()));
  for (const Line& line : lines) AddLine(f, line);
  return f;
}

class Screens : public ChatScreens {
 public:
  void RefreshAll() override { ++refreshes; }
  void MarkGuildChat() override { ++marks; }
  int refreshes = 0;
  int marks = 0;
};

class LocalChatRoomTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    mCache = Wake<LocalChatRoom>();
    LocalChatRoom::SetScreens(mScreens);
    // Reads mOwnGuild at the moment of each call, so a test can change guild by assigning the
    // member. It captures this and must not outlive the fixture.
    LocalChatRoom::ownGuildSource = [this] { return mOwnGuild; };
  }
  void TearDown() override {
    LocalChatRoom::Clear();
    LocalChatRoom::SetScreens({});
    LocalChatRoom::ownGuildSource = nullptr;
    LocalChatRoom::guildChatLog = nullptr;
    CacheFixture::TearDown();
  }
  // Dereferences the result unchecked, so it may be used only for channels the cache has.
  static LocalChatRoom::Channel& Channel(ChatChannel c) { return *LocalChatRoom::GetChannel(c); }
  // Returns copies, so a list taken earlier stays valid while the queue goes on changing.
  static std::vector<std::string> Texts(ChatChannel c) {
    std::vector<std::string> texts;
    for (const auto& m : Channel(c).messages()) texts.push_back(m.mContent);
    return texts;
  }

  LocalChatRoom* mCache = nullptr;
  std::shared_ptr<Screens> mScreens = std::make_shared<Screens>();
  int32_t mOwnGuild = 12;
};

TEST_F(LocalChatRoomTest, AQueueKeepsItsNewest30AndListenersOfDestroyedOwnersAreDropped) {
  GameObject* viewer = GameObject::Create("Viewer");
  GameObject* gone = GameObject::Create("OldViewer");
  std::vector<std::string> heard;
  int goneHeard = 0;
  Channel(ChatChannel::World)
      .AddMessageArrive(Bind(Ref<GameObject>(viewer),
                             [&heard](const DataStructure::ChatMessage& m) { heard.push_back(m.mContent); }));
  Channel(ChatChannel::World)
      .AddMessageArrive(Bind(Ref<GameObject>(gone), [&goneHeard](const DataStructure::ChatMessage&) { ++goneHeard; }));
  // Destroyed before the first message, so any call to its listener would show in goneHeard.
  Object::DestroyImmediate(gone);

  // One more than the limit of 30: w1 has to go, which leaves w2 to w31. The listener still hears
  // all 31, since it is told of arrivals and not of what the queue keeps.
  for (int i = 1; i <= 31; ++i) Deliver(Chat(0, {.channel = 0, .time = i, .text = "w" + std::to_string(i)}));
  const auto texts = Texts(ChatChannel::World);
  ASSERT_EQ(texts.size(), 30u);
  EXPECT_EQ(texts.front(), "w2");
  EXPECT_EQ(texts.back(), "w31");
  EXPECT_EQ(heard.size(), 31u);
  EXPECT_EQ(goneHeard, 0);

  // The leading channel value decides, not the record's own; one without a channel is dropped.
  Deliver(Chat(2, {.channel = 0, .text = "u"}));
  Deliver(Chat(5, {.channel = 0, .text = "lost"}));
  EXPECT_EQ(Texts(ChatChannel::Union), (std::vector<std::string>{"u"}));
  EXPECT_EQ(heard.size(), 31u);
}

TEST_F(LocalChatRoomTest, AHistoryReplyReplacesOnlyTheWorldChannelWithItsNewestLinesInOrder) {
  Deliver(Chat(1, {.channel = 1, .text = "guild kept"}));
  // Its time, 1000, is later than that of any line in the history below. Merging by time would
  // keep it as the newest, so its absence proves that the channel is replaced.
  Deliver(Chat(0, {.channel = 0, .time = 1'000, .text = "old world"}));
  int histories = 0;
  Channel(ChatChannel::World).AddHistoryMessagesArrive([&histories] { return ++histories, true; });

  std::vector<Line> lines;
  for (int i = 1; i <= 40; ++i) lines.push_back({.channel = 0, .time = i, .text = std::to_string(i)});
  // The lines arrive out of order, so the expected order can only come from sorting by time. The
  // fixed seed makes the shuffle repeatable.
  std::shuffle(lines.begin(), lines.end(), std::mt19937(7));
  // These two are the newest lines of the reply. If they were counted among the 30 before being
  // sorted out by channel, the world channel would come up short.
  lines.push_back({.channel = 1, .time = 50, .text = "guild history"});
  lines.push_back({.channel = 9, .time = 51, .text = "nowhere"});
  Deliver(History(lines));

  std::vector<std::string> newest;
  // Forty world lines against a limit of 30 leave numbers 11 to 40.
  for (int i = 11; i <= 40; ++i) newest.push_back(std::to_string(i));
  EXPECT_EQ(Texts(ChatChannel::World), newest);
  EXPECT_EQ(Texts(ChatChannel::Guild), (std::vector<std::string>{"guild kept"}));
  EXPECT_EQ(histories, 1);

  // A count the reply cannot hold: rejected, the world channel as it was.
  TestFrame cut(kHistory);
  // Three lines are announced and one is present.
  AddLine(cut.I16(3), {.channel = 0, .text = "x"});
  EXPECT_TRUE(Rejects(*mCache, &LocalChatRoom::HandleChatHistory, cut));
  EXPECT_EQ(Texts(ChatChannel::World), newest);
  // The count is unsigned: 0xFFFF is not an empty history that wipes the channel but a
  // count the frame cannot hold.
  TestFrame huge(kHistory);
  AddLine(huge.I16(-1), {.channel = 0, .text = "x"});
  EXPECT_TRUE(Rejects(*mCache, &LocalChatRoom::HandleChatHistory, huge));
  EXPECT_EQ(Texts(ChatChannel::World), newest);
  // Still 1: a rejected reply must not tell the listeners that a history has arrived.
  EXPECT_EQ(histories, 1);
}

TEST_F(LocalChatRoomTest, TheWorldHistoryIsAskedForOnceWhileTheChannelHoldsTooFewLines) {
  // The guild channel is empty and still does not ask, because only the world channel has a
  // history to request.
  EXPECT_FALSE(Channel(ChatChannel::Guild).RequestChatHistory(10));
  Deliver(Chat(0, {.text = "a"}));
  Deliver(Chat(0, {.text = "b"}));
  // Two lines are held and two are wanted, so nothing is missing. Asking for three crosses the
  // limit and sends the request.
  EXPECT_FALSE(Channel(ChatChannel::World).RequestChatHistory(2));
  EXPECT_TRUE(NothingSent());
  EXPECT_TRUE(Channel(ChatChannel::World).RequestChatHistory(3));
  // Four bytes in little-endian order: 0400 is the length 4, and 8f00 is 143, the id of the
  // history message.
  EXPECT_EQ(NextFrameHex(), "04008f00");
  EXPECT_TRUE(BlockedUntil().empty());
  // The channel still holds too few lines, so this refusal comes from the earlier request alone.
  EXPECT_FALSE(Channel(ChatChannel::World).RequestChatHistory(3));
  // Logout empties the queues and lets the next login ask again.
  LocalChatRoom::ClearMessages();
  EXPECT_TRUE(Texts(ChatChannel::World).empty());
  EXPECT_TRUE(Channel(ChatChannel::World).RequestChatHistory(3));
}

TEST_F(LocalChatRoomTest, AGuildThatIsGoneTakesTheRecruitingLinesAndOnlyTheOwnGuildsChannel) {
  // Guild is left out of the loop, so its only line is the plain one added afterwards.
  for (int16_t c : {0, 2}) {
    Deliver(Chat(c, {.channel = c, .text = "hello"}));
    Deliver(Chat(c, {.channel = c, .text = "recruit", .recruit = true}));
  }
  Deliver(Chat(1, {.channel = 1, .text = "guild line"}));

  // The recruiting lines carry guild 12, yet a purge for 30 removes them too. The guild channel
  // stays because the own guild is 12.
  LocalChatRoom::OnGuildNotExist(30);  // another guild: every recruiting line goes
  EXPECT_EQ(Texts(ChatChannel::World), (std::vector<std::string>{"hello"}));
  EXPECT_EQ(Texts(ChatChannel::Union), (std::vector<std::string>{"hello"}));
  EXPECT_EQ(Texts(ChatChannel::Guild), (std::vector<std::string>{"guild line"}));
  // One call that changes two channels refreshes the screens once.
  EXPECT_EQ(mScreens->refreshes, 1);

  LocalChatRoom::OnGuildNotExist(12);
  EXPECT_TRUE(Texts(ChatChannel::Guild).empty());
  // The previous purge emptied the channel, so it needs a new line for the next one to remove.
  Deliver(Chat(1, {.channel = 1, .text = "guild line"}));
  mOwnGuild = 0;  // no guild any more: the guild channel goes whatever the id
  LocalChatRoom::OnGuildNotExist(30);
  EXPECT_TRUE(Texts(ChatChannel::Guild).empty());
}

TEST_F(LocalChatRoomTest, GuildChatBecomesAGuildChannelLineAndMarksOnlyOthersLines) {
  // Makes 4711 the local player, so of the two senders below 55 is somebody else and 4711 is the
  // player's own line.
  LocalPlayer::Setup(4711, 7);
  std::vector<int32_t> logged;
  LocalChatRoom::guildChatLog = [&logged](const DataStructure::GuildChat& c) { logged.push_back(c.mSender); };
  for (int32_t sender : {55, 4711}) {
    TestFrame f(kGuildChat);
    f.I32(12).I32(sender).I64(300);
    Deliver(wire::FixedText(f, "hi all", 129));
  }
  // The log receives both lines, the player's own included; only the mark on the next line tells
  // them apart.
  EXPECT_EQ(logged, (std::vector<int32_t>{55, 4711}));
  EXPECT_EQ(mScreens->marks, 1);
  // The guild chat frame names no channel, so the Guild value checked on the stored line must have
  // been set during the conversion.
  const auto& lines = Channel(ChatChannel::Guild).messages();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].mSender, 55);
  EXPECT_EQ(lines[0].mSendTime, 300);
  EXPECT_EQ(lines[0].mContent, "hi all");
  EXPECT_EQ(lines[0].mChannel, ChatChannel::Guild);
}

}  // namespace
