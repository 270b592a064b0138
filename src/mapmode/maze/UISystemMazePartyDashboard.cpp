#include "mapmode/maze/UISystemMazePartyDashboard.h"

#include "state/LocalMaze.h"
#include "ui/framework/RegisteredScreen.h"

void UISystemMazePartyDashboard::Register() {
  auto r = ComponentRegistry::Register<UISystemMazePartyDashboard>("UISystemMazePartyDashboard");
  MapPartyDashboard::AddProperties(r);
}

MapPartyDashboard::Party UISystemMazePartyDashboard::party() {
  return ActiveTeamWithHealth(&LocalMaze::GetPawnHpPercent);
}

void UISystemMazePartyDashboard::OpenPawn(const RealmWrapper::Pawn&) {
  RegisteredScreen::OpenScene(kBarracksScreen, kBarracksScene);
}
