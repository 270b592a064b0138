#pragma once
// UISystemExploreSkillSelect: the skill choice of an Explore enemy record left with loot,
// the additive scene "ExploreSkillSelect" (opened from the treasure, its marker's button
// or the server's obtainable trigger): MapSkillSelect over LocalExplore's records and
// ExploreSkillTable, in the plain card look (no quality frame, no limit mark); the choice
// goes out as ExploreSelectSkill 7005 (encounter, skill key), input blocked until the run
// controller's reply. Main thread only.
//
//   UISystemExploreSkillSelect::Show(encounterId);

#include "mapmode/MapSkillSelect.h"
#include "net/ServerRequest.h"
#include "state/LocalExplore.h"
#include "tables/ExploreSkillTable.h"

class UISystemExploreSkillSelect : public MapSkillSelectScreen<UISystemExploreSkillSelect, LocalExplore,
                                                               ExploreSkillTable, &ServerRequest::ExploreSelectSkill> {
 public:
  static constexpr const char* kSceneName = "ExploreSkillSelect";
  static constexpr const char* kTypeName = "UISystemExploreSkillSelect";

  UISystemExploreSkillSelect() : MapSkillSelectScreen(SkillCell::Look::Plain) {}

 protected:
  void SetTexts(GameObject& root) const override {
    MapSkillSelect::FillTexts(root, "explore_skill_select_title", "explore_skill_select_hint",
                              "explore_skill_select_empty");
  }
};
