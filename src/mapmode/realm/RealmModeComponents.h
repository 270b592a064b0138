#pragma once
// Registers the component types of the Realm map mode with the template factory: the
// controller, its walker, encounters and battle stage, the HUD markers and the map
// objects (portals, treasures, the revive spring, the facility, coins). The client's
// composition calls it after RegisterMapModeComponents.

void RegisterRealmModeComponents();
// The hooks that the Realm controller answers: the encounter a Realm battle fights, the
// return to the map when it has ended, and whether a run is loaded (the roster's
// inRealmMode).
void InstallRealmModeHooks();
