#pragma once
// UISystemExploreKnapsack: the skills chosen in the Explore run, the additive scene
// "ExploreKnapsack", opened by the run menu's inventory button: MapKnapsack over
// LocalExplore's cleared records and ExploreSkillTable, best quality first, in the plain
// card look. Main thread only.

#include "mapmode/MapKnapsack.h"
#include "mapmode/explore/UISystemExploreSkillSelect.h"

class UISystemExploreKnapsack
    : public MapKnapsackScreen<UISystemExploreKnapsack, LocalExplore, UISystemExploreSkillSelect> {
 public:
  static constexpr const char* kSceneName = "ExploreKnapsack";
  static constexpr const char* kTypeName = "UISystemExploreKnapsack";

  UISystemExploreKnapsack() : MapKnapsackScreen(SkillCell::Look::Plain) {}

 protected:
  void SetTexts(GameObject& root) const override {
    MapKnapsack::FillTexts(root, "explore_knapsack_title", "explore_knapsack_empty");
  }
};
