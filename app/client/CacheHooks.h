#pragma once
// CacheHooks: the battle modes' hooks that the Maze, Explore and Xarena caches and the
// account brief cache answer.
// The state library sits below the battle libraries, so the client joins them here.

// Installs the hooks; called once at start-up, after the components are registered.
void InstallCacheHooks();
