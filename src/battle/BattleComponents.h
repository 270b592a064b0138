#pragma once
// Registers the battle's component types (the registry, the stage layout and its
// markers, the progression path, skirmish zones and the preloader) with the component
// registry so that the battle scene and the stage templates can create them by name.
// The application calls it once at start-up, before loading any scene.
void RegisterBattleComponents();
