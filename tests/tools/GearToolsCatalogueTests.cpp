// The gear editor's vocabulary: the number texts, the ability type patterns and the
// catalogue, and the captions it composes from ability rows, ranges and references.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "platform/Preferences.h"
#include "platform/TextParse.h"
#include "tables/BattleEffectTypeNames.h"
#include "tables/GearTable.h"
#include "tools/GearToolsCatalogue.h"
#include "tools/GearToolsText.h"

// Checks the gear editor's text helpers and catalogue against literal strings, from the bottom up:
// number formatting and parsing, then the ability patterns, the table built from them, and last
// the captions. The later groups rest on the earlier ones, since a caption joins a row's parameter
// flags with formatted ranges and localized text. So when several tests fail together, the
// earliest failure is the one to read first. The caption tests use a fixture because they need
// shared localization and gear table state, which it clears again.
TEST(GearToolsTextTest, FloatsInTheGeneralFormat) {
  // The pairs pin seven significant digits and the points where the exponent form starts. 1234567
  // stays plain while 10000000 turns into 1E+07, and 0.0001 stays plain while 0.00001 turns into
  // 1E-05. 123456789 is rounded to 1.234568E+08, and the exponent has at least two digits.
  const std::vector<std::pair<float, std::string>> cases = {
      {0.5f, "0.5"},       {12.0f, "12"},
      {0.00001f, "1E-05"}, {10000000.0f, "1E+07"},
      {0.0001f, "0.0001"}, {1234567.0f, "1234567"},
      {-2.5f, "-2.5"},     {1.0f / 3.0f, "0.3333333"},
      {0.1f, "0.1"},       {123456789.0f, "1.234568E+08"},
      {0.0f, "0"},         {1.5e-10f, "1.5E-10"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(GearToolsText::Float(value), text) << value;
}

TEST(GearToolsTextTest, DecimalsAndWholeTextParsing) {
  // At most eight decimals are written, without trailing zeros: 2.0 gives "2" and a third gives
  // "0.33333333".
  EXPECT_EQ(GearToolsText::Decimal8(0.5), "0.5");
  EXPECT_EQ(GearToolsText::Decimal8(2.0), "2");
  EXPECT_EQ(GearToolsText::Decimal8(1.0 / 3.0), "0.33333333");
  // The value rounds to zero at eight decimals, and the minus sign has to go with the digits, or
  // the field would read "-0".
  EXPECT_EQ(GearToolsText::Decimal8(-0.000000001), "0");
  EXPECT_EQ(GearToolsText::Decimal8(-1.25), "-1.25");

  // An empty optional means refused. The whole text must be a decimal int32, so blanks on either
  // side, a plus sign, a hex prefix and a fraction all fail, as does one step past either limit.
  const std::vector<std::pair<std::string, std::optional<int32_t>>> ints = {
      {"12", 12},         {"-3", -3},
      {"0", 0},           {"2147483647", 2147483647},
      {"2147483648", {}}, {"-2147483649", {}},
      {" 1", {}},         {"1 ", {}},
      {"1.0", {}},        {"", {}},
      {"+1", {}},         {"0x10", {}},
  };
  for (const auto& [text, value] : ints) EXPECT_EQ(GearToolsText::ParseInt(text), value) << text;
  // The exponent form that Float writes is read back, and ".5" needs no leading zero. "1e40" is
  // refused because it exceeds the float range of about 3.4e38, and "nan" and "inf" are refused as
  // words, so no non-finite number comes out of these texts.
  const std::vector<std::pair<std::string, std::optional<float>>> floats = {
      {"1.5", 1.5f}, {"-0.25", -0.25f}, {"1E-05", 1e-5f}, {".5", 0.5f}, {"3", 3.0f}, {"1,5", {}},
      {"nan", {}},   {"inf", {}},       {" 1", {}},       {"1e40", {}}, {"", {}},    {"1.5x", {}},
  };
  for (const auto& [text, value] : floats) EXPECT_EQ(GearToolsText::ParseFloat(text), value) << text;
}

TEST(GearToolsCatalogueTest, PatternsGiveTheFlagsAndParameters) {
  struct Case {
    const char* pattern;
    bool isSuper, isTrait, isPermanent, hasEffect;
    // Both lists may be shorter than the three parameter slots; a slot without an entry is
    // expected to be empty and absolute.
    std::vector<std::string> captions;
    std::vector<bool> percentages;
  };
  // Letters before the parenthesis set the flags and can be combined, as in "st(x)". Commas split
  // the parameters, and a leading % marks a percentage and is stripped. "(a,,%b,c,d)" shows that
  // an empty part takes up no slot and that a fourth parameter is dropped. A blank after a comma
  // stays in the caption, and parentheses inside a caption do not end the list.
  const std::vector<Case> cases = {
      {"()", false, false, false, false, {}, {}},
      {"s()", true, false, false, false, {}, {}},
      {"t()", false, true, false, false, {}, {}},
      {"p(EFFECT)", false, false, true, true, {"EFFECT"}, {false}},
      {"p(%EFFECT)", false, false, true, true, {"EFFECT"}, {true}},
      {"s(%AOE攻击力倍率, 作用半径)", true, false, false, false, {"AOE攻击力倍率", " 作用半径"}, {true, false}},
      {"s(奥义值上升(100 = 1点),伤害倍率)",
       true,
       false,
       false,
       false,
       {"奥义值上升(100 = 1点)", "伤害倍率"},
       {false, false}},
      {"(a,,%b,c,d)", false, false, false, false, {"a", "b", "c"}, {false, true, false}},
      {"st(x)", true, true, false, false, {"x"}, {false}},
      {"", false, false, false, false, {}, {}},
  };
  for (const Case& c : cases) {
    const BattleAbilityDesc desc("名称", c.pattern);
    SCOPED_TRACE(c.pattern);
    EXPECT_EQ(desc.mName, "名称");
    EXPECT_EQ(desc.mIsSuper, c.isSuper);
    EXPECT_EQ(desc.mIsTrait, c.isTrait);
    EXPECT_EQ(desc.mIsPermanentStatBooster, c.isPermanent);
    EXPECT_EQ(desc.mHasEffect, c.hasEffect);
    // Runs over all three slots, not just the listed captions, so a stray value in an unused slot
    // fails too.
    for (size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(desc.mParameterCaption[i], i < c.captions.size() ? c.captions[i] : "") << i;
      EXPECT_EQ(desc.mParameterAsPercentage[i], i < c.percentages.size() && c.percentages[i]) << i;
    }
  }
}

// The authored rows in their order with their group prefixes, then the completion:
// every other enumeration value once, ascending, with three absolute parameters.
TEST(GearToolsCatalogueTest, CatalogueOrderPrefixesAndCompletion) {
  // Called twice on purpose: a second completion must add nothing, or the row count below would be
  // too high.
  GearToolsCatalogue::Complete();
  GearToolsCatalogue::Complete();
  const auto& rows = GearToolsCatalogue::AbilityDesc();
  // Stops the test on a wrong count, because the lines below index fixed positions that a shorter
  // table would not have.
  ASSERT_EQ(rows.size(), 190u + 46u);
  // Authored rows are not sorted by code (3010 stands at 12, 2003 only at 60), so fixed positions
  // are checked instead of an ascending order.
  EXPECT_EQ(static_cast<int32_t>(rows[9].first), 1001);
  EXPECT_EQ(static_cast<int32_t>(rows[12].first), 3010);
  EXPECT_EQ(static_cast<int32_t>(rows[60].first), 2003);
  EXPECT_EQ(static_cast<int32_t>(rows[133].first), 4027);
  EXPECT_EQ(static_cast<int32_t>(rows[189].first), 4075);
  for (size_t i = 0; i < 190; ++i) {
    const int32_t code = static_cast<int32_t>(rows[i].first);
    const BattleAbilityDesc& desc = rows[i].second;
    SCOPED_TRACE(code);
    EXPECT_FALSE(desc.mName.empty());
    // The flags come from each row's pattern prefix and are compared with the code ranges they
    // belong to, so a forgotten or wrong prefix fails here. An authored row with a code outside
    // these ranges needs them extended.
    EXPECT_EQ(desc.mIsPermanentStatBooster, code >= 1 && code <= 7);
    EXPECT_EQ(desc.mIsSuper, (code >= 1001 && code <= 1003) || (code >= 2001 && code <= 2076));
    EXPECT_EQ(desc.mIsTrait, code >= 4000);
  }
  for (size_t i = 190; i < rows.size(); ++i) {
    const BattleAbilityDesc& desc = rows[i].second;
    // Row 190 is skipped because its neighbour is the last authored row, where the ascending order
    // starts afresh. The strict comparison also rules out duplicates among the completed rows.
    if (i > 190) {
      EXPECT_LT(rows[i - 1].first, rows[i].first);
    }
    EXPECT_EQ(desc.mName, GearToolsCatalogue::AbilityTypeName(rows[i].first));
    EXPECT_EQ(desc.mParameterCaption[2], "parameter3");
    EXPECT_FALSE(desc.mParameterAsPercentage[0] || desc.mIsSuper || desc.mIsTrait);
  }
  EXPECT_EQ(rows.back().first, BattleAbilityType::Last);
  EXPECT_EQ(rows[190].second.mName, "Deprecated_0");

  const auto& effects = GearToolsCatalogue::EffectString();
  ASSERT_EQ(effects.size(), EnumTraits<BattleEffectType>::values.size());
  EXPECT_EQ(static_cast<int32_t>(effects[13].first), 33);
  EXPECT_EQ(static_cast<int32_t>(effects[63].first), 1130);
  // From this position on an effect's text can be just its enumeration name.
  EXPECT_EQ(effects[64].second, BattleEffectTypeName(effects[64].first));
  EXPECT_EQ(GearToolsCatalogue::EffectCaption(BattleEffectType::WeaponAttackDown), "武器攻击力减少");
  EXPECT_EQ(GearToolsCatalogue::EffectCaption(BattleEffectType::Burn), "燃烧");
}

TEST(GearToolsCatalogueTest, TellingRowsAndOptionTexts) {
  const auto find = GearToolsCatalogue::Find;
  EXPECT_EQ(find(BattleAbilityType::Nothing).mName, "空属性");
  EXPECT_EQ(find(BattleAbilityType::TemplateAbility).mParameterCaption[0], "");
  const BattleAbilityDesc shield = find(static_cast<BattleAbilityType>(3044));
  EXPECT_EQ(shield.mName, "魔力护盾");
  EXPECT_EQ(shield.mParameterCaption[2], "护盾生命值(智力倍率)");
  EXPECT_TRUE(shield.mParameterAsPercentage[2]);
  const BattleAbilityDesc blade = find(BattleAbilityType::PhaseBlade);
  // The % counts only as the first character of a parameter. Here a blank precedes it, so it stays
  // in the caption and the parameter remains absolute.
  EXPECT_EQ(blade.mParameterCaption[1], " %攻击力倍率");
  EXPECT_FALSE(blade.mParameterAsPercentage[1]);
  const BattleAbilityDesc debuff = find(BattleAbilityType::ApplyEffectOnHitOther);
  EXPECT_EQ(debuff.mName, "击中敌人->附加debuff(%)");
  EXPECT_TRUE(debuff.mHasEffect && debuff.mParameterAsPercentage[1]);
  // A type without an authored row is shown under its enumeration name with generic captions,
  // while the authored row without parameters above has empty ones.
  const BattleAbilityDesc missing = find(BattleAbilityType::ApplyEffectOnHitSelf);
  EXPECT_EQ(missing.mName, "ApplyEffectOnHitSelf");
  EXPECT_EQ(missing.mParameterCaption[0], "parameter1");

  using T = BattleAbilityType;
  // The code is padded to four columns plus a blank, so "1" is followed by four blanks and the
  // names line up. Super, trait and permanent rows each have their own colour; a row with none of
  // these flags gets no tag.
  EXPECT_EQ(GearToolsCatalogue::AbilityTypeOptionText(T::GiantSwing, find(T::GiantSwing)),
            "2003 <color=#803020>横扫</color>");
  EXPECT_EQ(GearToolsCatalogue::AbilityTypeOptionText(T::Valkyrie, find(T::Valkyrie)),
            "4027 <color=#203F80>女武神</color>");
  EXPECT_EQ(GearToolsCatalogue::AbilityTypeOptionText(T::PermanentBaseStat, find(T::PermanentBaseStat)),
            "1    <color=#208030>属性固定变化</color>");
  EXPECT_EQ(GearToolsCatalogue::AbilityTypeOptionText(T::Nothing, find(T::Nothing)), "0    空属性");

  EXPECT_TRUE(GearToolsCatalogue::IsNoParameterEffect(BattleEffectType::Stun));
  EXPECT_TRUE(GearToolsCatalogue::IsNoParameterEffect(static_cast<BattleEffectType>(3004)));
  EXPECT_FALSE(GearToolsCatalogue::IsNoParameterEffect(BattleEffectType::Poison));
  EXPECT_EQ(GearToolsCatalogue::AIModuleString().size(), 9u);
  EXPECT_EQ(GearToolsCatalogue::AIModuleString()[8], "AIModuleAggroDraw");
  EXPECT_EQ(GearToolsCatalogue::FactionString(3), "蓝(3)");
  // An unknown number, negative ones included, stays visible in the caption.
  EXPECT_EQ(GearToolsCatalogue::FactionString(7), "未知(7)");
  EXPECT_EQ(GearToolsCatalogue::FactionString(-1), "未知(-1)");
  EXPECT_EQ(GearToolsCatalogue::PolicyString(3), "增益/减益");
  EXPECT_EQ(GearToolsCatalogue::PolicyString(9), "默认策略");
}

TEST(GearToolsCatalogueTest, RangesAndPercentages) {
  // Equal bounds collapse into a single value; otherwise both are written in brackets.
  EXPECT_EQ(GearToolsCatalogue::RangePercentageString(0.1f, 0.1f), "10.0%");
  EXPECT_EQ(GearToolsCatalogue::RangePercentageString(0.1f, 0.2f), "[10.0%,20.0%]");
  EXPECT_EQ(GearToolsCatalogue::RangeString(3.0f, 3.0f), "3");
  EXPECT_EQ(GearToolsCatalogue::RangeString(1.0f, 2.5f), "[1,2.5]");
  EXPECT_EQ(GearToolsCatalogue::RangeString(1000000.0f, 1000000.5f), "1000000");  // within a millionth
  EXPECT_EQ(GearToolsCatalogue::RangeString(0.0f, 0.0f), "0");
  // The tolerance scales with the values: 1000000 and 1000000.5 differ by 5e-7 of their size and
  // count as equal, while 0 and 1e-30 stay a range although their difference is far smaller.
  EXPECT_EQ(GearToolsCatalogue::RangeString(0.0f, 1e-30f), "[0,1E-30]");
  EXPECT_EQ(GearToolsCatalogue::PercentageString(0.15f), "15.0%");
  EXPECT_EQ(GearToolsCatalogue::PercentageString(0.12345f), "12.3%");
  EXPECT_EQ(GearToolsCatalogue::PercentageString(-0.5f), "-50.0%");
}

class GearToolsCaptionTest : public ::testing::Test {
 protected:
  GearToolsCaptionTest() {
    Preferences::OpenInMemory();
    Localization::Reset();
    // The texts differ in how many placeholders they hold, so a caption shows which ones were
    // filled. One repeats {0} to check that every occurrence is replaced.
    Localization::Load(
        "desc_weapon={0} / {1}\n"
        "desc_stat=属性{0}\n"
        "desc_percent=提高{0}，再{0}\n"
        "desc_debuff={0}几率附加{1}\n"
        "desc_missing={0},{1},{2}\n"
        "name_harmonic=灵石\n"
        "name_tagged=<b>石</b>\n");
  }
  ~GearToolsCaptionTest() override {
    // Loaded rows outlive the local table object that read them, so without this later tests would
    // still find them.
    GearTable::Clear();
    Localization::Reset();
  }

  static AbilityTable::Data Ability(BattleAbilityType type, BattleEffectType effect, std::string desc) {
    AbilityTable::Data ability;
    ability.mType = type;
    ability.mEffectType = effect;
    ability.mDescID = std::move(desc);
    // One real range, one with equal bounds and one fractional range, so each parameter is
    // recognizable in a caption: [1,2], 3 and [0.5,0.75].
    ability.mParameterBounds = {{{1.0f, 2.0f}, {3.0f, 3.0f}, {0.5f, 0.75f}}};
    return ability;
  }
};

TEST_F(GearToolsCaptionTest, CaptionsFillThePlaceholders) {
  using T = BattleAbilityType;
  using E = BattleEffectType;
  struct Case {
    AbilityTable::Data ability;
    std::string caption;
  };
  // The type and effect decide how many parameters are filled in: the defense change fills only
  // {0} and leaves {1} as written. Percentage parameters are scaled, so the bounds 1 and 2 become
  // [100.0%,200.0%]. An empty or unknown description key falls back to the type's name.
  const std::vector<Case> cases = {
      // A weapon attack change fills its first two placeholders from two parameters.
      {Ability(T::PermanentBaseStat, E::WeaponAttackUp, "desc_weapon"), "[1,2] / 3"},
      {Ability(T::PermanentBaseStat, E::WeaponAttackDown, "desc_weapon"), "[1,2] / 3"},
      {Ability(T::PermanentBaseStat, E::DefenseUp, "desc_weapon"), "[1,2] / {1}"},
      {Ability(T::PermanentBaseStat, E::DefenseUp, "desc_stat"), "属性[1,2]"},
      {Ability(T::PermanentProportionalStat, E::WeaponAttackUp, "desc_percent"),
       "提高[100.0%,200.0%]，再[100.0%,200.0%]"},
      {Ability(T::ApplyEffectOnHitOther, E::Burn, "desc_debuff"), "[100.0%,200.0%]几率附加300.0%"},
      {Ability(T::ApplyEffectOnHitSelf, E::Nothing, "desc_missing"), "[1,2],3,[0.5,0.75]"},
      {Ability(T::GiantSwing, E::Nothing, ""), "横扫"},
      {Ability(T::GiantSwing, E::Nothing, "no_such_key"), "横扫"},
      {Ability(T::ApplyEffectOnHitSelf, E::Nothing, ""), "ApplyEffectOnHitSelf"},
  };
  for (const Case& c : cases) EXPECT_EQ(GearToolsCatalogue::AbilityCaptionString(c.ability), c.caption) << c.caption;
}

TEST_F(GearToolsCaptionTest, HarmonicReferencesNameTheirGear) {
  GearTable table;
  // The rows differ only in the third field, the name key and the trailing comment, so each result
  // below can be traced to one of them.
  table.Load(
      "500 1 11 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 name_harmonic 0 null null null null\n"
      "501 1 11 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 null 0 null null null null // 1 active 灵石注释\n"
      "502 1 11 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 null 0 null null null null\n"
      "503 1 8 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 name_harmonic 0 null null null null\n",
      false);
  // The name is chosen in order: the localized name, then the row's comment, then 共鸣 with the
  // kind.
  EXPECT_EQ(GearToolsCatalogue::GemHarmonicStringReplacer("500"), "灵石");
  EXPECT_EQ(GearToolsCatalogue::GemHarmonicStringReplacer("501"), "灵石注释");
  EXPECT_EQ(GearToolsCatalogue::GemHarmonicStringReplacer("502"), "共鸣502");
  // 503 has a valid name but 8 in its third field instead of 11, and 504 has no row; both give an
  // empty text.
  EXPECT_EQ(GearToolsCatalogue::GemHarmonicStringReplacer("503"), "");
  EXPECT_EQ(GearToolsCatalogue::GemHarmonicStringReplacer("504"), "");
  table.Load("505 1 11 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 name_tagged 0 null null null null\n",
             false);
  EXPECT_EQ(GearToolsCatalogue::GemHarmonicStringReplacer("505"), TextParse::EscapeRichText("<b>石</b>"));
  // The line above would also pass if the escaping changed nothing; this one proves that the tags
  // were altered.
  EXPECT_NE(GearToolsCatalogue::GemHarmonicStringReplacer("505"), "<b>石</b>");
  EXPECT_EQ(GearToolsCatalogue::GemHarmonicStringReplacer("abc"), "");
  // Kind 500 exists, so the leading blank alone causes the refusal.
  EXPECT_EQ(GearToolsCatalogue::GemHarmonicStringReplacer(" 500"), "");
}
