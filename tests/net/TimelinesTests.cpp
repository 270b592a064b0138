/*
 * Runs the Timelines and CustomTimelines caches against a loopback test server and checks what
 * they ask for, when they ask again and which entries they keep. Requests travel over a real
 * connection and are read back frame by frame, while replies skip the network and go straight into
 * the handlers. Time is a fake clock over a server time that starts at 1000, so an expiry or retry
 * happens only after a test advances it. The caches keep their entries in static state, which the
 * fixture clears after a test.
 */
#include "net/Timelines.h"

#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <vector>

#include "net/CustomTimelines.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/TestServer.h"

namespace {

// Readers get the entries read-only: only the handlers and the caches' own operations
// change them.
static_assert(std::is_const_v<decltype(Timelines::timelines())::value_type::element_type>);
static_assert(std::is_const_v<decltype(CustomTimelines::timelines())::value_type::element_type>);

using Bytes = std::vector<uint8_t>;

constexpr uint16_t kServerTimeline = 165;
constexpr uint16_t kCustomTimeline = 192;
constexpr uint16_t kMarker = 109;  // GuideClear, sent to mark the end of a frame's requests

// Handlers start reading at the record count, so the four bytes that precede it in a built frame
// are cut off here.
Bytes TimelinesBody(const TestFrame& frame) {
  const Bytes bytes = frame.bytes();
  return Bytes(bytes.begin() + 4, bytes.end());
}

// Appends one record in wire order, without the count: the caller writes that first with I16. A
// record takes 2 + 8 + 8 + 4 = 22 bytes.
TestFrame& Window(TestFrame& f, TimelineType type, int64_t start, int64_t end, int32_t repeat) {
  return f.I16(static_cast<int16_t>(type)).I64(start).I64(end).I32(repeat);
}

// The type is fixed at 1, which CustomTimelineType::LimitCumulativeRecharge looks up. The last
// field decides when an entry is dropped, not the one before it: with eventTime 1000 the entry
// goes at 1001, although the middle time is 1100.
TestFrame& Custom(TestFrame& f, int32_t id, int64_t eventTime) {
  return f.I32(id).I16(1).I64(100).I64(eventTime + 100).I64(eventTime);
}

class TimelinesTest : public ::testing::Test {
 protected:
  TimelinesTest() {
    // The fake clock goes in before the server time is recorded, so that server time is 1000 plus
    // whatever a test advances.
    Clock::Install(clock);
    ServerReplication::Reset();
    ServerReplication::RecordServerTime(1000);
    // The query captures this fixture, so the destructor has to remove it before the fixture's
    // members go away.
    Timelines::SetAccountLoadedQuery([this] { return loaded; });
    Log::SetStderr(false);
  }
  ~TimelinesTest() override {
    Log::SetStderr(true);
    Timelines::SetAccountLoadedQuery(nullptr);
    Timelines::Clear();
    CustomTimelines::Clear();
    // The world proxy belongs to ServerProxyManager and outlives the fixture; a connection left
    // open would carry over into the next test.
    ServerProxyManager::DisconnectWithWorldServer();
    world.Update(0.0f);
    world.Update(0.0f);
    ServerReplication::Reset();
    Clock::InstallSystem();
  }
  // Must run before Frame, which reads through client. A failed ASSERT here leaves only this
  // helper, and the test body carries on.
  void Connect() {
    ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(server.address(), server.port()));
    client = &server.Accept();
    ASSERT_TRUE(PumpUntil([&] { return world.connected(); }, [&] { world.Update(0.0f); }));
    client->Ignore(0);  // pings
  }
  // One frame, then the requests it sent: the types asked for, in order.
  std::vector<int16_t> Frame(uint16_t id = kServerTimeline) {
    engine.Step(0.016f);
    // The marker follows the step's requests on the same ordered stream, so reading up to it
    // proves that nothing more was sent. An empty result therefore needs no waiting time.
    ServerRequest::GuideClear(0);
    std::vector<int16_t> asked;
    for (;;) {
      const ReceivedFrame frame = client->Receive();
      if (frame.id == kMarker) return asked;
      // A wrong id is reported but does not stop the loop; only the marker ends it.
      EXPECT_EQ(frame.id, id);
      NetReader reader(frame.body());
      asked.push_back(reader.ReadI16());
    }
  }
  template <class T>
  T* Make() {
    return GameObject::Create("Caches")->AddComponent<T>();
  }
  void Reply(Timelines& cache, const TestFrame& frame) {
    const Bytes body = TimelinesBody(frame);
    NetReader reader(body);
    cache.HandleTimelineReplicate(reader);
  }
  void Reply(CustomTimelines& cache, const TestFrame& frame) {
    const Bytes body = TimelinesBody(frame);
    NetReader reader(body);
    cache.HandleCustomTimelineReplicate(reader);
  }

