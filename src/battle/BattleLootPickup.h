#pragma once
// BattleLootPickup: a piece of loot lying on the battlefield that the player collects by
// tapping it: an amount of money or a piece of gear. Set-up gives it its id and content
// and plays its idle animation at a slightly random rate (drawn from the engine's
// unseeded generator, never from the battle's sequence); the first tap after a set-up
// tells every listener, later taps do nothing. A click that the event system routes to
// the loot's object (or one below it) is such a tap; whoever places loot gives it what
// the pointer hits. Main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "model/GearInstance.h"
#include "platform/Component.h"
#include "platform/PointerEventData.h"
#include "platform/Ref.h"

class GameObject;

class BattleLootPickup : public Component, public IPointerClickHandler {
 public:
  using Listener = std::function<void(BattleLootPickup& pickup)>;

  // Money loot, or gear loot; either makes the pickup collectable again.
  void Setup(int32_t id, int32_t money);
  void Setup(int32_t id, const DataStructure::GearInstance& gearInstance);
  // The tap: the first one after a set-up marks the loot picked up and calls every
  // listener in the order they were added.
  void OnTap();
  void OnPointerClick(PointerEventData&) override { OnTap(); }

  // Adds a listener; the returned number removes it.
  int32_t AddPickupListener(Listener listener);
  void RemovePickupListener(int32_t handle);

  // The child "AnimatedRoot", found on wake-up; null when the object has none.
  GameObject* animRoot() const;
  int32_t id() const { return mID; }
  int32_t money() const { return mMoney; }
  const std::optional<DataStructure::GearInstance>& gearInstance() const { return mGearInstance; }
  bool pickedUp() const { return mPickup; }

 protected:
  void Awake() override;

 private:
  void Reset(int32_t id);

  std::vector<std::pair<int32_t, Listener>> mOnPickup;
  int32_t mNextListener = 1;
  bool mPickup = false;
  Ref<GameObject> mAnimObjectTransform;
  int32_t mID = 0;
  std::optional<DataStructure::GearInstance> mGearInstance;
  int32_t mMoney = 0;
};
