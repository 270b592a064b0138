// The account cache's lifecycle and its message handlers: what logout clears and what
// it keeps, the device identity, the wake, the teams and wish lists as the server loads
// them, the guide step, and a short message that closes the connection but keeps what
// it had applied.

#include "state/LocalPlayer.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <string>
#include <vector>

#include "LocalPlayerTestAccess.h"
#include "LocalPlayerTestWire.h"
#include "model/AccountInfo.h"
#include "model/FestivalEventInfo.h"
#include "model/GuildChapterReward.h"
#include "model/RangingHistory.h"
#include "model/ShardInstance.h"
#include "model/TeamInstance.h"
#include "model/WishListTeamInstance.h"
#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/Timelines.h"
#include "platform/Crypto.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "state/LocalQuests.h"
#include "state/StateComponents.h"
#include "support/RequestFixture.h"

namespace {

constexpr uint16_t kPlayerTeamLoad = 84;
constexpr uint16_t kWishLoad = 188;
constexpr uint16_t kPlayerGuideStep = 5012;
constexpr uint16_t kNewComerUpdate = 40;

struct WireTeam {
  int16_t id = 0;
  std::u16string name;
  std::array<int32_t, 4> members{};
  std::array<int32_t, 4> loadouts{};
  std::array<int16_t, 4> presets{};
};

// One team as the server writes it: the name in a 34-byte UTF-16 field padded with NULs.
void AddTeam(TestFrame& frame, const WireTeam& t) {
  frame.I16(t.id);
  std::vector<uint8_t> name(34, 0);
  for (std::size_t i = 0; i < t.name.size() && i < 17; ++i) {
    name[2 * i] = static_cast<uint8_t>(t.name[i] & 0xff);
    name[2 * i + 1] = static_cast<uint8_t>(t.name[i] >> 8);
  }
  frame.Raw(name);
  for (int32_t m : t.members) frame.I32(m);
  for (int32_t l : t.loadouts) frame.I32(l);
  for (int16_t p : t.presets) frame.I16(p);
}

TestFrame TeamLoad(const std::vector<WireTeam>& teams) {
  TestFrame frame(kPlayerTeamLoad);
  frame.I16(static_cast<int16_t>(teams.size()));
  for (const WireTeam& t : teams) AddTeam(frame, t);
  return frame;
}

struct WireWish {
  int32_t faction;
  int32_t capacity;
  std::array<int32_t, 6> ids;
};

TestFrame WishLoad(const std::vector<WireWish>& wishes) {
  TestFrame frame(kWishLoad);
  frame.I32(static_cast<int32_t>(wishes.size()));
  for (const WireWish& w : wishes) {
    frame.I32(w.faction).I32(w.capacity);
    for (int32_t id : w.ids) frame.I32(id);
  }
  return frame;
}

std::vector<int16_t> TeamIds() {
  std::vector<int16_t> ids;
  for (const auto& team : LocalPlayer::teams()) ids.push_back(team->mID);
  return ids;
}

class LocalPlayerTest : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
  }
  void TearDown() override {
    LocalPlayer::Clear();
    LocalPlayer::Setup(0, 0);
    LocalPlayerTestAccess::rangingHistory().clear();
    LocalPlayerTestAccess::guildChapterRecords().clear();
    LocalPlayer::curParalogueChapter(-1);
    RequestFixture::TearDown();
  }
  // The message handled as the connection dispatches it.
  void Deliver(const TestFrame& frame) { mWorld.OnReceive(frame.bytes()); }

  Engine mEngine;
};

