#pragma once
// UISystemTeamStrategy: sets a team's per-position battle strategy (additive scene
// "TeamStrategySetting"). For each of the team's four positions the player may choose
// one target, one ultra and one support option from short fixed lists, within two
// limits that grow with the VIP level: how many positions may carry a strategy and how
// many of the three sections one position may set. Options may be locked behind a
// campaign chapter or a VIP level.
//
//   UISystemTeamStrategy::Show(teamID);  // only once feature TeamStrategy is unlocked
//
// The screen edits copies of the team's options; Save writes them into LocalTeamStrategy
// and sends each changed position (PlayerUpdateTeamMemberStrategy). Quit with unsaved
// changes asks first. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "state/LocalTeamStrategy.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class Text;

class UISystemTeamStrategy : public AnimatedScreen {
 public:
  using StrategyOption = LocalTeamStrategy::StrategyOption;

  enum class OptionStatus : int32_t { Undefined = 0, InUse = 1, Available = 2, Locked = 3 };

  static constexpr const char* kSceneName = "TeamStrategySetting";
  static constexpr int32_t kSectionCount = 3;  // target, ultra, support
  static constexpr int32_t kPositionCount = LocalTeamStrategy::kPositionCount;
  static constexpr float kCloseLinger = 2.0f;

  // The options offered in each section, in display order.
  static constexpr std::array<TargetPolicyOption, 7> AvailableTargets{
      TargetPolicyOption::Boss,    TargetPolicyOption::Minion, TargetPolicyOption::Strongest,
      TargetPolicyOption::Weakest, TargetPolicyOption::Knight, TargetPolicyOption::Rogue,
      TargetPolicyOption::Sage};
  static constexpr std::array<UltraPolicyOption, 3> AvailableUltras{
      UltraPolicyOption::TargetHighHP, UltraPolicyOption::AllyLowHP, UltraPolicyOption::SelfHighHP};
  static constexpr std::array<SupportPolicyOption, 3> AvailableSupports{
      SupportPolicyOption::Knight, SupportPolicyOption::Rogue, SupportPolicyOption::Sage};

  // Section layout: the n-th option (from 1) sits at startY - (n - 1) * space, and a
  // section is n * space + startHeight high.
  static constexpr float startY = 0.0f;
  static constexpr float startHeight = 50.0f;
  static constexpr float space = 70.0f;

  // The team whose strategy is edited; Show sets it.
  static inline int32_t mTeam = 0;

  static void Show(int32_t team);

  // The option of a section at a position (the value of the section's enumeration).
  static int32_t SectionValue(const StrategyOption& option, int32_t section);
  static void SetSectionValue(StrategyOption& option, int32_t section, int32_t value);
  // How many offered options a section has; 0 outside 0-2.
  static int32_t SectionSize(int32_t section);
  // The value of the offered option at an index of a section; 0 outside the list.
  static int32_t OfferedValue(int32_t section, int32_t index);

  OptionStatus GetStatus(int32_t section, int32_t index, int32_t position) const;
  int32_t displayPos() const { return mDisplayPos; }
  const std::array<StrategyOption, 4>& teamOptions() const { return mTeamOptions; }
  int32_t PositionsInUse() const;
  int32_t SectionsSet(int32_t position) const;

  // Player actions, as the scene's widgets call them.
  void OnTapOption(int32_t section, int32_t index);
  void OnTapPosition(int32_t position);
  void OnResetPosition(int32_t position);
  void OnButtonSave();
  void OnButtonQuit();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  struct OptionEntry {
    int32_t section = 0;
    int32_t index = 0;
    Ref<GameObject> mCheckBox;
    Ref<GameObject> mChecked;
    Ref<GameObject> mLock;
    Ref<Text> mLabel;
  };
  struct PositionTab {
    int32_t position = 0;
    Ref<GameObject> mReset;
    Ref<GameObject> mGlow;
    Ref<Text> mLabel;
  };

  void BuildSections();
  void BuildPositionTabs();
  void RefreshPositions();
  void RefreshPolicies();
  static void ShowNotice(const std::string& text);

  std::shared_ptr<LocalTeamStrategy::TeamSetting> mPlayerSetting;
  std::array<StrategyOption, 4> mTeamOptions{};
  int32_t mDisplayPos = 0;
  std::vector<OptionEntry> mEntries;
  std::array<PositionTab, 4> mPositionTabs{};
  Ref<Text> mPolicyCounter;
  Ref<Text> mPositionCounter;
};
