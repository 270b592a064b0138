#pragma once
// ClientComposition: the client's start-up composition. It registers every library's
// component types and fills every hook through which a lower library reaches one above
// it: the libraries' own installers, the state caches' answers to the battle modes
// (CacheHooks) and the hand-overs between libraries that no library links both sides of.
// The client's main calls it once before loading any scene; the composition test calls
// the same function and checks that no hook the client should fill is left empty.

#include <span>
#include <string_view>

void ComposeClient();

// A hook the composition leaves empty because its destination is not in this build.
struct UnbuiltDestination {
  std::string_view hook;    // the slot's registered name
  std::string_view reason;  // what is missing
};
std::span<const UnbuiltDestination> UnbuiltDestinations();
