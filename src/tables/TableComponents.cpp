/*
 * Registers the table components, which here means LocalHotfix alone.
 */
#include "tables/TableComponents.h"

#include "tables/LocalHotfix.h"

void RegisterTableComponents() { LocalHotfix::Register(); }
