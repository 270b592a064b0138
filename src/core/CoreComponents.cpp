/*
 * Makes component types known in one pass, through an explicit list of calls, each handing over to
 * one type's Register or to a function that registers a group. A new core component type needs its
 * own call here.
 */
#include "core/CoreComponents.h"

#include "core/ABM.h"
#include "core/AndroidSafeArea.h"
#include "core/AttachAudioToListener.h"
#include "core/CastleAudio.h"
#include "core/ClientVersion.h"
#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/Entrance.h"
#include "core/GameExit.h"
#include "core/GizmosKeeper.h"
#include "core/MasterAudio.h"
#include "core/MixerGroupLink.h"
#include "core/PersistentGameObject.h"
#include "core/PlaySoundEffectWhenTapped.h"
#include "core/Profiler.h"
#include "core/RealmTester.h"
#include "core/SceneOverlay.h"
#include "core/SceneSwitches.h"
#include "core/SetDisplayVersion.h"
#include "platform/PlatformComponents.h"

void RegisterCoreComponents() {
  // The platform layer stays first, since the core types build on it.
  RegisterPlatformComponents();
  ABM::Register();
  ConfigManager::Register();
  Entrance::Register();
  GameExit::Register();
  AndroidSafeArea::Register();
  RegisterSceneSwitches();
  SceneOverlay::Register();
  Config::Register();
  ClientVersion::Register();
  PersistentGameObject::Register();
  SetDisplayVersion::Register();
  MasterAudio::Register();
  CastleAudio::Register();
  MixerGroupLink::Register();
  PlaySoundEffectWhenTapped::Register();
  AttachAudioToListener::Register();
  Profiler::Register();
  GizmosKeeper::Register();
  RealmTester::Register();
}
