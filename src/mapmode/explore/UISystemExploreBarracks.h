#pragma once
// UISystemExploreBarracks: the Explore roster, the additive scene "ExploreBarracks",
// opened from the run's main menu and the party dashboard: MapBarracks over Explore's
// floor (rarity 5, heroes of lower rarity are never listed) and Explore's health, so a
// hero whose stored Explore health is spent is listed after every usable hero under the
// mark. Explore has no revive and shows no health slider. Main thread only.
//
//   UISystemExploreBarracks::Show();

#include <cstdint>

#include "mapmode/MapBarracks.h"

class UISystemExploreBarracks : public MapBarracks {
 public:
  static constexpr const char* kTypeName = "UISystemExploreBarracks";
  static constexpr const char* kSceneName = "ExploreBarracks";

  static void Show() { ShowScene(kSceneName); }
  static void Register() { RegisterScreen<UISystemExploreBarracks>(); }

 protected:
  int32_t MinPawnRarity() const override;
  UsableRule usableRule() const override;
  const char* logOwner() const override { return kTypeName; }
  void Init() override;
};
