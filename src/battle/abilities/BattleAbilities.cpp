#include "battle/abilities/BattleAbilities.h"

#include "battle/abilities/AbilityAutoAttack.h"
#include "battle/abilities/AbilityAutoAttackRanged.h"
#include "battle/abilities/AbilityAutoHeal.h"
#include "battle/abilities/AbilityPermanentStatToAllAlly.h"
#include "battle/abilities/BattleAbilityFactory.h"
#include "battle/abilities/template/TemplateAbilities.h"

void RegisterBattleAbilities() {
  (void)BattleAbilityFactory::Register<AbilityAutoAttack>(BattleAbilityType::AutoAttack);
  (void)BattleAbilityFactory::Register<AbilityAutoAttackRanged>(BattleAbilityType::AutoAttackRanged);
  (void)BattleAbilityFactory::Register<AbilityAutoHeal>(BattleAbilityType::AutoHeal);
  (void)BattleAbilityFactory::Register<AbilityPermanentStatToAllAlly>(BattleAbilityType::PermanentStatToAllAlly);
  RegisterTemplateAbilities();
}
