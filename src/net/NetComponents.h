#pragma once
// Registers the net library's component types with the component registry, so scenes
// and templates can create them by name. The application calls it once at start-up,
// before loading any scene.
void RegisterNetComponents();
