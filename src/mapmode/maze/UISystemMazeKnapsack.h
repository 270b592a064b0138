#pragma once
// UISystemMazeKnapsack: the skills chosen in the run, the additive scene "MazeKnapsack",
// opened by the run menu's inventory button. One card per chosen skill (the select id of
// every cleared enemy record, keys without a skill row left out), best quality first; the
// list is built once when the screen opens and a tap on a card does nothing. Main thread
// only.
//
// Scene: the scroll content "Window/SkillGroup/Viewport/Content" with its inactive card
// "Template", "Window/ButtonClose", the empty hint "Window/EmptyHint".

#include <cstdint>
#include <memory>
#include <vector>

#include "mapmode/SkillCell.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class UIRuntimeSpriteHolder;

class UISystemMazeKnapsack : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "MazeKnapsack";
  static constexpr float closeLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  static void Show();
  // Below 0 when a goes first: the higher quality; keys without a skill row count as
  // equal to any key.
  static int SortComparer(int32_t a, int32_t b);
  // The keys in the knapsack's order (a stable sort by SortComparer).
  static std::vector<int32_t> Ordered(std::vector<int32_t> keys);

  void RefreshList();
  void OnButtonClose();
  const std::vector<std::unique_ptr<SkillCell>>& cells() const { return mSkillCells; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  Ref<GameObject> mGroupRoot;
  Ref<GameObject> mSkillTemplate;
  std::vector<std::unique_ptr<SkillCell>> mSkillCells;
};
