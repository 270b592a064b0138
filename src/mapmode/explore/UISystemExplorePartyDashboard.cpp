/*
 * Fills the shared party slots with the active team and its Explore health, and sends taps on to
 * the barracks.
 */
#include "mapmode/explore/UISystemExplorePartyDashboard.h"

#include "state/LocalExplore.h"
#include "ui/framework/RegisteredScreen.h"

void UISystemExplorePartyDashboard::Register() {
  auto r = ComponentRegistry::Register<UISystemExplorePartyDashboard>("UISystemExplorePartyDashboard");
  MapPartyDashboard::AddProperties(r);
}

MapPartyDashboard::Party UISystemExplorePartyDashboard::party() {
  return ActiveTeamWithHealth(&LocalExplore::GetPawnHpPercent);
}

// The tapped hero is ignored: every slot opens the same roster.
void UISystemExplorePartyDashboard::OpenPawn(const RealmWrapper::Pawn&) {
  RegisteredScreen::OpenScene(kBarracksScreen, kBarracksScene);
}
