/*
 * Builds template abilities from a kind and a level, and hands the builders to the factory, the
 * template table and the skill description as function pointers. The slot path takes the kind from
 * the gear's row and runs Setup before storing arguments; the kind path stores arguments without
 * Setup, and the describer only assembles and prints. The formula source goes through the factory
 * instead of calling the assemblers here.
 */
#include "battle/abilities/template/TemplateAbilities.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/abilities/template/AbilityTemplate.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "battle/pawn/Formula.h"
#include "model/GearView.h"
#include "model/PawnHelper.h"
#include "platform/GameObject.h"
#include "tables/TemplateAbilityTable.h"

namespace {

// The slot's row names the template kind; the gear's level picks the level entry.
std::unique_ptr<BattleAbility> AssembleForSlot(const std::shared_ptr<Wrapper::Gear>& gear, int32_t indexInGear,
                                               BattlePawn* pawn) {
  if (!gear || indexInGear < 0 || indexInGear >= Wrapper::Gear::kAbilitySlots) return nullptr;
  const auto& row = gear->abilities()[static_cast<std::size_t>(indexInGear)];
  if (!row) return nullptr;
  std::unique_ptr<AbilityTemplate> ability = AbilityTemplate::Assemble(row->mKind, gear->level());
  if (!ability) return nullptr;
  ability->Setup(gear, indexInGear, pawn);
  ability->StoreArgs(indexInGear);
  return ability;
}

std::unique_ptr<BattleAbility> AssembleKind(int32_t kind, int32_t level) {
  std::unique_ptr<AbilityTemplate> ability = AbilityTemplate::Assemble(kind, level);
  // With no gear to name a slot, the arguments are stored as for slot 0.
  if (ability) ability->StoreArgs(0);
  return ability;
}

std::optional<std::string> Describe(int32_t kind) {
  // Neither Setup nor StoreArgs runs here, so the text shows the ability just as assembled for
  // level 1.
  const std::unique_ptr<AbilityTemplate> ability = AbilityTemplate::Assemble(kind, 1);
  if (!ability) return std::nullopt;
  return ability->PrintSelf();
}

// The ability is shared by its formulas' closures, so it lives while they are read.
std::vector<PawnHelper::SkillFormula> SkillFormulas(const std::shared_ptr<Wrapper::Gear>& gear, int32_t slot) {
  std::vector<PawnHelper::SkillFormula> formulas;
  const std::shared_ptr<BattleAbility> ability = BattleAbilityFactory::CreateBattleAbility(gear, slot, nullptr);
  if (!ability) return formulas;
  for (const auto& param : ability->Params()) {
    Formula* formula = param.get();
    // The name is read now, but the formula is evaluated anew at each call of the closure. The raw
    // pointer belongs to the ability's Params, hence the captured ability.
    formulas.push_back({formula->Name(), [ability, formula] { return formula->Evaluate(ability.get()); }});
  }
  return formulas;
}

}  // namespace

void RegisterTemplateAbilities() {
  BattleAbilityFactory::SetTemplateAssembler(&AssembleForSlot);
  BattleAbilityFactory::SetTemplateKindAssembler(&AssembleKind);
  TemplateAbilityTable::SetDescriber(&Describe);
  PawnHelper::SetSkillFormulaSource(&SkillFormulas);
}
