#pragma once
// UISystemPawn: the hero detail screen, the template "Prefabs/Barracks/Pawn" built as the
// object "Pawn". One owned hero at a time: its portrait (a still picture or its animated
// skin model), level, rarity, power rating and four main attributes, the costs of the
// next level and the level-up by press and hold, the weapon, armour and skill slots of
// the attribute panel, one-tap wear and unwear, a voice line with its subtitle bubble,
// the full attribute list, sharing the hero to the world chat, and the ways on to the
// advancement, story and skin screens. The player pages through the list given to Show
// by swiping the portrait or with the page buttons, wrapping at both ends.
//
// Loadout edits change the shown loadout locally; one-tap wear sends them at once, the
// rest go with the loadout sync when the screen closes. The level-up is previewed on a
// local copy of the hero, each level charged against what the account holds, and one
// PawnUpgrade request carries the target level when the hold ends. Ticks every 0.05 s
// of unscaled time. Main thread only.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "heroes/HeroViewsForward.h"
#include "platform/AnimationCurve.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/AnimatedScreen.h"

class Animator;
class AudioSource;
class Button;
class CanvasGroup;
class GameObject;
class NetReader;
class PawnAttributeAggregator;
class Text;
class UIModulePawnAttribute;
class UIModulePawnFaction;
class UIModulePawnPagePortrait;
class UIRuntimeSpriteHolder;
enum class AttributeType : int32_t;
namespace DataStructure {
class PawnInstance;
}

