#pragma once
// Registers the component types of the map modes' shared machinery (zone atmospheres)
// with the template factory: zone atmospheres and the walker "MapAgent".

void RegisterMapModeComponents();
