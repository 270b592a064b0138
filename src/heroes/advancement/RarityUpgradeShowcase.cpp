#include "heroes/advancement/RarityUpgradeShowcase.h"

#include <cstdint>

#include "heroes/advancement/UISystemRarityUpgrade.h"
#include "model/PawnInstance.h"
#include "model/PawnView.h"
#include "platform/ComponentRegistry.h"
#include "state/LocalPlayer.h"
#include "ui/widgets/ShowcaseSetup.h"

void RarityUpgradeShowcase::Register() {
  auto r = ComponentRegistry::Register<RarityUpgradeShowcase>("RarityUpgradeShowcase");
  UISystem::AddProperties(r);
}

void RarityUpgradeShowcase::PostInit() {
  ShowcaseSetup::OpenBundles(true);
  std::shared_ptr<Wrapper::Pawn> target;
  if (LocalPlayer::pawns().empty()) {
    // The target first, then heroes of its kind at, above and below its rarity, and one of
    // another kind; only those at its rarity or above are offered as fodder.
    struct Sample {
      int32_t kind;
      int16_t rarity;
      int16_t level;
    };
    for (const Sample s : {Sample{kPawnKind, 3, 20}, Sample{kPawnKind, 3, 8}, Sample{kPawnKind, 4, 12},
                           Sample{kPawnKind, 6, 15}, Sample{kPawnKind, 2, 5}, Sample{kPawnKind + 3, 3, 9}}) {
      DataStructure::PawnInstance pi;
      pi.mID = LocalPlayer::NextPawnID();
      pi.mKind = s.kind;
      pi.mRarity = s.rarity;
      pi.mLevel = s.level;
      auto pawn = LocalPlayer::AddPawn(pi);
      if (!target) target = pawn;
    }
  } else {
    target = LocalPlayer::pawns().front();
  }
  UISystemRarityUpgrade::Show(target);
}
