#pragma once
// UISystemMazeKnapsack: the skills chosen in the Maze run, the additive scene
// "MazeKnapsack", opened by the run menu's inventory button: MapKnapsack over LocalMaze's
// cleared records and MazeSkillTable, in the full card look. Main thread only.

#include "mapmode/MapKnapsack.h"
#include "mapmode/maze/UISystemMazeSkillSelect.h"

class UISystemMazeKnapsack : public MapKnapsackScreen<UISystemMazeKnapsack, LocalMaze, UISystemMazeSkillSelect> {
 public:
  static constexpr const char* kSceneName = "MazeKnapsack";
  static constexpr const char* kTypeName = "UISystemMazeKnapsack";

  UISystemMazeKnapsack() : MapKnapsackScreen(SkillCell::Look::Full) {}

 protected:
  void SetTexts(GameObject& root) const override {
    MapKnapsack::FillTexts(root, "maze_knapsack_title", "maze_knapsack_empty");
  }
};
