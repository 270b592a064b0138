#pragma once
// CacheHooks: the battle libraries' hooks that the state caches answer: the Maze, Explore,
// Realm, Arena, guild war and Xarena caches, the account brief and guild info caches.
// The state library sits below the battle libraries, so the client joins them here.

// Installs the hooks; called once at start-up, after the components are registered.
void InstallCacheHooks();
