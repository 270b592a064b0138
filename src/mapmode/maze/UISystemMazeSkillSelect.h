#pragma once
// UISystemMazeSkillSelect: the skill choice of a won Maze battle's treasure, the additive
// scene "MazeSkillSelect": MapSkillSelect over LocalMaze's records and MazeSkillTable, in
// the full card look (quality frame and limit mark); the choice goes out as
// MazeSelectSkill 7105 (encounter, skill key) and the run controller answers the reply.
// Main thread only.

#include "mapmode/MapSkillSelect.h"
#include "net/ServerRequest.h"
#include "state/LocalMaze.h"
#include "tables/MazeSkillTable.h"

class UISystemMazeSkillSelect
    : public MapSkillSelectScreen<UISystemMazeSkillSelect, LocalMaze, MazeSkillTable, &ServerRequest::MazeSelectSkill> {
 public:
  static constexpr const char* kSceneName = "MazeSkillSelect";
  static constexpr const char* kTypeName = "UISystemMazeSkillSelect";

  UISystemMazeSkillSelect() : MapSkillSelectScreen(SkillCell::Look::Full) {}

 protected:
  void SetTexts(GameObject& root) const override {
    MapSkillSelect::FillTexts(root, "maze_skill_select_title", "maze_skill_select_hint", "maze_skill_select_empty");
  }
};
