#pragma once
// The feel of a button: a press animation (a springy enlargement, a small drop or a
// glow), a disabled look (dimmed colours, a grey material, a mask overlay, or none)
// and press and release sounds on the menu audio source. It sits on the button's
// object and answers the pointer-down and pointer-up events routed to it. Code that
// changes a button's interactivity calls SetInteractable, directly or through
// ExtensionFunctions::SetInteractable, which also sets the button's own flag.
//
// Optional children of the button's object: "Glow" (a graphic faded in while pressed),
// "Effect" (an object restarted on release) and "Mask" (a rectangle shown while
// disabled). Set-up runs once, at creation when the button starts out not
// interactable, else at the latest just before the first frame.

#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/IInteractablePresentation.h"
#include "core/MenuSoundCollection.h"
#include "platform/Component.h"
#include "platform/PointerEventData.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

class Graphic;
class Material;
class RectTransform;

class ButtonPresentation : public Component,
                           public IInteractablePresentation,
                           public IPointerDownHandler,
                           public IPointerUpHandler {
 public:
  enum class AnimationType { Scale = 0, Duck = 1, Glow = 2 };
  enum class InactiveStyle { Dim = 0, Grayout = 1, Mask = 2, Nothing = 3 };

  // Canvas units by which a press enlarges the button's longer side, and lowers it.
  static constexpr float scaleAnimationPixelOffset = 20.0f;
  static constexpr float duckOffset = 10.0f;

  float disableRootImageColorMultiplier = 0.7f;  // on the root graphic's red, green, blue
  float disableLabelAlphaMultiplier = 0.7f;      // on each other graphic's alpha
  AnimationType anim = AnimationType::Scale;
  InactiveStyle inactiveStyle = InactiveStyle::Dim;
  std::shared_ptr<Material> inactiveMaterial;  // null: the shared grey material
  bool playAnimOnEnableChanged = true;
  Ref<Graphic> targetGraphic;  // null: the graphic on the button's object
  bool differenceInInteractability = true;
  std::shared_ptr<MenuSoundCollection> soundCollection;
  MenuSoundCollection::Type pointerDownSound = MenuSoundCollection::Type::Nothing;
  MenuSoundCollection::Type pointerUpSound = MenuSoundCollection::Type::Nothing;
  float pointerDownSoundVol = 1.0f;
  float pointerUpSoundVol = 1.0f;

  // Restyles for the new state; nothing when it equals the current one. Disabling a
  // pressed button releases it first.
  void SetInteractable(bool interactable) override;
  // Set-up, at most once.
  void Initialize();
  // When the button's object carries a BounceScale spring (an entry animation), waits
  // 0.4 s of scaled time and takes the rest and press scales again.
  Routine FixForBouncerScale();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;

  bool initialized() const { return mInitialized; }
  bool interactable() const { return mInteractable; }
  bool pressed() const { return mPressed; }
  const glm::vec3& originalScale() const { return mOriginalScale; }
  const glm::vec3& pressScale() const { return mPressScale; }
  const glm::vec3& originalPos() const { return mOriginalPos; }
  const glm::vec3& pressPos() const { return mPressPos; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void Press();
  void Release();
  void ComputePressScale();
  void PlaySound(MenuSoundCollection::Type type, float volume) const;

  bool mInitialized = false;
  Ref<RectTransform> mAnimationTarget;
  Ref<Graphic> mRootImage;
  std::vector<Ref<Graphic>> mLabels;  // the root's subtree, the root first
  std::vector<glm::vec4> mLabelColors;
  glm::vec4 mRootImageColor{1.0f};
  Ref<Graphic> mGrayoutable;
  Ref<Graphic> mGlowImage;
  Ref<GameObject> mEffect;
  Ref<RectTransform> mMask;
  bool mInteractable = true;
  bool mPressed = false;
  float mPressTime = 0.0f;  // unscaled seconds
  glm::vec3 mOriginalScale{1.0f};
  glm::vec3 mPressScale{1.0f};
  glm::vec3 mOriginalPos{0.0f};
  glm::vec3 mPressPos{0.0f};
};
