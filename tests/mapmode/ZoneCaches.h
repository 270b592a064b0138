#pragma once
// The three modes' caches, emptied around each zone test.

#include "state/LocalExplore.h"
#include "state/LocalMaze.h"
#include "state/LocalRealm.h"

inline void ClearMapModeCaches() {
  LocalRealm::ClearAll();
  LocalExplore::ClearAll();
  LocalMaze::ClearAll();
}
