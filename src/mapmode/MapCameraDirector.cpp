/*
 * Chooses between the exploring and the combat view by writing only the combat camera's priority;
 * the exploring camera's is read but never changed. Start finds the rig's parts and subscribes to
 * the realm state, whose handler makes the switch, while Update moves the battle camera's target
 * in Explore.
 */
#include "mapmode/MapCameraDirector.h"

#include "battle/presentation/BattleCameraDirector.h"
#include "core/Events.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/VirtualCamera.h"

VirtualCamera* MapCameraDirector::exploreCam() const { return mExploreCam.Get(); }
VirtualCamera* MapCameraDirector::combatCam() const { return mCombatCam.Get(); }
GameObject* MapCameraDirector::battleCameraDirectorRoot() const { return mBattleCameraDirectorRoot.Get(); }
BattleCameraDirector* MapCameraDirector::battleCameraDirector() const { return mBattleCameraDirector.Get(); }

void MapCameraDirector::Start() {
  const GameObject& rig = gameObject();
  mExploreCam = rig.GetComponentAt<VirtualCamera>("VCam-Explore");
  mCombatCam = rig.GetComponentAt<VirtualCamera>("VCam-Combat");
  // The same object is kept twice: as the root that Update moves, and as the director component
  // that state changes reset and end.
  mBattleCameraDirectorRoot = rig.Find("VirtualCameraTarget");
  mBattleCameraDirector = rig.GetComponentAt<BattleCameraDirector>("VirtualCameraTarget");
  if (!mExploreCam || !mCombatCam || !mBattleCameraDirector)
    Log::Warning(
        "MapCameraDirector on {0}: needs the virtual cameras \"VCam-Explore\" and \"VCam-Combat\" and a "
        "battle camera director on \"VirtualCameraTarget\"",
        rig.Path());
  Events::Subscribe(EventEnum::RealmStateChange, this, &MapCameraDirector::OnRealmStateChange);
  if (BattleCameraDirector* director = mBattleCameraDirector.Get()) director->End();
}

void MapCameraDirector::Update() {
  // Outside Explore the target is not moved here, so this class does not compete with the battle
  // director on the same object.
  if (modeState() != RealmModeState::Explore) return;
  GameObject* root = mBattleCameraDirectorRoot.Get();
  GameObject* player = playerAgentObject();
  if (root && player) root->transform().SetPosition(player->transform().position());
}

void MapCameraDirector::OnRealmStateChange(RealmModeState state) {
  VirtualCamera* combat = mCombatCam.Get();
  BattleCameraDirector* director = mBattleCameraDirector.Get();
  switch (state) {
    case RealmModeState::Combat:
      // The priority is worked out at each switch: an exploring camera at 10 puts the combat
      // camera at 11, and a missing one gives 0 + 1 = 1.
      if (combat) combat->priority = (mExploreCam ? mExploreCam.Get()->priority : 0) + 1;
      if (director) director->Reset();
      break;
    case RealmModeState::Explore:
      // Zero hands the view back as long as the exploring camera's own priority is above zero.
      if (combat) combat->priority = 0;
      if (director) director->End();
      break;
    default:
      break;
  }
}
