/*
 * Registers the dashboard component with the properties it shares with MapPartyDashboard.
 */
#include "mapmode/realm/UISystemRealmPartyDashboard.h"

void UISystemRealmPartyDashboard::Register() {
  auto r = ComponentRegistry::Register<UISystemRealmPartyDashboard>("UISystemRealmPartyDashboard");
  MapPartyDashboard::AddProperties(r);
}
