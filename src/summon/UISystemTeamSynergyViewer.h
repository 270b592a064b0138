#pragma once
// UISystemTeamSynergyViewer: explains the faction synergies (additive scene
// "TeamSynergyViewer"). It lists every synergy of the synergy table in six groups and
// colours the ones the given team activates: groups 1 to 4 hold the synergies of kinds
// 10, 20, 30 and 40, one each; group 5 the graded kinds 50, 60, 70 and group 6 the
// graded kinds 1 to 4, where only the highest active grade is coloured. A layout with a
// "Header" text is headed by the factions whose heroes its synergies count: Red, Green
// and Blue over the first group, Yellow over group 5 and Purple over group 6.
//
//   UISystemTeamSynergyViewer::Show(TeamSynergyTable::GetActiveSynergy(rows));
//
// Screens that open it by name pass up to three active kinds in the arguments. The rows
// stay in a static list until the next Show. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Ref.h"
#include "tables/TeamSynergyTable.h"
#include "ui/framework/AnimatedScreen.h"

class GameObject;
class Text;

class UISystemTeamSynergyViewer : public AnimatedScreen {
 public:
  using SynergyList = std::vector<std::shared_ptr<TeamSynergyTable::Data>>;

  static constexpr const char* kSceneName = "TeamSynergyViewer";
  static constexpr int32_t kLayoutCount = 6;
  static constexpr float kCloseLinger = 2.0f;
  static constexpr glm::vec4 activeColor{242 / 255.0f, 121 / 255.0f, 31 / 255.0f, 1.0f};
  static constexpr glm::vec4 inactiveColor{128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1.0f};

  // The rows to highlight.
  static inline SynergyList mActiveSynergyList;

  // Replaces the highlighted rows with a copy of these and loads the scene additively.
  static void Show(std::span<const std::shared_ptr<TeamSynergyTable::Data>> activeSynergy);

  // The shown lines of a layout (1 to 6), in order; empty for any other number.
  std::vector<Text*> Lines(int32_t layout) const;
  // The header of a layout (1 to 6), or null when the layout has none.
  Text* Header(int32_t layout) const;

  void OnButtonClose();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  static bool IsActive(const TeamSynergyTable::Data* row);
  // A line under the layout's grid, cloned from its template.
  Text* AddLine(int32_t layout, const std::string& text);
  void FillSingles(int32_t layout, int32_t kind);
  void FillGrades(int32_t layout, std::span<const int32_t> kinds);

  std::array<Ref<GameObject>, kLayoutCount> mLayout;
  std::array<Ref<GameObject>, kLayoutCount> mLineTemplates;
  std::array<Ref<Text>, kLayoutCount> mHeaders;
  std::array<std::vector<Ref<Text>>, kLayoutCount> mLines;
};
