// The AI tuning tables: the agent type a model radius selects at and around the bound,
// and the weapon aggro rates as the uniform scale leaves them.

#include <gtest/gtest.h>

#include <optional>

#include "battle/StrategyConfig.h"

namespace {

TEST(StrategyConfigTest, ModelRadiusSelectsTheFirstAgentTypeWhoseBoundIsAbove) {
  const std::pair<float, std::optional<int32_t>> cases[] = {
      {0.0f, 0}, {2.39f, 0}, {2.4f, 1}, {998.9f, 1}, {999.0f, std::nullopt}, {5000.0f, std::nullopt}};
  for (const auto& [radius, index] : cases)
    EXPECT_EQ(StrategyConfig::AgentSettingsIndexForRadius(radius), index) << radius;
}

TEST(StrategyConfigTest, WeaponAggroRatesScaleToASixth) {
  const std::pair<WeaponType, float> cases[] = {{WeaponType::OneHand, 1.5f},  {WeaponType::TwoHand, 1.0f},
                                                {WeaponType::Bow, 0.333333f}, {WeaponType::Dagger, 0.5f},
                                                {WeaponType::Rod, 0.5f},      {WeaponType::Orb, 0.333333f}};
  for (const auto& [weapon, scaled] : cases) {
    const auto rate = StrategyConfig::DefaultWeaponAggroRate(weapon);
    ASSERT_TRUE(rate.has_value());
    EXPECT_NEAR(*rate * StrategyConfig::DefaultAggroUniformScale, scaled, 1e-5f);
  }
  EXPECT_FALSE(StrategyConfig::DefaultWeaponAggroRate(static_cast<WeaponType>(6)).has_value());
}

}  // namespace
