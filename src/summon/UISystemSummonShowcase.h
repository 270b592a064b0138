#pragma once
// UISystemSummonShowcase: the full-screen reveal of one hero (additive scene
// "SummonShowcase"): its portrait with a shade, its rarity stars, its card (name,
// class) and four primary attributes. The reveal animation's own events light the
// stars (ShouldRevealRarity) and then play the hero's obtain voice line
// (ShouldPlayVoiceOver), after which a tap on the shade closes the screen. With
// auto-salvage, a hero of rarity 2 or less is salvaged by that tap instead: the salvage
// request goes out, the collected-loot popup shows what it brings, and the showcase
// closes once that popup closes. When the model is wanted, the hero stands as a 3D model
// on "PortraitRig", filmed by the screen's portrait camera into "ModelStage/View".
//
//   UISystemSummonShowcase::Show(pawn, false, true, false);   // full reveal, no salvage
//
// Screens that open it by name pass the hero's id (value0), 1 for the brief reveal
// (value1) and in value2 the bits 1 (no model) and 2 (auto-salvage). The arguments stay
// in statics until the next Show. Main thread only.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"
#include "ui/widgets/ViewsForward.h"

class Animator;
class DialoguePortrait;
class GameObject;
class RawImage;
class Text;
class UIModuleGridAnimation;
class UIRuntimeSpriteHolder;

class UISystemSummonShowcase : public AnimatedScreen {
 public:
  using PawnPtr = std::shared_ptr<Wrapper::Pawn>;

  static constexpr const char* kSceneName = "SummonShowcase";
  // Heroes of this rarity or lower are salvaged by the tap when auto-salvage is on.
  static constexpr int kSalvageRarity = 2;
  // The loot popup is looked for from this long after the salvage (game seconds).
  static constexpr float kLootPopupDelay = 1.0f;
  static constexpr float kCloseLinger = 2.0f;
  // The model leaves this long after the screen starts going out.
  static constexpr float kModelRemoveDelay = 0.12f;
  // The attributes shown, by attribute number: hit points, attack, defence, resistance.
  static constexpr std::array<int32_t, 4> displayAttributes{4, 5, 6, 7};

  static inline PawnPtr mPawn;
  static inline bool mBriefVersion = false;
  static inline bool mShowModel = false;
  static inline bool mAutoSalvage = false;

  // Stores the four arguments and loads the scene additively.
  static void Show(PawnPtr pawn, bool briefVersion, bool showModel, bool autoSalvage);
  // The open showcase, or null.
  static UISystemSummonShowcase* Current();
  // An attribute value as shown: cut to a whole number towards zero.
  static std::string AttributeText(float value);

  UISystemSummonShowcase();
  ~UISystemSummonShowcase() override;

  // Closes once; later calls do nothing.
  void CloseForcefully();
  bool closedForcefully() const { return mCloseForcefully; }
  // Events of the reveal animation.
  void ShouldRevealRarity();
  void ShouldPlayVoiceOver();
  void OnTap();
  bool animationEnded() const { return mAnimationEnded; }

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  Routine CloseAfterLootPopup();

  std::unique_ptr<UIInfoFiller::Pawn> mInfoFiller;
  Ref<GameObject> mStarGrid;
  Ref<UIModuleGridAnimation> mStarGridAnimation;
  Ref<RawImage> mPortrait;
  Ref<RawImage> mPortraitShade;
  Ref<DialoguePortrait> mModelPortrait;
  std::array<Ref<Text>, 4> mAttributes;
  bool mAnimationEnded = false;
  bool mCloseForcefully = false;
  bool mSalvaging = false;
};
