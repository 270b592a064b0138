#pragma once
// Registers the component types of the Realm map's HUD markers and its map objects
// (portals, treasures, the revive spring, the facility, coins).

void RegisterRealmObjectComponents();
