#pragma once

// Registers the map modes' developer scene components (the zone showcase) in developer
// builds; nothing in release builds.
void RegisterMapModeShowcaseComponents();
