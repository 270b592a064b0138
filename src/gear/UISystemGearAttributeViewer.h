#pragma once
// UISystemGearAttributeViewer: the additive scene "GearAttributeViewer", listing the
// abilities a refine can roll onto a kind of gear (the abilities of its row's ability
// group) under a card of that kind at level 1 and quality 0. The refine panel's view
// button opens it. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "gear/GearScreen.h"
#include "platform/Ref.h"

class GameObject;
class UIRuntimeSpriteHolder;
namespace UIInfoFiller {
class Gear;
}

class UISystemGearAttributeViewer : public GearScreen {
 public:
  static constexpr const char* kSceneName = "GearAttributeViewer";
  static constexpr float kCloseLinger = 2.0f;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  static void Show(int32_t gearKind);
  const std::vector<Ref<GameObject>>& lines() const { return mLines; }

  UISystemGearAttributeViewer();
  ~UISystemGearAttributeViewer() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  static inline int32_t mDisplayGearKind = 0;
  std::unique_ptr<UIInfoFiller::Gear> mFiller;
  std::vector<Ref<GameObject>> mLines;
};
