#pragma once
// UISystemGearDetails: the additive scene "GearDetails", one piece's frame (by rarity),
// icon, name, description and ability lines. Only its header's close button closes it.
// Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "gear/GearScreen.h"
#include "platform/Ref.h"

class GameObject;
namespace Wrapper {
class Gear;
}

class UISystemGearDetails : public GearScreen {
 public:
  static constexpr const char* kSceneName = "GearDetails";
  static constexpr float kCloseLinger = 2.0f;

  // Frame pictures by rarity - 1 (set by the scene).
  std::vector<std::string> gearFrames;

  static void Show(std::shared_ptr<Wrapper::Gear> gear);
  const std::vector<Ref<GameObject>>& lines() const { return mLines; }

  UISystemGearDetails();
  ~UISystemGearDetails() override;
  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void Refresh();

  static inline std::shared_ptr<Wrapper::Gear> mDisplayGear;
  std::vector<Ref<GameObject>> mLines;
};
