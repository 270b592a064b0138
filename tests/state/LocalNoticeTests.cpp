// The notice checks, evaluated over whole account states against a truth table: each
// row sets up shards, crates, the black market, features, talent points, the day's
// Ranging attempts and the Paralogue chapters, and names what every check answers.
#include "state/LocalNotice.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "CacheFixture.h"
#include "LocalPlayerTestAccess.h"
#include "model/MerchantInstance.h"
#include "model/ShardInstance.h"
#include "net/ServerReplication.h"
#include "state/LocalCampaign.h"
#include "support/TranscriptRunner.h"
#include "tables/MerchType.h"
#include "tables/ParalogueTable.h"
#include "tables/UnlockableFeatureTable.h"

namespace {

// Each account state is reduced to a string of ten digits, one per notice check, and compared with
// the string the row expects. Arrange turns a row into state by several routes: direct writes to
// the player's record, delivered messages, table rows and the merchant held by the fixture.
// Evaluate then asks every check. The caches and tables are static, so each row starts from a
// reset. The session test uses the same Evaluate over state that a played transcript leaves
// behind.
constexpr uint16_t kLootcrateLoad = 81, kNoticeChapterRecordLoad = 97;
constexpr int64_t kNoticeNow = 1000;
constexpr int32_t kToday = 20001;
constexpr int32_t kParalogue = 1001001, kPrerequisite = 3005;

// A row names only what differs from these defaults. Left alone they make every check answer
// false, including the Ranging one: three attempts used today and no recharge leave none.
struct State {
  const char* name;
  std::vector<std::pair<MerchType, int32_t>> shards;
  int32_t crate = -1;               // the amount of one crate stack; -1: no stack
  int64_t blackMarketRefresh = -1;  // -1: no black market
  bool locked = false;              // the black market and the talent tree locked
  int32_t talentPoints = 0;
  int32_t rangingDay = kToday;
  int16_t rangingCount = 3;
  int16_t rangingRecharge = 0;
  bool paralogueRows = false;
  bool prerequisiteCleared = false;
  bool chapterCleared = false;
  int16_t tickets = 0;
  // PawnShard GearShard PawnGachaShard RandomFactionPawnShard3 Lootcrate BlackMarket
  // Talent Ranging ParalogueCatalog ParalogueChapter, '1' for true.
  const char* expected = "";
};

std::string Evaluate() {
  // The order here is the order of the digits in every expected string. A check inserted in the
  // middle shifts all digits after it, so the strings must change with it.
  const bool answers[] = {LocalNotice::PawnShardAny(),
                          LocalNotice::GearShardAny(),
                          LocalNotice::PawnGachaShardAny(),
                          LocalNotice::RandomFactionPawnShard3Any(),
                          LocalNotice::LootcrateAvailable(),
                          LocalNotice::BlackMarketFreeRestock(),
                          LocalNotice::TalentUpgradable(),
                          LocalNotice::RangingAttemptAny(),
                          LocalNotice::ParalogueCatalogUnlockedAndIncompleted(7),
                          LocalNotice::ParalogueChapterIncompleteAndUnlocked(kParalogue)};
  std::string out;
  for (const bool a : answers) out += a ? '1' : '0';
  return out;
}

class LocalNoticeTest : public CacheFixture {
 protected:
  void SetUp() override {
    CacheFixture::SetUp();
    Wake<LocalPlayer>();
    Wake<LocalCampaign>();
    SetServerTime(kNoticeNow);
    SetDayOfService(kToday);
    // The source hands out the address of a fixture member and captures the fixture itself, so it
    // must be unset in TearDown before the fixture is destroyed. A negative refresh time stands
    // for an account without a black market and yields null.
    LocalNotice::merchantSource = [this](MerchantType type) {
      return type == MerchantType::BlackMarket && mBlackMarket.mNextRefreshTime >= 0 ? &mBlackMarket : nullptr;
    };
  }
  void TearDown() override {
    Reset();
    LocalNotice::merchantSource = nullptr;
    CacheFixture::TearDown();
  }
  void Reset() {
    LocalPlayer::Clear();
    LocalCampaign::Clear();
    ParalogueTable::Clear();
    UnlockableFeatureTable::Clear();
  }
  void Arrange(const State& s) {
    Reset();
    int32_t id = 1;
    // Ids count up from 1, so two stacks of one type stay separate records. The last row relies on
    // it: its pawn shards lie in stacks of 10 and 70, and the check must not stop at the short
    // first one.
    for (const auto& [type, amount] : s.shards) {
      DataStructure::ShardInstance shard;
      shard.mID = id++;
      shard.mType = type;
      shard.mAmount = amount;
      LocalPlayerTestAccess::shards().push_back(shard);
    }
    // An amount of 0 still delivers a stack, so a stack that is empty and no stack at all are
    // different states; both must answer false.
    if (s.crate >= 0) Deliver(TestFrame(kLootcrateLoad).I16(1).I32(1).I32(s.crate));
    mBlackMarket.mNextRefreshTime = s.blackMarketRefresh;
    // Without these rows the table is empty, and the row that meets every threshold shows that a
    // feature missing from the table counts as open.
    if (s.locked) UnlockableFeatureTable().Load("6 0 1 99\n8 0 1 99\n", false);
    auto& account = LocalPlayerTestAccess::account();
    account.mTalentPoint = s.talentPoints;
    // The three Ranging values work together. On the same day 3 used with 1 recharge leaves an
    // attempt, 4 used with 1 recharge leaves none, and 2 used without a recharge leaves one, so
    // the bound is 3 plus the recharges. Counts from another day do not matter: 9 used yesterday
    // still answers true.
    account.mRangingLastParticipateDay = s.rangingDay;
    account.mRangingDailyCount = s.rangingCount;
    account.mRangingDailyRechargeCount = s.rangingRecharge;
    // Tickets separate the two Paralogue checks. With the chapter cleared and one ticket the
    // catalog check stays true while the chapter check is false; with the chapter cleared and no
    // ticket both are false.
    account.mParalogueTicketCount = s.tickets;
    if (s.paralogueRows)
      ParalogueTable().Load(std::to_string(kParalogue) + " " + std::to_string(kPrerequisite) +
                                " 900 2 0 10 2 0 20 2 0 30 order_key name_key 4 idle desc_key",
                            false);
    TestFrame cleared(kNoticeChapterRecordLoad);
    // The two flags add up to 0, 1 or 2, which must equal the number of records written below,
    // since the handler reads as many as the count says.
    cleared.I16(static_cast<int16_t>(s.prerequisiteCleared + s.chapterCleared));
    if (s.prerequisiteCleared) cleared.I32(kPrerequisite).I64(900);
    if (s.chapterCleared) cleared.I32(kParalogue).I64(950);
    Deliver(cleared);
  }
  DataStructure::MerchantInstance mBlackMarket;
};

TEST_F(LocalNoticeTest, ChecksOverAccountStates) {
  using M = MerchType;
  // The second and third rows stand on both sides of each threshold: 50 and 49 pawn shards, 30 and
  // 29 gear shards, 120 and 119 talent points, a refresh one unit past and one due now. The second
  // row meets the gacha check with a faction shard and the last row with the plain one, so that
  // check accepts more than one type. In the fourth row the refresh is long past and the talent
  // points are plenty, yet the locks keep both checks false.
  const State states[] = {
      {.name = "nothing held", .expected = "0000000000"},
      {.name = "every threshold met",
       .shards =
           {{M::PawnShard, 50}, {M::GearShard, 30}, {M::PawnGachaFactionShard5, 50}, {M::RandomFactionPawnShard3, 50}},
       .crate = 1,
       .blackMarketRefresh = kNoticeNow - 1,
       .talentPoints = 120,
       .rangingRecharge = 1,
       .paralogueRows = true,
       .prerequisiteCleared = true,
       .tickets = 1,
       .expected = "1111111111"},
      {.name = "one short of each",
       .shards = {{M::PawnShard, 49}, {M::GearShard, 29}, {M::PawnGachaShard, 49}, {M::RandomFactionPawnShard3, 49}},
       .crate = 0,
       .blackMarketRefresh = kNoticeNow,  // a refresh due right now is not yet free
       .talentPoints = 119,
       .rangingCount = 4,
       .rangingRecharge = 1,
       .paralogueRows = true,
       .prerequisiteCleared = true,
       .chapterCleared = true,
       .expected = "0000000000"},
      {.name = "features locked, played yesterday, the chapter cleared",
       .shards = {{M::GearShard, 60}, {M::PawnGachaShard, 10}},
       .blackMarketRefresh = 0,
       .locked = true,
       .talentPoints = 500,
       .rangingDay = kToday - 1,
       .rangingCount = 9,
       .paralogueRows = true,
       .prerequisiteCleared = true,
       .chapterCleared = true,
       .tickets = 1,
       .expected = "0100000110"},
      {.name = "the prerequisite not cleared",
       .shards = {{M::PawnGachaShard, 50}, {M::PawnShard, 10}, {M::PawnShard, 70}},
       .rangingCount = 2,
       .paralogueRows = true,
       .tickets = 5,
       .expected = "1010000100"},
  };
  for (const State& s : states) {
    Arrange(s);
    EXPECT_EQ(Evaluate(), s.expected) << s.name;
  }

  // This state answered true for the black market in the loop above, so the false below can only
  // come from the missing source.
  Arrange(states[1]);
  LocalNotice::merchantSource = nullptr;
  EXPECT_FALSE(LocalNotice::BlackMarketFreeRestock()) << "no merchants cache: no black market";
}

// The same checks over the state a session's messages leave, played by the transcript
// runner: hero and summon shards at their thresholds, an empty crate stack, 120 talent
// points, one recharge of today's Ranging attempts, the Paralogue prerequisite cleared.
TEST(LocalNoticeSessionTest, ChecksOverTheStateASessionLeaves) {
  // There is no fixture here, so the test resets the static state itself, before and after.
  ServerReplication::Reset();
  ParalogueTable().Load(std::to_string(kParalogue) + " " + std::to_string(kPrerequisite) +
                            " 900 2 0 10 2 0 20 2 0 30 order_key name_key 4 idle desc_key",
                        false);
  DataStructure::MerchantInstance blackMarket;
  blackMarket.mNextRefreshTime = -5;  // before any server time
  // The source refers to a local variable and must be unset before that variable goes out of
  // scope. Unlike the fixture's source it does not treat a negative refresh time as no black
  // market, so -5 is a refresh long past.
  LocalNotice::merchantSource = [&blackMarket](MerchantType type) {
    return type == MerchantType::BlackMarket ? &blackMarket : nullptr;
  };
  {
    TranscriptRunner runner;
    runner.Run(
        "login player=4711 server=3\n"
        "PlayerLoad mLevel=30 mTalentPoint=120 mRangingLastParticipateDay=0 mRangingDailyCount=3 "
        "mRangingDailyRechargeCount=1 mParalogueTicketCount=2\n"
        "ShardLoad records=[{mID=1 mType=1001 mKind=7 mAmount=50}, {mID=2 mType=1002 mKind=8 mAmount=29}, "
        "{mID=3 mType=1113 mAmount=50}]\n"
        "LootcrateLoad records=[{mKind=1 mAmount=0}]\n"
        "ChapterRecordLoad records=[{mChapter=3005 mFirstClearTime=900}]\n");
    // The transcript gives 0 as the last Ranging day, so its three used attempts count as today's
    // only while the day of service is 0 as well. The one recharge then leaves an attempt.
    EXPECT_EQ(ServerReplication::dayOfService(), 0);
    // The zeros are the gear shards, one short at 29, the random faction shards, of which there
    // are none, and the crate stack of amount 0.
    EXPECT_EQ(Evaluate(), "1010011111");
  }
  LocalNotice::merchantSource = nullptr;
  ParalogueTable::Clear();
  ServerReplication::Reset();
}

}  // namespace