class UISystemPawn : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  using PawnList = std::vector<PawnPtr>;

  static constexpr const char* kTemplatePath = "Prefabs/Barracks/Pawn";
  static constexpr const char* kObjectName = "Pawn";
  static constexpr const char* attributePagePrefString = "pawn_attribute_page";
  static constexpr const char* lastSharePawnTimePrefString = "last_share_pawn_time";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kReplaceLinger = 0.01f;
  static constexpr float kWindowHideDelay = 0.3f;
  static constexpr float kVoiceTail = 2.0f;
  static constexpr float kVoiceFadeTime = 1.0f;
  static constexpr float kLevelUpLabelLife = 1.2f;
  static constexpr int64_t kShareInterval = 300;
  static constexpr float mQuickUpgradeInterval = 0.1f;
  // The attributes the screen lists; the first four are its main lines.
  static const std::array<AttributeType, 12> mAbilityInfoEnum;

  // Closes an open hero detail screen, remembers the hero and the list to page through
  // (null: no paging), builds the template and returns its screen (null when it could
  // not be built).
  static UISystemPawn* Show(PawnPtr pawn, const PawnList* list);
  // The hero at index of the list (an index outside it: the last hero); null and
  // nothing opened for a null or empty list.
  static UISystemPawn* Show(const PawnList* list, int32_t index);
  static const PawnPtr& displayPawn() { return mDisplayPawn; }
  static const std::optional<PawnList>& pawnList() { return mPawnList; }

  // ---- Template settings --------------------------------------------------------------
  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  std::string audioLevelupBundle;
  std::string audioLevelup;
  AnimationCurve pawnVoiceAlphaCurve = AnimationCurve::FromPoints({{0.0f, 0.0f}, {1.0f, 1.0f}});

  // ---- Operations ---------------------------------------------------------------------
  void RefreshAll();
  void OnGearInfoChanged();
  void SetActived(bool active);
  void SetPawn(const PawnPtr& pawn);
  void RefreshAttributes();
  void RefreshGeneralInfo();
  // Pages by offset (-1, 0 or +1): 0 recentres the portrait; the list wraps once.
  void OnEndSwipePortrait(int32_t offset);
  void PlayPawnVoice(float tailDelay);

  // ---- Controls -----------------------------------------------------------------------
  void OnButtonClose();
  void OnButtonPrev() { OnEndSwipePortrait(-1); }
  void OnButtonNext() { OnEndSwipePortrait(1); }
  void OnButtonAwaken();
  void OnButtonLimitBreak();
  void OnButtonMergePreview();
  void OnButtonStarStone();
  void OnButtonStory();
  void OnButtonSkin();
  void OnButtonInspect();
  void OnButtonOnetimeWear();
  void OnButtonOnetimeUnwear();
  void OnButtonSharePawn();
  void OnButtonAbilityInfo();
  void OnButtonPawnVoice() { PlayPawnVoice(kVoiceTail); }
  void OnButtonTrait();
  void OnGrowthOptionSelected(int32_t index);
  void OnButtonUpgradeDown();
  void OnButtonUpgradeUp();
  void EndQuickUpgrad();

  // ---- State read by tests and panels -------------------------------------------------
  const std::shared_ptr<Wrapper::Loadout>& loadout() const { return mLoadout; }
  UIModulePawnAttribute* attributeModule() const;
  const PawnPtr& fakePawn() const { return mFakePawn; }
  bool quickUpgrading() const { return mBenginQuickUpgrade; }
  float quickUpgradeTicks() const { return mQuickUpgradeTicks; }
  bool artViewing() const { return mArtViewing; }
  int32_t attributePage() const { return mAttributePage; }
  int16_t leftLimitBreakPoint() const { return mLeftLimitBreakPoint; }
  // The subtitle key of the running voice line; empty when none was picked.
  const std::string& voiceTextKey() const { return mVoiceTextKey; }
  // The gain text of the level-gain feedback: a "title +gain" line per main attribute
  // that rose since the previous refresh.
  std::string GetLevelUpText();
  // The leading number of an attribute value text ("120 - 140" gives 120); 0 without one.
  static int64_t LeadingNumber(const std::string& text);

  float tickInterval() const override { return 0.05f; }

  UISystemPawn();
  ~UISystemPawn() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void Tick(float deltaTime) override;
  void TransitionOut() override;
  void BackToFocus(UISystem* prev) override;
  void AboutToClose() override;

 private:
  Button* Bind(GameObject* under, const char* path, void (UISystemPawn::*handler)());
  void BuildTraitViewer();
  void BuildAbilityViewer();
  void HideWindow(const Ref<GameObject>& window);
  void OnBeginSwipePortrait();
  void QuickUpgradeStep(float deltaTime);
  void BuildFakePawn();
  void PlayLevelUpFeedback();
  void HandlePawnUpgrade(NetReader& reader);
  void FadeVoice(float from, float to);
  void ShowSubtitle(const std::string& key, bool picked);
  Routine FadeProcess(float from, float to, float duration);
  // The hero the level area and the attributes show: the preview during a hold.
  const PawnPtr& ShownPawn() const;
  std::vector<std::pair<std::string, std::string>> ListAttributeTexts();

  static inline PawnPtr mDisplayPawn;
  static inline std::optional<PawnList> mPawnList;

  std::shared_ptr<Wrapper::Loadout> mLoadout;
  std::shared_ptr<PawnAttributeAggregator> mAttributeAggregator;
  std::unique_ptr<UIInfoFiller::Pawn> mInfoFiller;
  Ref<UIModulePawnAttribute> mAttributeModule;
  Ref<UIModulePawnFaction> mFaction;
  Ref<UIModulePawnPagePortrait> mPortrait;
  Ref<Animator> mAnimator;
  Ref<GameObject> mContent;
  Ref<GameObject> mSkinViewer;
  Ref<GameObject> mGearViewer;
  Ref<GameObject> mTraitViewer;
  Ref<GameObject> mAbilityViewer;
  Ref<GameObject> mAbilityTemplate;
  std::vector<Ref<GameObject>> mAbilityCellList;
  Ref<Text> mLevel;
  std::array<Ref<Text>, 4> mAbilityValues;
  std::array<Ref<Text>, 4> mAbilityTitles;
  Ref<Text> mLabelExp;
  Ref<Text> mLabelSilver;
  Ref<Text> mLabelBadge;
  Ref<Text> mNotice;
  Ref<Button> mButtonLevelUp;
  Ref<Button> mButtonAwaken;
  Ref<Button> mButtonLimitBreak;
  Ref<Button> mButtonSkin;
  Ref<Button> mButtonWear;
  Ref<Button> mButtonStory;
  Ref<Button> mButtonMergePreview;
  Ref<Button> mButtonPrev;
  Ref<Button> mButtonNext;
  Ref<GameObject> mPawnBG;
  Ref<GameObject> mEffectLevelUp;
  Ref<GameObject> mLevelUpLabel;
  Ref<AudioSource> mAudioSource;
  Ref<GameObject> mPawnVoice;
  Ref<CanvasGroup> mPawnVoiceGroup;
  Ref<Text> mVoiceText;
  RoutineHandle mVoicePlay;
  RoutineHandle mVoiceFade;
  std::string mVoiceTextKey;
  bool mVoiceStarted = false;

  int32_t mAttributePage = 0;
  bool mArtViewing = false;
  int16_t mLeftLimitBreakPoint = 0;
  int16_t mOldLevel = 0;
  std::map<std::string, std::string> mOldAttrVal;

  // Level-up hold.
  bool mBenginQuickUpgrade = false;
  float mQuickUpgradeMinPressTime = 0.5f;
  float mQuickUpgradeTicks = 0.0f;
  std::shared_ptr<DataStructure::PawnInstance> mFakePawnInstance;
  PawnPtr mFakePawn;
  int64_t mExpCost = 0;
  int64_t mSilverCost = 0;
  int64_t mCostBadge = 0;
};
