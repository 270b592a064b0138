#pragma once
// Registers the component types of the map modes' shared machinery (zone atmospheres)
// with the template factory.

void RegisterMapModeComponents();
