#pragma once
// UIModuleFeatureCheck: a lock overlay on a button that re-checks its feature once a
// second (unscaled time) and unlocks the button as soon as the feature opens; once
// unlocked it disables itself and never locks again. Idle until SetCondition names a
// feature. The lock root is a new lock icon under the button's "LockRoot" (with a live
// UnlockableFeatureManager), else its "Lock" object.

#include <cstdint>

#include "platform/Ref.h"
#include "tables/UnlockableFeature.h"
#include "ui/framework/UIModule.h"

class Button;
class GameObject;
class Text;

class UIModuleFeatureCheck : public UIModule {
 public:
  static constexpr float TICK_INTERVAL = 1.0f;

  void SetCondition(UnlockableFeature feature, int32_t parameter);

  bool locked() const { return mLocked; }
  UnlockableFeature feature() const { return mFeature; }
  GameObject* lockRoot() const { return mLockRoot.Get(); }

  static void Register();

 protected:
  void Init() override;
  void Tick(float deltaTime) override;

 private:
  bool Lock();
  void Unlock();

  Ref<Button> mButton;
  Ref<GameObject> mLockRoot;
  Ref<Text> mContent;
  UnlockableFeature mFeature = UnlockableFeature::Nothing;
  int32_t mParam = 0;
  bool mLocked = false;
  bool mShowContent = false;
  float mNowTicks = TICK_INTERVAL;
};
