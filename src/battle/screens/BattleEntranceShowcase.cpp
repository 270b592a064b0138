/*
 * Puts the requirement entry screen on display with sample heroes, teams and entry conditions. All
 * the work happens in PostInit: it opens the bundles, fills the roster, builds the teams from
 * roster places, then shows the entry and sets its requirements.
 */
#include "battle/screens/BattleEntranceShowcase.h"

#include <array>
#include <cstddef>

#include "battle/screens/UISystemBattleEntrance.h"
#include "model/BattleMode.h"
#include "model/PawnView.h"
#include "model/TeamInstance.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/ShowcaseSetup.h"

namespace {

// Heroes of every class and several factions, at mixed rarities.
constexpr ShowcaseSetup::SampleRoster kRoster{.count = 8, .rarityStep = 3, .levelBase = 10, .levelStep = 3};
// Roster places of the members of the active team and of presets 1 and 2; -1 is empty.
constexpr std::array<std::array<int, 4>, 3> kTeams = {{{0, 1, 2, -1}, {0, 3, 2, 4}, {5, 6, 7, -1}}};

}  // namespace

void BattleEntranceShowcase::Register() {
  auto r = ComponentRegistry::Register<BattleEntranceShowcase>("BattleEntranceShowcase");
  UISystem::AddProperties(r);
}

void BattleEntranceShowcase::PostInit() {
  ShowcaseSetup::OpenBundles(true);
  // The sample heroes and teams are added only to an empty roster, so a player state that already
  // has heroes keeps its own.
  if (LocalPlayer::pawns().empty()) {
    ShowcaseSetup::AddSampleRoster(kRoster);
    const auto& roster = LocalPlayer::pawns();
    for (size_t t = 0; t < kTeams.size(); ++t)
      if (auto team = LocalPlayer::GetOrCreateTeam(static_cast<int32_t>(t)))
        for (size_t p = 0; p < 4; ++p) {
          // An empty place of -1 wraps to a huge index here, so the sign test below has to come
          // before the roster lookup; the member id is then 0.
          const auto place = static_cast<size_t>(kTeams[t][p]);
          team->mMembers[p] = kTeams[t][p] >= 0 && place < roster.size() ? roster[place]->id() : 0;
        }
  }
  UISystemBattleEntrance::Show(BattleMode::Xeno, kChapter, 0);
  UISystemBattleEntrance::SetClassRequirements(
      {{.mBaseClass = 1, .mRequirement = 2}, {.mBaseClass = 3, .mRequirement = 1}});
  UISystemBattleEntrance::SetRarityRequirements(kRarityRequirement);
  UISystemBattleEntrance::SetPowerRatingRequirements(kPowerRequirement);
}
