#pragma once
// MapCameraDirector: the map modes' camera switch. The rig under it has two virtual
// cameras, "VCam-Explore" and "VCam-Combat", and "VirtualCameraTarget" with the battle
// camera director that frames a battle fought on the map. The camera brain shows the
// live camera of highest priority:
//
//   start                    battle framing ended
//   each frame in Explore    the target follows the player's walker
//   state Combat             combat camera above the exploring one, battle framing reset
//   state Explore            combat camera at priority 0, battle framing ended
//
// Each mode's thin class answers the run's state and the player's walker.

#include "mapmode/RealmModeState.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class BattleCameraDirector;
class GameObject;
class VirtualCamera;

class MapCameraDirector : public Component {
 public:
  VirtualCamera* exploreCam() const;
  VirtualCamera* combatCam() const;
  GameObject* battleCameraDirectorRoot() const;
  BattleCameraDirector* battleCameraDirector() const;

  void OnRealmStateChange(RealmModeState state);

 protected:
  // The run's state now.
  virtual RealmModeState modeState() const = 0;
  // The player's walker object, null while there is none.
  virtual GameObject* playerAgentObject() const = 0;

  void Start() override;
  void Update() override;

 private:
  Ref<VirtualCamera> mExploreCam;
  Ref<VirtualCamera> mCombatCam;
  Ref<GameObject> mBattleCameraDirectorRoot;
  Ref<BattleCameraDirector> mBattleCameraDirector;
};
