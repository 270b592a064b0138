// The map modes' energy capacity: the formula's examples and the 16-bit extremes a
// server could send, which stay defined; how strongly a tired hero fights; what a rest
// restores and how an amount of run currency reads.
#include "model/RealmHelper.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace {

TEST(RealmHelperTest, MaxEnergyFollowsRarityLimitBreaksAndLevelAndKeepsSixteenBits) {
  struct Case {
    int16_t rarity, level, limitBreaks, energy;
  };
  for (const Case& c : {Case{3, 20, 1, 1260}, Case{5, 10, 2, 1080}, Case{5, 0, 0, 500}, Case{0, -10, 0, 0},
                        // 525 x 1010 = 530250, of which 16 bits are kept.
                        Case{100, 1000, 0, static_cast<int16_t>(530250 - 8 * 65536)},
                        // Past 32 bits: (32767 x 7 + 25) x 32777; the low 16 bits of any width.
                        Case{32767, 32767, 32767, static_cast<int16_t>((int64_t{32767} * 7 + 25) * 32777 % 65536)}}) {
    EXPECT_EQ(RealmHelper::CalculateMaxEnergyOfPawn(c.rarity, c.level, c.limitBreaks), c.energy)
        << c.rarity << " " << c.level << " " << c.limitBreaks;
  }
}

TEST(RealmHelperTest, ATiredHeroFightsWeakerBelowTheCutoffAndAHeroWithoutCapacityCountsAsRested) {
  struct Case {
    int16_t energy, maxEnergy;
    float scale;
  };
  for (const Case& c : {Case{0, 100, 0.2f}, Case{30, 100, 0.6f}, Case{59, 100, 0.2f + 0.59f * 0.8f / 0.6f},
                        Case{60, 100, 1.0f}, Case{100, 100, 1.0f}, Case{0, 0, 1.0f}, Case{5, -3, 1.0f}}) {
    EXPECT_FLOAT_EQ(RealmHelper::CalculateRoughAttributeScale(c.energy, c.maxEnergy), c.scale)
        << c.energy << " of " << c.maxEnergy;
  }
}

}  // namespace

namespace {

TEST(RealmHelperTest, ARestRestoresFifteenPerZoneLevelAboveTwoHundredEightyFive) {
  for (const auto& [level, energy] : {std::pair<int16_t, int16_t>{7, 390}, {1, 300}, {0, 285}})
    EXPECT_EQ(RealmHelper::CalculateRestRecoveryEnergy(level), energy) << level;
}

TEST(RealmHelperTest, TheCurrencyTextGroupsDigitsBehindTheCurrencySprite) {
  EXPECT_EQ(RealmHelper::CurrencyString(1234567), "<sprite name=\"realm_currency\"> 1,234,567");
  EXPECT_EQ(RealmHelper::CurrencyString(5), "<sprite name=\"realm_currency\"> 5");
  EXPECT_EQ(RealmHelper::CreditString(12345), "<sprite name=\"realm_credit\"> 12,345");
}

}  // namespace
