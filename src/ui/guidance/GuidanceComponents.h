#pragma once
// Registers the guidance library's component types (the driver, the guide window and
// its components) with the component factory.
void RegisterGuidanceComponents();
