// The other guilds' records: one request per kind of waiter, the answer or a hand-over
// serving every waiter in order, waiters whose owner is gone skipped, and a request
// asked again when its answer does not come.
#include "state/GuildInfoCache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CacheFixture.h"
#include "state/LocalGuild.h"

namespace {

constexpr uint16_t kGetInfo = 3115, kGuildGet = 3101, kSearch = 3113;

// The same record bytes stand alone in a 3115, follow the count in a 3113 and open a 3101. The
// texts go out as one run of 17 + 61 + 151 = 229 UTF-16 units with the name at the start, so
// "Birch" fills 5 units and leaves 224 zeros. A name longer than 17 units would run on into the
// units behind them.
void AddGuildInfo(TestFrame& frame, int32_t id, const std::string& name) {
  frame.I32(id).I16(1).I32(1).U16(1).Bool(false).U16(30).I16(1);
  frame.I64(0).I64(0).I64(0).I64(0).I32(0).I32(0).I32(0).I64(0);
  for (std::size_t i = 0; i < 17 + 61 + 151; ++i) frame.U16(i < name.size() ? static_cast<uint16_t>(name[i]) : 0);
}

TestFrame Info(int32_t id, const std::string& name) {
  TestFrame frame(kGetInfo);
  AddGuildInfo(frame, id, name);
  return frame;
}

// Writes to the same log as the callbacks, so one comparison shows the order across both kinds of
// waiter. The log is held by reference and must outlive the filler.
class Filler : public GuildInfoFiller {
 public:
  explicit Filler(std::vector<std::string>& log) : mLog(log) {}
  void Refresh(const DataStructure::GuildInfo& info) override { mLog.push_back("filler:" + info.mName); }
  std::vector<std::string>& mLog;
};

class GuildInfoCacheTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    GuildInfoCache::Clear();
    LocalGuild::Clear();
    Wake<GuildInfoCache>();
    mGuild = Wake<LocalGuild>();
  }
  void TearDown() override {
    GuildInfoCache::Clear();
    LocalGuild::Clear();
    CacheFixture::TearDown();
  }
  // The tag is copied into the callback, but the log is reached through the fixture, so the
  // callback must not run after the test ends.
  GuildInfoCache::Callback Logger(const std::string& tag) {
    return [this, tag](const DataStructure::GuildInfo& info) { mLog.push_back(tag + ":" + info.mName); };
  }
  static std::string RequestHex(int32_t id) { return Hex(TestFrame(kGetInfo).I32(id).bytes()); }

  std::vector<std::string> mLog;
  LocalGuild* mGuild = nullptr;
};

TEST_F(GuildInfoCacheTest, WaitersShareOneRequestPerKindAndAreServedInOrder) {
  // Id 0 sends no request.
  GuildInfoCache::Bind(0, Logger("zero"));
  EXPECT_TRUE(SentUntilQuiet().empty());

  auto filler = std::make_shared<Filler>(mLog);
  GameObject* widget = GameObject::Create("Row");
  GuildInfoCache::Bind(5, Logger("a"));
  GuildInfoCache::Bind(5, widget, Logger("gone"));
  GuildInfoCache::Bind(5, filler);
  GuildInfoCache::Bind(5, Logger("b"));
  // Four waiters, two frames: the three callbacks share one request and the filler adds the
  // second.
  EXPECT_EQ(SentUntilQuiet(), (std::vector<std::string>{RequestHex(5), RequestHex(5)}));
  EXPECT_EQ(GuildInfoCache::GetInfo(5), nullptr);
  EXPECT_EQ(GuildInfoCache::GetName(5), "");

  GameObject::DestroyImmediate(widget);  // destroyed while waiting: skipped
  Deliver(Info(5, "Birch"));
  // Callbacks are served first, in bind order, then the filler, so "b" comes before it although it
  // was bound later.
  EXPECT_EQ(mLog, (std::vector<std::string>{"a:Birch", "b:Birch", "filler:Birch"}));
  EXPECT_EQ(GuildInfoCache::GetName(5), "Birch");

  mLog.clear();
  GuildInfoCache::Bind(5, Logger("c"));  // cached: at once, nothing sent
  EXPECT_EQ(mLog, (std::vector<std::string>{"c:Birch"}));
  Deliver(Info(5, "Birch II"));  // a later answer does not serve anyone twice
  EXPECT_EQ(mLog.size(), 1u);
  EXPECT_TRUE(SentUntilQuiet().empty());
}

TEST_F(GuildInfoCacheTest, AHandOverServesTheWaitersAndTheOwnGuildAnswersAtOnce) {
  GuildInfoCache::Bind(20, Logger("w"));
  (void)SentUntilQuiet();
  // No 3115 arrives here: a search result with one record, for guild 20, serves the waiter.
  TestFrame search(kSearch);
  search.I16(1);
  AddGuildInfo(search, 20, "Ash");
  Deliver(search);
  EXPECT_EQ(mLog, (std::vector<std::string>{"w:Ash"}));

  TestFrame own(kGuildGet);
  AddGuildInfo(own, 7, "Oaks");
  own.I16(0).I16(0).I16(0);
  Deliver(own);
  mLog.clear();
  GuildInfoCache::Bind(7, Logger("own"));
  EXPECT_EQ(mLog, (std::vector<std::string>{"own:Oaks"}));
  EXPECT_TRUE(SentUntilQuiet().empty());

  // The player leaves and joins guild 8: the one own record no longer answers for 7.
  LocalGuild::LeaveGuild(GuildLeaveCause::Quit, 1, "");
  TestFrame next(kGuildGet);
  AddGuildInfo(next, 8, "Pines");
  next.I16(0).I16(0).I16(0);
  Deliver(next);
  (void)SentUntilQuiet();
  EXPECT_EQ(GuildInfoCache::GetInfo(7), nullptr);
  EXPECT_EQ(GuildInfoCache::GetName(8), "Pines");
  mLog.clear();
  // Guild 7 is now like any other uncached guild, so the callback waits and a request goes out.
  // The frames of the leave and join were drained above and cannot be mistaken for it.
  GuildInfoCache::Bind(7, Logger("old"));
  EXPECT_TRUE(mLog.empty());
  EXPECT_EQ(SentUntilQuiet(), (std::vector<std::string>{RequestHex(7)}));
}

TEST_F(GuildInfoCacheTest, AnUnansweredRequestIsAskedAgainAfterTheTimeOut) {
  GuildInfoCache::Bind(9, Logger("w"));
  (void)SentUntilQuiet();
  // Step advances 1/30 s per frame, so seconds times 30 gives frames. Stopping two frames short
  // and then stepping three ends one frame past the time-out; a time-out of 10 s would mean
  // silence at frame 298 and the repeat by frame 301.
  const int framesPerTimeOut = static_cast<int>(GuildInfoCache::kRequestTimeout * 30.0f);
  Step(framesPerTimeOut - 2);
  EXPECT_TRUE(SentUntilQuiet().empty());
  Step(3);
  EXPECT_EQ(SentUntilQuiet(), (std::vector<std::string>{RequestHex(9)}));
  Deliver(Info(9, "Yew"));
  EXPECT_EQ(mLog, (std::vector<std::string>{"w:Yew"}));
  Step(framesPerTimeOut + 1);  // answered: never again
  EXPECT_TRUE(SentUntilQuiet().empty());
}

}  // namespace
