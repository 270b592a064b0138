#pragma once
// Registers the component types of the Maze map mode with the template factory: the
// controller, its walker, zone, touch control, camera and audio, the battle stage, the
// talent picker and the map objects. The client's composition calls it after
// RegisterMapModeComponents.

void RegisterMazeModeComponents();
// The hooks the Maze controller answers: the encounter a Maze battle fights, the battle
// start the entrance records, the return to the map when the battle has ended.
void InstallMazeModeHooks();
