#pragma once
// BattleModeBase: the component that runs one battle. This is the part of it that the
// battle registry, the enemy proxies and the preloader use: the state, this frame's
// battle time step, whether it plays a replay, and spawning a unit from an enemy
// description. The modes derive from it.

#include <cstdint>

#include "battle/BattleState.h"
#include "platform/Component.h"

class BattlePawnView;
namespace DataStructure {
class BattlePawnProxyDesc;
}

class BattleModeBase : public Component {
 public:
  virtual BattleState state() const = 0;
  // This frame's step of battle time, in seconds.
  virtual float deltaTime() const = 0;
  // The mode plays a recorded battle back.
  virtual bool isReplay() const { return false; }
  // Whether the battle stands still (the player's pause, or the watchdog's while the
  // connection is lost), and setting it.
  virtual bool paused() const = 0;
  virtual void Pause(bool paused) = 0;
  // A new unit of the description's kind on the team, at its spawn position and
  // orientation, held inactive when locked; null when none could be made.
  virtual BattlePawnView* SpawnFromPawnProxyDesc(const DataStructure::BattlePawnProxyDesc& desc, int32_t team,
                                                 bool locked) = 0;
};
