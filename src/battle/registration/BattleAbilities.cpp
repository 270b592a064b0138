/*
 * Fills the battle ability factory: one call per ability type ties a BattleAbilityType value to
 * the class that stands for it. Everything happens in a single function that runs straight
 * through, with no condition and no state of its own, so the outcome lives in the factory and in
 * the component registration made at the end. The type values come first, then a separate call for
 * the template abilities, then the scene component that ability effects use. Call it before any
 * ability is asked of the factory by type, since these pairings do not exist until it has run.
 */
#include "battle/registration/BattleAbilities.h"

#include "battle/abilities/AbilityAfterUltra.h"
#include "battle/abilities/AbilityApplyEffectOnEvent.h"
#include "battle/abilities/AbilityAttackBoostPassive.h"
#include "battle/abilities/AbilityAutoAttack.h"
#include "battle/abilities/AbilityAutoAttackRanged.h"
#include "battle/abilities/AbilityAutoHeal.h"
#include "battle/abilities/AbilityCountingPassive.h"
#include "battle/abilities/AbilityDamageCalcTrigger.h"
#include "battle/abilities/AbilityDeathUltraCharge.h"
#include "battle/abilities/AbilityDefensivePassive.h"
#include "battle/abilities/AbilityFollowUpStrike.h"
#include "battle/abilities/AbilityHeldEffect.h"
#include "battle/abilities/AbilityNamedAura.h"
#include "battle/abilities/AbilityNamedDamageCalc.h"
#include "battle/abilities/AbilityNamedDeathSummon.h"
#include "battle/abilities/AbilityNamedInterception.h"
#include "battle/abilities/AbilityNamedOnHit.h"
#include "battle/abilities/AbilityNamedPassive.h"
#include "battle/abilities/AbilityNamedRedirection.h"
#include "battle/abilities/AbilityNamedSelfBuff.h"
#include "battle/abilities/AbilityNamedStrikeOnHit.h"
#include "battle/abilities/AbilityNamedTaunt.h"
#include "battle/abilities/AbilityNamedTeamAura.h"
#include "battle/abilities/AbilityNamedTimedProgramme.h"
#include "battle/abilities/AbilityNamedUltraPulse.h"
#include "battle/abilities/AbilityNamedWindowedReactive.h"
#include "battle/abilities/AbilityPeriodicPassive.h"
#include "battle/abilities/AbilityPermanentStatToAllAlly.h"
#include "battle/abilities/AlignWithViewKeepProjectileDirection.h"
#include "battle/abilities/template/TemplateAbilities.h"
#include "battle/pawn/BattleAbilityFactory.h"
#include "battle/ultras/AbilityUltraAccuracyPulse.h"
#include "battle/ultras/AbilityUltraAmaterasu.h"
#include "battle/ultras/AbilityUltraArcaneStorm.h"
#include "battle/ultras/AbilityUltraBellyDrum.h"
#include "battle/ultras/AbilityUltraBleedOff.h"
#include "battle/ultras/AbilityUltraBlitz.h"
#include "battle/ultras/AbilityUltraBlizzard.h"
#include "battle/ultras/AbilityUltraBlooming.h"
#include "battle/ultras/AbilityUltraBramblePhantom.h"
#include "battle/ultras/AbilityUltraChargeAll.h"
#include "battle/ultras/AbilityUltraCleftingWind.h"
#include "battle/ultras/AbilityUltraCombatFury.h"
#include "battle/ultras/AbilityUltraConcentratedOrder.h"
#include "battle/ultras/AbilityUltraCondemn.h"
#include "battle/ultras/AbilityUltraCrazyChain.h"
#include "battle/ultras/AbilityUltraCuttingEdgeHarvesting.h"
#include "battle/ultras/AbilityUltraDarkCorrugation.h"
#include "battle/ultras/AbilityUltraDefenseDrive.h"
#include "battle/ultras/AbilityUltraDefensePulse.h"
#include "battle/ultras/AbilityUltraDestruct.h"
#include "battle/ultras/AbilityUltraDominatorOfBattlefield.h"
#include "battle/ultras/AbilityUltraDragonsBreath.h"
#include "battle/ultras/AbilityUltraExpel.h"
#include "battle/ultras/AbilityUltraExpelPulse.h"
#include "battle/ultras/AbilityUltraFastShaut.h"
#include "battle/ultras/AbilityUltraFinale.h"
#include "battle/ultras/AbilityUltraFlowerRain.h"
#include "battle/ultras/AbilityUltraFullAoE.h"
#include "battle/ultras/AbilityUltraGiantSwing.h"
#include "battle/ultras/AbilityUltraGroundPound.h"
#include "battle/ultras/AbilityUltraGuardScherm.h"
#include "battle/ultras/AbilityUltraHealingWhirl.h"
#include "battle/ultras/AbilityUltraHeavyAttack1.h"
#include "battle/ultras/AbilityUltraHeavyAttack2.h"
#include "battle/ultras/AbilityUltraHeavyAttack3.h"
#include "battle/ultras/AbilityUltraHiddenBitterness.h"
#include "battle/ultras/AbilityUltraHidingEdge.h"
#include "battle/ultras/AbilityUltraIllusion.h"
#include "battle/ultras/AbilityUltraIsolateBattlefield.h"
#include "battle/ultras/AbilityUltraJudgement.h"
#include "battle/ultras/AbilityUltraJudgingWill.h"
#include "battle/ultras/AbilityUltraLightArrow.h"
#include "battle/ultras/AbilityUltraLightOfDestroyDevil.h"
#include "battle/ultras/AbilityUltraLightOfInspiration.h"
#include "battle/ultras/AbilityUltraLightOfSeraing.h"
#include "battle/ultras/AbilityUltraLunarEclipse.h"
#include "battle/ultras/AbilityUltraMagicStorm.h"
#include "battle/ultras/AbilityUltraMagmaticExplosion.h"
#include "battle/ultras/AbilityUltraMedicamentIntensification.h"
#include "battle/ultras/AbilityUltraNeutralizingFire.h"
#include "battle/ultras/AbilityUltraOffenseDrive.h"
#include "battle/ultras/AbilityUltraPhaseBlade.h"
#include "battle/ultras/AbilityUltraPlaceHolder.h"
#include "battle/ultras/AbilityUltraPunishingEdge.h"
#include "battle/ultras/AbilityUltraPurge.h"
#include "battle/ultras/AbilityUltraPurgePulse.h"
#include "battle/ultras/AbilityUltraRecover.h"
#include "battle/ultras/AbilityUltraResplendent.h"
#include "battle/ultras/AbilityUltraScreener.h"
#include "battle/ultras/AbilityUltraShadowBlast.h"
#include "battle/ultras/AbilityUltraShadowBurst.h"
#include "battle/ultras/AbilityUltraShadowCamo.h"
#include "battle/ultras/AbilityUltraShadowErupt.h"
#include "battle/ultras/AbilityUltraShadowEye.h"
#include "battle/ultras/AbilityUltraShadowRush.h"
#include "battle/ultras/AbilityUltraShadowWave.h"
#include "battle/ultras/AbilityUltraShelter.h"
#include "battle/ultras/AbilityUltraShieldOfGuard.h"
#include "battle/ultras/AbilityUltraSmokeScreen.h"
#include "battle/ultras/AbilityUltraSparksArrow.h"
#include "battle/ultras/AbilityUltraVigourBurst.h"
#include "battle/ultras/AbilityUltraViolentSlash.h"
#include "battle/ultras/AbilityUltraVolcano.h"

