#pragma once
// UISystemSkinShowcase: the full-screen reveal of a skin just obtained, the additive
// scene "SkinShowcase": the skin's portrait art, its name (revealed by the animation),
// attribute line and description, optionally the hero model wearing it, and the hero's
// "obtain" voice line. Taps close it only once the animation reached its voice cue, so
// the reveal cannot be skipped before that point. While it is open the hero detail
// screen underneath is hidden. One showcase at a time. Main thread only.

#include <memory>
#include <string>

#include "heroes/HeroViewsForward.h"
#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class DialoguePortrait;
class RawImage;
class Text;

class UISystemSkinShowcase : public UISystem {
 public:
  static constexpr const char* kSceneName = "SkinShowcase";
  static constexpr const char* kAttributeColor = "E7802CFF";
  static constexpr float kCloseLinger = 2.0f;
  static constexpr float kModelRemoveDelay = 0.12f;

  // Stores the skin and the two flags and loads the scene.
  static void Show(const std::shared_ptr<Wrapper::Gear>& skin, bool briefVersion, bool showModel);
  static const std::shared_ptr<Wrapper::Gear>& skin() { return mSKin; }

  // The skin gear's attribute lines, each coloured from its first digit, "+" or "-" to
  // its end and followed by two spaces.
  static std::string AttributeText(const Wrapper::Gear& skin);
  // One line coloured from its first digit, "+" or "-"; a line without one stays plain.
  static std::string ColorAttributeLine(const std::string& line);

  // Animation events.
  void ShouldRevealRarity();
  void ShouldPlayVoiceOver();
  // The full-screen shade.
  void OnTap();

  bool animationEnded() const { return mAnimationEnded; }
  DialoguePortrait* modelPortrait() const;

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  static inline std::shared_ptr<Wrapper::Gear> mSKin;
  static inline bool mBriefVersion = false;
  static inline bool mShowModel = false;

  Ref<Animator> mAnimator;
  Ref<Text> mSkinName;
  Ref<Text> mAttributes;
  Ref<Text> mDesc;
  Ref<RawImage> mPortrait;
  Ref<RawImage> mPortraitShade;
  Ref<DialoguePortrait> mModelPortrait;
  bool mAnimationEnded = false;
};
