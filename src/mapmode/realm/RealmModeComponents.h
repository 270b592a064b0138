#pragma once
// Registers the component types of the Realm map mode (the controller, its encounters and
// its battle stage) with the template factory.

void RegisterRealmModeComponents();
// The battle side's hooks that the Realm controller answers: the encounter a Realm battle
// fights and the return to the map when it has ended.
void InstallRealmModeHooks();