// Register is a template taking the class as its argument and the type value as its parameter, so
// a new ability needs its header included above as well as a line here. The compiler does not
// check that the two names belong together: a line pairing the wrong ones still builds. Class
// names do not follow one pattern either. AbilityUltraShelter goes with Shelter, but
// AbilityUltraChargeOnNthAttack goes with UltraChargeOnNthAttack, and
// AbilityFactionAtkBoosterChaos with ChaosBooster, so look a pairing up here rather than deriving
// it. The cast to void drops whatever Register returns, so nothing here reacts to a result.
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
  // Trigger passives.
  (void)BattleAbilityFactory::Register<AbilityApplyEffectOnHitSelf>(BattleAbilityType::ApplyEffectOnHitSelf);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectOnHitTakenSelf>(BattleAbilityType::ApplyEffectOnHitTakenSelf);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectOnDodgeSelf>(BattleAbilityType::ApplyEffectOnDodgeSelf);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectOnParrySelf>(BattleAbilityType::ApplyEffectOnParrySelf);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectOnCriticalSelf>(BattleAbilityType::ApplyEffectOnCriticalSelf);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectOnHeal>(BattleAbilityType::ApplyEffectOnHeal);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectOnHealReceive>(BattleAbilityType::ApplyEffectOnHealReceive);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectWhenHealthLow>(BattleAbilityType::ApplyEffectWhenHealthLow);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectWhenHealthHigh>(BattleAbilityType::ApplyEffectWhenHealthHigh);
  (void)BattleAbilityFactory::Register<AbilityPermanentBattleEffect>(BattleAbilityType::PermanentBattleEffect);
  (void)BattleAbilityFactory::Register<AbilityContinuousAggro>(BattleAbilityType::ContinuousAggro);
  (void)BattleAbilityFactory::Register<AbilityMemento>(BattleAbilityType::Memento);
  (void)BattleAbilityFactory::Register<AbilityClassBreaker>(BattleAbilityType::ClassBreaker);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectWhenNoEnemyAround>(
      BattleAbilityType::ApplyEffectWhenNoEnemyAround);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectAfterRepeatAutoAttack>(
      BattleAbilityType::ApplyEffectAfterRepeatAutoAttack);
  (void)BattleAbilityFactory::Register<AbilityBoostAttackAgainstDebuffed>(
      BattleAbilityType::BoostAttackAgainstDebuffed);
  (void)BattleAbilityFactory::Register<AbilityContinuousSuperCharge>(BattleAbilityType::ContinuousSuperCharge);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectWhenNotTakingDamage>(
      BattleAbilityType::ApplyEffectWhenNotTakingDamage);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectOnHitOther>(BattleAbilityType::ApplyEffectOnHitOther);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectOnHitTakenOther>(
      BattleAbilityType::ApplyEffectOnHitTakenOther);
  (void)BattleAbilityFactory::Register<AbilityStonePillarOnHit>(BattleAbilityType::StonePillarOnHit);
  (void)BattleAbilityFactory::Register<AbilityHealWeakestAllyOnHit>(BattleAbilityType::HealWeakestAllyOnHit);
  (void)BattleAbilityFactory::Register<AbilityAfterUltraApplyEffectToAllAlly>(
      BattleAbilityType::AfterUltraApplyEffectToAllAlly);
  (void)BattleAbilityFactory::Register<AbilityAfterUltraApplyEffectToSelf>(
      BattleAbilityType::AfterUltraApplyEffectToSelf);
  (void)BattleAbilityFactory::Register<AbilityAfterUltraMeteor>(BattleAbilityType::AfterUltraMeteor);
  (void)BattleAbilityFactory::Register<AbilityAfterUltraIcePillar>(BattleAbilityType::AfterUltraIcePillar);
  (void)BattleAbilityFactory::Register<AbilityAfterUltraStonePillar>(BattleAbilityType::AfterUltraStonePillar);
  // AfterUltraHealAllAlly has no class: a gear ability of that type gives no ability.
  (void)BattleAbilityFactory::Register<AbilityBoostAttackByAccuracy>(BattleAbilityType::BoostAttackByAccuracy);
  (void)BattleAbilityFactory::Register<AbilityAddPhysicalDamageByWisdom>(BattleAbilityType::AddPhysicalDamageByWisdom);
  (void)BattleAbilityFactory::Register<AbilityPeriodicallySelfHeal>(BattleAbilityType::PeriodicallySelfHeal);
  (void)BattleAbilityFactory::Register<AbilityStockpileCriticalRate>(BattleAbilityType::StockpileCriticalRate);
  (void)BattleAbilityFactory::Register<AbilityLeechOnNthAttack>(BattleAbilityType::LeechOnNthAttack);
  (void)BattleAbilityFactory::Register<AbilityCriticalOnNthAttack>(BattleAbilityType::CriticalOnNthAttack);
  (void)BattleAbilityFactory::Register<AbilityUltraChargeOnNthAttack>(BattleAbilityType::UltraChargeOnNthAttack);
  (void)BattleAbilityFactory::Register<AbilityStockpileAttackAfterBeingDodged>(
      BattleAbilityType::StockpileAttackAfterBeingDodged);
  (void)BattleAbilityFactory::Register<AbilityLeechOnHit>(BattleAbilityType::LeechOnHit);
  (void)BattleAbilityFactory::Register<AbilitySlowlyGainAttack>(BattleAbilityType::SlowlyGainAttack);
  (void)BattleAbilityFactory::Register<AbilityOpeningCritDamage>(BattleAbilityType::OpeningCritDamage);
  (void)BattleAbilityFactory::Register<AbilityApplyEffectUnderBarrier>(BattleAbilityType::ApplyEffectUnderBarrier);
  (void)BattleAbilityFactory::Register<AbilityParryRiposte>(BattleAbilityType::ParryRiposte);
  (void)BattleAbilityFactory::Register<AbilityDodgeHeal>(BattleAbilityType::DodgeHeal);
  (void)BattleAbilityFactory::Register<AbilityPhysicalImmuneAfterTakenBigHit>(
      BattleAbilityType::PhysicalImmuneAfterTakenBigHit);
  (void)BattleAbilityFactory::Register<AbilityGenerateBarrierWhenNotTakingDamage>(
      BattleAbilityType::GenerateBarrierWhenNotTakingDamage);
  (void)BattleAbilityFactory::Register<AbilityUltraChargeWhenReceiveBarrier>(
      BattleAbilityType::UltraChargeWhenReceiveBarrier);
  (void)BattleAbilityFactory::Register<AbilityParryBarrier>(BattleAbilityType::ParryBarrier);
  (void)BattleAbilityFactory::Register<AbilityConvertChargeToBarrier>(BattleAbilityType::ConvertChargeToBarrier);
  (void)BattleAbilityFactory::Register<AbilityCamouflageAfterDamageTaken>(
      BattleAbilityType::CamouflageAfterDamageTaken);
  (void)BattleAbilityFactory::Register<AbilityInflictBurnAfterContactDamageTaken>(
      BattleAbilityType::InflictBurnAfterContactDamageTaken);
  (void)BattleAbilityFactory::Register<AbilityMementoBarrier>(BattleAbilityType::MementoBarrier);
  (void)BattleAbilityFactory::Register<AbilityMementoBlast>(BattleAbilityType::MementoBlast);
  (void)BattleAbilityFactory::Register<AbilityMementoUltraCharge>(BattleAbilityType::MementoUltraCharge);
  (void)BattleAbilityFactory::Register<AbilityChargeAfterBeingDodged>(BattleAbilityType::ChargeAfterBeingDodged);
  (void)BattleAbilityFactory::Register<AbilityChargeOnStart>(BattleAbilityType::ChargeOnStart);
  (void)BattleAbilityFactory::Register<AbilityBeforeUltraIcePillar>(BattleAbilityType::BeforeUltraIcePillar);
  (void)BattleAbilityFactory::Register<AbilityAfterUltraDamageMitigation>(
      BattleAbilityType::AfterUltraDamageMitigation);
  (void)BattleAbilityFactory::Register<AbilityPerfectMovement>(BattleAbilityType::PerfectMovement);
  (void)BattleAbilityFactory::Register<AbilityIsolateTime>(BattleAbilityType::IsolateTime);
  (void)BattleAbilityFactory::Register<AbilityExpelOneOnAutoAttackHitAndBoostAttack>(
      BattleAbilityType::ExpelOneOnAutoAttackHitAndBoostAttack);
  (void)BattleAbilityFactory::Register<AbilityBoostAttackAgainstBarrier>(BattleAbilityType::BoostAttackAgainstBarrier);
  (void)BattleAbilityFactory::Register<AbilityBoostAttackAgainstBurning>(BattleAbilityType::BoostAttackAgainstBurning);
  (void)BattleAbilityFactory::Register<AbilityBoostAttackWhenHitpointLow>(
      BattleAbilityType::BoostAttackWhenHitpointLow);
  (void)BattleAbilityFactory::Register<AbilityForceDuel>(BattleAbilityType::ForceDuel);
  (void)BattleAbilityFactory::Register<AbilityBoostAttackAgainstTargetingAlly>(
      BattleAbilityType::BoostAttackAgainstTargetingAlly);
  (void)BattleAbilityFactory::Register<AbilityAggroUp>(BattleAbilityType::AggroUp);
  (void)BattleAbilityFactory::Register<AbilityAggroDown>(BattleAbilityType::AggroDown);
  (void)BattleAbilityFactory::Register<AbilityBarrierPunisher>(BattleAbilityType::BarrierPunisher);
  (void)BattleAbilityFactory::Register<AbilityBuffOrDebuffOnHit>(BattleAbilityType::BuffOrDebuffOnHit);
  (void)BattleAbilityFactory::Register<AbilityChanceOfInflictBurnAfterAttack>(
      BattleAbilityType::ChanceOfInflictBurnAfterAttack);
  (void)BattleAbilityFactory::Register<AbilityBuffOrDebuffHealReceiveOnHit>(
      BattleAbilityType::BuffOrDebuffHealReceiveOnHit);
  (void)BattleAbilityFactory::Register<AbilityChanceOfDoubleAttack>(BattleAbilityType::ChanceOfDoubleAttack);
  (void)BattleAbilityFactory::Register<AbilityUltraShadowErupt>(BattleAbilityType::ShadowErupt);
  (void)BattleAbilityFactory::Register<AbilityUltraBlitz>(BattleAbilityType::Blitz);
  (void)BattleAbilityFactory::Register<AbilityUltraGiantSwing>(BattleAbilityType::GiantSwing);
  (void)BattleAbilityFactory::Register<AbilityUltraGroundPound>(BattleAbilityType::GroundPound);
  (void)BattleAbilityFactory::Register<AbilityUltraResplendent>(BattleAbilityType::Resplendent);
  (void)BattleAbilityFactory::Register<AbilityUltraDarkCorrugation>(BattleAbilityType::DarkCorrugation);
  (void)BattleAbilityFactory::Register<AbilityUltraCuttingEdgeHarvesting>(BattleAbilityType::CuttingEdgeHarvesting);
  (void)BattleAbilityFactory::Register<AbilityUltraBlooming>(BattleAbilityType::Blooming);
  (void)BattleAbilityFactory::Register<AbilityUltraFlowerRain>(BattleAbilityType::FlowerRain);
  (void)BattleAbilityFactory::Register<AbilityUltraVolcano>(BattleAbilityType::Volcano);
  (void)BattleAbilityFactory::Register<AbilityUltraBlizzard>(BattleAbilityType::Blizzard);
  (void)BattleAbilityFactory::Register<AbilityUltraPhaseBlade>(BattleAbilityType::PhaseBlade);
  (void)BattleAbilityFactory::Register<AbilityUltraAmaterasu>(BattleAbilityType::Amaterasu);
  (void)BattleAbilityFactory::Register<AbilityUltraArcaneStorm>(BattleAbilityType::ArcaneStorm);
  (void)BattleAbilityFactory::Register<AbilityUltraDragonsBreath>(BattleAbilityType::DragonsBreath);
  (void)BattleAbilityFactory::Register<AbilityUltraMagmaticExplosion>(BattleAbilityType::MagmaticExplosion);
  (void)BattleAbilityFactory::Register<AbilityUltraSmokeScreen>(BattleAbilityType::SmokeScreen);
  (void)BattleAbilityFactory::Register<AbilityUltraShadowEye>(BattleAbilityType::ShadowEye);
  (void)BattleAbilityFactory::Register<AbilityUltraFullAoE>(BattleAbilityType::FullAoE);
  (void)BattleAbilityFactory::Register<AbilityUltraLightOfSeraing>(BattleAbilityType::LightOfSeraing);
  (void)BattleAbilityFactory::Register<AbilityUltraFinale>(BattleAbilityType::Finale);
  (void)BattleAbilityFactory::Register<AbilityUltraBramblePhantom>(BattleAbilityType::BramblePhantom);
  (void)BattleAbilityFactory::Register<AbilityUltraShadowRush>(BattleAbilityType::ShadowRush);
  (void)BattleAbilityFactory::Register<AbilityUltraHiddenBitterness>(BattleAbilityType::HiddenBitterness);
  (void)BattleAbilityFactory::Register<AbilityUltraLightArrow>(BattleAbilityType::LightArrow);
  (void)BattleAbilityFactory::Register<AbilityUltraLunarEclipse>(BattleAbilityType::LunarEclipse);
  (void)BattleAbilityFactory::Register<AbilityUltraSparksArrow>(BattleAbilityType::SparksArrow);
  (void)BattleAbilityFactory::Register<AbilityUltraConcentratedOrder>(BattleAbilityType::ConcentratedOrder);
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
  (void)BattleAbilityFactory::Register<AbilityUltraMedicamentIntensification>(
      BattleAbilityType::MedicamentIntensification);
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
  // Named passives: effect interception, ultra charge and pulses, deaths and summoning.
  (void)BattleAbilityFactory::Register<AbilityFlipflop>(BattleAbilityType::Flipflop);
  (void)BattleAbilityFactory::Register<AbilityHolyBody>(BattleAbilityType::HolyBody);
  (void)BattleAbilityFactory::Register<AbilitySynchronizer>(BattleAbilityType::Synchronizer);
  (void)BattleAbilityFactory::Register<AbilityApostle>(BattleAbilityType::Apostle);
  (void)BattleAbilityFactory::Register<AbilityRefreshPulse>(BattleAbilityType::RefreshPulse);
  (void)BattleAbilityFactory::Register<AbilityBarrierPulse>(BattleAbilityType::BarrierPulse);
  (void)BattleAbilityFactory::Register<AbilityBarrierGenerator>(BattleAbilityType::BarrierGenerator);
  (void)BattleAbilityFactory::Register<AbilityHighCaster>(BattleAbilityType::HighCaster);
  (void)BattleAbilityFactory::Register<AbilityExtraLife>(BattleAbilityType::ExtraLife);
  (void)BattleAbilityFactory::Register<AbilitySacrifice>(BattleAbilityType::Sacrifice);
  (void)BattleAbilityFactory::Register<AbilityRoyalServant>(BattleAbilityType::RoyalServant);
  // Taunt and silence, team aura named passives.
  (void)BattleAbilityFactory::Register<AbilityAnticaster>(BattleAbilityType::Anticaster);
  (void)BattleAbilityFactory::Register<AbilityChargedTaunt>(BattleAbilityType::ChargedTaunt);
  (void)BattleAbilityFactory::Register<AbilityBrambleTaunt>(BattleAbilityType::BrambleTaunt);
  (void)BattleAbilityFactory::Register<AbilityShadowSpace>(BattleAbilityType::ShadowSpace);
  (void)BattleAbilityFactory::Register<AbilityFlamingInspire>(BattleAbilityType::FlamingInspire);
  (void)BattleAbilityFactory::Register<AbilityFactionAtkBoosterChaos>(BattleAbilityType::ChaosBooster);
  (void)BattleAbilityFactory::Register<AbilityFactionAtkBoosterBalance>(BattleAbilityType::BalanceBooster);
  (void)BattleAbilityFactory::Register<AbilityFactionAtkBoosterIron>(BattleAbilityType::IronBooster);
  (void)BattleAbilityFactory::Register<AbilityInspire>(BattleAbilityType::Inspire);
  (void)BattleAbilityFactory::Register<AbilityBlessingOfWind>(BattleAbilityType::BlessingOfWind);
  // Named passives 4001-4010, start-of-battle self-buffs and damage-calculation named passives.
  (void)BattleAbilityFactory::Register<AbilityChivalry>(BattleAbilityType::Chivalry);
  (void)BattleAbilityFactory::Register<AbilityReliant>(BattleAbilityType::Reliant);
  (void)BattleAbilityFactory::Register<AbilityRusher>(BattleAbilityType::Rusher);
  (void)BattleAbilityFactory::Register<AbilityDuelyst>(BattleAbilityType::Duelyst);
  (void)BattleAbilityFactory::Register<AbilityLineage>(BattleAbilityType::Lineage);
  (void)BattleAbilityFactory::Register<AbilityBerserker>(BattleAbilityType::Berserker);
  (void)BattleAbilityFactory::Register<AbilityReaper>(BattleAbilityType::Reaper);
  (void)BattleAbilityFactory::Register<AbilityAceArcher>(BattleAbilityType::AceArcher);
  (void)BattleAbilityFactory::Register<AbilitySafeMode>(BattleAbilityType::SafeMode);
  (void)BattleAbilityFactory::Register<AbilitySharpEye>(BattleAbilityType::SharpEye);
  (void)BattleAbilityFactory::Register<AbilityCalmMind>(BattleAbilityType::CalmMind);
  (void)BattleAbilityFactory::Register<AbilityTrickster>(BattleAbilityType::Trickster);
  (void)BattleAbilityFactory::Register<AbilityAmplifier>(BattleAbilityType::Amplifier);
  (void)BattleAbilityFactory::Register<AbilityConversion>(BattleAbilityType::Conversion);
  (void)BattleAbilityFactory::Register<AbilityTwinXX>(BattleAbilityType::TwinXX);
  (void)BattleAbilityFactory::Register<AbilityTwinXY>(BattleAbilityType::TwinXY);
  (void)BattleAbilityFactory::Register<AbilitySpeedster>(BattleAbilityType::Speedster);
  (void)BattleAbilityFactory::Register<AbilityAttractor>(BattleAbilityType::Attractor);
  (void)BattleAbilityFactory::Register<AbilityBully>(BattleAbilityType::Bully);
  (void)BattleAbilityFactory::Register<AbilityCruelty>(BattleAbilityType::Cruelty);
  (void)BattleAbilityFactory::Register<AbilityCriticalProtection>(BattleAbilityType::CriticalProtection);
  (void)BattleAbilityFactory::Register<AbilityGuardianAngel>(BattleAbilityType::GuardianAngel);
  (void)BattleAbilityFactory::Register<AbilityPiercingBlade>(BattleAbilityType::PiercingBlade);
  (void)BattleAbilityFactory::Register<AbilityMidgardProtection>(BattleAbilityType::MidgardProtection);
  // Named passives: periodic auras, procs on the unit's hits, damage redirection and last stand.
  (void)BattleAbilityFactory::Register<AbilityCheerleader>(BattleAbilityType::Cheerleader);
  (void)BattleAbilityFactory::Register<AbilityValkyrie>(BattleAbilityType::Valkyrie);
  (void)BattleAbilityFactory::Register<AbilityOvercomer>(BattleAbilityType::Overcomer);
  (void)BattleAbilityFactory::Register<AbilityPerfection>(BattleAbilityType::Perfection);
  (void)BattleAbilityFactory::Register<AbilityPressure>(BattleAbilityType::Pressure);
  (void)BattleAbilityFactory::Register<AbilityMagicAura>(BattleAbilityType::MagicAura);
  (void)BattleAbilityFactory::Register<AbilityOverpower>(BattleAbilityType::Overpower);
  (void)BattleAbilityFactory::Register<AbilityWallOff>(BattleAbilityType::WallOff);
  (void)BattleAbilityFactory::Register<AbilityChargeSteal>(BattleAbilityType::ChargeSteal);
  (void)BattleAbilityFactory::Register<AbilityDisarm>(BattleAbilityType::Disarm);
  (void)BattleAbilityFactory::Register<AbilityRuneSmash>(BattleAbilityType::RuneSmash);
  (void)BattleAbilityFactory::Register<AbilitySpikyArmor>(BattleAbilityType::SpikyArmor);
  (void)BattleAbilityFactory::Register<AbilityTyranny>(BattleAbilityType::Tyranny);
  (void)BattleAbilityFactory::Register<AbilityProtection>(BattleAbilityType::Protection);
  (void)BattleAbilityFactory::Register<AbilityUnbendingWill>(BattleAbilityType::UnbendingWill);
  (void)BattleAbilityFactory::Register<AbilityEscapePortal>(BattleAbilityType::EscapePortal);
  // Timed programme, windowed reactive, strike and on-hit named passives.
  (void)BattleAbilityFactory::Register<AbilityAmuletWitch>(BattleAbilityType::AmuletWitch);
  (void)BattleAbilityFactory::Register<AbilityExperimentStart>(BattleAbilityType::ExperimentStart);
  (void)BattleAbilityFactory::Register<AbilityHitOfDestiny>(BattleAbilityType::HitOfDestiny);
  (void)BattleAbilityFactory::Register<AbilityNurtureDarkness>(BattleAbilityType::NurtureDarkness);
  (void)BattleAbilityFactory::Register<AbilityCoveringFire>(BattleAbilityType::CoveringFire);
  (void)BattleAbilityFactory::Register<AbilityCuttingEdge>(BattleAbilityType::CuttingEdge);
  (void)BattleAbilityFactory::Register<AbilitySeeThrough>(BattleAbilityType::SeeThrough);
  (void)BattleAbilityFactory::Register<AbilityHarvestSoul>(BattleAbilityType::HarvestSoul);
  (void)BattleAbilityFactory::Register<AbilityPunishLight>(BattleAbilityType::PunishLight);
  (void)BattleAbilityFactory::Register<AbilitySparksShield>(BattleAbilityType::SparksShield);
  (void)BattleAbilityFactory::Register<AbilityStrongWind>(BattleAbilityType::StrongWind);
  (void)BattleAbilityFactory::Register<AbilityWither>(BattleAbilityType::Wither);
  (void)BattleAbilityFactory::Register<AbilityClawSwipe>(BattleAbilityType::ClawSwipe);
  (void)BattleAbilityFactory::Register<AbilityBurningFist>(BattleAbilityType::BurningFist);
  (void)BattleAbilityFactory::Register<AbilityChainLightning>(BattleAbilityType::ChainLightning);
  // The template abilities register through a function of their own, so a type missing from the
  // list above may still be covered there; look in both places before adding one. The component
  // after it is not an ability: it goes through its own Register, takes no BattleAbilityType, and
  // is not created through the ability factory's pairings.
  RegisterTemplateAbilities();
  // Scene components of the abilities' effects.
  AlignWithViewKeepProjectileDirection::Register();
}