TEST_F(LocalPlayerTest, WakeClearsAndSubscribesItsMessages) {
  LocalPlayer::SetLoaded();
  LocalPlayerTestAccess::shards().emplace_back();
  (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
  EXPECT_FALSE(LocalPlayer::loaded());
  EXPECT_TRUE(LocalPlayer::shards().empty());
  ASSERT_NE(LocalPlayer::accountInfo(), nullptr);
  for (PlayerMessage id : {PlayerMessage::TeamLoad, PlayerMessage::WishLoad, PlayerMessage::PlayerUpdateGuideStep,
                           PlayerMessage::NewComerUpdate}) {
    SCOPED_TRACE(PlayerMessageName(id));
    EXPECT_TRUE(mWorld.HasHandler(id));
  }
}

// Logout: records emptied (those their load replaces whole too), a fresh account
// record, not loaded; the player and server ids, the device hash and the screens'
// values stay.
TEST_F(LocalPlayerTest, ClearEmptiesTheAccountAndKeepsWhatOutlivesIt) {
  LocalPlayer::Setup(4711, 3);
  const std::string hash = LocalPlayer::deviceHash();
  LocalPlayerTestAccess::account().mLevel = 30;
  LocalPlayerTestAccess::account().mActiveTeam = 2;
  Deliver(TeamLoad({{2, u"A", {5, 0, 0, 0}}}));
  Deliver(WishLoad({{1, 3, {9, 0, 0, 0, 0, 0}}}));
  LocalPlayerTestAccess::shards().emplace_back();
  LocalPlayerTestAccess::festivalEvent() = std::make_shared<DataStructure::FestivalEventInfo>();
  LocalPlayerTestAccess::aidList() = {1, 2, 3, 4};
  LocalPlayerTestAccess::firstRechargeKindStatus() = {1, 1};
  LocalPlayerTestAccess::rangingHistory()[7].mCatalog = 7;
  LocalPlayerTestAccess::guildChapterRecords()[2].mChapter = 2;
  LocalPlayer::curParalogueChapter(12);
  LocalPlayer::SetLoaded();

  LocalPlayer::Clear();

  EXPECT_FALSE(LocalPlayer::loaded());
  EXPECT_EQ(LocalPlayer::accountInfo()->mLevel, 0);
  EXPECT_EQ(LocalPlayer::accountInfo()->mActiveTeam, 0);
  EXPECT_TRUE(LocalPlayer::teams().empty());
  EXPECT_TRUE(LocalPlayer::wishListTeams().empty());
  EXPECT_TRUE(LocalPlayer::shards().empty());
  EXPECT_EQ(LocalPlayer::festivalEvent(), nullptr);
  EXPECT_EQ(LocalPlayer::aidList(), (std::array<int64_t, 4>{}));
  EXPECT_EQ(LocalPlayer::firstRechargeKindStatus(), (std::array<int32_t, 2>{}));
  EXPECT_EQ(LocalPlayer::guid(), 4711);
  EXPECT_EQ(LocalPlayer::currServerID(), 3);
  EXPECT_EQ(LocalPlayer::deviceHash(), hash);
  EXPECT_TRUE(LocalPlayer::rangingHistory().empty());
  EXPECT_TRUE(LocalPlayer::guildChapterRecords().empty());
  EXPECT_EQ(LocalPlayer::curParalogueChapter(), 12);
  // The active team went with the teams: the next read starts a new team 0.
  EXPECT_EQ(LocalPlayer::activeTeam().mMembers, (std::array<int32_t, 4>{}));
  EXPECT_EQ(TeamIds(), (std::vector<int16_t>{0}));
}

// The digest of the device identifier, read once: a later identifier (another account
// logging in on a changed profile) does not change it.
TEST_F(LocalPlayerTest, DeviceHashIsTheIdentifiersDigestAndStaysForTheProcess) {
  const std::string hash = LocalPlayer::deviceHash();
  EXPECT_EQ(hash, Crypto::Sha256Hex(Device::kDefaultUniqueIdentifier));
  ASSERT_EQ(hash.size(), 64u);
  for (char c : hash) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f')) << c;

  Device::SetUniqueIdentifier("another-device");
  LocalPlayer::Clear();
  LocalPlayer::Setup(2, 1);
  EXPECT_EQ(LocalPlayer::deviceHash(), hash);
  Device::Reset();
}

TEST_F(LocalPlayerTest, TeamLoadAppendsTeamsAndActiveTeamIsAlwaysTeamZero) {
  LocalPlayerTestAccess::account().mActiveTeam = 3;
  Deliver(TeamLoad({{1, u"Alpha", {11, 12, 0, 0}, {1, 2, 0, 0}, {0, 1, 2, 0}}, {3, u"Gamma", {21, 0, 0, 22}}}));
  ASSERT_EQ(TeamIds(), (std::vector<int16_t>{1, 3}));
  const auto& alpha = *LocalPlayer::teams()[0];
  EXPECT_EQ(alpha.mName, "Alpha");
  EXPECT_EQ(alpha.mMembers, (std::array<int32_t, 4>{11, 12, 0, 0}));
  EXPECT_EQ(alpha.mLoadouts, (std::array<int32_t, 4>{1, 2, 0, 0}));
  EXPECT_EQ(alpha.mStrategyPreset, (std::array<int16_t, 4>{0, 1, 2, 0}));

  // Team 3 was chosen, but the read gives team 0, created at the end of the list.
  DataStructure::TeamInstance& active = LocalPlayer::activeTeam();
  EXPECT_EQ(active.mID, 0);
  EXPECT_EQ(TeamIds(), (std::vector<int16_t>{1, 3, 0}));
  EXPECT_EQ(&LocalPlayer::activeTeam(), &active);
  EXPECT_EQ(LocalPlayer::teams().size(), 3u);

  // A second load appends copies; lookups find the first.
  Deliver(TeamLoad({{1, u"Copy"}}));
  EXPECT_EQ(TeamIds(), (std::vector<int16_t>{1, 3, 0, 1}));
  EXPECT_EQ(LocalPlayer::GetTeam(1)->mName, "Alpha");
}

TEST_F(LocalPlayerTest, LoadedTeamZeroIsTheActiveTeam) {
  Deliver(TeamLoad({{5, u"Five"}, {0, u"Main", {7, 8, 0, 0}}}));
  EXPECT_EQ(LocalPlayer::activeTeam().mName, "Main");
  EXPECT_EQ(LocalPlayer::numPawnInActiveTeam(), 2);
  EXPECT_EQ(LocalPlayer::teams().size(), 2u);
  // Made active by an id the list lacks, the next read goes back to the list's team 0
  // instead of adding a second team 0 that lookups would never find.
  LocalPlayer::SetActiveTeam(9);
  EXPECT_EQ(&LocalPlayer::activeTeam(), LocalPlayer::GetTeam(0).get());
  EXPECT_EQ(LocalPlayer::teams().size(), 2u);
}

TEST_F(LocalPlayerTest, WishLoadStoresOneListPerFactionTheLaterWinning) {
  Deliver(WishLoad({{2, 3, {1, 2, 3, 0, 0, 0}}, {1, 6, {4, 0, 0, 0, 0, 0}}, {2, 4, {5, 6, 0, 0, 0, 0}}}));
  const auto& wishes = LocalPlayer::wishListTeams();
  ASSERT_EQ(wishes.size(), 2u);
  EXPECT_EQ(wishes.begin()->first, 2);  // first-insertion order
  EXPECT_EQ(wishes.at(2).mCapacity, 4);
  EXPECT_EQ(wishes.at(2).mPawnid, (std::array<int32_t, 6>{5, 6, 0, 0, 0, 0}));
  EXPECT_EQ(wishes.at(1).mPawnid[0], 4);
  // A later load replaces by faction and keeps the others.
  Deliver(WishLoad({{3, 1, {}}}));
  EXPECT_EQ(wishes.size(), 3u);
  EXPECT_EQ(wishes.at(2).mCapacity, 4);
}

TEST_F(LocalPlayerTest, GuideStepAndDailyLoginMessagesSetBothOfTheirFields) {
  Deliver(TestFrame(kPlayerGuideStep).I32(14).I32(2));
  EXPECT_EQ(LocalPlayer::accountInfo()->mGuideStep, 14);
  EXPECT_EQ(LocalPlayer::accountInfo()->mSubGuideStep, 2);
  Deliver(TestFrame(kNewComerUpdate).I32(3).I32(812));
  EXPECT_EQ(LocalPlayer::accountInfo()->mDailyLoginClaimCount, 3);
  EXPECT_EQ(LocalPlayer::accountInfo()->mDailyLoginLastClaimDay, 812);
}

// A TeamLoad promising more teams than it carries: the connection catches the fault and
// closes; no team of it is added, and nothing behind it is handled.
TEST_F(LocalPlayerTest, ShortTeamLoadClosesTheConnectionAndAddsNoTeam) {
  Deliver(TeamLoad({{2, u"Before"}}));
  LogCapture log;
  TestFrame frame(kPlayerTeamLoad);
  frame.I16(2);
  AddTeam(frame, {4, u"Cut", {1, 0, 0, 0}});
  frame.I16(6).I32(99);  // the second team, cut short
  ASSERT_TRUE(wire::SendUntilClosed(*mClient, mWorld, frame, TestFrame(kPlayerGuideStep).I32(9).I32(9)));
  EXPECT_TRUE(log.Contains("Disconnect from "));
  EXPECT_EQ(TeamIds(), (std::vector<int16_t>{2}));
  EXPECT_EQ(LocalPlayer::accountInfo()->mGuideStep, 0);
}

// The steps below the caches that wait for the account read the cache's flag once the
// state library has registered.
TEST(StateComponents, AccountLoadedQueriesFollowTheAccountCache) {
  Engine engine;
  RegisterStateComponents();
  LocalPlayer::Clear();
  EXPECT_FALSE(Timelines::accountLoaded());
  LocalPlayer::SetLoaded();
  // The time-lines wait for the quests too.
  EXPECT_FALSE(Timelines::accountLoaded());
  LocalQuests* quests = GameObject::Create("Caches")->AddComponent<LocalQuests>();
  const std::vector<uint8_t> noQuests = {0, 0};
  NetReader reader(noQuests);
  quests->HandleQuestLoad(reader);
  EXPECT_TRUE(Timelines::accountLoaded());
  LocalPlayer::Clear();
  EXPECT_FALSE(Timelines::accountLoaded());
  LocalQuests::Clear();
  Timelines::SetAccountLoadedQuery({});
  ServerReplication::SetAccountLoadedQuery({});
}

}  // namespace
