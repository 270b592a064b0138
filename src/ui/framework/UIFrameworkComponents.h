#pragma once
// Registers the screen framework's component types (tweens, springs, pulsing alpha and
// scale) with the component registry so templates and scenes can create them by name.
// The application calls it once at start-up, before loading any template.
void RegisterUIFrameworkComponents();
