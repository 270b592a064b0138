#pragma once
// UISystemGuildDelegationTeam: the team set-up of one delegation (additive scene
// "GuildDelegationTeam"), opened from a delegation row's accept button. The player picks
// four heroes that meet the delegation's classes and power, by hand through the hero
// picker (a tap on the team list) or with the quick set, which takes the weakest team
// that meets both; start sends the team on the delegation in the first free team slot.
// Heroes already out on a delegation are never offered. The screen closes on its close
// button or when the guild cache applies the server's reply to the start. The team
// lives only while the screen is open. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/Ref.h"
#include "tables/GuildQuestTable.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;
class Text;
class UIModuleMerchandiseListing;
class UIModulePawnListing;
class UIRuntimeSpriteHolder;
namespace Wrapper {
class Pawn;
}

class UISystemGuildDelegationTeam : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "GuildDelegationTeam";
  static constexpr int32_t kTeamSize = 4;
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static void Register();
  // Opens the set-up for the delegation.
  static void Show(int32_t delegationIndex);
  // Closes the open set-up (the guild cache once a delegation has started).
  static void CloseOpen();

  // A hero the quick set may take: its base class and its shown power rating.
  struct Candidate {
    int32_t id = 0;
    int32_t baseClass = 0;
    float power = 0.0f;
  };
  // The weakest team meeting the classes and the power: per needed class (in order of
  // first need) the weakest candidates of that class, dropping the weakest spare one of
  // a class, round the requirement, while the team stays too weak. Candidate order is
  // the roster's; ties in power keep it. The ids in team order, or none when no team
  // of the candidates meets both.
  static std::optional<std::vector<int32_t>> QuickSetTeam(std::span<const int32_t> requiredClasses,
                                                          int32_t requiredPower, std::span<const Candidate> candidates);

  void Refresh();
  // The first four heroes become the team (missing places empty).
  void SetTeam(std::span<const PawnPtr> pawns);
  // Of a required class and not out on a running delegation.
  bool TeamMemberFilter(const PawnPtr& pawn) const;
  // The hero picker's order: team members first (in descending slot order), then higher
  // limit break, rarity and level, then lower class row and hero kind.
  int PawnComparer(const PawnPtr& a, const PawnPtr& b) const;

  void OnButtonStart();
  void OnButtonQuickSet();
  void OpenPicker();

  static int32_t DelegationIndex;
  int32_t TeamIndex = -1;
  std::vector<int32_t> RequiredClasses;
  int32_t RequiredPower = 0;
  const std::array<PawnPtr, kTeamSize>& team() const { return mPawns; }
  bool quickSetDisabled() const { return mQuickSetBtnDisabled; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

 protected:
  float tickInterval() const override { return 1.0f; }
  void Init() override;
  void PostInit() override;
  void BackToFocus(UISystem* prev) override;

 private:
  int32_t SlotOf(const PawnPtr& pawn) const;
  void ShowQuickSetTips();
  void QuickSet();

  std::vector<MerchInfo> mRewards;
  std::array<PawnPtr, kTeamSize> mPawns{};
  std::vector<int32_t> mPawnsInUse;
  std::shared_ptr<GuildQuestTable::Data> mDelegationData;
  bool mQuickSetBtnDisabled = true;
  bool mHasRequirement = false;

  Ref<Text> mPower;
  Ref<Button> mStart;
  Ref<GameObject> mClasses;
  Ref<GameObject> mQuickSetMask;
  Ref<UIModulePawnListing> mTeam;
  Ref<UIModuleMerchandiseListing> mRewardGrid;
  Ref<Text> mTitle;
};