  std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
  bool loaded = false;
  Engine engine;
  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  TestServer server;
  TestConnection* client = nullptr;
};

using Types = std::vector<int16_t>;
// Written as plain numbers, these pin the values sent on the wire and not just the enum's names.
constexpr int16_t kRoyal = 102, kRealm = 1001, kExplore = 1002;

TEST_F(TimelinesTest, AsksForTheMissingTypesOnceTheAccountHasLoaded) {
  Connect();
  Timelines* cache = Make<Timelines>();
  EXPECT_EQ(Frame(), Types{});  // account not loaded
  loaded = true;
  EXPECT_EQ(Frame(), (Types{kRoyal, kRealm, kExplore}));
  EXPECT_EQ(Frame(), Types{});  // replies pending

  TestFrame royal(kServerTimeline);
  royal.I16(1);
  Window(royal, TimelineType::EventRoyalSupply, 900, 1100, 4);
  Reply(*cache, royal);
  TestFrame realm(kServerTimeline);
  realm.I16(2);  // a count of 2 still carries one record
  Window(realm, TimelineType::RealmPeriod, 500, 5000, 7);
  Window(realm, TimelineType::RealmExplorePeriod, 1, 2, 3);
  const Bytes realmBody = TimelinesBody(realm);
  NetReader realmReader(realmBody);
  cache->HandleTimelineReplicate(realmReader);
  // One record was consumed and the second is left unread, so its explore window of 1 to 2 never
  // reaches the cache.
  EXPECT_EQ(realmReader.Remaining(), static_cast<std::size_t>(ServerTimeline::kWireSize));
  EXPECT_EQ(Frame(), Types{});  // the explore reply is still on its way
  TestFrame explore(kServerTimeline);
  explore.I16(1);
  Window(explore, TimelineType::RealmExplorePeriod, 600, 4000, 2);
  Reply(*cache, explore);

  EXPECT_EQ(Frame(), Types{});  // all in sync
  ASSERT_NE(Timelines::Get(TimelineType::RealmPeriod), nullptr);
  EXPECT_EQ(Timelines::Get(TimelineType::RealmPeriod)->mRepeat, 7);
  EXPECT_EQ(Timelines::Get(TimelineType::EventEarlyAdopter), nullptr);
  // Server time 1000 lies within 900 to 1100.
  EXPECT_TRUE(Timelines::IsTimelineActive(TimelineType::EventRoyalSupply));
  EXPECT_EQ(Timelines::timelines().size(), 3u);
}

