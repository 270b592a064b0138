#pragma once
// UISystemTooltips: the tooltips screen, one of the singleton screens (the tooltips
// slot, UISystem::tooltips()). It lives in its own scene "Tooltips", which the castle,
// the battle modes and the map modes load additively; its object's children 0 to 6 are
// the panels of the seven kinds, in kind order (a missing panel leaves its kind out).
//
// A widget takes part through its TooltipsTrigger (Register, or
// ExtensionFunctions::RegisterTooltips), which also makes its graphic take taps. A tap on the widget waits for the
// screen's next tick (the last tap of a frame wins); the tick first closes the shown tooltip when a key, mouse button
// or touch went down this frame, or when its trigger auto-hides and more than 3 s of game time passed since it
// appeared, then shows the waiting trigger's tooltip. So a tap on another widget closes the shown tooltip with its
// press and opens the new one with its release. The screen ticks every frame on unscaled time.
//
// The kinds' panels are made from the class dictionary: this library fills the text,
// skill and menu kinds, ui/widgets the gem kinds (RegisterInstanceClass).
// Main thread only.

#include <array>
#include <functional>
#include <memory>

#include "core/TooltipsType.h"
#include "platform/Ref.h"
#include "ui/framework/UISystem.h"

class GameObject;
class Graphic;
class RectTransform;
class TooltipsInstance;
class TooltipsTrigger;

class UISystemTooltips : public UISystem, public ITooltipsRegistry {
 public:
  static constexpr float autoHideDelay = 3.0f;
  static constexpr const char* kSceneName = "Tooltips";
  static constexpr int kKinds = static_cast<int>(TooltipsType::Count);
  using InstanceFactory = std::function<std::unique_ptr<TooltipsInstance>()>;

  // The object holding the sprite holder the gem kinds' gear filler draws with.
  Ref<GameObject> runtimeSprites;

  UISystemTooltips();
  ~UISystemTooltips() override;

  // The open tooltips screen, or null.
  static UISystemTooltips* Get();

  TooltipsTrigger* Register(Graphic& graphic, TooltipsType type) override;
  void UnRegister(Graphic& graphic, TooltipsType type) override;

  // The class of a kind's panel; a kind outside 0 to 6 is ignored. Screens created
  // afterwards use it.
  static void RegisterInstanceClass(TooltipsType type, InstanceFactory factory);

  // Read back by tests and the screen dump.
  TooltipsInstance* instance(TooltipsType type) const;
  TooltipsInstance* activeInstance() const { return mActiveTooltipsInstance; }
  TooltipsTrigger* waitingTrigger() const;
  float activationTime() const { return mActivationTime; }

  static void Register();

 protected:
  SingletonSlot singletonSlot() const override { return SingletonSlot::Tooltips; }
  void Init() override;
  void Tick(float deltaTime) override;

 private:
  void OnTriggerTapped(TooltipsTrigger& trigger);

  Ref<RectTransform> mRoot;
  std::array<std::unique_ptr<TooltipsInstance>, kKinds> mInstances;
  TooltipsInstance* mActiveTooltipsInstance = nullptr;  // one of mInstances
  Ref<TooltipsTrigger> mWaitingToBeActivatedTooltipsTrigger;
  float mActivationTime = 0.0f;
};
