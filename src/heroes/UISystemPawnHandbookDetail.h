#pragma once
// UISystemPawnHandbookDetail: the full-screen card of one hero, the additive scene
// "PawnHandbookDetail": portrait, rarity flag, name and alias, faction and class icons,
// main skill and trait with tooltips, the base-rating chart, the hero's "obtained" voice
// line with its caption, and the buttons of the story, the merge preview and the salvage
// inspection. The mode of Show decides the rest: AddPawn presents a hero just obtained
// (opening sound and animation, the new-hero flag), PawnHandbook pages through every
// handbook hero. One card at a time; its static state stays until the next Show.
// Main thread only.

#include <cstdint>
#include <memory>

#include "heroes/HeroViewsForward.h"
#include "platform/AnimationCurve.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "ui/framework/UISystem.h"

class Animator;
class AudioSource;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RawImage;
class Text;
class UIModulePawnAttrPannel;
class UIModulePawnPagePortrait;
class UIRuntimeSpriteHolder;

class UISystemPawnHandbookDetail : public UISystem {
 public:
  enum class Mode : int32_t { ViewPawn = 0, AddPawn = 1, PawnHandbook = 2, Others = 3 };
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static constexpr const char* kSceneName = "PawnHandbookDetail";
  static constexpr int32_t kPortraitRectIndex = 3;
  static constexpr float kCloseLinger = 0.5f;
  static constexpr float kForcedCloseLinger = 2.0f;
  static constexpr float kVoiceDelay = 1.0f;
  static constexpr float kVoiceFadeTime = 1.0f;
  static constexpr float kSalvageWaitDelay = 0.2f;
  // Only heroes of rarity 1 and 2 are ever salvaged from the card.
  static constexpr int32_t kAutoSalvageRarityLimit = 2;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  AnimationCurve pawnVoiceAlphaCurve = AnimationCurve::FromPoints({{0.0f, 0.0f}, {1.0f, 1.0f}});

  UISystemPawnHandbookDetail();
  ~UISystemPawnHandbookDetail() override;

  // Opens the card unless the first tutorial guides are still running (then nothing).
  static void Show(PawnPtr pawn, Mode mode);
  // Salvage the hero instead of closing when the close button is pressed; set after Show.
  static void SetAutoSalvageFlag(bool value) { mAutoSalvage = value; }
  // A hero that only shows a kind: a fresh record with the kind and a rarity, in no
  // roster. Without a rarity, the highest the kind reaches by merging.
  static PawnPtr MakeDisplayPawn(int32_t pawnKind);
  static PawnPtr MakeDisplayPawn(int32_t pawnKind, int16_t rarity);

  static const PawnPtr& shownPawn() { return mPawn; }
  static Mode mode() { return mMode; }
  static bool autoSalvage() { return mAutoSalvage; }

  void CloseForcefully();
  void OnCloseButtonClick();
  void OnButtonStoryClick();
  void OnButtonPawnMergePreview();
  void OnButtonSalvageInspect();
  void OnButtonCloseSalvageInspect();
  void OnButtonShare() {}
  void OnEndSwipePortrait(int32_t offset);
  void PlayPawnVoice(float delay);
  void OnButtonSalvage();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void OutOfView() override;
  void BackToFocus(UISystem* prev) override;

 private:
  void Refresh(int32_t offset);
  void SetCaptionShown(bool shown);
  void FadeVoice(float from, float to);
  Routine FadeProcess(float from, float to);
  void StartWaitingForLoot();
  Routine WaitLootThenClose();

  static inline PawnPtr mPawn;
  static inline bool isNewHeroMode = false;
  static inline bool mAutoSalvage = false;
  static inline bool mEnableSwipe = false;
  static inline Mode mMode = Mode::ViewPawn;

  Ref<Animator> mAnimator;
  Ref<Button> mButtonClose;
  Ref<GameObject> mBackground;
  Ref<UIModulePawnPagePortrait> mPortrait;
  Ref<Text> mPawnName;
  Ref<Text> mPawnAlias;
  Ref<Image> mTopFlag;
  Ref<Image> mRarityFlag;
  Ref<Image> mFactionIcon;
  Ref<Image> mCareerIcon;
  Ref<GameObject> mPawnVoice;
  Ref<CanvasGroup> mPawnVoiceGroup;
  Ref<Text> mVoiceText;
  Ref<GameObject> mMainSkill;
  Ref<RawImage> mMainSkillIcon;
  Ref<Text> mMainSkillName;
  Ref<RawImage> mTraitIcon;
  Ref<Text> mTraitName;
  Ref<UIModulePawnAttrPannel> mAttributePannel;
  Ref<GameObject> mFrontCanvas;
  Ref<GameObject> mNewHeroFlag;
  Ref<GameObject> mButtonStory;
  Ref<GameObject> mStoryBubble;
  Ref<GameObject> mButtonSalvageInspect;
  Ref<GameObject> mButtonMergePreview;
  Ref<GameObject> mSalvageInspectViewer;
  Ref<RawImage> mSalvageSkillIcon;
  Ref<Text> mSalvageSkillName;
  Ref<Text> mSalvageSkillDesc;
  Ref<GameObject> mButtonPrev;
  Ref<GameObject> mButtonNext;
  Ref<AudioSource> mAudioSource;

  bool mHasHandbookData = false;
  bool mSalvageWindowFilled = false;
  bool mForcedClose = false;
  bool mSalvageInspectListening = false;
  RoutineHandle mVoicePlay;
  RoutineHandle mVoiceFade;
};