// The royal supply is in sync while its end is at or after the server time; one
// second later it is dropped and asked for again. A second reply of a type updates
// the one entry in place.
TEST_F(TimelinesTest, EndedRoyalSupplyIsAskedAgainAndRepliesUpdateInPlace) {
  Connect();
  loaded = true;
  Timelines* cache = Make<Timelines>();
  EXPECT_EQ(Frame().size(), 3u);
  for (const auto& [type, end] :
       {std::pair{TimelineType::EventRoyalSupply, int64_t{1010}}, std::pair{TimelineType::RealmPeriod, int64_t{9000}},
        std::pair{TimelineType::RealmExplorePeriod, int64_t{9000}}}) {
    TestFrame f(kServerTimeline);
    f.I16(1);
    Window(f, type, 900, end, 1);
    Reply(*cache, f);
  }
  // Holding the pointer keeps the entry alive after the cache drops it, so the end of the test can
  // tell a new entry from a revived one.
  const std::shared_ptr<const ServerTimeline> held = Timelines::Get(TimelineType::EventRoyalSupply);
  clock->Advance(10.0);  // server time 1010 == end
  EXPECT_EQ(Frame(), Types{});
  clock->Advance(1.0);
  EXPECT_EQ(Frame(), Types{kRoyal});
  EXPECT_EQ(Timelines::Get(TimelineType::EventRoyalSupply), nullptr);

  TestFrame next(kServerTimeline);
  next.I16(1);
  Window(next, TimelineType::EventRoyalSupply, 1011, 2000, 2);
  Reply(*cache, next);
  TestFrame again(kServerTimeline);
  again.I16(1);
  Window(again, TimelineType::RealmPeriod, 100, 200, 9);
  Reply(*cache, again);
  // The drop left two entries, the new royal supply makes three, and the RealmPeriod reply
  // overwrites its own entry, so the count stays at three.
  EXPECT_EQ(Timelines::timelines().size(), 3u);
  EXPECT_EQ(Timelines::Get(TimelineType::RealmPeriod)->mRepeat, 9);
  EXPECT_EQ(Timelines::Get(TimelineType::EventRoyalSupply)->mRepeat, 2);
  EXPECT_EQ(held->mRepeat, 1);  // the dropped entry is not brought back
}

// Replies that never come are asked for again after the time-out, which doubles.
TEST_F(TimelinesTest, UnansweredRequestsAreRetriedWithBackOff) {
  Connect();
  loaded = true;
  Make<Timelines>();
  EXPECT_EQ(Frame().size(), 3u);
  // With a time-out of T, requests go out at 0, T and 3T: nothing is sent half a second before T,
  // nor at 2T.
  clock->Advance(Timelines::kReplyTimeout - 0.5);
  EXPECT_EQ(Frame(), Types{});
  clock->Advance(0.5);
  EXPECT_EQ(Frame(), (Types{kRoyal, kRealm, kExplore}));
  clock->Advance(Timelines::kReplyTimeout);
  EXPECT_EQ(Frame(), Types{});  // now waits twice as long
  clock->Advance(Timelines::kReplyTimeout);
  EXPECT_EQ(Frame().size(), 3u);
  for (int i = 0; i < 10; ++i) {
    clock->Advance(Timelines::kMaxReplyTimeout);
    EXPECT_EQ(Frame().size(), 3u) << i;  // the wait stops growing at its cap
  }
}

// A type the server has no window of is asked again after a delay that grows, not
// at every frame.
TEST_F(TimelinesTest, AbsentTypeIsAskedLessOften) {
  Connect();
  loaded = true;
  Timelines* cache = Make<Timelines>();
  EXPECT_EQ(Frame().size(), 3u);
  TestFrame none(kServerTimeline);
  none.I16(0);
  for (const auto type : {TimelineType::EventRoyalSupply, TimelineType::RealmPeriod}) {
    TestFrame f(kServerTimeline);
    f.I16(1);
    Window(f, type, 900, 9000, 1);
    Reply(*cache, f);
  }
  // An empty reply names no type. The other two windows are delivered first, so explore is the one
  // request it can answer.
  Reply(*cache, none);  // no explore season
  EXPECT_EQ(Frame(), Types{});
  clock->Advance(Timelines::kAbsentRetryDelay);
  EXPECT_EQ(Frame(), Types{kExplore});
  Reply(*cache, none);
  EXPECT_EQ(Frame(), Types{});
  // With a delay of D, explore is asked for at D, again found absent, skipped at 2D and asked for
  // at 3D.
  clock->Advance(Timelines::kAbsentRetryDelay);
  EXPECT_EQ(Frame(), Types{});  // the second wait is longer
  clock->Advance(Timelines::kAbsentRetryDelay);
  EXPECT_EQ(Frame(), Types{kExplore});
  TestFrame found(kServerTimeline);
  found.I16(1);
  Window(found, TimelineType::RealmExplorePeriod, 900, 9000, 1);
  Reply(*cache, found);
  EXPECT_EQ(Frame(), Types{});
  EXPECT_NE(Timelines::Get(TimelineType::RealmExplorePeriod), nullptr);
}

