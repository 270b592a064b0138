#pragma once
// Registers the gear library's component types and the Show of its screens. The
// application calls it once at start-up, beside the other libraries' registrations and
// before loading any scene.
void RegisterGearComponents();
