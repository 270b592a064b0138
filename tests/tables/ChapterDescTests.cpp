// The chapter description text: every block of the format with its line ends and
// separators, the parse errors, the possible-drop listing, the crew boost in single
// precision, and the expedition drop replay on the seeded sequence, checked draw by
// draw against known values.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/MathU.h"
#include "tables/ChapterDesc.h"
#include "tables/TableError.h"

namespace {

using Storage = std::vector<std::shared_ptr<MerchInfo>>;

// One expedition pool line: the id, then the same weight at all 300 levels unless a
// level is given its own.
std::string ExpeditionLine(int id, int weight, int level = 0, int levelWeight = 0) {
  std::string line = std::to_string(id);
  for (int l = 1; l <= 300; ++l) line += "\t" + std::to_string(l == level ? levelWeight : weight);
  return line;
}

// A description with the given drop pools and expedition pool lines (none: no
// expedition block), no fixed rewards and no enemies.
std::string Desc(const std::vector<std::string>& pools, const std::vector<std::string>& expedition) {
  std::string text = "1\n1\n10\n100\n0\n" + std::to_string(pools.size()) + "\n";
  for (const auto& pool : pools) text += pool + "\n";
  if (expedition.empty()) {
    text += "0\n";
  } else {
    text += "1\n  _1 * 10 + _2  \n" + std::to_string(expedition.size()) + "\n";
    for (const auto& line : expedition) text += line + "\n";
    std::string clear = "5";
    for (int l = 2; l <= 300; ++l) clear += "\t" + std::to_string(l);
    text += clear + "\nskipped one\nskipped two\nskipped three\n";
  }
  return text + "0\n0\n0\n";
}

ChapterDesc Parsed(const std::string& text) {
  ChapterDesc desc;
  desc.Load(text);
  return desc;
}

std::string LoadError(const std::string& text) {
  try {
    ChapterDesc().Load(text);
  } catch (const TableError& e) {
    return e.what();
  }
  return "no error";
}

struct Triple {
  int type, data0, data1;
  bool operator==(const Triple&) const = default;
};

std::vector<Triple> Triples(const Storage& list) {
  std::vector<Triple> out;
  for (const auto& m : list) out.push_back({static_cast<int>(m->mType), m->mData0, m->mData1});
  return out;
}

// An enemy line: 28 fields ending in the pair count, then the pairs.
std::string EnemyLine(const std::string& pairs) {
  return "31\t2005\t45\t1\t0\t1.25\t3\t9\t4.5\t1\t0\t-2.5\t90\t2\t0.5\t1.5\t"
         "1.1\t1.2\t1.3\t1.4\t1.5\t1.6\t1.7\t1.8\t1.9\t2.0\t2.1\t" +
         pairs;
}

TEST(ChapterDescTest, ReadsEveryBlockOfTheFormat) {
  const std::string text =
      "2\r\n"               // side
      "2 45.5 ignored\r\n"  // timed survival with its duration
      " 12 \r\n"            // chapter level, trimmed
      "300\r\n"
      "2\r\n1 0 500\r\n200\t7001 1\r\n"  // fixed rewards, blank or TAB separated
      "2\r\n"
      "7 2 1 22 1 10 0 3 22 2 4 2\r\n"  // a pool of two drops
      "8 0\r\n"                         // an empty pool
      "0\r\n"                           // no expedition block: the enemies follow
      "1\r\n" +
      EnemyLine("2\t7\t5000\t8\t2500") + "\r\n2\r\n  hello there  \r\nsecond\r\n1\r\nbye\r\nanything after is ignored";
  const ChapterDesc desc = Parsed(text);
  EXPECT_EQ(desc.mOffensiveOrDefensive, OffensiveOrDefensive::Defensive);
  EXPECT_EQ(desc.mObjective, BattleObjectiveType::TimedSurvival);
  EXPECT_FLOAT_EQ(desc.mObjectiveDuration, 45.5f);
  EXPECT_EQ(desc.mChapterLevel, 12);
  EXPECT_EQ(desc.mFixedRewards.mBaseExp, 300);
  EXPECT_EQ(desc.mFixedRewards.mNumRewards, 2);
  EXPECT_EQ(Triples(desc.mFixedRewards.mRewards), (std::vector<Triple>{{1, 0, 500}, {200, 7001, 1}}));
  ASSERT_EQ(desc.mPools.size(), 2u);
  EXPECT_EQ(desc.mPools[0].mWeights, (std::vector<int32_t>{1, 3}));
  EXPECT_EQ(desc.mPools[0].mDrops[1].mMerch.mData1, 4);
  EXPECT_EQ(desc.mPools[0].mDrops[1].mVariation, 2);
  EXPECT_EQ(desc.mPools[1].mSize, 0);
  EXPECT_TRUE(desc.mPools[1].mWeights.empty());
  EXPECT_TRUE(desc.mPools[1].mDrops.empty());
  EXPECT_FALSE(desc.mExpeditionRewards.has_value());

  ASSERT_EQ(desc.mEnemies.size(), 1u);
  const auto& enemy = desc.mEnemies[0];
  EXPECT_EQ(enemy.mPawnKind, 2005);
  EXPECT_EQ(enemy.mLevel, 45);
  EXPECT_EQ(enemy.mAppearExpeditionLevelMax, 9);
  EXPECT_FLOAT_EQ(enemy.mSpawnPostion[2], -2.5f);
  EXPECT_FLOAT_EQ(enemy.mSpawnInterval, 1.5f);
  EXPECT_FLOAT_EQ(enemy.mAttributeScale.mHitpoint, 1.1f);
  EXPECT_FLOAT_EQ(enemy.mAttributeScale.mParryDamage, 2.1f);
  EXPECT_EQ(enemy.mAttributeScale.mHealReceiveDown, 0.0f);
  EXPECT_EQ(enemy.mDropPoolID[1], 8);
  EXPECT_EQ(enemy.mDropPoolChance[1], 2500);
  EXPECT_EQ(enemy.mDropPoolID[2], 0);

  EXPECT_EQ(desc.mOpeningSequence, (std::vector<std::string>{"hello there", "second"}));
  EXPECT_EQ(desc.mEndingSequence, (std::vector<std::string>{"bye"}));

  // A Rout objective ignores a second field.
  EXPECT_EQ(Parsed("1\n1 99\n1\n0\n0\n0\n0\n0\n0\n0\n").mObjectiveDuration, 0.0f);
}

TEST(ChapterDescTest, EnemyDropPairsBeyondEightAreNotRead) {
  std::string pairs = "9";
  for (int k = 1; k <= 9; ++k) pairs += "\t" + std::to_string(k) + "\t" + std::to_string(k * 100);
  const ChapterDesc desc = Parsed("1\n1\n1\n0\n0\n0\n0\n1\n" + EnemyLine(pairs) + "\n0\n0\n");
  EXPECT_EQ(desc.mEnemies[0].mDropPoolID[7], 8);
  EXPECT_EQ(desc.mEnemies[0].mDropPoolChance[7], 800);
}

TEST(ChapterDescTest, BadTextRaisesAParseErrorNamingTheLine) {
  const struct {
    const char* what;
    std::string text;
    std::string message;
  } cases[] = {
      {"ends before the ending count", "1\n1\n1\n0\n0\n0\n0\n0\n0\n", "line 10: the text ends early"},
      {"a side that is no number", "x\n", "line 1"},
      {"a missing duration", "1\n2\n", "line 2: field 1 is missing"},
      {"a short reward line", "1\n1\n1\n0\n1\n1 0\n", "line 6: field 2 is missing"},
      {"a pool larger than its line", "1\n1\n1\n0\n0\n1\n7 3 1 22 1 10 0\n", "line 7"},
      {"an enemy line one field short", "1\n1\n1\n0\n0\n0\n0\n1\n" + EnemyLine("1\t7") + "\n0\n0\n", "line 9"},
      {"a level weight that is no number", Desc({}, {ExpeditionLine(7, 5, 300, 0) + "x"}), "line 10"},
      {"a 16-bit level out of range", "1\n1\n1\n0\n0\n0\n0\n1\n" + EnemyLine("0").replace(8, 2, "40000") + "\n0\n0\n",
       "line 9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_NE(LoadError(c.text).find(c.message), std::string::npos) << LoadError(c.text);
  }
}

TEST(ChapterDescTest, ExpeditionBlockReadsThreeHundredLevelsPerPool) {
  const ChapterDesc desc = Parsed(Desc({"7 1 1 22 1 10 0"}, {ExpeditionLine(7, 0, 17, 4321), ExpeditionLine(-1, 9)}));
  ASSERT_TRUE(desc.mExpeditionRewards.has_value());
  const auto& rewards = *desc.mExpeditionRewards;
  EXPECT_EQ(rewards.mMoneyPerHourFormula, "_1 * 10 + _2");
  EXPECT_EQ(rewards.mNumPools, 2);
  EXPECT_EQ(rewards.mDropPoolID, (std::vector<int32_t>{7, -1}));
  // The weight of level L is TAB field L of the line.
  EXPECT_EQ(rewards.WeightAt(0, 17), 4321);
  EXPECT_EQ(rewards.WeightAt(0, 16), 0);
  EXPECT_EQ(rewards.WeightAt(1, 300), 9);
  EXPECT_EQ(rewards.WeightAt(1, 301), 0);
  EXPECT_EQ(rewards.WeightAt(1, 0), 0);
  EXPECT_EQ(rewards.mClearRewards[0], 5);
  EXPECT_EQ(rewards.mClearRewards[299], 300);
  // Blank-separated weights are one field on a TAB line, so the line falls short.
  EXPECT_NE(LoadError(Desc({}, {"7 1 2 3"})), "no error");
}

TEST(ChapterDescTest, PossibleDropsFollowTheExpeditionLevelAndMergeByType) {
  const ChapterDesc desc = Parsed(Desc(
      {
          "1 4 1 1 0 100 0 1 22 1 10 0 1 22 2 5 0 1 1001 301 2 0",  // plain pool: silver, ore 1, ore 2, shard
          "2 3 1 100 5 1 0 1 100 5 1 0 1 1001 301 3 0",             // expedition pool: hero twice, shard
          "3 2 1 200 9001 1 0 1 200 9001 1 0",                      // pool no expedition entry names
      },
      {ExpeditionLine(2, 0, 5, 100)}));

  // Level 0: only the pools that no expedition entry names.
  EXPECT_EQ(Triples(desc.AllPossibleDrops(false, 0, true)),
            (std::vector<Triple>{{22, 1, 10}, {22, 2, 5}, {1001, 301, 2}, {200, 9001, 1}, {200, 9001, 1}}));
  // Level 5 includes pool 2; ore adds up whatever its data0, shards by data0, heroes
  // and gear are listed once without adding.
  EXPECT_EQ(Triples(desc.AllPossibleDrops(true, 5, true)),
            (std::vector<Triple>{{22, 1, 15}, {1001, 301, 5}, {100, 5, 1}, {200, 9001, 1}}));
  EXPECT_EQ(Triples(desc.AllPossibleDrops(true, 4, false)),
            (std::vector<Triple>{{1, 0, 100}, {22, 1, 15}, {1001, 301, 2}, {200, 9001, 1}}));
  // Combining works on copies: the same call gives the same amounts again.
  EXPECT_EQ(Triples(desc.AllPossibleDrops(true, 5, true)), Triples(desc.AllPossibleDrops(true, 5, true)));
  EXPECT_EQ(desc.mPools[0].mDrops[1].mMerch.mData1, 10);
}

TEST(ChapterDescTest, BoostFactorIsComputedInSinglePrecision) {
  EXPECT_EQ(ChapterDesc::CalcuateBoostRateFromRarityAndLevel(20, 400), 3.1999998f);
  EXPECT_EQ(ChapterDesc::CalcuateBoostRateFromRarityAndLevel(0, 0), 1.0f);

  // The threshold is trunc((1 + boost) x (w x factor)): weight 100 at factor 3.1999998
  // gives 319, and crew 8 / 40 with weight 250 and boost 0.5 gives 511. A roll whose
  // remainder equals the threshold does not drop; one below it does.
  const struct {
    int rarity, level, weight;
    float boost;
    int threshold;
  } cases[] = {{20, 400, 100, 0.0f, 319}, {8, 40, 250, 0.5f, 511}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.threshold);
    ChapterDesc desc = Parsed(Desc({"7 1 1 22 1 10 0"}, {ExpeditionLine(7, c.weight)}));
    for (const int remainder : {c.threshold, c.threshold - 1}) {
      int32_t seed = 0;
      for (;; ++seed) {  // a seed whose first draw leaves this remainder
        MathU::SrandSeq(seed);
        if (MathU::RandSeq() % 10000 == remainder) break;
      }
      desc.BeginExpeditionDrop(1, c.rarity, c.level, seed);
      Storage storage;
      desc.NextExpeditionDrop(storage, c.boost);
      EXPECT_EQ(storage.size(), remainder < c.threshold ? 1u : 0u) << remainder;
    }
  }
}

TEST(ChapterDescTest, WorkedReplayMatchesTheSeededSequenceDrawForDraw) {
  MathU::SrandSeq(12345);
  std::vector<int32_t> draws;
  for (int i = 0; i < 8; ++i) draws.push_back(MathU::RandSeq());
  ASSERT_EQ(std::vector<int32_t>(draws.begin(), draws.begin() + 7),
            (std::vector<int32_t>{1036784229, 1520991917, 1373464794, 2119610907, 1642691859, 1728702316, 1339048959}));

  ChapterDesc desc = Parsed(Desc({"7 2 1 22 1 10 0 3 22 2 4 2"}, {ExpeditionLine(7, 5000)}));
  desc.BeginExpeditionDrop(1, 0, 0, 12345);
  EXPECT_EQ(desc.mCurLevel, 0);
  EXPECT_EQ(desc.mCurBoost, 1.0f);
  Storage storage;
  desc.NextExpeditionDrop(storage, 0.0f);  // drops: second drop, variation 0 -> 4
  EXPECT_EQ(Triples(storage), (std::vector<Triple>{{22, 2, 4}}));
  desc.NextExpeditionDrop(storage, 0.0f);  // drops: second drop, variation -2, combined
  desc.NextExpeditionDrop(storage, 0.0f);  // 8959 does not drop
  EXPECT_EQ(Triples(storage), (std::vector<Triple>{{22, 2, 6}}));
  // Seven draws in all: the next one is the eighth of the sequence.
  EXPECT_EQ(MathU::RandSeq(), draws[7]);
}

TEST(ChapterDescTest, ReplayDrawsForZeroWeightsAndSkipsNonPositiveIds) {
  // Entries: id 0 (no draw), weight 0 (one draw, never drops), a missing pool at 10000
  // (one draw, drops an empty item without drawing more).
  ChapterDesc desc =
      Parsed(Desc({"7 1 1 22 1 10 0"}, {ExpeditionLine(0, 10000), ExpeditionLine(7, 0), ExpeditionLine(99, 10000)}));
  desc.BeginExpeditionDrop(0, 0, 0, 77);
  EXPECT_EQ(desc.mCurLevel, 0);
  Storage storage;
  desc.NextExpeditionDrop(storage, 0.0f);
  desc.NextExpeditionDrop(storage, 0.0f);
  EXPECT_EQ(Triples(storage), (std::vector<Triple>{{0, 0, 0}}));  // empty items combine with each other
  MathU::SrandSeq(77);
  for (int i = 0; i < 4; ++i) MathU::RandSeq();
  const int32_t expected = MathU::RandSeq();
  desc.BeginExpeditionDrop(0, 0, 0, 77);
  desc.NextExpeditionDrop(storage, 0.0f);
  desc.NextExpeditionDrop(storage, 0.0f);
  EXPECT_EQ(MathU::RandSeq(), expected);

  // Past level 300 no expedition pool weighs anything, but each still draws.
  ChapterDesc high = Parsed(Desc({"7 1 1 22 1 10 0"}, {ExpeditionLine(7, 10000)}));
  high.BeginExpeditionDrop(301, 0, 0, 5);
  Storage none;
  high.NextExpeditionDrop(none, 0.0f);
  EXPECT_TRUE(none.empty());
}

TEST(ChapterDescTest, VariationSpansMinusVToVMinusOne) {
  ChapterDesc desc = Parsed(Desc({"7 1 1 22 1 10 3"}, {ExpeditionLine(7, 10000)}));
  std::set<int32_t> amounts;
  for (int32_t seed = 1; seed <= 400; ++seed) {
    desc.BeginExpeditionDrop(1, 0, 0, seed);
    Storage storage;
    desc.NextExpeditionDrop(storage, 0.0f);
    ASSERT_EQ(storage.size(), 1u);
    amounts.insert(storage[0]->mData1);
  }
  EXPECT_EQ(amounts, (std::set<int32_t>{7, 8, 9, 10, 11, 12}));
}

TEST(ChapterDescTest, StorageHoldsAtMostSixtyFourEntriesWhileCombiningGoesOn) {
  Storage storage;
  for (int i = 0; i < 64; ++i) {
    auto m = std::make_shared<MerchInfo>();
    m->Set(22, 100 + i, 1);
    storage.push_back(m);
  }
  // Pool 7 always gives a fresh ore kind; pool 8 ore 100, which is held; pool 9 a hero.
  ChapterDesc desc = Parsed(Desc({"7 1 1 22 5 1 0", "8 1 1 22 100 2 0", "9 1 1 100 3 1 0"},
                                 {ExpeditionLine(7, 10000), ExpeditionLine(8, 10000), ExpeditionLine(9, 10000)}));
  desc.BeginExpeditionDrop(1, 0, 0, 3);
  desc.NextExpeditionDrop(storage, 0.0f);
  ASSERT_EQ(storage.size(), 64u);
  EXPECT_EQ(storage[0]->mData1, 3);

  // Below the cap every hero takes an entry of its own.
  Storage heroes;
  desc.NextExpeditionDrop(heroes, 0.0f);
  desc.NextExpeditionDrop(heroes, 0.0f);
  EXPECT_EQ(Triples(heroes), (std::vector<Triple>{{22, 5, 2}, {22, 100, 4}, {100, 3, 1}, {100, 3, 1}}));
  EXPECT_FALSE(ChapterDesc::TryCombineDrops(heroes, *heroes[2]));
}

TEST(ChapterDescTest, APoolWithoutWeightGivesAnEmptyItemWithoutDrawing) {
  ChapterDesc desc = Parsed(Desc({"7 2 0 22 1 10 0 0 22 2 4 0", "8 0"}, {}));
  for (const int pool : {7, 8, 42}) {
    MathU::SrandSeq(9);
    const auto item = desc.SingleExpeditionDropFromPool(pool);
    EXPECT_EQ(item->mType, MerchType::Nothing) << pool;
    MathU::SrandSeq(9);
    const int32_t first = MathU::RandSeq();
    MathU::SrandSeq(9);
    desc.SingleExpeditionDropFromPool(pool);
    EXPECT_EQ(MathU::RandSeq(), first) << pool;
  }
  // A chapter without an expedition block rolls nothing.
  Storage storage;
  desc.BeginExpeditionDrop(1, 0, 0, 1);
  desc.NextExpeditionDrop(storage, 0.0f);
  EXPECT_TRUE(storage.empty());
}

}  // namespace
