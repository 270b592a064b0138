#pragma once
// What screen tests read of a hero list (UIModulePawnListing): the heroes of the whole
// list in its order, the heroes its entries show place by place, and the entry a hero
// is drawn on.

#include <cstdint>
#include <vector>

#include "model/PawnView.h"
#include "ui/widgets/UIModulePawnListing.h"

namespace test_support {

// Every hero of the list (all pages), in the list's order; 0 for an empty place.
inline std::vector<int32_t> ListedIds(const UIModulePawnListing* list) {
  std::vector<int32_t> ids;
  if (list)
    for (const auto& pawn : list->filteredList()) ids.push_back(pawn ? pawn->id() : 0);
  return ids;
}

// The heroes the entries show, entry by entry; 0 for an empty one.
inline std::vector<int32_t> ShownIds(const UIModulePawnListing* list) {
  std::vector<int32_t> ids;
  if (list)
    for (const auto& entry : list->Entries()) ids.push_back(entry->mPawn ? entry->mPawn->id() : 0);
  return ids;
}

// The entry showing the hero; null when no entry shows it.
inline UIModulePawnListing::PawnEntry* EntryOf(const UIModulePawnListing* list, int32_t id) {
  if (!list) return nullptr;
  for (const auto& entry : list->Entries())
    if (entry->mPawn && entry->mPawn->id() == id) return entry.get();
  return nullptr;
}

}  // namespace test_support
