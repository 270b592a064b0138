#pragma once
// GearTabHost: the gear screens with a tab bar over the gear upgrade panel
// ("Window/Upgrade") and the refine panel ("Window/Refine"), the refine screen and the
// upgrade screen, which differ only in their scene, their title and the static their Show
// fills (GearTabHostOf holds each screen's Show and that static). A host opens on the
// refine tab; the upgrade tab discards a pending refine proposal, after the player's
// confirmation, and brings the upgrade panel into view. Closing with a proposal pending
// asks first and leaves the proposal undecided. Main thread only.

#include <cstdint>
#include <memory>

#include "gear/GearScreen.h"
#include "platform/Ref.h"

class UIModuleGearRefine;
class UIModuleGearUpgrade;
class UIModuleTabBar;
namespace Wrapper {
class Gear;
}

class GearTabHost : public GearScreen {
 public:
  enum class Tab : int32_t { Upgrade = 0, Refine = 1 };

  static constexpr float kCloseLinger = 2.0f;

  Tab tab() const { return mTab; }
  UIModuleGearRefine* refinePanel() const;
  UIModuleGearUpgrade* upgradePanel() const;
  UIModuleTabBar* tabBar() const;

  ~GearTabHost() override;

  void OnButtonClose();
  void OnConfirmDiscardRefineAndChangeTabToUpgrade();

 protected:
  // titleKey: the localised title of "Window/Header/Title".
  explicit GearTabHost(const char* titleKey);
  // The gear id the screen's Show stored.
  virtual int32_t displayGearID() const = 0;
  // Registers a host's Show by name, with the gear id.
  static void RegisterHostShow(const char* typeName, void (*show)(int32_t));

  void Init() override;
  void PostInit() override;

 private:
  void OnTabChange(int index);
  void ShowRefineTab();

  const char* mTitleKey;
  std::shared_ptr<Wrapper::Gear> mGear;
  Tab mTab = Tab::Refine;
  Ref<UIModuleTabBar> mTabBar;
  Ref<UIModuleGearRefine> mRefine;
  Ref<UIModuleGearUpgrade> mUpgrade;
};

// One tab host class S (naming its kSceneName and kTitleKey): the gear id its Show
// stores, one per class.
template <class S>
class GearTabHostOf : public GearTabHost {
 public:
  static void Show(int32_t gearID) {
    mDisplayGearID = gearID;
    LoadAdditiveScene(S::kSceneName);
  }

 protected:
  GearTabHostOf() : GearTabHost(S::kTitleKey) {}
  int32_t displayGearID() const override { return mDisplayGearID; }

 private:
  static inline int32_t mDisplayGearID = 0;
};
