#pragma once
// UISystemMiscOptions: the small menu of shortcuts to secondary features, the additive
// scene "MiscOptions": on its left plate the workshop (locked until that feature
// opens), the inventory and the black-market merchant (both with notice bubbles) and
// the resonating crystal; on its right plate the skill catalogue, the help manual and
// the market shop. The black market and the market shop open over the menu; the others
// close it first. Nothing in the client opens it yet. Main thread only.
//
// MiscOptions is the empty component of the same scene.

#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "ui/framework/AnimatedScreen.h"

class Button;
class GameObject;

class UISystemMiscOptions : public AnimatedScreen {
 public:
  static constexpr const char* kSceneName = "MiscOptions";
  static constexpr float kCloseLinger = 2.0f;

  static void Show();
  // A hero shard stack of 50, gear shards of 30, summon shards of 50, random-faction
  // hero shards of 50, or any loot crate.
  static bool InventoryAny();
  // InventoryAny, or the black market's free restock is due.
  static bool ShouldGetNotice();

  static void Register();

 protected:
  void Init() override;
  void TransitionIn() override;

 private:
  // The button at the path under the plate, its click wired to the action; null (the
  // error logged) when it is missing.
  Button* Register(GameObject* plate, const std::string& path, std::function<void()> action);
  // Closes the menu, then opens the screen.
  void CloseAndOpen(std::function<void()> open);

  Ref<Button> mButtonWorkshop;
  Ref<Button> mButtonInventory;
  Ref<Button> mButtonBlackmarket;
  Ref<Button> mButtonResonatingCrystal;
};

class MiscOptions : public Component {
 public:
  static void Register();
};
