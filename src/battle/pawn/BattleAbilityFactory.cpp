/*
 * Builds the ability for one gear slot from three shared tables: class names by type, makers
 * registered at run time and cached parameter texts. CreateBattleAbility hands template rows to an
 * assembler set from outside; for other rows it needs both a text and a maker, then makes the
 * object, runs Setup and ParseDesc and returns it, or null when a step fails. RegisterMaker has to
 * run before a type can be built or warmed up. AbilityWarmUp uses the same makers on a short-lived
 * object without gear or unit. The developer pipeline reads its texts elsewhere and skips warm-up.
 */
#include "battle/pawn/BattleAbilityFactory.h"

#include <algorithm>
#include <exception>

#include "battle/pawn/BattleAbility.h"
#include "core/ABM.h"
#include "core/Defines.h"
#include "model/GearView.h"
#include "platform/Asset.h"
#include "platform/Log.h"

// Entries must stand in ascending order of type, since ClassName searches by halves; a new type
// goes to its place in that order. The count 223 has to grow with it: too many entries do not
// compile, and too few leave default ones at the tail that break the order. The names cannot be
// derived from the enumerators: ChaosBooster pairs with AbilityFactionAtkBoosterChaos and
// PlaceHolderUltra with AbilityUltraPlaceHolder. TemplateAbility and PermanentBaseStat have no
// entry, so RegisterMaker refuses them.
const std::array<BattleAbilityFactory::ClassEntry, 223> BattleAbilityFactory::mAbilityClassTable{{
    {BattleAbilityType::PermanentStatToAllAlly, "AbilityPermanentStatToAllAlly"},
    {BattleAbilityType::AutoAttack, "AbilityAutoAttack"},
    {BattleAbilityType::AutoAttackRanged, "AbilityAutoAttackRanged"},
    {BattleAbilityType::AutoHeal, "AbilityAutoHeal"},
    {BattleAbilityType::Recover, "AbilityUltraRecover"},
    {BattleAbilityType::GiantSwing, "AbilityUltraGiantSwing"},
    {BattleAbilityType::GroundPound, "AbilityUltraGroundPound"},
    {BattleAbilityType::Volcano, "AbilityUltraVolcano"},
    {BattleAbilityType::Blitz, "AbilityUltraBlitz"},
    {BattleAbilityType::SmokeScreen, "AbilityUltraSmokeScreen"},
    {BattleAbilityType::Purge, "AbilityUltraPurge"},
    {BattleAbilityType::PurgePulse, "AbilityUltraPurgePulse"},
    {BattleAbilityType::Expel, "AbilityUltraExpel"},
    {BattleAbilityType::ExpelPulse, "AbilityUltraExpelPulse"},
    {BattleAbilityType::HealingWhirl, "AbilityUltraHealingWhirl"},
    {BattleAbilityType::Destruct, "AbilityUltraDestruct"},
    {BattleAbilityType::ShadowRush, "AbilityUltraShadowRush"},
    {BattleAbilityType::Judgement, "AbilityUltraJudgement"},
    {BattleAbilityType::BleedOff, "AbilityUltraBleedOff"},
    {BattleAbilityType::ShadowEye, "AbilityUltraShadowEye"},
    {BattleAbilityType::Shelter, "AbilityUltraShelter"},
    {BattleAbilityType::ShadowCamo, "AbilityUltraShadowCamo"},
    {BattleAbilityType::HeavyAttack1, "AbilityUltraHeavyAttack1"},
    {BattleAbilityType::DefenseDrive, "AbilityUltraDefenseDrive"},
    {BattleAbilityType::OffenseDrive, "AbilityUltraOffenseDrive"},
    {BattleAbilityType::DefensePulse, "AbilityUltraDefensePulse"},
    {BattleAbilityType::HeavyAttack2, "AbilityUltraHeavyAttack2"},
    {BattleAbilityType::AccuracyPulse, "AbilityUltraAccuracyPulse"},
    {BattleAbilityType::ShadowWave, "AbilityUltraShadowWave"},
    {BattleAbilityType::BellyDrum, "AbilityUltraBellyDrum"},
    {BattleAbilityType::HeavyAttack3, "AbilityUltraHeavyAttack3"},
    {BattleAbilityType::Screener, "AbilityUltraScreener"},
    {BattleAbilityType::ChargeAll, "AbilityUltraChargeAll"},
    {BattleAbilityType::LightArrow, "AbilityUltraLightArrow"},
    {BattleAbilityType::FullAoE, "AbilityUltraFullAoE"},
    {BattleAbilityType::PhaseBlade, "AbilityUltraPhaseBlade"},
    {BattleAbilityType::Blizzard, "AbilityUltraBlizzard"},
    {BattleAbilityType::ShadowBurst, "AbilityUltraShadowBurst"},
    {BattleAbilityType::Amaterasu, "AbilityUltraAmaterasu"},
    {BattleAbilityType::LightOfInspiration, "AbilityUltraLightOfInspiration"},
    {BattleAbilityType::ConcentratedOrder, "AbilityUltraConcentratedOrder"},
    {BattleAbilityType::LightOfDestroyDevil, "AbilityUltraLightOfDestroyDevil"},
    {BattleAbilityType::ViolentSlash, "AbilityUltraViolentSlash"},
    {BattleAbilityType::CrazyChain, "AbilityUltraCrazyChain"},
    {BattleAbilityType::ShadowErupt, "AbilityUltraShadowErupt"},
    {BattleAbilityType::FastShaut, "AbilityUltraFastShaut"},
    {BattleAbilityType::GuardScherm, "AbilityUltraGuardScherm"},
    {BattleAbilityType::VigourBurst, "AbilityUltraVigourBurst"},
    {BattleAbilityType::MagicStorm, "AbilityUltraMagicStorm"},
    {BattleAbilityType::NeutralizingFire, "AbilityUltraNeutralizingFire"},
    {BattleAbilityType::PlaceHolderUltra, "AbilityUltraPlaceHolder"},
    {BattleAbilityType::MedicamentIntensification, "AbilityUltraMedicamentIntensification"},
    {BattleAbilityType::BramblePhantom, "AbilityUltraBramblePhantom"},
    {BattleAbilityType::PunishingEdge, "AbilityUltraPunishingEdge"},
    {BattleAbilityType::SparksArrow, "AbilityUltraSparksArrow"},
    {BattleAbilityType::IsolateBattlefield, "AbilityUltraIsolateBattlefield"},
    {BattleAbilityType::Finale, "AbilityUltraFinale"},
    {BattleAbilityType::ArcaneStorm, "AbilityUltraArcaneStorm"},
    {BattleAbilityType::HidingEdge, "AbilityUltraHidingEdge"},
    {BattleAbilityType::Condemn, "AbilityUltraCondemn"},
    {BattleAbilityType::JudgingWill, "AbilityUltraJudgingWill"},
    {BattleAbilityType::CleftingWind, "AbilityUltraCleftingWind"},
    {BattleAbilityType::HiddenBitterness, "AbilityUltraHiddenBitterness"},
    {BattleAbilityType::CombatFury, "AbilityUltraCombatFury"},
    {BattleAbilityType::LightOfSeraing, "AbilityUltraLightOfSeraing"},
    {BattleAbilityType::DragonsBreath, "AbilityUltraDragonsBreath"},
    {BattleAbilityType::MagmaticExplosion, "AbilityUltraMagmaticExplosion"},
    {BattleAbilityType::ShadowBlast, "AbilityUltraShadowBlast"},
    {BattleAbilityType::ShieldOfGuard, "AbilityUltraShieldOfGuard"},
    {BattleAbilityType::DominatorOfBattlefield, "AbilityUltraDominatorOfBattlefield"},
    {BattleAbilityType::FlowerRain, "AbilityUltraFlowerRain"},
    {BattleAbilityType::Blooming, "AbilityUltraBlooming"},
    {BattleAbilityType::DarkCorrugation, "AbilityUltraDarkCorrugation"},
    {BattleAbilityType::Resplendent, "AbilityUltraResplendent"},
    {BattleAbilityType::CuttingEdgeHarvesting, "AbilityUltraCuttingEdgeHarvesting"},
    {BattleAbilityType::Illusion, "AbilityUltraIllusion"},
    {BattleAbilityType::LunarEclipse, "AbilityUltraLunarEclipse"},
    {BattleAbilityType::ApplyEffectOnHitSelf, "AbilityApplyEffectOnHitSelf"},
    {BattleAbilityType::ApplyEffectOnHitTakenSelf, "AbilityApplyEffectOnHitTakenSelf"},
    {BattleAbilityType::ApplyEffectOnDodgeSelf, "AbilityApplyEffectOnDodgeSelf"},
    {BattleAbilityType::ApplyEffectOnParrySelf, "AbilityApplyEffectOnParrySelf"},
    {BattleAbilityType::ApplyEffectOnCriticalSelf, "AbilityApplyEffectOnCriticalSelf"},
    {BattleAbilityType::ApplyEffectOnHeal, "AbilityApplyEffectOnHeal"},
    {BattleAbilityType::ApplyEffectOnHealReceive, "AbilityApplyEffectOnHealReceive"},
    {BattleAbilityType::ApplyEffectWhenHealthLow, "AbilityApplyEffectWhenHealthLow"},
    {BattleAbilityType::ApplyEffectWhenHealthHigh, "AbilityApplyEffectWhenHealthHigh"},
    {BattleAbilityType::PermanentBattleEffect, "AbilityPermanentBattleEffect"},
    {BattleAbilityType::ContinuousAggro, "AbilityContinuousAggro"},
    {BattleAbilityType::Memento, "AbilityMemento"},
    {BattleAbilityType::ClassBreaker, "AbilityClassBreaker"},
    {BattleAbilityType::ApplyEffectWhenNoEnemyAround, "AbilityApplyEffectWhenNoEnemyAround"},
    {BattleAbilityType::ApplyEffectAfterRepeatAutoAttack, "AbilityApplyEffectAfterRepeatAutoAttack"},
    {BattleAbilityType::BoostAttackAgainstDebuffed, "AbilityBoostAttackAgainstDebuffed"},
    {BattleAbilityType::ContinuousSuperCharge, "AbilityContinuousSuperCharge"},
    {BattleAbilityType::ApplyEffectWhenNotTakingDamage, "AbilityApplyEffectWhenNotTakingDamage"},
    {BattleAbilityType::ApplyEffectOnHitOther, "AbilityApplyEffectOnHitOther"},
    {BattleAbilityType::ApplyEffectOnHitTakenOther, "AbilityApplyEffectOnHitTakenOther"},
    {BattleAbilityType::StonePillarOnHit, "AbilityStonePillarOnHit"},
    {BattleAbilityType::HealWeakestAllyOnHit, "AbilityHealWeakestAllyOnHit"},
    {BattleAbilityType::AfterUltraApplyEffectToAllAlly, "AbilityAfterUltraApplyEffectToAllAlly"},
    {BattleAbilityType::AfterUltraApplyEffectToSelf, "AbilityAfterUltraApplyEffectToSelf"},
    {BattleAbilityType::AfterUltraMeteor, "AbilityAfterUltraMeteor"},
    {BattleAbilityType::AfterUltraIcePillar, "AbilityAfterUltraIcePillar"},
    {BattleAbilityType::AfterUltraStonePillar, "AbilityAfterUltraStonePillar"},
    {BattleAbilityType::BoostAttackByAccuracy, "AbilityBoostAttackByAccuracy"},
    {BattleAbilityType::AddPhysicalDamageByWisdom, "AbilityAddPhysicalDamageByWisdom"},
    {BattleAbilityType::PeriodicallySelfHeal, "AbilityPeriodicallySelfHeal"},
    {BattleAbilityType::StockpileCriticalRate, "AbilityStockpileCriticalRate"},
    {BattleAbilityType::ApplyEffectUnderBarrier, "AbilityApplyEffectUnderBarrier"},
    {BattleAbilityType::LeechOnNthAttack, "AbilityLeechOnNthAttack"},
    {BattleAbilityType::CriticalOnNthAttack, "AbilityCriticalOnNthAttack"},
    {BattleAbilityType::UltraChargeOnNthAttack, "AbilityUltraChargeOnNthAttack"},
    {BattleAbilityType::ParryRiposte, "AbilityParryRiposte"},
    {BattleAbilityType::DodgeHeal, "AbilityDodgeHeal"},
    {BattleAbilityType::MementoBarrier, "AbilityMementoBarrier"},
    {BattleAbilityType::MementoBlast, "AbilityMementoBlast"},
    {BattleAbilityType::MementoUltraCharge, "AbilityMementoUltraCharge"},
    {BattleAbilityType::PhysicalImmuneAfterTakenBigHit, "AbilityPhysicalImmuneAfterTakenBigHit"},
    {BattleAbilityType::ExpelOneOnAutoAttackHitAndBoostAttack, "AbilityExpelOneOnAutoAttackHitAndBoostAttack"},
    {BattleAbilityType::GenerateBarrierWhenNotTakingDamage, "AbilityGenerateBarrierWhenNotTakingDamage"},
    {BattleAbilityType::UltraChargeWhenReceiveBarrier, "AbilityUltraChargeWhenReceiveBarrier"},
    {BattleAbilityType::ParryBarrier, "AbilityParryBarrier"},
    {BattleAbilityType::ConvertChargeToBarrier, "AbilityConvertChargeToBarrier"},
    {BattleAbilityType::ChargeAfterBeingDodged, "AbilityChargeAfterBeingDodged"},
    {BattleAbilityType::StockpileAttackAfterBeingDodged, "AbilityStockpileAttackAfterBeingDodged"},
    {BattleAbilityType::ChargeOnStart, "AbilityChargeOnStart"},
    {BattleAbilityType::CamouflageAfterDamageTaken, "AbilityCamouflageAfterDamageTaken"},
    {BattleAbilityType::InflictBurnAfterContactDamageTaken, "AbilityInflictBurnAfterContactDamageTaken"},
    {BattleAbilityType::BoostAttackAgainstBarrier, "AbilityBoostAttackAgainstBarrier"},
    {BattleAbilityType::BoostAttackAgainstBurning, "AbilityBoostAttackAgainstBurning"},
    {BattleAbilityType::LeechOnHit, "AbilityLeechOnHit"},
    {BattleAbilityType::BoostAttackWhenHitpointLow, "AbilityBoostAttackWhenHitpointLow"},
    {BattleAbilityType::ForceDuel, "AbilityForceDuel"},
    {BattleAbilityType::BoostAttackAgainstTargetingAlly, "AbilityBoostAttackAgainstTargetingAlly"},
    {BattleAbilityType::AggroUp, "AbilityAggroUp"},
    {BattleAbilityType::AggroDown, "AbilityAggroDown"},
    {BattleAbilityType::BarrierPunisher, "AbilityBarrierPunisher"},
    {BattleAbilityType::BuffOrDebuffOnHit, "AbilityBuffOrDebuffOnHit"},
    {BattleAbilityType::ChanceOfInflictBurnAfterAttack, "AbilityChanceOfInflictBurnAfterAttack"},
    {BattleAbilityType::BuffOrDebuffHealReceiveOnHit, "AbilityBuffOrDebuffHealReceiveOnHit"},
    {BattleAbilityType::ChanceOfDoubleAttack, "AbilityChanceOfDoubleAttack"},
    {BattleAbilityType::SlowlyGainAttack, "AbilitySlowlyGainAttack"},
    {BattleAbilityType::BeforeUltraIcePillar, "AbilityBeforeUltraIcePillar"},
    {BattleAbilityType::AfterUltraDamageMitigation, "AbilityAfterUltraDamageMitigation"},
    {BattleAbilityType::OpeningCritDamage, "AbilityOpeningCritDamage"},
    {BattleAbilityType::PerfectMovement, "AbilityPerfectMovement"},
    {BattleAbilityType::IsolateTime, "AbilityIsolateTime"},
    {BattleAbilityType::Chivalry, "AbilityChivalry"},
    {BattleAbilityType::Reliant, "AbilityReliant"},
    {BattleAbilityType::Rusher, "AbilityRusher"},
    {BattleAbilityType::Duelyst, "AbilityDuelyst"},
    {BattleAbilityType::Lineage, "AbilityLineage"},
    {BattleAbilityType::Berserker, "AbilityBerserker"},
    {BattleAbilityType::Reaper, "AbilityReaper"},
    {BattleAbilityType::AceArcher, "AbilityAceArcher"},
    {BattleAbilityType::SafeMode, "AbilitySafeMode"},
    {BattleAbilityType::SharpEye, "AbilitySharpEye"},
    {BattleAbilityType::Attractor, "AbilityAttractor"},
    {BattleAbilityType::Apostle, "AbilityApostle"},
    {BattleAbilityType::RefreshPulse, "AbilityRefreshPulse"},
    {BattleAbilityType::CalmMind, "AbilityCalmMind"},
    {BattleAbilityType::Trickster, "AbilityTrickster"},
    {BattleAbilityType::ExtraLife, "AbilityExtraLife"},
    {BattleAbilityType::Sacrifice, "AbilitySacrifice"},
    {BattleAbilityType::Bully, "AbilityBully"},
    {BattleAbilityType::Cheerleader, "AbilityCheerleader"},
    {BattleAbilityType::SpikyArmor, "AbilitySpikyArmor"},
    {BattleAbilityType::Amplifier, "AbilityAmplifier"},
    {BattleAbilityType::Flipflop, "AbilityFlipflop"},
    {BattleAbilityType::BarrierPulse, "AbilityBarrierPulse"},
    {BattleAbilityType::BarrierGenerator, "AbilityBarrierGenerator"},
    {BattleAbilityType::HighCaster, "AbilityHighCaster"},
    {BattleAbilityType::Conversion, "AbilityConversion"},
    {BattleAbilityType::Valkyrie, "AbilityValkyrie"},
    {BattleAbilityType::Overpower, "AbilityOverpower"},
    {BattleAbilityType::Tyranny, "AbilityTyranny"},
    {BattleAbilityType::RoyalServant, "AbilityRoyalServant"},
    {BattleAbilityType::Overcomer, "AbilityOvercomer"},
    {BattleAbilityType::HolyBody, "AbilityHolyBody"},
    {BattleAbilityType::TwinXX, "AbilityTwinXX"},
    {BattleAbilityType::TwinXY, "AbilityTwinXY"},
    {BattleAbilityType::Cruelty, "AbilityCruelty"},
    {BattleAbilityType::Speedster, "AbilitySpeedster"},
    {BattleAbilityType::WallOff, "AbilityWallOff"},
    {BattleAbilityType::Protection, "AbilityProtection"},
    {BattleAbilityType::UnbendingWill, "AbilityUnbendingWill"},
    {BattleAbilityType::Perfection, "AbilityPerfection"},
    {BattleAbilityType::ChargeSteal, "AbilityChargeSteal"},
    {BattleAbilityType::CriticalProtection, "AbilityCriticalProtection"},
    {BattleAbilityType::Synchronizer, "AbilitySynchronizer"},
    {BattleAbilityType::GuardianAngel, "AbilityGuardianAngel"},
    {BattleAbilityType::PiercingBlade, "AbilityPiercingBlade"},
    {BattleAbilityType::EscapePortal, "AbilityEscapePortal"},
    {BattleAbilityType::Pressure, "AbilityPressure"},
    {BattleAbilityType::Disarm, "AbilityDisarm"},
    {BattleAbilityType::RuneSmash, "AbilityRuneSmash"},
    {BattleAbilityType::MidgardProtection, "AbilityMidgardProtection"},
    {BattleAbilityType::MagicAura, "AbilityMagicAura"},
    {BattleAbilityType::Anticaster, "AbilityAnticaster"},
    {BattleAbilityType::ChargedTaunt, "AbilityChargedTaunt"},
    {BattleAbilityType::BrambleTaunt, "AbilityBrambleTaunt"},
    {BattleAbilityType::ShadowSpace, "AbilityShadowSpace"},
    {BattleAbilityType::FlamingInspire, "AbilityFlamingInspire"},
    {BattleAbilityType::ChaosBooster, "AbilityFactionAtkBoosterChaos"},
    {BattleAbilityType::BalanceBooster, "AbilityFactionAtkBoosterBalance"},
    {BattleAbilityType::IronBooster, "AbilityFactionAtkBoosterIron"},
    {BattleAbilityType::PunishLight, "AbilityPunishLight"},
    {BattleAbilityType::CoveringFire, "AbilityCoveringFire"},
    {BattleAbilityType::CuttingEdge, "AbilityCuttingEdge"},
    {BattleAbilityType::SeeThrough, "AbilitySeeThrough"},
    {BattleAbilityType::AmuletWitch, "AbilityAmuletWitch"},
    {BattleAbilityType::ExperimentStart, "AbilityExperimentStart"},
    {BattleAbilityType::SparksShield, "AbilitySparksShield"},
    {BattleAbilityType::HarvestSoul, "AbilityHarvestSoul"},
    {BattleAbilityType::StrongWind, "AbilityStrongWind"},
    {BattleAbilityType::Inspire, "AbilityInspire"},
    {BattleAbilityType::BlessingOfWind, "AbilityBlessingOfWind"},
    {BattleAbilityType::HitOfDestiny, "AbilityHitOfDestiny"},
    {BattleAbilityType::Wither, "AbilityWither"},
    {BattleAbilityType::ClawSwipe, "AbilityClawSwipe"},
    {BattleAbilityType::BurningFist, "AbilityBurningFist"},
    {BattleAbilityType::ChainLightning, "AbilityChainLightning"},
    {BattleAbilityType::NurtureDarkness, "AbilityNurtureDarkness"},
}};

