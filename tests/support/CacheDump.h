#pragma once
// A readable text dump of the caches that exist: the account cache (LocalPlayer), VIP
// (LocalVip), team strategies (LocalTeamStrategy) and the tower ranking lists
// (RecentChapterRecordsCache). Records with a field list (support/WireRecords.h) are
// printed field by field, the account record only with its fields off their defaults;
// containers of records without one are printed as counts, the empty ones
// left out. Reads only: no accessor
// that creates or switches anything is called.

#include <string>

std::string DumpCaches();
