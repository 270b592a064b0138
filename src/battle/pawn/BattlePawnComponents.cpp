#include "battle/pawn/BattlePawnComponents.h"

#include "battle/pawn/BattlePawn.h"
#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/presentation/BattleText.h"
#include "platform/ComponentRegistry.h"

void RegisterBattlePawnComponents() {
  ComponentRegistry::Register<BattlePawn>("BattlePawn");
  ComponentRegistry::Register<AIController>("AIController");
  // Combat text asks the abilities for their special number colour and auto flag.
  BattleText::SetAbilityQueries({[](const BattleAbility& a, BattleText::Gradient& g) {
                                   BattleAbility::TextGradient corners;
                                   if (!a.GetSpecialDamageNumberColor(corners)) return false;
                                   g = {corners[0], corners[1], corners[2], corners[3]};
                                   return true;
                                 },
                                 [](const BattleAbility& a) { return a.isAuto(); }});
}
