#pragma once
// UISystemRealmInventory: the run's loose gear and gems, the additive scene
// "RealmInventory", opened from the map's main menu. Two tabs (weapons and armour, and
// gems); each lists the run's obtained gear that nobody wears, by type, sub type, rarity
// (highest first), level and quality together (highest first), then kind. The list is
// built when the screen opens and on each tab change; it does not follow later gear
// updates while open. A tap opens the gear library's detail of the piece, marked as a
// run record (no roads to salvage or refine it). Main thread only.
//
// Scene: "Window/TabBar", the gear list "Window/Content" (with its placeholder),
// "Window/ButtonClose".

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class UIModuleGearListing;
class UIModuleTabBar;
class UIRuntimeSpriteHolder;
namespace Wrapper {
class Gear;
}
namespace RealmWrapper {
class Gear;
}

class UISystemRealmInventory : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "RealmInventory";
  static constexpr float closeLinger = 2.0f;

  enum class Tab : int32_t { Gear = 0, Gem = 1, Count = 2 };
  using GearPtr = std::shared_ptr<RealmWrapper::Gear>;

  Ref<UIRuntimeSpriteHolder> runtimeSprites;

  // The run gear the tab lists, in its order: obtained, of the tab's types, worn by
  // nobody, sorted.
  static std::vector<GearPtr> Listed(const std::vector<GearPtr>& gears, Tab tab);
  // Below 0 when a goes first: type, sub type ascending; rarity, level + quality
  // descending; kind ascending.
  static int Compare(const Wrapper::Gear& a, const Wrapper::Gear& b);

  static void Show();
  void OnTabChange(int index);
  void OnButtonClose();
  Tab tab() const { return mTab; }

  static void Register();

 protected:
  void Init() override;
  void PostInit() override;

 private:
  void RefreshList();
  void OnTapGear(const std::shared_ptr<Wrapper::Gear>& gear) const;

  Ref<UIModuleTabBar> mTabBar;
  Ref<UIModuleGearListing> mGearList;
  Tab mTab = Tab::Gear;
};
