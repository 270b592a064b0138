#pragma once
// Registers the component types of the widget library with the component factory.

void RegisterUIWidgetsComponents();
