#include "mapmode/maze/UISystemMazePartyDashboard.h"

void UISystemMazePartyDashboard::Register() {
  auto r = ComponentRegistry::Register<UISystemMazePartyDashboard>("UISystemMazePartyDashboard");
  MapPartyDashboard::AddProperties(r);
}
