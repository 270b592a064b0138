#pragma once
// UISystemCharacterCreate: a new account names its character. The intro opens it with
// a success callback; the player picks the male (left) or the female (right) portrait,
// types a nickname and submits. Nothing can be submitted before a portrait is picked,
// so the sex sent is always 1 or 2. A nickname holding a censored phrase (checked only
// in Simplified Chinese) is refused here and never sent; a nickname the server reports
// as taken keeps the screen open for another try; an accepted one calls the callback,
// and the intro closes or replaces the scene. Either reply overwrites the account
// record's nickname and sex with the values it carries.
//
// The nickname is the text of the input field "Window/NickName"; its character limit,
// a setting of the scene, is Defines::MaxNicknameLength UTF-16 units, the most the
// request accepts. Component of the scene "CharacterCreate".
// Main thread only.

#include <cstdint>
#include <functional>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class Button;
class InputField;
class NetReader;
class RawImage;

class UISystemCharacterCreate : public UISystem {
 public:
  static constexpr const char* kSceneName = "CharacterCreate";
  static constexpr float kSelectDuration = 0.3f;
  static constexpr int16_t kMale = 1;
  static constexpr int16_t kFemale = 2;

  // Stores the callback and loads the scene "CharacterCreate" additively.
  static void Show(std::function<void()> onSuccess);

  void OnButtonLeftPortrait();
  void OnButtonRightPortrait();
  void OnButtonSubmit();

  // 0 until a portrait is picked, then kMale or kFemale.
  int16_t sex() const { return mSex; }

  static void Register();

  // Portrait layout in the canvas's local units.
  static constexpr glm::vec3 mLeftTop{-256.0f, 600.0f, 0.0f};
  static constexpr glm::vec3 mRightTop{304.0f, 600.0f, 0.0f};
  static constexpr glm::vec3 mLeftCenter{0.0f, 474.0f, 0.0f};
  static constexpr glm::vec3 mRightCenter{0.0f, 474.0f, 0.0f};
  static constexpr glm::vec3 mSmallScale{0.6f, 0.6f, 0.0f};
  static constexpr glm::vec4 mDark{90.0f / 255.0f, 90.0f / 255.0f, 90.0f / 255.0f, 1.0f};

 protected:
  void PostInit() override;
  void Tick(float deltaTime) override { (void)deltaTime; }
  void BackToFocus(UISystem* prev) override { (void)prev; }
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  // Picks one portrait: the picked one grows, comes to the front and moves to its
  // centre while it brightens; the other shrinks, darkens and moves to its corner.
  void Select(int16_t sex);
  void HandleCharacterCreate(NetReader& reader);

  static inline std::function<void()> mOnSuccess;

  Ref<InputField> mNickNameInput;
  Ref<RawImage> mMalePortrait;
  Ref<Button> mButtonLeftPortrait;
  Ref<RawImage> mFemalePortrait;
  Ref<Button> mButtonRightPortrait;
  Ref<Button> mButtonSubmit;
  Ref<Animator> mAnimator;
  int16_t mSex = 0;
};
