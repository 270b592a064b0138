// The Legion battle: its enemies by the chapter's source, the end report of deaths and
// remaining life (2203) in its three forms, and the reply that alone confirms it.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BattleModeTestFixture.h"
#include "battle/modes/BattleModeLegion.h"
#include "model/BattlePawnProxyDesc.h"
#include "tables/LegionChapterTable.h"

namespace {

using R = BattleResult;

constexpr int32_t kFromDesc = 3001001;
constexpr int32_t kFromPlayer = 3001004;

// A stat record: id, dead flag, life fraction as the f32's little-endian hex.
std::string Stat(int32_t id, bool dead, const std::string& life) {
  static const char* kDigits = "0123456789abcdef";
  std::string hex;
  for (int i = 0; i < 4; ++i) {
    const auto byte = static_cast<uint8_t>(static_cast<uint32_t>(id) >> (8 * i));
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex + (dead ? "0100" : "0000") + life;
}
const std::string kEmpty = Stat(0, false, "00000000");
const std::string kHalf = "0000003f";
const std::string kZero = "00000000";

class BattleModeLegionTest : public BattleModeTestFixture {
 protected:
  void SetUp() override {
    BattleModeTestFixture::SetUp();
    LegionChapterTable().Load("3001001 1 0 0 0 0 o n 0\n3001004 1 3001001 1 1 300 o n 0\n", false);
    BattleModeBase::SetResultScreen([this](BattleResult result) { mScreens.push_back(result); });
  }
  void TearDown() override {
    BattleModeBase::SetResultScreen({});
    BattleModeTestFixture::TearDown();
  }

  TestUnit& Unit(int32_t id, int32_t team, int32_t heroId, float hitpoints, bool alive = true) {
    TestUnit& unit = Raise(id, team);
    unit.mHeroId = heroId;
    unit.mHitpoints = hitpoints;
    unit.mAlive = alive;
    return unit;
  }
  // An enemy spawned from the description with this id.
  TestUnit& Described(int32_t unitId, int32_t descId, float hitpoints, bool alive = true) {
    TestUnit& unit = Unit(unitId, 2, 0, hitpoints, alive);
    auto desc = std::make_shared<DataStructure::BattlePawnProxyDesc>();
    desc->mID = descId;
    unit.mSharedDesc = desc;
    unit.mProxyDesc = desc.get();
    return unit;
  }

  std::vector<BattleResult> mScreens;
};

// Three heroes fill three records (the dead one with life 0, whatever its hit points),
// the fourth stays empty; units without a hero id and the enemies are left out.
TEST_F(BattleModeLegionTest, VictoryReportsThePlayersHeroes) {
  auto* mode = Start<BattleModeLegion>(BattleMode::Legion, kFromDesc);
  ASSERT_TRUE(mode->chapterData());
  EXPECT_FALSE(mode->hasTimeLimit());
  Unit(1, 1, 11, 125.0f);
  Unit(2, 1, 0, 125.0f);
  Unit(3, 1, 12, 90.0f, false);
  Unit(4, 2, 40, 125.0f);
  Unit(5, 1, 13, 400.0f);  // above its maximum: full life
  mode->End(R::Victory);
  EXPECT_EQ(mode->state(), BattleState::EndPending);
  EXPECT_EQ(NextFrameHex(),
            "2e009b08"
            "0100" +
                Stat(11, false, kHalf) + Stat(12, true, kZero) + Stat(13, false, "0000803f") + kEmpty);
  EXPECT_EQ(mUnits[2].mStats.mAlive, 0) << "the alive flags are copied";
  EXPECT_EQ(mUnits[0].mStats.mAlive, 1);
}

// Described enemies fill the record of their description (ids 1 to 4 only); another
// player's heroes fill the record of their slot.
TEST_F(BattleModeLegionTest, DefeatReportsTheEnemiesByTheChaptersSource) {
  auto* described = Start<BattleModeLegion>(BattleMode::Legion, kFromDesc);
  Described(1, 3, 125.0f);
  Described(2, 1, 200.0f, false);
  Described(3, 5, 125.0f);
  Unit(4, 1, 11, 125.0f);
  described->End(R::Defeat);
  EXPECT_EQ(NextFrameHex(),
            "30009b08"
            "0200"
            "0000" +
                Stat(1, true, kZero) + kEmpty + Stat(3, false, kHalf) + kEmpty);
  GameObject::DestroyImmediate(&described->gameObject());
  BattleStatics::Clear();
  mUnits.clear();

  auto* versus = Start<BattleModeLegion>(BattleMode::Legion, kFromPlayer);
  Unit(1, 2, 41, 125.0f).mInfo.mIndexInTeam = 2;
  Unit(2, 2, 42, 125.0f, false).mInfo.mIndexInTeam = 0;
  Unit(3, 2, 0, 125.0f).mInfo.mIndexInTeam = 1;   // no hero id
  Unit(4, 2, 44, 125.0f).mInfo.mIndexInTeam = 4;  // no slot of the report
  versus->End(R::Defeat);
  EXPECT_EQ(NextFrameHex(),
            "30009b08"
            "0200"
            "0000" +
                Stat(42, true, kZero) + kEmpty + Stat(41, false, kHalf) + kEmpty);
}

TEST_F(BattleModeLegionTest, GivingUpAndOtherResultsSendNoStats) {
  auto* mode = Start<BattleModeLegion>(BattleMode::Legion, kFromDesc);
  Unit(1, 1, 11, 125.0f);
  mode->End(R::Draw);
  EXPECT_TRUE(NothingSent());
  GameObject::DestroyImmediate(&mode->gameObject());
  BattleStatics::Clear();
  mode = Start<BattleModeLegion>(BattleMode::Legion, kFromDesc);
  mode->Abort();
  EXPECT_EQ(mode->state(), BattleState::EndPending);
  EXPECT_EQ(BattleModeBase::pendingResult(), R::Defeat);
  EXPECT_EQ(NextFrameHex(),
            "08009b08"
            "0200"
            "0100");
}

// Only the Legion's reply confirms the result, 1 s before the battle moves on.
TEST_F(BattleModeLegionTest, OnlyTheLegionReplyConfirms) {
  auto* mode = Start<BattleModeLegion>(BattleMode::Legion, kFromDesc);
  mode->End(R::Victory);
  (void)NextFrameHex();
  Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::BattleEnd)).I16(1));
  EXPECT_EQ(mode->state(), BattleState::EndPending);
  Deliver(TestFrame(static_cast<uint16_t>(PlayerMessage::LegionBattleEnd)).I16(1));
  EXPECT_EQ(mode->state(), BattleState::EndCountdown);
  EXPECT_EQ(mScreens, std::vector<R>{R::Victory});
  EXPECT_EQ(BattlePersistentInfo::battleResult(), R::Victory);
  Step(16);
  EXPECT_EQ(mode->state(), BattleState::EndCountdown);
  Step(1);
  EXPECT_EQ(mode->state(), BattleState::EndBattleSequence);
}

TEST_F(BattleModeLegionTest, LifeFractionStaysWithinZeroAndOne) {
  TestUnit unit(0.0f, 250.0f);
  for (const auto& [hitpoints, life] : std::vector<std::pair<float, float>>{
           {125.0f, 0.5f}, {500.0f, 1.0f}, {-20.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    unit.mHitpoints = hitpoints;
    EXPECT_FLOAT_EQ(BattleModeLegion::GetPawnLifePercent(unit), life) << hitpoints;
  }
  unit.mAttributes.mMaxHitpoints = 0.0f;
  EXPECT_FLOAT_EQ(BattleModeLegion::GetPawnLifePercent(unit), 0.0f);
  unit.mAttributes.mMaxHitpoints = 250.0f;
  unit.mHitpoints = 125.0f;
  unit.mAlive = false;
  EXPECT_FLOAT_EQ(BattleModeLegion::GetPawnLifePercent(unit), 0.0f);
}

}  // namespace