namespace {

// Decides three things below: ReadText takes its text from the developer reader,
// CreateBattleAbility lets PermanentBaseStat rows past its early return, and AbilityWarmUp does
// nothing.
bool IsDeveloperPipeline() { return Defines::AuthPipeline == AuthenticationPipline::Serverless; }

}  // namespace

// Answers an empty view for a type without an entry, which RegisterMaker and CreateBattleAbility
// use as their test for a known type.
std::string_view BattleAbilityFactory::ClassName(BattleAbilityType type) {
  const auto found = std::lower_bound(mAbilityClassTable.begin(), mAbilityClassTable.end(), type,
                                      [](const ClassEntry& entry, BattleAbilityType t) { return entry.mType < t; });
  // lower_bound gives the first entry whose type is not less than the one asked for, which may be
  // the next higher type, or end() beyond the last entry. Both tests are needed, and end() has to
  // be ruled out before mType is read.
  return found != mAbilityClassTable.end() && found->mType == type ? found->mClassName : std::string_view{};
}

// Makes a type buildable. The type needs an entry in the class table and the maker must not be
// empty, as CreateBattleAbility and AbilityWarmUp call the stored maker without another test.
// Either failure logs the same message, answers false and leaves the map unchanged.
bool BattleAbilityFactory::RegisterMaker(BattleAbilityType type, Maker maker) {
  if (ClassName(type).empty() || !maker) {
    Log::Error("ability type {0} carries no class", static_cast<int32_t>(type));
    return false;
  }
  // An assignment, so a second maker for the same type replaces the first and still answers true;
  // abilities already built are not touched.
  mAbilityClassMap[static_cast<int32_t>(type)] = maker;
  return true;
}

