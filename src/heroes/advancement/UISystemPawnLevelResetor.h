#pragma once
// UISystemPawnLevelResetor: the level reset, the additive scene "PawnLevelResetor". One
// owned hero of level 2 or more is returned to level 1 for a gold price; before the
// request the screen shows the hero as it will be and what comes back (the experience
// and silver of its levels, its awakening materials, its main loadout's gear). The reset
// first strips the hero: out of the defence teams (on the player's confirmation, when the
// hero is chosen), its passive skills off its active-team loadout (one SkillLearn each,
// each confirmed by the server) and its weapon and armour (a loadout update). The
// barracks opens it; its close button opens the barracks again.
//
// Every wait on a server reply is bounded by kReplyTimeout seconds of game time: a reply
// that does not come ends the sequence with the "level_reset_timeout" popup and the
// screen free again. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "model/SpecialTeam.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "tables/MerchInfo.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class Button;
class GameObject;
class NetReader;
class Text;
class UIModuleMerchandiseListing;
class UIModulePawnListing;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;
class UISystemInputBlocker;

class UISystemPawnLevelResetor : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static constexpr const char* kSceneName = "PawnLevelResetor";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kPollInterval = 0.1f;
  static constexpr float kReleaseDelay = 0.5f;
  static constexpr float kGearRemovalDelay = 0.1f;
  static constexpr float kSyncDelay = 0.2f;
  static constexpr float kResultOKDelay = 1.0f;
  static constexpr float kResultBodyDelay = 0.5f;
  // The longest wait, in game seconds, on the skill confirmations and on the reset reply.
  static constexpr float kReplyTimeout = 10.0f;
  // The defence teams a hero is released from, in this order.
  static constexpr std::array<SpecialTeam, 5> mDefenseTeams{SpecialTeam::ArenaDefense, SpecialTeam::GuildWar,
                                                            SpecialTeam::Xarena_Def_0, SpecialTeam::Xarena_Def_1,
                                                            SpecialTeam::Xarena_Def_2};

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  static void Show();

  // Listed heroes: level 2 or more, in no crystal slot, of the chosen class and faction.
  bool PawnFilter(const PawnPtr& pawn) const;
  // Whether the hero sits in a defence team; names gets the teams' localised names
  // (the Xarena teams named once). With release the hero leaves the arena and guild-war
  // teams and the first Xarena defence team holding it, each change sent.
  bool InDefenseTeam(const Wrapper::Pawn& pawn, std::string& names, bool release);

  // Read back by tests.
  const PawnPtr& selectedPawn() const { return mSelectedPawn; }
  const PawnPtr& preResultPawn() const { return mPreResultPawn; }
  const std::vector<MerchInfo>& previewResult() const { return mPreviewResult; }
  int32_t unequipSkillCount() const { return mUnequipSkillCount; }
  bool resetComplete() const { return mResetComplete; }
  bool sequenceRunning() const { return mInProgress; }
  UIModulePawnListing* PawnList() const;
  std::size_t highlightCount() const;
  std::size_t invalidCount() const;

  UISystemPawnLevelResetor();
  ~UISystemPawnLevelResetor() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void Refresh();
  void RefreshList();
  void RefreshMarks();
  void OnClassFilter(int index);
  void OnFactionFilter(int index);
  void OnTapPawn(const PawnPtr& pawn);
  void OnButtonClose();
  void OnButtonSelectedPawn();
  void OnButtonReset();
  void OnButtonPreResultPawn();
  void OnButtonOK();
  Routine ReleaseSequence(PawnPtr pawn);
  Routine ResetSequence();
  // Ends a sequence whose reply did not come: blockers closed, popup shown, screen free.
  void AbortOnTimeout();
  void HandleSkillLearn(NetReader& reader);
  void HandlePawnLevelReset(NetReader& reader);
  Button* Bind(const char* path, void (UISystemPawnLevelResetor::*handler)());

  PawnPtr mSelectedPawn;
  PawnPtr mPreResultPawn;
  std::vector<MerchInfo> mPreviewResult;
  int32_t mFilteredClass = 0;
  int32_t mFilteredFaction = 0;
  int32_t mUnequipSkillCount = 0;
  bool mResetComplete = false;
  bool mInProgress = false;
  std::vector<Ref<GameObject>> mHighlights;
  std::vector<Ref<GameObject>> mInvalids;

  Ref<UIModulePawnListing> mPawnList;
  Ref<UIModuleTabBar> mClassFilter;
  Ref<UIModuleTabBar> mFactionFilter;
  Ref<GameObject> mHighlightTemplate;
  Ref<GameObject> mInvalidTemplate;
  Ref<GameObject> mSelectedSlot;
  std::unique_ptr<UIInfoFiller::Pawn> mSelectedFiller;
  Ref<GameObject> mGuide;
  Ref<Button> mButtonReset;
  Ref<UIModuleMerchandiseListing> mPreview;
  std::unique_ptr<UIInfoFiller::Pawn> mPreviewPawnFiller;
  Ref<Text> mPriceLabel;
  Ref<GameObject> mResultWindow;
  Ref<GameObject> mResultBody;
  Ref<UIModuleMerchandiseListing> mResultList;
  std::unique_ptr<UIInfoFiller::Pawn> mResultPawnFiller;
  Ref<Button> mButtonOK;
  Ref<Animator> mEffect;
  Ref<UISystemInputBlocker> mBlocker;
};
