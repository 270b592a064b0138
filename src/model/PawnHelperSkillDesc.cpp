// PawnHelper's skill rules: the description texts of a gear's abilities and the skill
// experience a salvaged skill scroll returns.
#include <cmath>
#include <exception>
#include <string_view>

#include "core/Hook.h"
#include "core/Localization.h"
#include "core/TextFormat.h"
#include "model/GearHelper.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "net/StringHelper.h"
#include "platform/Log.h"
#include "tables/GearTable.h"
#include "tables/SkillScrollSalvageTable.h"
#include "tables/SkillUpgradeTable.h"

namespace {

// Builds the description text of a gear's abilities and works out the experience a skill returns
// when salvaged. For a description, the localised text is fetched first, then the installed
// formula source is asked for the formulas of each ability slot, and Fill writes their values over
// the placeholders. The source is held in this one hook, so it must be installed before
// descriptions are requested; until then the text comes back with its placeholders unfilled.
HookFor<PawnHelper::SkillFormulaSource> gFormulaSourceHook{"PawnHelper::SetSkillFormulaSource"};
HookFor<PawnHelper::SkillFormulaSource>& FormulaSource() { return gFormulaSourceHook; }

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search resumes behind the inserted value, so a value containing the pattern cannot cause
  // an endless loop. The pattern must not be empty.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// The first placeholder form of the formula present in the text takes its value.
void Fill(std::string& text, const PawnHelper::SkillFormula& formula) {
  const std::string plain = "{" + formula.mName + "}";
  const std::string percent = "{" + formula.mName + "%}";
  const std::string integer = "{" + formula.mName + "%d}";
  const std::string ceilPercent = "{" + formula.mName + "%c}";
  // The closing brace is part of each pattern, so the plain form does not match inside a percent
  // form. A formula is evaluated only when its placeholder is present, which keeps one that would
  // throw harmless while the text does not mention it.
  if (text.find(plain) != std::string::npos) {
    ReplaceAll(text, plain, TextFormat::Number(formula.mEvaluate(), "0.##"));
  } else if (text.find(percent) != std::string::npos) {
    ReplaceAll(text, percent, StringHelper::PercentageString(formula.mEvaluate(), "0.##"));
  } else if (text.find(integer) != std::string::npos) {
    // Rounds up: 2.1 is shown as 3.
    ReplaceAll(text, integer, std::to_string(static_cast<int64_t>(std::ceil(formula.mEvaluate()))));
  } else if (text.find(ceilPercent) != std::string::npos) {
    ReplaceAll(text, ceilPercent, StringHelper::PercentageString(std::ceil(formula.mEvaluate())));
  }
}

}  // namespace

void PawnHelper::SetSkillFormulaSource(SkillFormulaSource source) { FormulaSource() = std::move(source); }

std::string PawnHelper::GetSkillDesc(const std::shared_ptr<Wrapper::Gear>& gear) {
  if (!gear || !gear->data()) return {};
  if (gear->data()->mDescID == "-1") return GetDescForPermanentAttributePassiveSkill(*gear);
  std::string text = Localization::Get(gear->data()->mDescID);
  const SkillFormulaSource& source = FormulaSource();
  if (!source) return text;
  // The try block spans all slots, so the first formula that throws ends the filling. Values
  // already written stay, later placeholders remain as they are, and the text is still returned.
  try {
    for (int32_t slot = 0; slot < static_cast<int32_t>(gear->abilities().size()); ++slot) {
      for (const SkillFormula& formula : source(gear, slot)) Fill(text, formula);
    }
  } catch (const std::exception& e) {
    Log::Error("{0} 请不要在描述里引用使用了英雄自身属性的公式", e.what());
  }
  return text;
}

std::string PawnHelper::GetSkillDesc(int32_t skillKind) {
  auto instance = std::make_shared<DataStructure::GearInstance>();
  instance->mKind = skillKind;
  instance->mLevel = 1;
  instance->mQuality = 0;
  // The gear lives only for this call; a kind that yields no table row gives an empty text.
  return GetSkillDesc(std::make_shared<Wrapper::Gear>(std::move(instance)));
}

std::string PawnHelper::GetDescForPermanentAttributePassiveSkill(const Wrapper::Gear& gear) {
  std::string text;
  for (int32_t slot = 0; slot < Wrapper::Gear::kAbilitySlots; ++slot) {
    const std::optional<std::string> description = GearHelper::GetAbilityDescString(gear, slot, false);
    if (!description) continue;
    // The comma is added only between texts, so slots without a description leave no gaps.
    if (!text.empty()) text += ",";
    text += *description;
  }
  return text;
}

int32_t PawnHelper::GetSkillSalvageExp(const Wrapper::Gear* gear) {
  if (!gear || !gear->data() || gear->data()->mType != GearType::Skill) return 0;
  const int32_t rarity = gear->data()->mRarity;
  int32_t exp = 0;
  // Counts from level 0 up to but not including the gear's level: at level 3 it adds rows 0, 1 and
  // 2. If these cost 10, 20 and 30 and the salvage value is 5, the result is 65. A missing row
  // adds nothing.
  for (int32_t level = 0; level < gear->level(); ++level) {
    if (const auto row = SkillUpgradeTable::Get(rarity, level)) exp += row->mCost;
  }
  if (const auto salvage = SkillScrollSalvageTable::Get(rarity)) exp += salvage->mMoneyGain;
  return exp;
}
