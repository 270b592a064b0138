#include "battle/abilities/BattleAbilities.h"

#include "battle/abilities/AbilityAutoAttack.h"
#include "battle/abilities/AbilityAutoAttackRanged.h"
#include "battle/abilities/AbilityAutoHeal.h"
#include "battle/abilities/AbilityPermanentStatToAllAlly.h"
#include "battle/abilities/AbilityUltraAmaterasu.h"
#include "battle/abilities/AbilityUltraArcaneStorm.h"
#include "battle/abilities/AbilityUltraBlitz.h"
#include "battle/abilities/AbilityUltraBlizzard.h"
#include "battle/abilities/AbilityUltraBlooming.h"
#include "battle/abilities/AbilityUltraBramblePhantom.h"
#include "battle/abilities/AbilityUltraCleftingWind.h"
#include "battle/abilities/AbilityUltraConcentratedOrder.h"
#include "battle/abilities/AbilityUltraCondemn.h"
#include "battle/abilities/AbilityUltraCuttingEdgeHarvesting.h"
#include "battle/abilities/AbilityUltraDarkCorrugation.h"
#include "battle/abilities/AbilityUltraDestruct.h"
#include "battle/abilities/AbilityUltraDragonsBreath.h"
#include "battle/abilities/AbilityUltraFastShaut.h"
#include "battle/abilities/AbilityUltraFinale.h"
#include "battle/abilities/AbilityUltraFlowerRain.h"
#include "battle/abilities/AbilityUltraFullAoE.h"
#include "battle/abilities/AbilityUltraGiantSwing.h"
#include "battle/abilities/AbilityUltraGroundPound.h"
#include "battle/abilities/AbilityUltraHeavyAttack1.h"
#include "battle/abilities/AbilityUltraHeavyAttack2.h"
#include "battle/abilities/AbilityUltraHeavyAttack3.h"
#include "battle/abilities/AbilityUltraHiddenBitterness.h"
#include "battle/abilities/AbilityUltraIllusion.h"
#include "battle/abilities/AbilityUltraJudgement.h"
#include "battle/abilities/AbilityUltraJudgingWill.h"
#include "battle/abilities/AbilityUltraLightArrow.h"
#include "battle/abilities/AbilityUltraLightOfDestroyDevil.h"
#include "battle/abilities/AbilityUltraLightOfSeraing.h"
#include "battle/abilities/AbilityUltraLunarEclipse.h"
#include "battle/abilities/AbilityUltraMagicStorm.h"
#include "battle/abilities/AbilityUltraMagmaticExplosion.h"
#include "battle/abilities/AbilityUltraPhaseBlade.h"
#include "battle/abilities/AbilityUltraPlaceHolder.h"
#include "battle/abilities/AbilityUltraPunishingEdge.h"
#include "battle/abilities/AbilityUltraResplendent.h"
#include "battle/abilities/AbilityUltraShadowErupt.h"
#include "battle/abilities/AbilityUltraShadowEye.h"
#include "battle/abilities/AbilityUltraShadowRush.h"
#include "battle/abilities/AbilityUltraSmokeScreen.h"
#include "battle/abilities/AbilityUltraSparksArrow.h"
#include "battle/abilities/AbilityUltraViolentSlash.h"
#include "battle/abilities/AbilityUltraVolcano.h"
#include "battle/abilities/BattleAbilityFactory.h"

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
}
