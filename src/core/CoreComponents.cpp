#include "core/CoreComponents.h"

#include "core/ABM.h"
#include "core/AttachAudioToListener.h"
#include "core/CastleAudio.h"
#include "core/ClientVersion.h"
#include "core/Config.h"
#include "core/ConfigManager.h"
#include "core/MasterAudio.h"
#include "core/MixerGroupLink.h"
#include "core/PersistentGameObject.h"
#include "core/PlaySoundEffectWhenTapped.h"
#include "platform/AudioListener.h"
#include "platform/AudioSource.h"

void RegisterCoreComponents() {
  ABM::Register();
  ConfigManager::Register();
  Config::Register();
  ClientVersion::Register();
  PersistentGameObject::Register();
  AudioSource::Register();
  AudioListener::Register();
  MasterAudio::Register();
  CastleAudio::Register();
  MixerGroupLink::Register();
  PlaySoundEffectWhenTapped::Register();
  AttachAudioToListener::Register();
}
