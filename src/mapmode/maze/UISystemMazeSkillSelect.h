#pragma once
// UISystemMazeSkillSelect: the skill choice of a won Maze battle's treasure, the additive
// scene "MazeSkillSelect". Shows one card per skill the server offered on the
// encounter's record (Skill1 to Skill3, zeros and keys without a skill row left out);
// a tap on a card sends the choice (MazeSelectSkill 7105: encounter, skill key) once
// per filling and closes the screen. The run controller answers the reply. Closing by
// the button sends nothing and leaves the treasure on the map. Main thread only.
//
// Scene: "Window/SkillGroup" with its inactive card "Template", "Window/ButtonClose".

#include <cstdint>
#include <memory>
#include <vector>

#include "mapmode/SkillCell.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class UIRuntimeSpriteHolder;

class UISystemMazeSkillSelect : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "MazeSkillSelect";
  static constexpr float closeLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // The encounter whose offers the next opening shows.
  static inline int32_t mEncounterID = 0;

  static void Show(int32_t encounterId);
  // The offer of a skill key; none without a row.
  static std::optional<SkillCell::Offer> OfferOf(int32_t key);

  // Sends the choice and closes; nothing once a choice of this filling was sent.
  void SelectSkill(int32_t selectId);
  void OnButtonClose();
  const std::vector<std::unique_ptr<SkillCell>>& cells() const { return mSkillCells; }
  bool hadRequest() const { return mHadRequest; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  Ref<GameObject> mGroupRoot;
  Ref<GameObject> mSkillTemplate;
  std::vector<std::unique_ptr<SkillCell>> mSkillCells;
  bool mHadRequest = false;
};
