#include "net/ServerConfiguration.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Log.h"
#include "support/TestServer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The layout's variable parts; everything else is fixed values chosen so that a field
// read at the wrong width or out of order shifts every value after it.
struct Counts {
  int32_t storeNames = 2;
  int32_t storeGroups = 3;
  int32_t arenaPrices = 3;
  int32_t refreshes = 2;
  int32_t freeRefreshes = 1;
  int16_t lootOptions = 2;
  int16_t towerRowOne[3] = {2, -1, 5};
};

// Entries actually written for a count: a lying count (negative or huge) is followed
// by at most four, so the message after it still looks plausible.
int Entries(int32_t count) { return count < 0 ? 0 : (count > 4 ? 4 : count); }

TestFrame& Ascii(TestFrame& f, const std::string& text) {
  f.U16(static_cast<uint16_t>(text.size()));
  return f.Raw(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// A whole ServerConfigurationLoad body as the server writes it.
Bytes ConfigurationBody(const Counts& c = {}, int32_t seed = 0) {
  TestFrame f(167);
  // PlayerModule
  f.I16(static_cast<int16_t>(300 + seed)).I32(604800).I16(5).I16(10).I64(1'650'000'000).I16(30).I16(6).I16(8);
  f.I16(50).I16(60).I16(200).I64(1'209'600).I32(3);
  // PawnModule
  f.F32(1.5f).F32(0.5f).F32(1.25f).F32(0.002f).F32(1.75f).F32(0.25f).F32(12.0f).I16(1).I32(500);
  for (int r = 1; r <= 10; ++r) f.F32(1.0f + 0.1f * static_cast<float>(r));
  f.I32(4);
  // GrowthModule: three (exp, price) pairs
  f.I32(100).I32(10).I32(200).I32(20).I32(300).I32(30);
  // GachaModule
  for (int i = 0; i < 10; ++i) f.I32(i);
  f.I16(5).F32(0.02f).I32(86400);
  // StoreModule: the gold packs, then the arena stamina purchase
  f.I32(c.storeNames);
  for (int i = 0; i < Entries(c.storeNames); ++i) Ascii(f, "name" + std::to_string(i));
  f.I32(c.storeGroups);
  for (int g = 0; g < Entries(c.storeGroups); ++g) {
    for (int i = 0; i < Entries(c.storeNames); ++i) Ascii(f, "p" + std::to_string(g) + "s" + std::to_string(i));
    f.I32(700 + g).I32(8 * g);
  }
  f.I32(2).I32(5).I32(c.arenaPrices);
  for (int i = 0; i < Entries(c.arenaPrices); ++i) f.I32(10 * (i + 1));
  // MerchantModule
  f.I32(c.refreshes);
  for (int i = 0; i < Entries(c.refreshes); ++i) f.I32(9 + i).I32(30);
  f.I32(c.freeRefreshes);
  for (int i = 0; i < Entries(c.freeRefreshes); ++i) f.I32(12).I32(15 + i);
  f.I32(21).I32(45);
  // RangingModule: three catalogs of three week days, then the time limit
  for (int i = 0; i < 9; ++i) f.I32(i % 7);
  f.I32(0);
  // ArenaModule
  f.I32(90).I32(1).I32(2).I32(10).I32(3600).F32(1.0f).F32(2.0f).F32(3.0f).F32(0.5f);
  f.F32(0.1f).F32(0.2f).F32(0.3f).F32(0.4f).I32(5);
  // ExpeditionModule
  f.I16(c.lootOptions);
  for (int i = 0; i < Entries(c.lootOptions); ++i) f.I16(static_cast<int16_t>(2 + 6 * i));
  f.F32(1.5f);
  // RealmModule
  f.I16(6).I16(3).I16(100).I16(4).I16(25).I32(1800).F32(2.5f).I16(3).I16(20).I16(5).I16(10);
  f.I32(600).I32(1200).I32(2400).F32(0.3f).I32(7200).I16(9);
  // GuildModule
  f.I32(500).I32(86400).I32(3).I32(50).I32(172800).I32(7).I32(5).I32(2).I32(600).I32(10);
  // GuildChapterModule
  f.I32(1).I32(2).I32(180).I32(0).I32(20).I32(40).I32(80);
  // GuildWarModule
  f.I16(3).I32(30).I32(10).I32(5).I32(6).I32(7200).I32(50);
  // CombatModule
  f.F32(0.9f).F32(0.05f).F32(1.2f);
  // CampaignModule
  f.I32(120);
  // SkillModule
  f.I32(5).I32(10).I32(15).I32(20).I32(25).F32(0.8f);
  // CrystalModule
  f.I16(10).I16(4).I64(86400).I32(20).I32(100).I32(140).I32(180).I32(240);
  // XarenaModule
  f.I16(5).I32(30).I64(604800).I64(2'419'200).I32(150);
  // the unused i32, StarStoneModule
  f.I32(-77).I32(60);
  // ChallengeTowerConfig
  f.I16(20).I16(5).I16(static_cast<int16_t>(3 + seed));
  f.I16(9).I16(1).I16(2);
  f.I16(c.towerRowOne[0]).I16(c.towerRowOne[1]).I16(c.towerRowOne[2]);
  f.I16(9).I16(0).I16(0);
  f.I16(1).I16(3).I16(5);
  f.I16(0).I16(2).I16(4);
  const Bytes frame = f.bytes();
  return Bytes(frame.begin() + 4, frame.end());
}

class ServerConfigurationTest : public ::testing::Test {
 protected:
  ServerConfigurationTest() { ServerReplication::Reset(); }
  ~ServerConfigurationTest() override { ServerReplication::Reset(); }
  void Handle(const Bytes& body) {
    NetReader reader(body);
    replication.HandleServerConfigurationLoad(reader);
  }
  ServerReplication replication;
};

TEST_F(ServerConfigurationTest, WholeMessageFillsEveryModuleInOrder) {
  const Bytes body = ConfigurationBody();
  ServerConfiguration record;
  NetReader reader(body);
  record.Read(reader);
  EXPECT_EQ(reader.Remaining(), 0u);

  Handle(body);
  const auto& player = ServerReplication::playerModule();
  EXPECT_EQ(player.mStaminaRegenDuration, 300);
  EXPECT_EQ(player.mEarlyStageQuestBeginTime, 1'650'000'000);
  EXPECT_EQ(player.mConveneDurationTime, 1'209'600);
  EXPECT_EQ(player.mHideEventMsgChapter, 3);
  const auto& pawn = ServerReplication::pawnModule();
  EXPECT_FLOAT_EQ(pawn.mDex2crt, 0.002f);
  EXPECT_EQ(pawn.mLimitBreakPointResetPrice, 500);
  EXPECT_FLOAT_EQ(pawn.mAttributeScalePerRarity[9], 2.0f);
  EXPECT_EQ(pawn.mMinAwakenRarity, 4);
  EXPECT_EQ(ServerReplication::growthModule().mExpGainPerScroll[2], 300);
  EXPECT_EQ(ServerReplication::growthModule().mPricePerScrollUsage[1], 20);
  EXPECT_EQ(ServerReplication::gachaModule().mFreePullInterval, 86400);
  const auto& store = ServerReplication::storeModule();
  EXPECT_EQ(store.mMoneyTypeForArenaStaminaPurchase, 2);
  // Each pack keeps its first store's identifier, its amount and its bonus.
  ASSERT_EQ(store.mGoldProductId.size(), 3u);
  EXPECT_EQ(store.mGoldProductId.back(), "p" + std::to_string(store.mGoldProductId.size() - 1) + "s0");
  EXPECT_EQ(store.mGoldPurchaseAmount[1], 701);
  EXPECT_EQ(store.mGoldPurchaseBonus[1], 8);
  EXPECT_EQ(store.mArenaStaminaPurchaseAmount, 5);
  EXPECT_EQ(store.mArenaStaminaPurchasePrice, (std::vector<int32_t>{10, 20, 30}));
  const auto& merchant = ServerReplication::merchantModule();
  EXPECT_EQ(merchant.mRefreshHour, (std::vector<int32_t>{9, 10}));
  EXPECT_EQ(merchant.mFreeRefreshMinute, (std::vector<int32_t>{15}));
  EXPECT_EQ(merchant.mLegionShopRefreshMinute, 45);
  EXPECT_EQ(ServerReplication::rangingModule().mRangingWeekDay[2][2], 1);  // entry 8
  EXPECT_EQ(ServerReplication::arenaModule().mStaminaRegenDuration, 3600);
  EXPECT_EQ(ServerReplication::arenaModule().mRefreshLimitPerDay, 5);
  EXPECT_EQ(ServerReplication::expeditionModule().mLootPurchaseHours, (std::vector<int16_t>{2, 8}));
  EXPECT_FLOAT_EQ(ServerReplication::expeditionModule().mLootPurchasePriceRate, 1.5f);
  const auto& realm = ServerReplication::realmModule();
  EXPECT_EQ(realm.mPortalCooldown, 1800);
  EXPECT_EQ(realm.mEntranceStamina, 10);
  EXPECT_EQ(realm.mArtifactCooldown[2], 2400);
  EXPECT_EQ(realm.mTalentMaxLevel, 9);
  EXPECT_EQ(ServerReplication::guildModule().mDelegationAccelerateCostPerPeriod, 10);
  EXPECT_EQ(ServerReplication::guildChapterModule().mParticipateCost[3], 80);
  EXPECT_EQ(ServerReplication::guildWarModule().mGuildWarPointsBonusForBeatHiddenTeam, 50);
  EXPECT_FLOAT_EQ(ServerReplication::combatModule().mDamageFormulaN, 1.2f);
  EXPECT_EQ(ServerReplication::campaignModule().mBattleDuration, 120);
  EXPECT_FLOAT_EQ(ServerReplication::skillModule().mSalvageExpRatio, 0.8f);
  EXPECT_EQ(ServerReplication::crystalModule().mCrystalSlotCoolDown, 86400);
  EXPECT_EQ(ServerReplication::crystalModule().mCrystalMinLevel, 240);
  EXPECT_EQ(ServerReplication::xarenaModule().mSeasonLastTime, 2'419'200);
  EXPECT_EQ(ServerReplication::xarenaModule().mBattleDuration, 150);
  EXPECT_EQ(ServerReplication::starStoneModule().mMinUnlockStarStoneLevel, 60);
  const auto& tower = ServerReplication::challengeTowerConfig();
  EXPECT_EQ(tower.mVictoriesLimit, 3);
  EXPECT_EQ(tower.mOpenWeekDays[4][2], 4);
}

// The gold pack block is sized by its own counts: with both 0 it is two i32 and no
// packs, and the modules after it read the same.
TEST_F(ServerConfigurationTest, SkippedStoreBlockAndEmptyCountedArrays) {
  Counts empty;
  empty.storeNames = 0;
  empty.storeGroups = 0;
  empty.arenaPrices = 0;
  empty.refreshes = 0;
  empty.freeRefreshes = 0;
  empty.lootOptions = 0;
  const Bytes full = ConfigurationBody();
  const Bytes small = ConfigurationBody(empty);
  // names "name0","name1" (2 × 7), three packs of two "pGsI" (2 × 6) and two i32, three
  // prices, three hour-minute pairs, two loot hours.
  EXPECT_EQ(full.size() - small.size(), 14u + 3 * (12 + 8) + 12 + 24 + 4);
  Handle(small);
  EXPECT_TRUE(ServerReplication::storeModule().mArenaStaminaPurchasePrice.empty());
  EXPECT_TRUE(ServerReplication::storeModule().mGoldPurchaseAmount.empty());
  EXPECT_EQ(ServerReplication::expeditionModule().mNumLootPurchaseOptions, 0);
  EXPECT_TRUE(ServerReplication::expeditionModule().mLootPurchaseHours.empty());
  EXPECT_EQ(ServerReplication::storeModule().mArenaStaminaPurchaseAmount, 5);
  EXPECT_EQ(ServerReplication::challengeTowerConfig().mVictoriesLimit, 3);
}

// Cut anywhere, the message changes nothing: the previous configuration stays whole,
// and the handler does not throw (the connection stays up).
TEST_F(ServerConfigurationTest, TruncatedMessageLeavesThePreviousConfiguration) {
  Handle(ConfigurationBody({}, 0));
  const Bytes next = ConfigurationBody({}, 1);
  Log::SetStderr(false);  // one error line per cut
  for (std::size_t size = 0; size < next.size(); ++size) {
    const Bytes cut(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_NO_THROW(Handle(cut));
    ASSERT_EQ(ServerReplication::playerModule().mStaminaRegenDuration, 300) << size;
    ASSERT_EQ(ServerReplication::challengeTowerConfig().mVictoriesLimit, 3) << size;
  }
  Log::SetStderr(true);
  Handle(next);
  EXPECT_EQ(ServerReplication::playerModule().mStaminaRegenDuration, 301);
  EXPECT_EQ(ServerReplication::challengeTowerConfig().mVictoriesLimit, 4);
}

TEST_F(ServerConfigurationTest, HostileCountsAreRefusedBeforeAnythingIsAllocated) {
  Handle(ConfigurationBody());
  std::vector<std::string> errors;
  const int sink = Log::AddSink([&](LogLevel level, const std::string& line) {
    if (level == LogLevel::Error) errors.push_back(line);
  });
  struct Case {
    const char* what;
    Counts counts;
  };
  std::vector<Case> cases;
  const auto add = [&](const char* what, auto change) {
    Counts counts;
    change(counts);
    cases.push_back({what, counts});
  };
  add("negative store names", [](Counts& c) { c.storeNames = -1; });
  add("huge store groups", [](Counts& c) { c.storeGroups = 0x7FFFFFFF; });
  add("huge arena prices", [](Counts& c) { c.arenaPrices = 0x40000000; });
  add("negative refreshes", [](Counts& c) { c.refreshes = -5; });
  add("huge free refreshes", [](Counts& c) { c.freeRefreshes = 0x20000000; });
  add("negative loot options", [](Counts& c) { c.lootOptions = -1; });
  add("loot options past the end", [](Counts& c) { c.lootOptions = 0x7FFF; });
  for (const Case& c : cases) {
    errors.clear();
    EXPECT_NO_THROW(Handle(ConfigurationBody(c.counts, 1))) << c.what;
    EXPECT_EQ(ServerReplication::playerModule().mStaminaRegenDuration, 300) << c.what;
    // Refused by the count check itself, not by running out of bytes or memory later.
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_TRUE(errors[0].find("count") != std::string::npos) << c.what << ": " << errors[0];
  }
  Log::RemoveSink(sink);
}

TEST(ChallengeTowerConfig, OpenDays) {
  ServerConfiguration::ChallengeTowerConfig tower;
  tower.mOpenWeekDays = {{{1, 2, 3}, {9, 4, 4}, {2, -1, 5}, {-1, 3, 3}, {0, 6, 6}}};
  struct Case {
    int kind;
    int weekDay;
    bool open;
  };
  for (const Case c : {Case{0, 5, true},                                        // kind 0: every day whatever its row
                       Case{1, 0, true},                                        // 9: every day
                       Case{1, 6, true}, Case{2, 2, true}, Case{2, 5, false},   // -1 ends the row before the 5
                       Case{3, 3, false}, Case{4, 0, true},                     // 0 is a week day
                       Case{4, 6, true}, Case{4, 1, false}, Case{5, 1, false},  // kinds above 4 never open
                       Case{-1, 1, false}}) {
    EXPECT_EQ(tower.IsOpen(c.kind, c.weekDay), c.open) << c.kind << " on " << c.weekDay;
  }
}

TEST(PawnModule, AttributeScaleClampsTheRarity) {
  ServerConfiguration::PawnModule pawn;
  for (int i = 0; i < 10; ++i) pawn.mAttributeScalePerRarity[static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
  EXPECT_FLOAT_EQ(pawn.AttributeScale(1), 1.0f);
  EXPECT_FLOAT_EQ(pawn.AttributeScale(10), 10.0f);
  EXPECT_FLOAT_EQ(pawn.AttributeScale(0), 1.0f);
  EXPECT_FLOAT_EQ(pawn.AttributeScale(-3), 1.0f);
  EXPECT_FLOAT_EQ(pawn.AttributeScale(11), 10.0f);
}

// Accessors hand out the live record: a reference taken before a message sees it.
TEST_F(ServerConfigurationTest, AccessorsSeeTheLatestMessage) {
  const auto& combat = ServerReplication::combatModule();
  EXPECT_FLOAT_EQ(combat.mHitrateCalcA, 0.0f);
  Handle(ConfigurationBody());
  EXPECT_FLOAT_EQ(combat.mHitrateCalcA, 0.9f);
}

// The offline tool's writer replaces the pawn and combat modules only; the next server
// message replaces them again.
TEST_F(ServerConfigurationTest, OfflineModulesReplaceOnlyPawnAndCombatUntilTheNextMessage) {
  Handle(ConfigurationBody());
  const int32_t stamina = ServerReplication::playerModule().mStaminaRegenDuration;
  const float serverStr2atk = ServerReplication::pawnModule().mStr2atk;
  ServerReplication::PawnModule pawn;
  pawn.mStr2atk = 7.5f;
  ServerReplication::CombatModule combat;
  combat.mDamageFormulaN = 2.25f;
  ServerReplication::SetOfflineModules(pawn, combat);
  EXPECT_EQ(ServerReplication::pawnModule().mStr2atk, 7.5f);
  EXPECT_EQ(ServerReplication::combatModule().mDamageFormulaN, 2.25f);
  EXPECT_EQ(ServerReplication::playerModule().mStaminaRegenDuration, stamina);
  Handle(ConfigurationBody());
  EXPECT_EQ(ServerReplication::pawnModule().mStr2atk, serverStr2atk);
}

}  // namespace
