#include "mapmode/explore/ExploreModeHooks.h"

// Every slot exists (and is listed) from start-up, used or not.
template class MapRunHooks<ExploreModeHookNames>;
