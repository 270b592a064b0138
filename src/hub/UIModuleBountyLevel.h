#pragma once
// UIModuleBountyLevel: the bounty board's level panel ("LevelModule"). Two columns show
// the board's level and the next one, each with a star row for every star level of the
// tasks offered there; below them, the conditions of the current level for reaching the
// next with the player's progress. At the highest level there are no conditions. After
// a receive reply that raised the level (ShowLevelup) the columns show the level just
// left and the level reached, with an OK button and no conditions. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "hub/BountyPanel.h"
#include "hub/BountyStars.h"
#include "platform/Ref.h"

class Button;
class GameObject;
class RectTransform;
class Slider;
class Text;

class UIModuleBountyLevel : public BountyPanel {
 public:
  // The window's height without conditions and OK button; the scene sets it ("windowHeight")
  // to what its layout needs between the hub's bars.
  static constexpr float kDefaultWindowHeight = 700.0f;
  static constexpr float kLevelupExtra = 70.0f;
  static constexpr float kConditionExtra = 300.0f;

  // One column: a level's name and its star rows.
  class LevelCell {
   public:
    explicit LevelCell(GameObject* root);
    // Hidden without a table row for the level.
    void Refresh(int32_t level);
    GameObject* root() const { return mRoot.Get(); }
    // The star rows shown, each with its lit stars.
    std::vector<int> starRows() const;

   private:
    Ref<GameObject> mRoot;
    Ref<Text> mLevelName;
    Ref<GameObject> mTaskRoot;
    Ref<GameObject> mTaskTemplate;
    std::vector<std::pair<Ref<GameObject>, BountyStars>> mTaskGroup;
  };

  // One condition: star level s at least c times, with the received count.
  struct ConditionCell {
    Ref<GameObject> mObject;
    Ref<Text> mDescribe;
    Ref<Text> mLabelValue;
    Ref<Slider> mProgress;
  };

  // The level-up display, then open.
  void ShowLevelup();
  void OnButtonClose();
  void Refresh() override;

  bool showLevelup() const { return mShowLevelup; }
  float windowHeight() const { return mWindowHeight; }
  const LevelCell* levelReach() const { return mLevelReach.get(); }
  const LevelCell* levelNext() const { return mLevelNext.get(); }
  const std::vector<ConditionCell>& conditions() const { return mConditionList; }

  UIModuleBountyLevel();
  ~UIModuleBountyLevel() override;
  static void Register();

 protected:
  void Init() override;

 private:
  void AddCondition(int32_t starLevel, int32_t count);

  std::unique_ptr<LevelCell> mLevelReach;
  std::unique_ptr<LevelCell> mLevelNext;
  Ref<RectTransform> mWindows;
  Ref<GameObject> mCondition;
  Ref<GameObject> mConditionGroup;
  Ref<GameObject> mConditionTemplate;
  Ref<Button> mButtonOK;
  Ref<Text> mLabelTitle;
  std::vector<ConditionCell> mConditionList;
  bool mShowLevelup = false;
  float mWindowHeight = kDefaultWindowHeight;
  bool mInitialized = false;
};
