#pragma once
// Registers the core library's component types (and the platform layer's, which it
// builds on) with the component registry, so scenes and templates can create them by
// name. The application calls it once at start-up, before loading any scene.
void RegisterCoreComponents();
