#pragma once
// UIModuleMergeResult: the temple's result panel ("MergeSuccess" in its scene). After a
// merge or over-limit reply it plays a timed reveal of the raised hero: its 3D portrait
// bounces in, the star display turns from the old state to the new, and the first four
// attributes roll from the old hero's values to the new ones. Once the reveal has ended a
// tap on the background dismisses the panel and the temple shows what the fodder
// returned. Main thread only.

#include <cstdint>
#include <memory>

#include "heroes/advancement/MergePanel.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Animator;
class DialoguePortrait;
class GameObject;
class Image;
class Text;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Pawn;
}
namespace Wrapper {
class Pawn;
}

class UIModuleMergeResult : public MergePanel {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;
  static constexpr float kPortraitRemoveDelay = 0.12f;
  static constexpr float kRollDuration = 1.0f;

  // The new hero's and the old hero's cards, the rolling attribute values and the level cap.
  class PawnAttributeEntry {
   public:
    explicit PawnAttributeEntry(GameObject* root);
    ~PawnAttributeEntry();
    void Refresh(const PawnPtr& pawn, bool overLimit, const UIRuntimeSpriteHolder* sprites);
    GameObject* root() const { return mRoot.Get(); }
    GameObject* attribute() const { return mAttribute.Get(); }
    GameObject* newPawn() const;

   private:
    Ref<GameObject> mRoot;
    std::unique_ptr<UIInfoFiller::Pawn> mPawn;
    std::unique_ptr<UIInfoFiller::Pawn> mPawnOld;
    Ref<GameObject> mAttribute;
    Ref<Text> mMaxLevel;
  };

  // The hero one step below: one rarity (merge) or one limit break (over-limit) lower.
  static PawnPtr MakeOldPawn(const Wrapper::Pawn& pawn, bool overLimit, bool withLoadout);

  void TransitionOut() override;
  void SetPawn(const PawnPtr& pawn, bool overLimit);
  void OnButtonBackground();

  const PawnPtr& pawn() const { return mPawn; }
  bool overLimit() const { return mOverLimit; }
  bool allowSkip() const { return mAllowSkip; }
  DialoguePortrait* portrait() const;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;
  // The menu sound type played as the reveal begins.
  int32_t successSound = 0;

  UIModuleMergeResult();
  ~UIModuleMergeResult() override;
  static void Register();

 private:
  void Initialize() override;
  void ShowRarity(int rarity, int limitBreak);
  static void Restart(GameObject* object);
  static void Show(GameObject* object, bool on);
  Routine Reveal();

  PawnPtr mPawn;
  bool mOverLimit = false;
  bool mAllowSkip = false;
  bool mInitialized = false;
  std::unique_ptr<PawnAttributeEntry> mPawnAttribute;
  Ref<Image> mRarityBG;
  Ref<Image> mRarity;
  Ref<Image> mStarOverLimit;
  Ref<GameObject> mEffect;
  Ref<GameObject> mParts[3];
  Ref<GameObject> mPortraitRig;
  Ref<DialoguePortrait> mPortrait;
  Ref<Text> mTitle;
  RoutineHandle mReveal;
};
