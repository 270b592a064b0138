// Skill description texts: the placeholder forms filled from the formulas of a gear's
// abilities, the passive skills' joined descriptions, the class fit and the salvage
// experience of a skill.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ViewFixture.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "platform/Log.h"
#include "tables/GearTable.h"
#include "tables/SkillScrollSalvageTable.h"
#include "tables/SkillUpgradeTable.h"

namespace {

using views::AbilityRow;
using views::GearRow;

constexpr const char* kSkillDescPct = "<size=85%>%</size>";

class SkillDescTest : public views::ViewFixture {
 protected:
  void SetUp() override {
    ViewFixture::SetUp();
    Localization::Load(
        "skill_forms={atk} damage, {b%} {c%d} {d%c} and {atk%}\nskill_stop={x} {boom} {y}\nd_a=+{0} A\nd_b=+{0} B");
  }
  void TearDown() override {
    PawnHelper::SetSkillFormulaSource(nullptr);
    ViewFixture::TearDown();
  }
  // A skill (type 0) of rarity 2 whose description key is `desc`, carrying the ability rows.
  std::shared_ptr<Wrapper::Gear> Skill(const std::string& desc, std::initializer_list<int> abilities,
                                       int16_t level = 1) {
    GearRow row{.kind = 7, .rarity = 2, .type = 0};
    int slot = 0;
    for (const int kind : abilities) row.abilities[slot++] = kind;
    std::string line = row.Line();
    line.replace(line.find(" null icons"), 11, " " + desc + " icons");
    GearTable().Load(line + "\n", false);
    return mRoster.AddGear(static_cast<int32_t>(mRoster.mGears.size()) + 1, 7, level);
  }
  // Every slot that carries a row gives these formulas.
  void Formulas(std::vector<PawnHelper::SkillFormula> formulas) {
    PawnHelper::SetSkillFormulaSource(
        [formulas](const std::shared_ptr<Wrapper::Gear>& gear, int32_t slot) -> std::vector<PawnHelper::SkillFormula> {
          return gear->abilities()[static_cast<size_t>(slot)] ? formulas : std::vector<PawnHelper::SkillFormula>{};
        });
  }
  static PawnHelper::SkillFormula Constant(std::string name, float value) {
    return {std::move(name), [value] { return value; }};
  }
};

TEST_F(SkillDescTest, EachFormulaFillsTheFirstOfItsPlaceholderFormsInTheText) {
  LoadAbilities({AbilityRow{.kind = 1, .type = 8}});
  Formulas({Constant("atk", 12.345f), Constant("b", 0.151f), Constant("c", 0.151f), Constant("d", 0.151f)});
  const std::string p = kSkillDescPct;
  EXPECT_EQ(PawnHelper::GetSkillDesc(Skill("skill_forms", {1})),
            "12.35 damage, 15.1" + p + " 1 100" + p + " and {atk%}");
  // Without a formula source the text stays as written; so does a gear without rows.
  EXPECT_EQ(PawnHelper::GetSkillDesc(Skill("skill_forms", {})), "{atk} damage, {b%} {c%d} {d%c} and {atk%}");
}

TEST_F(SkillDescTest, AFormulaThatNeedsTheHeroEndsTheFillingWithALoggedError) {
  LoadAbilities({AbilityRow{.kind = 1, .type = 8}});
  Formulas({Constant("x", 1),
            {"boom", []() -> float { throw std::runtime_error("maxhp without a pawn"); }},
            Constant("y", 2)});
  LogCapture log;
  EXPECT_EQ(PawnHelper::GetSkillDesc(Skill("skill_stop", {1})), "1 {boom} {y}");
  EXPECT_TRUE(log.Contains("maxhp without a pawn 请不要在描述里引用使用了英雄自身属性的公式"));
}

TEST_F(SkillDescTest, PassiveSkillsJoinTheirSlotDescriptionsWithCommas) {
  LoadAbilities({AbilityRow{.kind = 1, .type = 1, .effect = 17, .lo0 = 5, .hi0 = 5, .desc = "d_a"},
                 AbilityRow{.kind = 2, .type = 1, .effect = 17, .lo0 = 6, .hi0 = 6, .desc = "d_b"},
                 AbilityRow{.kind = 3, .type = 1, .effect = 17, .lo0 = 6, .desc = "null"}});
  EXPECT_EQ(PawnHelper::GetSkillDesc(Skill("-1", {3, 1, 2})), "+5 A,+6 B");
}

TEST_F(SkillDescTest, ClassFitAndSalvageExperience) {
  GearTable::Data row;
  EXPECT_FALSE(PawnHelper::IsSkillFitPawnClass(static_cast<const GearTable::Data*>(nullptr), 1));
  row.mApplicableClass = 0;
  EXPECT_TRUE(PawnHelper::IsSkillFitPawnClass(&row, 3));
  row.mApplicableClass = 1 << 2;
  EXPECT_TRUE(PawnHelper::IsSkillFitPawnClass(&row, 2));
  EXPECT_TRUE(PawnHelper::IsSkillFitPawnClass(&row, 34));  // the class modulo 32
  EXPECT_FALSE(PawnHelper::IsSkillFitPawnClass(&row, 1));

  // Costs of levels 0 to level - 1 of the rarity (a missing row adds 0) plus its salvage value.
  SkillUpgradeTable().Load("0 2 10\n1 2 20\n3 2 40\n0 1 1000\n", false);
  SkillScrollSalvageTable().Load("2 500\n", false);
  EXPECT_EQ(PawnHelper::GetSkillSalvageExp(Skill("skill_forms", {}, 1).get()), 510);
  EXPECT_EQ(PawnHelper::GetSkillSalvageExp(Skill("skill_forms", {}, 4).get()), 570);
  EXPECT_EQ(PawnHelper::GetSkillSalvageExp(nullptr), 0);
}

}  // namespace
