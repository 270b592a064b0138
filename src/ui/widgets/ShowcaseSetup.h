#pragma once
// ShowcaseSetup: what every developer screen does first. Its scene is loaded in place of
// the entrance (the entrance's managers beside it), so it opens the bundles and the art as
// the entrance does, and the hero screens fill a sample roster when the account has none.
// The samples it adds are the offline player's own records.

#include <cstdint>
#include <memory>

class GameObject;
namespace Wrapper {
class Gear;
}

namespace ShowcaseSetup {

// Starts the asset bundles and loads the sprite art; with loadTables, the data tables too,
// and the heroes' attribute scales by rarity as the sample server sends them (no server
// talks to a developer screen, and without them every hero would rate by its gear alone).
void OpenBundles(bool loadTables);

// The sample account's nickname, as the sample server's player load names it: every
// showcase that shows the player shows this one account.
inline constexpr const char* kSampleNickname = "Ann";

// The sample server's attribute scale of rarities 1 to 10.
inline constexpr float kSampleAttributeScales[10] = {1.0f, 1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f, 1.7f, 1.8f, 2.0f};

// The sample roster's spread: hero i has kind 101 + i % 12, rarity 1 + (i * rarityStep) % 10,
// level levelBase + i * levelStep and one limit break where limitBreakEvery divides i.
struct SampleRoster {
  int count = 12;
  int rarityStep = 3;
  int levelBase = 5;
  int levelStep = 4;
  int limitBreakEvery = 0;  // 0: none
};

// Adds the sample roster to the local player unless the roster already has heroes.
void AddSampleRoster(const SampleRoster& roster);

// A gear of the kind, level and quality added to the local player's inventory.
std::shared_ptr<Wrapper::Gear> AddSampleGear(int32_t kind, int16_t level, int16_t quality);

// A copy of the template at path under parent, at the anchored position (x, y); null
// when the template cannot be built.
GameObject* Place(const char* path, GameObject& parent, float x, float y);

}  // namespace ShowcaseSetup
