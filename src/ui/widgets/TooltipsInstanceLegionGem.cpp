/*
 * Fills the gem-socket tooltip by finding the Legion hero named by param2 and handing it, its
 * loadout and the socket number in param3 to ShowSocket.
 */
#include "ui/widgets/TooltipsInstanceLegionGem.h"

#include "model/LegionLoadoutView.h"
#include "model/LegionPawnView.h"
#include "state/LocalLegion.h"
#include "ui/framework/TooltipsTrigger.h"

namespace {
constexpr float kLegionGemLocked = 128.0f, kLegionGemEmpty = 158.0f, kLegionGemFilled = 200.0f;
}  // namespace

void TooltipsInstanceLegionGem::RefreshContent(TooltipsTrigger& trigger) {
  std::shared_ptr<Wrapper::Loadout> loadout;
  std::shared_ptr<Wrapper::Pawn> hero = LocalLegion::GetLegionPawn(trigger.param2());
  // An unknown hero leaves both pointers null, and ShowSocket still runs with them.
  if (auto* legionHero = static_cast<LegionWrapper::Pawn*>(hero.get())) loadout = legionHero->loadout();
  (void)ShowSocket(loadout, hero, static_cast<int16_t>(trigger.param3()), kLegionGemLocked, kLegionGemEmpty,
                   kLegionGemFilled);
}
