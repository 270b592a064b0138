/*
 * Expands the message list into a table of values and names at compile time and finds names in it
 * by binary search, which relies on the order the static_assert checks.
 */
#include "net/PlayerMessage.h"

#include <algorithm>
#include <iterator>

namespace {

struct NameEntry {
  PlayerMessage id;
  std::string_view name;
};

// One entry per value, in the list's (ascending) order.
constexpr NameEntry kNames[] = {
#define PLAYER_MESSAGE(name, value) NameEntry{PlayerMessage::name, #name},
#define PLAYER_MESSAGE_SHARED(first, second, value) NameEntry{PlayerMessage::first, #first "/" #second},
#include "net/PlayerMessageList.inc"
#undef PLAYER_MESSAGE_SHARED
#undef PLAYER_MESSAGE
};

constexpr bool StrictlyAscending() {
  for (std::size_t i = 1; i < std::size(kNames); ++i) {
    // Equal neighbours fail as well, so a shared value needs a single PLAYER_MESSAGE_SHARED entry.
    if (kNames[i - 1].id >= kNames[i].id) return false;
  }
  return true;
}
static_assert(StrictlyAscending(), "the message list must be in ascending order of value without repeats");

}  // namespace

std::string_view PlayerMessageName(PlayerMessage id) {
  const auto* end = std::end(kNames);
  const auto* it =
      std::lower_bound(std::begin(kNames), end, id, [](const NameEntry& e, PlayerMessage v) { return e.id < v; });
  // For an unlisted number the search stops at the next higher entry or the end, hence both tests.
  return it != end && it->id == id ? it->name : std::string_view("Unknown");
}
