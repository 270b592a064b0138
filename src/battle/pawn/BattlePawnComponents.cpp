#include "battle/pawn/BattlePawnComponents.h"

#include "battle/pawn/AIController.h"
#include "battle/pawn/BattleAbility.h"
#include "battle/pawn/BattlePawn.h"
#include "battle/presentation/BattleText.h"
#include "battle/presentation/UltraActivation.h"
#include "core/Events.h"
#include "platform/ComponentRegistry.h"

namespace {

// Turns the bus's activated ability into what the ultra screens read; it listens for as
// long as its screen keeps it.
struct UltraActivationRelay {
  explicit UltraActivationRelay(UltraActivation::Listener listener) : mListener(std::move(listener)) {}
  void On(BattleAbility* ability) {
    if (!ability) return;
    const BattlePawn* pawn = ability->battlePawn();
    mListener({ability->pawn(), ability->gear(), pawn ? pawn->GetSkinKind() : 0});
  }
  UltraActivation::Listener mListener;
  Events::HandlerPtr mHandler;
};

}  // namespace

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
  // The ultra screens hear of activated ultras through a relay that reads the ability.
  UltraActivation::SetRelayMaker([](UltraActivation::Listener listener) -> std::shared_ptr<void> {
    auto relay = std::make_shared<UltraActivationRelay>(std::move(listener));
    relay->mHandler = Events::Subscribe(EventEnum::UltraActivate, relay, &UltraActivationRelay::On);
    return relay;
  });
}
