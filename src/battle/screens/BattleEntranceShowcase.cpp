#include "battle/screens/BattleEntranceShowcase.h"

#include <array>
#include <string>

#include "battle/screens/UISystemBattleEntrance.h"
#include "core/ABM.h"
#include "model/BattleMode.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "model/TeamInstance.h"
#include "platform/ComponentRegistry.h"
#include "platform/SpriteBundle.h"
#include "state/LocalPlayer.h"
#include "tables/Table.h"

namespace {

struct SampleHero {
  int32_t kind;
  int16_t rarity;
  int16_t level;
};
// Heroes of every class and several factions, at mixed rarities.
constexpr std::array<SampleHero, 8> kRoster = {{{101, 3, 20},
                                                {102, 2, 18},
                                                {103, 4, 25},
                                                {104, 1, 12},
                                                {105, 5, 30},
                                                {106, 2, 16},
                                                {107, 3, 22},
                                                {108, 1, 10}}};
// Roster places of the members of the active team and of presets 1 and 2; -1 is empty.
constexpr std::array<std::array<int, 4>, 3> kTeams = {{{0, 1, 2, -1}, {0, 3, 2, 4}, {5, 6, 7, -1}}};

}  // namespace

void BattleEntranceShowcase::Register() {
  auto r = ComponentRegistry::Register<BattleEntranceShowcase>("BattleEntranceShowcase");
  UISystem::AddProperties(r);
}

void BattleEntranceShowcase::PostInit() {
  // Loaded in place of the entrance (its managers beside it): open the bundles and the
  // art as the entrance does.
  ABM::StartUp();
  if (AssetBundle* art = ABM::Open(std::string(SpriteBundle::kBundleName))) SpriteBundle::Load(*art);
  Table::LoadAll();
  if (LocalPlayer::pawns().empty()) {
    std::array<int32_t, kRoster.size()> ids{};
    for (size_t i = 0; i < kRoster.size(); ++i) {
      DataStructure::PawnInstance pi;
      pi.mID = LocalPlayer::NextPawnID();
      pi.mKind = kRoster[i].kind;
      pi.mRarity = kRoster[i].rarity;
      pi.mLevel = kRoster[i].level;
      ids[i] = pi.mID;
      (void)LocalPlayer::AddPawn(pi);
    }
    for (size_t t = 0; t < kTeams.size(); ++t)
      if (auto team = LocalPlayer::GetOrCreateTeam(static_cast<int32_t>(t)))
        for (size_t p = 0; p < 4; ++p)
          team->mMembers[p] = kTeams[t][p] < 0 ? 0 : ids[static_cast<size_t>(kTeams[t][p])];
  }
  UISystemBattleEntrance::Show(BattleMode::Xeno, kChapter, 0);
  UISystemBattleEntrance::SetClassRequirements({{.mBaseClass = 1, .mRequirement = 2}, {.mBaseClass = 3, .mRequirement = 1}});
  UISystemBattleEntrance::SetRarityRequirements(kRarityRequirement);
  UISystemBattleEntrance::SetPowerRatingRequirements(kPowerRequirement);
}
