#pragma once
// Registers the render library's component types with the component factory.
void RegisterRenderComponents();
