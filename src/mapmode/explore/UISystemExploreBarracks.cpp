/*
 * Supplies the shared roster with Explore's rarity floor, usability rule and texts.
 */
#include "mapmode/explore/UISystemExploreBarracks.h"

#include "state/LocalExplore.h"

int32_t UISystemExploreBarracks::MinPawnRarity() const { return LocalExplore::MinPawnRarity(); }

// Hands over the function itself, so the roster can test each hero against LocalExplore.
MapBarracks::UsableRule UISystemExploreBarracks::usableRule() const { return &LocalExplore::IsPawnEnable; }

void UISystemExploreBarracks::Init() {
  MapBarracks::Init();
  Label("Header/Title", "explore_barracks_title");
  Label("Hint", "explore_barracks_hint");
}
