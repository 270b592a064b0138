#pragma once
// MapSeasonPartyDashboard: the party dashboard of a season mode (the Maze, Explore), which
// fights with the account's active team: the slots show that team's heroes, each with its
// remaining season health from the mode's cache (Cache::GetPawnHpPercent) as its energy
// bar, greyed out once the hero has fallen, and a tap on a hero opens the mode's
// barracks by type name. Self is the mode's dashboard, naming its type (kTypeName) and
// its barracks (kBarracksScreen, kBarracksScene). Main thread only.

#include <string>

#include "mapmode/MapPartyDashboard.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIRuntimeSpriteHolder.h"

template <class Self, class Cache>
class MapSeasonPartyDashboard : public MapPartyDashboard {
 public:
  static void Register() {
    auto r = ComponentRegistry::Register<Self>(std::string(Self::kTypeName));
    MapPartyDashboard::AddProperties(r);
  }
  // The dashboard under the HUD root (inactive or not); null when there is none.
  static Self* FindUnder(GameObject* hudRoot) { return dynamic_cast<Self*>(MapPartyDashboard::FindUnder(hudRoot)); }

 protected:
  Party party() override { return ActiveTeamWithHealth(&Cache::GetPawnHpPercent); }
  void OpenPawn(const RealmWrapper::Pawn&) override {
    RegisteredScreen::OpenScene(Self::kBarracksScreen, Self::kBarracksScene);
  }
  const char* logOwner() const override { return Self::kTypeName.data(); }
};