// Erasing a type that has no maker does nothing. The type's cached text stays, so registering it
// again does not read the text anew.
void BattleAbilityFactory::Unregister(BattleAbilityType type) { mAbilityClassMap.erase(static_cast<int32_t>(type)); }

// Looks at the makers, not at the class table: a type can have a class name and still answer
// false, and that is the case CreateBattleAbility warns about.
bool BattleAbilityFactory::IsRegistered(BattleAbilityType type) {
  return mAbilityClassMap.contains(static_cast<int32_t>(type));
}

std::optional<std::string> BattleAbilityFactory::ReadText(int32_t code) {
  // The developer pipeline does not fall back on the bundle: without a reader, no code has a text.
  if (IsDeveloperPipeline()) return mDeveloperTextReader ? mDeveloperTextReader(code) : std::nullopt;
  // The asset's name is the prefix with the plain decimal code directly after it, so code 1001 is
  // looked up as kTextPrefix followed by 1001, without padding.
  const auto asset = ABM::TryLoad<TextAsset>(std::string(kTextBundle), std::string(kTextPrefix) + std::to_string(code));
  if (!asset) return std::nullopt;
  return asset->text();
}

// Reads a type's text at its first use and answers from mTexts after that. The pointer refers into
// the cache, so it must not be kept across Clear.
const std::string* BattleAbilityFactory::GetText(BattleAbilityType type) {
  const auto code = static_cast<int32_t>(type);
  auto found = mTexts.find(code);
  // A missing text is stored as well, as an empty optional, so later calls for that type do not go
  // to the loader again; a text that turns up later is seen only after Clear. ReadText runs before
  // the entry exists, so an exception from it leaves nothing cached.
  if (found == mTexts.end()) found = mTexts.emplace(code, ReadText(code)).first;
  return found->second ? &*found->second : nullptr;
}

