#pragma once
// Registers the component types of the Explore map mode with the template factory: the
// controller, its walker, zone, touch control, camera and audio, the battle stage, the
// map objects and the screens. The client's composition calls it after the Maze's.

void RegisterExploreModeComponents();
// The hooks the Explore controller answers: the encounter an Explore battle fights, the
// battle start the entrance records, the return to the map when the battle has ended,
// and the screens of the run.
void InstallExploreModeHooks();
