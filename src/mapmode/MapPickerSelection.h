#pragma once
// The single choice the map-mode pickers share: a tap makes an entry the chosen one
// (an entry not in the list, such as a common reward, leaves the choice as it is),
// every entry fades its highlight to match, and the confirm button answers once
// something is chosen. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/ExtensionFunctions.h"
#include "platform/Button.h"

// Returns the new chosen index (-1: none).
template <class Entry>
int32_t SelectPickerEntry(const std::vector<std::unique_ptr<Entry>>& entries, const Entry* tapped, int32_t chosen,
                          Button* confirm) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i].get() == tapped) chosen = static_cast<int32_t>(i);
  for (std::size_t i = 0; i < entries.size(); ++i) entries[i]->RefreshSelection(static_cast<int32_t>(i) == chosen);
  ExtensionFunctions::SetInteractable(confirm, chosen >= 0);  // its dimmed look follows
  return chosen;
}