// Forgets what was read and what was warned about, while the registered makers stay. Afterwards
// the next use of a type reads its text again, and an unregistered type may log its warning once
// more.
void BattleAbilityFactory::Clear() {
  mTexts.clear();
  mLoggedCodes.clear();
}

// Null means that the slot yields no ability, and callers have to expect it: an empty slot, a
// missing text, a type without a maker and a malformed text all end that way. The unit may be null
// as far as this method goes, since it only passes it on. Init is not called here, so an ability
// built from a text comes back bound and parsed but not initialised.
std::unique_ptr<BattleAbility> BattleAbilityFactory::CreateBattleAbility(const std::shared_ptr<Wrapper::Gear>& gear,
                                                                         int32_t indexInGear, BattlePawn* pawn) {
  // The range test has to come before the cast below: -1 as size_t would be a huge index.
  if (!gear || indexInGear < 0 || indexInGear >= Wrapper::Gear::kAbilitySlots) return nullptr;
  const auto& row = gear->abilities()[static_cast<size_t>(indexInGear)];
  if (!row) return nullptr;

  // Template rows take their own way: neither the text cache nor the makers are consulted, Setup
  // and ParseDesc are not called here, and the assembler's object is returned as it is.
  if (row->mType == BattleAbilityType::TemplateAbility) {
    std::unique_ptr<BattleAbility> assembled = CreateTemplateAbility(gear, indexInGear, pawn);
    if (!assembled) Log::Warning("Template Ability can not be created. kind {0}", row->mKind);
    return assembled;
  }

  // Outside the developer pipeline these rows give no ability and no log line; inside it they go
  // on to the text lookup like other rows.
  if (!IsDeveloperPipeline() && row->mType == BattleAbilityType::PermanentBaseStat) return nullptr;
  const std::string* text = GetText(row->mType);
  // Comes before the maker lookup, so a type without a text returns silently even if it has no
  // maker either; the warning below concerns types whose text exists.
  if (!text) return nullptr;

  const auto code = static_cast<int32_t>(row->mType);
  const auto maker = mAbilityClassMap.find(code);
  if (maker == mAbilityClassMap.end()) {
    const std::string_view className = ClassName(row->mType);
    // insert reports true only the first time a code goes in, so ten slots with one unregistered
    // type log one line until Clear. The name is tested first, which keeps types without a class
    // name out of the set and the log.
    if (!className.empty() && mLoggedCodes.insert(code).second) {
      Log::Warning("ability type {0} has no class {1} yet: its slots give no ability", code, className);
    }
    return nullptr;
  }

  std::unique_ptr<BattleAbility> ability = maker->second();
  // Setup must come before ParseDesc, which takes the variant from the slot's row: for a row of
  // variant 2 an unbound object would read section 0 instead.
  ability->Setup(gear, indexInGear, pawn);
  try {
    // ParseDesc turns a std::exception from SerializeLine into a ParseError, so the handler below
    // covers bad values too. Lines ahead of the bad one are already applied by then; the half-set
    // ability is destroyed on return and does not reach the caller.
    ability->ParseDesc(*text);
  } catch (const BattleAbility::ParseError& e) {
    Log::Error("ability text {0}{1} (kind {2}): {3}", kTextPrefix, code, row->mKind, e.what());
    return nullptr;
  }
  return ability;
}

