#pragma once
// Registers the battle presentation's component types (the model rig and its clip
// catalogue, event receiver and settings, effect handlers, path renderers) with the
// component registry so model and effect templates can create them by name. The
// application calls it once at start-up, before loading any template.
void RegisterBattlePresentationComponents();
