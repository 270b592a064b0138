#pragma once
// UISystemGearRefine: the additive scene "GearRefine", a host with a tab bar over the
// gear upgrade panel ("Window/Upgrade") and the refine panel ("Window/Refine"). It opens
// on the refine tab; the upgrade tab discards a pending refine proposal, after the
// player's confirmation, and brings the upgrade panel into view. Closing with a proposal
// pending asks first and leaves the proposal undecided. Main thread only.

#include <cstdint>
#include <memory>

#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class Animator;
class UIModuleGearRefine;
class UIModuleGearUpgrade;
class UIModuleTabBar;
namespace Wrapper {
class Gear;
}

class UISystemGearRefine : public UISystem {
 public:
  enum class Tab : int32_t { Upgrade = 0, Refine = 1 };

  static constexpr const char* kSceneName = "GearRefine";
  static constexpr float kCloseLinger = 2.0f;

  static void Show(int32_t gearID);

  Tab tab() const { return mTab; }
  UIModuleGearRefine* refinePanel() const;
  UIModuleGearUpgrade* upgradePanel() const;

  UISystemGearRefine();
  ~UISystemGearRefine() override;
  static void Register();

  void OnButtonClose();
  void OnConfirmDiscardRefineAndChangeTabToUpgrade();

 protected:
  void Init() override;
  void PostInit() override;
  void TransitionIn() override;
  void TransitionOut() override;

 private:
  void OnTabChange(int index);
  void ShowRefineTab();

  static inline int32_t mDisplayGearID = 0;

  std::shared_ptr<Wrapper::Gear> mGear;
  Tab mTab = Tab::Refine;
  Ref<Animator> mAnimator;
  Ref<UIModuleTabBar> mTabBar;
  Ref<UIModuleGearRefine> mRefine;
  Ref<UIModuleGearUpgrade> mUpgrade;
};