// Forwards to an assembler that is set elsewhere; a null gear or an unset assembler gives null.
// CreateBattleAbility calls this for template rows and logs the null, so nothing is logged here.
std::unique_ptr<BattleAbility> BattleAbilityFactory::CreateTemplateAbility(const std::shared_ptr<Wrapper::Gear>& gear,
                                                                           int32_t indexInGear, BattlePawn* pawn) {
  return gear && mTemplateAssembler ? mTemplateAssembler(gear, indexInGear, pawn) : nullptr;
}

// Builds from a kind and a level alone, so neither gear nor unit is passed on. It has an assembler
// of its own: setting one does not serve the other overload, and an unset one gives null.
std::unique_ptr<BattleAbility> BattleAbilityFactory::CreateTemplateAbility(int32_t abilityKind, int32_t level) {
  return mTemplateKindAssembler ? mTemplateKindAssembler(abilityKind, level) : nullptr;
}

// Lets a type request its assets ahead of use, on an object that is made and destroyed within the
// call. Setup is not called, so a Warmup override must manage without row, gear and unit: mData
// and mPawn are null and the type reads Nothing. The text comes from the caller, not from GetText,
// and a null one is skipped.
void BattleAbilityFactory::AbilityWarmUp(BattleAbilityType type, const std::string* desc) {
  if (type == BattleAbilityType::PermanentBaseStat || IsDeveloperPipeline()) return;
  const auto maker = mAbilityClassMap.find(static_cast<int32_t>(type));
  // Skipped without a warning and without marking the code in mLoggedCodes, so CreateBattleAbility
  // can still log it later.
  if (maker == mAbilityClassMap.end()) return;
  try {
    std::unique_ptr<BattleAbility> ability = maker->second();
    // Runs ahead of the text, so requests made here already exist if a line of the text then
    // throws.
    ability->Warmup();
    // Without a slot the instance reads section 0, which names the assets its lines request.
    if (desc) ability->ParseDesc(*desc);
  } catch (const std::exception& e) {
    // Covers more than the handler in CreateBattleAbility: a std::exception from the maker, Warmup
    // or the text is logged with the type's number and goes no further, so a caller that warms up
    // several types can carry on with the next.
    Log::Exception(e, "ability warm-up " + std::to_string(static_cast<int32_t>(type)));
  }
}
