#pragma once
// FillerCardShowcase: a developer screen (scene "FillerCards", registered in builds
// other than release) that shows the fillers on their authored cards over sample
// records (a refined weapon on the gear card, four shard cards, a player row, a guild
// row and a hero's detail card in its animated skin) and then opens the loot list popup on sample rewards, so that a
// screenshot run can photograph each. No flow of the game loads its scene.

#include <memory>
#include <vector>

#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

namespace UIInfoFiller {
class Gear;
class Guild;
class Pawn;
class Player;
class Shard;
}  // namespace UIInfoFiller

class FillerCardShowcase : public UISystem {
 public:
  FillerCardShowcase();
  ~FillerCardShowcase() override;
  static void Register();

 protected:
  void PostInit() override;

 private:
  Routine Sequence();

  std::unique_ptr<UIInfoFiller::Gear> mGear;
  std::vector<std::unique_ptr<UIInfoFiller::Shard>> mShards;
  std::unique_ptr<UIInfoFiller::Player> mPlayer;
  std::unique_ptr<UIInfoFiller::Guild> mGuild;
  std::unique_ptr<UIInfoFiller::Pawn> mHero;
};
