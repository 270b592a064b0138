#pragma once
// Registers the platform layer's component types (labels, renderers, audio) with the
// component registry so scenes and templates can create them by name. The
// application calls it once at start-up, before loading any scene.
void RegisterPlatformComponents();
