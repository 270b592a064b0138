/*
 * Connects ability types to the classes that implement them by registering each pair with
 * BattleAbilityFactory. The includes are needed in full because Register is instantiated with the
 * concrete class. A single call to RegisterBattleAbilities enters the pairs listed here and then
 * those of the template abilities.
 */
#include "battle/abilities/BattleAbilities.h"

#include "battle/abilities/AbilityAutoAttack.h"
#include "battle/abilities/AbilityAutoAttackRanged.h"
#include "battle/abilities/AbilityAutoHeal.h"
#include "battle/abilities/AbilityPermanentStatToAllAlly.h"
#include "battle/abilities/AbilityUltraAccuracyPulse.h"
#include "battle/abilities/AbilityUltraBellyDrum.h"
#include "battle/abilities/AbilityUltraBleedOff.h"
#include "battle/abilities/AbilityUltraChargeAll.h"
#include "battle/abilities/AbilityUltraCleftingWind.h"
#include "battle/abilities/AbilityUltraCombatFury.h"
#include "battle/abilities/AbilityUltraCondemn.h"
#include "battle/abilities/AbilityUltraCrazyChain.h"
#include "battle/abilities/AbilityUltraDefenseDrive.h"
#include "battle/abilities/AbilityUltraDefensePulse.h"
#include "battle/abilities/AbilityUltraDestruct.h"
#include "battle/abilities/AbilityUltraDominatorOfBattlefield.h"
#include "battle/abilities/AbilityUltraExpel.h"
#include "battle/abilities/AbilityUltraExpelPulse.h"
#include "battle/abilities/AbilityUltraFastShaut.h"
#include "battle/abilities/AbilityUltraGuardScherm.h"
#include "battle/abilities/AbilityUltraHealingWhirl.h"
#include "battle/abilities/AbilityUltraHeavyAttack1.h"
#include "battle/abilities/AbilityUltraHeavyAttack2.h"
#include "battle/abilities/AbilityUltraHeavyAttack3.h"
#include "battle/abilities/AbilityUltraHidingEdge.h"
#include "battle/abilities/AbilityUltraIllusion.h"
#include "battle/abilities/AbilityUltraIsolateBattlefield.h"
#include "battle/abilities/AbilityUltraJudgement.h"
#include "battle/abilities/AbilityUltraJudgingWill.h"
#include "battle/abilities/AbilityUltraLightOfDestroyDevil.h"
#include "battle/abilities/AbilityUltraLightOfInspiration.h"
#include "battle/abilities/AbilityUltraMagicStorm.h"
#include "battle/abilities/AbilityUltraMedicamentIntensification.h"
#include "battle/abilities/AbilityUltraNeutralizingFire.h"
#include "battle/abilities/AbilityUltraOffenseDrive.h"
#include "battle/abilities/AbilityUltraPlaceHolder.h"
#include "battle/abilities/AbilityUltraPunishingEdge.h"
#include "battle/abilities/AbilityUltraPurge.h"
#include "battle/abilities/AbilityUltraPurgePulse.h"
#include "battle/abilities/AbilityUltraRecover.h"
#include "battle/abilities/AbilityUltraScreener.h"
#include "battle/abilities/AbilityUltraShadowBlast.h"
#include "battle/abilities/AbilityUltraShadowBurst.h"
#include "battle/abilities/AbilityUltraShadowCamo.h"
#include "battle/abilities/AbilityUltraShadowWave.h"
#include "battle/abilities/AbilityUltraShelter.h"
#include "battle/abilities/AbilityUltraShieldOfGuard.h"
#include "battle/abilities/AbilityUltraVigourBurst.h"
#include "battle/abilities/AbilityUltraViolentSlash.h"
#include "battle/abilities/BattleAbilityFactory.h"
#include "battle/abilities/template/TemplateAbilities.h"

