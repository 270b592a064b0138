#pragma once
// StrategyHelper: the helpers around a hero's three kinds of policy (target, ultra,
// support) and their secondary data (a class, a weapon type, a hero id, an amount or
// a percentage): the localised description of a policy with its data, the target
// policy names, the pickers that ask the player for a policy's secondary value, and
// the default battle strategy of a pawn at battle set-up.
//
// The pickers ask through the option picker screen. The battle library sits below the
// screen framework, so the screen installs itself here with SetOptionPickerOpener;
// until one has, a picker that needs an answer logs that the screen is missing and
// asks nothing. One picker is in progress at a time: opening a second before the
// first is answered replaces the stored policy, callback and converter, and the first
// picker's answer is then read with the second one's policy. Main thread only.

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "battle/BattleStrategyInfo.h"
#include "core/Hook.h"
#include "tables/AbilityTable.h"
#include "tables/PawnTable.h"

class StrategyHelper {
 public:
  // Receives the policy and its chosen secondary value.
  using SecondaryPolicyPickCallback = std::function<void(int16_t policy, int32_t policyData)>;
  // The names of the caller's team members offered for picking; without the edited
  // hero when includeSelf is false.
  using TeamOptionGenerator = std::function<std::vector<std::string>(bool includeSelf)>;
  // The hero id of the picked team member; 0 when none.
  using TeamIndexToIDConverter = std::function<int32_t(int32_t index, bool includeSelf)>;

  // Opens the option picker: title, option texts, slim grid layout, scrolling layout,
  // and the listener told the picked index.
  using OptionPickerOpener = std::function<void(const std::string& title, const std::vector<std::string>& options,
                                                bool slim, bool scroll, std::function<void(int32_t)> listener)>;
  // The screen class the pickers open, by its registered name.
  static constexpr const char* kOptionPickerScreen = "UISystemOptionPicker";
  // Installed by the option picker screen; an empty opener removes it.
  static void SetOptionPickerOpener(OptionPickerOpener opener);
  // Opens the option picker through the installed opener, or logs its absence.
  static void OpenOptionPicker(const std::string& title, const std::vector<std::string>& options, bool slim,
                               bool scroll, std::function<void(int32_t)> listener);

  // Localised "target_policy_desc_{n}", "ultra_policy_desc_{n}", "support_policy_desc_{n}"
  // with the data filled in where the policy has one. A hero or class the data names
  // that is not known fills in the data's number.
  static std::string GetTargetPolicyDesc(int16_t policy, int32_t policyData);
  // realm: the hero named by the data is one of the Realm run's heroes, else the roster's.
  static std::string GetUltraPolicyDesc(int16_t policy, int32_t policyData, bool realm);
  static std::string GetSupportPolicyDesc(int16_t policy, int32_t policyData, bool realm);
  // The localised "target_policy_{n}" of the target policies Default to Stackable.
  static std::array<std::string, 11> GetTargetPolicyOptions();

  // Each stores the policy and the callback (and the converter), then calls back at
  // once with data 0 when the policy takes no secondary value, else opens the picker.
  static void TargetPolicyCheckAndPickSecondary(int16_t policy, SecondaryPolicyPickCallback callback);
  static void UltraPolicyCheckAndPickSecondary(int16_t policy, SecondaryPolicyPickCallback callback,
                                               const TeamOptionGenerator& teamOptionGenerator,
                                               TeamIndexToIDConverter teamIndexToIDConverter);
  static void SupportPolicyCheckAndPickSecondary(int16_t policy, SecondaryPolicyPickCallback callback,
                                                 const TeamOptionGenerator& teamOptionGenerator,
                                                 TeamIndexToIDConverter teamIndexToIDConverter);

  // A pawn's strategy at set-up: the targeting preset of its hero row, the default
  // ultra policy of its ultra's policy group (UseWhenReady, 0 without an ultra), and
  // UseOnMostNeededAlly. heroRow may be null (no preset); ultraRow is null when the pawn
  // has no ultra.
  static BattleStrategyInfo BuildBattleStrategy(const PawnTable::Data* heroRow, const AbilityTable::Data* ultraRow);

  // Forgets the picker in progress (the opener stays installed).
  static void Clear();

 private:
  enum class Section { Target, Ultra, Support };

  static void Store(int16_t policy, SecondaryPolicyPickCallback callback, TeamIndexToIDConverter converter);
  static void Ask(Section section, const std::vector<std::string>& options);
  static void Answer(int32_t policyData);
  static void OnTargetSecondaryPicked(int32_t index);
  static void OnUltraSecondaryPicked(int32_t index);
  static void OnSupportSecondaryPicked(int32_t index);

  static inline int16_t mCachedPolicy = 0;
  static inline SecondaryPolicyPickCallback mCachedCallback;
  static inline TeamIndexToIDConverter mCachedTeamIndexToIDConverter;
  static inline HookFor<OptionPickerOpener> mOptionPickerOpener{"StrategyHelper::mOptionPickerOpener"};
};
