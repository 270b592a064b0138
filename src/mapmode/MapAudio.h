#pragma once
// MapAudio: the map modes' music, a master audio of the mode's base scene. Three sources
// under it: "LoopBase" (the exploring loop, playing from the scene's start), "LoopCombat"
// (paused at start) and "Sfx":
//
//   state Explore            the base loop resumes
//   state Combat             the base loop pauses, the combat loop plays from its start
//   battle state EndPending  a won battle plays battleEndClip once on "Sfx" at 0.5;
//                            the combat loop stops whatever the result
//
// Scene data names the clip by resource path: "battleEndClip": "Audio/Sfx/Victory".

#include <memory>
#include <string>

#include "battle/BattleState.h"
#include "core/MasterAudio.h"
#include "mapmode/RealmModeState.h"
#include "platform/Ref.h"

class AudioClip;
class AudioSource;

class MapAudio : public MasterAudio {
 public:
  static constexpr float kBattleEndVolume = 0.5f;

  std::shared_ptr<AudioClip> battleEndClip;

  bool inCombat() const { return mInCombat; }
  AudioSource* baseLoop() const { return mBaseLoop.Get(); }
  AudioSource* combatLoop() const { return mCombatLoop.Get(); }
  AudioSource* sfxSource() const { return mSfxSource.Get(); }

  void OnRealmStateChange(RealmModeState state);
  void OnBattleStateChange(BattleState state);

  const std::string& battleEndClipPath() const { return mBattleEndClipPath; }
  void SetBattleEndClipPath(const std::string& path);

 protected:
  void Start() override;

  // Registers the scene-settable members for a mode's class.
  template <class T>
  static ComponentRegistration<T>& AddProperties(ComponentRegistration<T>& registration) {
    return MasterAudio::AddProperties(registration)
        .template Property<std::string>("battleEndClip", &MapAudio::SetBattleEndClipPath, &MapAudio::battleEndClipPath);
  }

 private:
  Ref<AudioSource> mBaseLoop;
  Ref<AudioSource> mCombatLoop;
  Ref<AudioSource> mSfxSource;
  bool mInCombat = false;
  std::string mBattleEndClipPath;
};
