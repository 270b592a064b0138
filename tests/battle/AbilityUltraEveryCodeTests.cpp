// Every ultra code of the factory, cast once with the sample parameter text of the
// bundle "abilities" on a small layout (the caster, a wounded mate, two enemies) and run
// on for ten seconds after its act: each class's whole cast, sequences and delayed blows
// included, runs without fault (the sanitizer builds run this too).

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AbilityUltraFixture.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "core/Defines.h"
#include "model/GearHelper.h"
#include "support/Golden.h"
#include "tables/GearTable.h"

namespace {

std::vector<int32_t> UltraCodes() {
  std::vector<int32_t> codes;
  for (int32_t code = 2001; code <= 2076; ++code) {
    if (code != 2002 && code != 2006 && code != 2009) codes.push_back(code);  // codes without a class
  }
  return codes;
}

class AbilityUltraEveryCodeTest : public AbilityUltraFixture, public testing::WithParamInterface<int32_t> {};

TEST_P(AbilityUltraEveryCodeTest, CastsOnItsSampleTextAndRunsToItsEnd) {
  const int32_t code = GetParam();
  const auto type = static_cast<BattleAbilityType>(code);
  if (!BattleAbilityFactory::IsRegistered(type)) GTEST_SKIP() << "no class for " << code << " yet";
  const std::string path =
      std::string(GAME_SOURCE_DIR) + "/data/Bundles/abilities/ability_" + std::to_string(code) + ".txt";
  ASSERT_TRUE(std::filesystem::exists(path)) << "the sample has no text for " << code;
  UseUltra(type, golden::ReadFile(path));

  Steps(1);  // the mode starts
  mMode->mState = BattleState::InProgress;
  BattlePawn* caster = Caster(1, 2, {0, 0, 0});
  BattlePawn* mate = Dummy(2, 2, {1, 0, 0}, 5000.0f);
  BattlePawn* enemy = Dummy(3, 1, {0, 0, 2});
  BattlePawn* other = Dummy(4, 1, {1.5f, 0, 2.5f});
  ASSERT_TRUE(caster && mate && enemy && other);
  mate->SetHPforcefully(2000, 5000);
  Steps(1);
  AbilityUltra* ultra = UltraOf(*caster);
  ASSERT_TRUE(ultra) << "the ultra gear built no ultra of " << code;
  ASSERT_TRUE(CastToTrigger(*caster, enemy));
  EXPECT_EQ(ultra->triggerCount(), 1);
  EXPECT_TRUE(FinishAct(*ultra));
  Steps(16 * 10);
  EXPECT_TRUE(caster->alive());
}

// The sample ultra and passive skills (12081-12761, 13021-13711, 14011-14761) build their ability
// classes from the texts of the bundle "abilities", as a game client reads them.
class SampleSkillTest : public BattlePawnFixture {};

TEST_F(SampleSkillTest, EverySampleUltraAndPassiveSkillBuildsItsAbility) {
  Defines::AuthPipeline = AuthenticationPipline::Default;
  BattleAbilityFactory::SetDeveloperTextReader(nullptr);
  RegisterBattleAbilities();
  int built = 0;
  for (const auto& [kind, gear] : GearTable::GetAll()) {
    if (kind < 12081 || kind > 14761) continue;
    SCOPED_TRACE(kind);
    const auto ability = BattleAbilityFactory::CreateBattleAbility(GearHelper::CreateWrapper(kind, 1), 0, nullptr);
    ASSERT_TRUE(ability);
    EXPECT_EQ(static_cast<int32_t>(ability->type()), static_cast<int32_t>(AbilityTable::Get(kind)->mType));
    ++built;
  }
  EXPECT_EQ(built, 61 + 62 + 72);
}

INSTANTIATE_TEST_SUITE_P(EveryUltra, AbilityUltraEveryCodeTest, testing::ValuesIn(UltraCodes()),
                         [](const testing::TestParamInfo<int32_t>& info) { return std::to_string(info.param); });

}  // namespace