// Unlike Timelines, this cache sends a single request for the whole list, and an answered request
// stays answered even when its entries have all expired.
TEST_F(TimelinesTest, CustomTimelinesAskOnceAppendAndDropPassedEvents) {
  Connect();
  CustomTimelines* cache = Make<CustomTimelines>();
  EXPECT_EQ(Frame(kCustomTimeline), Types{});
  loaded = true;
  EXPECT_EQ(Frame(kCustomTimeline), Types{1});
  EXPECT_EQ(Frame(kCustomTimeline), Types{});

  TestFrame first(kCustomTimeline);
  first.I16(2);
  Custom(first, 7, 1000);  // event ends now: kept this second
  Custom(first, 8, 5000);
  Reply(*cache, first);
  TestFrame second(kCustomTimeline);
  second.I16(1);
  Custom(second, 9, 6000);  // never merged with the first
  Reply(*cache, second);
  EXPECT_EQ(Frame(kCustomTimeline), Types{});
  // Entries 7, 8 and 9 share one type, and Get returns the earliest one still held. At 1001 entry
  // 7 is dropped and the same call gives 8.
  EXPECT_EQ(CustomTimelines::Get(CustomTimelineType::LimitCumulativeRecharge)->mId, 7);
  clock->Advance(1.0);
  EXPECT_EQ(Frame(kCustomTimeline), Types{});
  EXPECT_EQ(CustomTimelines::Get(CustomTimelineType::LimitCumulativeRecharge)->mId, 8);
  EXPECT_EQ(CustomTimelines::timelines().size(), 2u);
  clock->Advance(CustomTimelines::kMaxReplyTimeout);  // answered: never asked again
  EXPECT_EQ(Frame(kCustomTimeline), Types{});
  // Server time is now past 7000, beyond the events at 5000 and 6000, so the list empties without
  // a new request.
  clock->Advance(6000.0);
  EXPECT_EQ(Frame(kCustomTimeline), Types{});
  EXPECT_EQ(CustomTimelines::Get(CustomTimelineType::LimitCumulativeRecharge), nullptr);
}

// Requests go out at 0, R and 3R for a reply time-out of R. An empty reply counts as an answer and
// ends the retries, where Timelines would ask again for an absent type.
TEST_F(TimelinesTest, CustomTimelineRequestIsRetriedUntilAnswered) {
  Connect();
  loaded = true;
  CustomTimelines* cache = Make<CustomTimelines>();
  EXPECT_EQ(Frame(kCustomTimeline), Types{1});
  clock->Advance(CustomTimelines::kReplyTimeout);
  EXPECT_EQ(Frame(kCustomTimeline), Types{1});
  clock->Advance(CustomTimelines::kReplyTimeout);
  EXPECT_EQ(Frame(kCustomTimeline), Types{});  // doubled
  clock->Advance(CustomTimelines::kReplyTimeout);
  EXPECT_EQ(Frame(kCustomTimeline), Types{1});
  TestFrame none(kCustomTimeline);
  none.I16(0);
  Reply(*cache, none);
  clock->Advance(CustomTimelines::kMaxReplyTimeout);
  EXPECT_EQ(Frame(kCustomTimeline), Types{});
}

// A count the frame cannot hold adds nothing.
TEST_F(TimelinesTest, CustomReplyWithACountPastTheFrameAddsNothing) {
  CustomTimelines* cache = Make<CustomTimelines>();
  TestFrame lying(kCustomTimeline);
  // The count says three but two records follow, so the reader runs out on the third. The two
  // complete records must not stay behind: a reply is added whole or not at all. No connection is
  // needed, since no frame runs.
  lying.I16(3);
  Custom(lying, 1, 5000);
  Custom(lying, 2, 5000);
  const Bytes body = TimelinesBody(lying);
  NetReader reader(body);
  EXPECT_THROW(cache->HandleCustomTimelineReplicate(reader), std::exception);
  EXPECT_TRUE(CustomTimelines::timelines().empty());
}

}  // namespace
