#pragma once
// UISystemPawnClassDescribe: the hero class popup, the additive scene
// "PawnClassDescribe": the class's name, icon and description for the class number
// given to Show (a hero's class is its table row's mLockWeaponType, 1 to the number of
// classes). Main thread only.

#include <cstdint>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Image;
class Text;
class UIRuntimeSpriteHolder;

class UISystemPawnClassDescribe : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "PawnClassDescribe";
  static constexpr float kCloseLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // Stores the class number and loads the scene.
  static void Show(int32_t lockWeapon);
  static int32_t weaponType() { return mLockWeapon; }
  // How many times Show ran since the last ResetShowCount (read back by tests).
  static int32_t showCount() { return mShowCount; }
  static void ResetShowCount();

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void OnButtonClose();

  static inline int32_t mLockWeapon = 0;
  static inline int32_t mShowCount = 0;

  Ref<Text> mTitle;
  Ref<Image> mClassIcon;
  Ref<Text> mClassDesc;
};
