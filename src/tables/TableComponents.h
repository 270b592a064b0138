#pragma once
// Registers the scene components of the tables library by name (the hot-fix pass).

void RegisterTableComponents();
