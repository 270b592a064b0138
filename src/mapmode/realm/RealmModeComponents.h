#pragma once
// Registers the component types of the Realm map mode (the controller, its encounters and
// its battle stage) with the template factory.

void RegisterRealmModeComponents();
// The hooks that the Realm controller answers: the encounter a Realm battle fights, the
// return to the map when it has ended, and whether a run is loaded (the roster's
// inRealmMode).
void InstallRealmModeHooks();
