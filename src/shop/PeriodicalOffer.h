#pragma once
// PeriodicalOffer: what the list modules of both hubs do alike with a periodical bundle
// row (the recharge hub's weekly and monthly offers, the events hub's daily bundles):
// fill its option row, and answer a tap on it. Main thread only.

#include <cstdint>

#include "tables/PeriodicalBundleTable.h"

class OptionEntry;

namespace PeriodicalOffer {

// Contents and discount; a free bundle reads "periodbundle_free" with its red dot, a paid
// one its catalogue price.
void Fill(OptionEntry& entry, const PeriodicalBundleTable::Data& row);

enum class Tap : int32_t {
  NoneLeft = 0,  // "monthly_bundle_limit_reach" shown, nothing sent
  Claimed = 1,   // the free take sent
  Paid = 2,      // a paid bundle with takes left: the caller decides
};
// With no takes left the player is told; a free bundle is taken.
Tap Take(const PeriodicalBundleTable::Data& row, int32_t left);

}  // namespace PeriodicalOffer
