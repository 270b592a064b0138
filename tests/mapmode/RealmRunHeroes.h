#pragma once
// Run heroes fed to the Realm cache as the server's hero load carries them, for the tests
// of the Realm's party screens.

#include <cstdint>
#include <vector>

#include "net/NetReader.h"
#include "state/LocalPlayerTestWire.h"
#include "state/LocalRealm.h"

namespace realm_test {

// Hands the frame's body (its header cut off) to one of the Realm cache's handlers.
inline void Deliver(const TestFrame& frame, void (LocalRealm::*handler)(NetReader&)) {
  const std::vector<uint8_t> bytes = frame.bytes();
  const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
  NetReader reader(body);
  LocalRealm realm;
  (realm.*handler)(reader);
}

// One run hero of a hero load: the hero, made from the account's hero id + 1000,
// recruited in the zone at level 1, with its party order and flags and nothing spent.
inline void AddRunHero(TestFrame& frame, const wire::Hero& hero, int16_t order, int16_t flags,
                       int16_t recruitZone = 1) {
  wire::Add(frame, hero);
  // The account hero's id wraps for the extreme ids some tests give.
  const auto original = static_cast<int32_t>(static_cast<uint32_t>(hero.id) + 1000u);
  frame.I32(original).I16(recruitZone).I16(1).I16(order).I16(flags).I16(0).I32(0).I32(0).I32(0);
}

}  // namespace realm_test