// Has to run before abilities of these types are requested from the factory. The type is the key,
// and other code tests it too: AbilitySeeThrough lets effects through when the ability row's type
// is CrazyChain, so a wrong pairing would change more than which class is built. The ultra classes
// use their class name without the AbilityUltra prefix as the type name, except
// AbilityUltraPlaceHolder, which is registered as PlaceHolderUltra. The results of Register are
// discarded, so a registration that reports failure goes unnoticed here. A new ability of this
// kind needs both its include and a line in this list.
void RegisterBattleAbilities() {
  (void)BattleAbilityFactory::Register<AbilityAutoAttack>(BattleAbilityType::AutoAttack);
  (void)BattleAbilityFactory::Register<AbilityAutoAttackRanged>(BattleAbilityType::AutoAttackRanged);
  (void)BattleAbilityFactory::Register<AbilityAutoHeal>(BattleAbilityType::AutoHeal);
  (void)BattleAbilityFactory::Register<AbilityPermanentStatToAllAlly>(BattleAbilityType::PermanentStatToAllAlly);
  (void)BattleAbilityFactory::Register<AbilityUltraPlaceHolder>(BattleAbilityType::PlaceHolderUltra);
  (void)BattleAbilityFactory::Register<AbilityUltraHeavyAttack1>(BattleAbilityType::HeavyAttack1);
  (void)BattleAbilityFactory::Register<AbilityUltraHeavyAttack2>(BattleAbilityType::HeavyAttack2);
  (void)BattleAbilityFactory::Register<AbilityUltraHeavyAttack3>(BattleAbilityType::HeavyAttack3);
  (void)BattleAbilityFactory::Register<AbilityUltraDestruct>(BattleAbilityType::Destruct);
  (void)BattleAbilityFactory::Register<AbilityUltraJudgement>(BattleAbilityType::Judgement);
  (void)BattleAbilityFactory::Register<AbilityUltraCondemn>(BattleAbilityType::Condemn);
  (void)BattleAbilityFactory::Register<AbilityUltraJudgingWill>(BattleAbilityType::JudgingWill);
  (void)BattleAbilityFactory::Register<AbilityUltraViolentSlash>(BattleAbilityType::ViolentSlash);
  (void)BattleAbilityFactory::Register<AbilityUltraLightOfDestroyDevil>(BattleAbilityType::LightOfDestroyDevil);
  (void)BattleAbilityFactory::Register<AbilityUltraMagicStorm>(BattleAbilityType::MagicStorm);
  (void)BattleAbilityFactory::Register<AbilityUltraFastShaut>(BattleAbilityType::FastShaut);
  (void)BattleAbilityFactory::Register<AbilityUltraPunishingEdge>(BattleAbilityType::PunishingEdge);
  (void)BattleAbilityFactory::Register<AbilityUltraCleftingWind>(BattleAbilityType::CleftingWind);
  (void)BattleAbilityFactory::Register<AbilityUltraIllusion>(BattleAbilityType::Illusion);
  // Pulse and purge, drive and stacking, timed buff, debuff and control, heal and shield ultras.
  (void)BattleAbilityFactory::Register<AbilityUltraAccuracyPulse>(BattleAbilityType::AccuracyPulse);
  (void)BattleAbilityFactory::Register<AbilityUltraDefensePulse>(BattleAbilityType::DefensePulse);
  (void)BattleAbilityFactory::Register<AbilityUltraPurgePulse>(BattleAbilityType::PurgePulse);
  (void)BattleAbilityFactory::Register<AbilityUltraExpelPulse>(BattleAbilityType::ExpelPulse);
  (void)BattleAbilityFactory::Register<AbilityUltraShadowWave>(BattleAbilityType::ShadowWave);
  (void)BattleAbilityFactory::Register<AbilityUltraShelter>(BattleAbilityType::Shelter);
  (void)BattleAbilityFactory::Register<AbilityUltraPurge>(BattleAbilityType::Purge);
  (void)BattleAbilityFactory::Register<AbilityUltraExpel>(BattleAbilityType::Expel);
  (void)BattleAbilityFactory::Register<AbilityUltraRecover>(BattleAbilityType::Recover);
  (void)BattleAbilityFactory::Register<AbilityUltraHealingWhirl>(BattleAbilityType::HealingWhirl);
  (void)BattleAbilityFactory::Register<AbilityUltraScreener>(BattleAbilityType::Screener);
  (void)BattleAbilityFactory::Register<AbilityUltraChargeAll>(BattleAbilityType::ChargeAll);
  (void)BattleAbilityFactory::Register<AbilityUltraGuardScherm>(BattleAbilityType::GuardScherm);
  (void)BattleAbilityFactory::Register<AbilityUltraShieldOfGuard>(BattleAbilityType::ShieldOfGuard);
  (void)BattleAbilityFactory::Register<AbilityUltraCombatFury>(BattleAbilityType::CombatFury);
  (void)BattleAbilityFactory::Register<AbilityUltraDominatorOfBattlefield>(BattleAbilityType::DominatorOfBattlefield);
  (void)BattleAbilityFactory::Register<AbilityUltraVigourBurst>(BattleAbilityType::VigourBurst);
  (void)BattleAbilityFactory::Register<AbilityUltraCrazyChain>(BattleAbilityType::CrazyChain);
  (void)BattleAbilityFactory::Register<AbilityUltraLightOfInspiration>(BattleAbilityType::LightOfInspiration);
  (void)BattleAbilityFactory::Register<AbilityUltraMedicamentIntensification>(BattleAbilityType::MedicamentIntensification);
  (void)BattleAbilityFactory::Register<AbilityUltraShadowBlast>(BattleAbilityType::ShadowBlast);
  (void)BattleAbilityFactory::Register<AbilityUltraShadowBurst>(BattleAbilityType::ShadowBurst);
  (void)BattleAbilityFactory::Register<AbilityUltraNeutralizingFire>(BattleAbilityType::NeutralizingFire);
  (void)BattleAbilityFactory::Register<AbilityUltraHidingEdge>(BattleAbilityType::HidingEdge);
  (void)BattleAbilityFactory::Register<AbilityUltraIsolateBattlefield>(BattleAbilityType::IsolateBattlefield);
  (void)BattleAbilityFactory::Register<AbilityUltraOffenseDrive>(BattleAbilityType::OffenseDrive);
  (void)BattleAbilityFactory::Register<AbilityUltraDefenseDrive>(BattleAbilityType::DefenseDrive);
  (void)BattleAbilityFactory::Register<AbilityUltraBellyDrum>(BattleAbilityType::BellyDrum);
  (void)BattleAbilityFactory::Register<AbilityUltraBleedOff>(BattleAbilityType::BleedOff);
  (void)BattleAbilityFactory::Register<AbilityUltraShadowCamo>(BattleAbilityType::ShadowCamo);
  // The template abilities add their own registrations last, after the dedicated classes above.
  // Keeping the call here means that callers need no second set-up step, and dropping it would
  // leave those types out of this set-up.
  RegisterTemplateAbilities();
}
