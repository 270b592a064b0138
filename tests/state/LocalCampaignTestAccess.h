#pragma once
// Test-only write access to the campaign cache's chapter records: the fields the wire
// does not carry (the expedition's highest challenge level among them) are set here,
// everything else goes through the cache's handlers.

#include <map>

#include "model/ChapterRecord.h"
#include "state/LocalCampaign.h"

class LocalCampaignTestAccess {
 public:
  static std::map<int32_t, DataStructure::ChapterRecord>& chapterRecords() { return LocalCampaign::mChapterRecords; }
};
