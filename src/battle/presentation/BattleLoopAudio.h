#pragma once
// BattleLoopAudio: picks the battle's music loop for the mode once, when it starts:
// the audio source of its descendant "Loop" gets the clip of the mode's kind, and the
// "Loop" object is activated (it carries the BattleLoop that fades the music).
//
//   Campaign, Ranging             General
//   Arena                         Arena
//   GuildWar                      GuildWar
//   Realm, Explore, Maze          Realm
//   every other mode              the clip the scene gave the source
//
// Scene data: "mAudioClips", the clips' resource paths in AudioCips order, comma-separated
// ("Audio/Music/BattleLoop,Audio/Music/GuildWarLoop,...").

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/Component.h"

enum class BattleMode : int16_t;

class BattleLoopAudio : public Component {
 public:
  enum class AudioCips : int32_t { General = 0, GuildWar = 1, Arena = 2, Realm = 3, Count = 4 };

  std::array<std::shared_ptr<AudioClip>, static_cast<size_t>(AudioCips::Count)> mAudioClips;

  // The kind of loop a mode plays; Count for a mode that keeps the scene's clip.
  static AudioCips ClipFor(BattleMode mode);

  const std::string& clipPaths() const { return mClipPaths; }
  // Loads each clip by resource path; a path that cannot be read leaves its slot empty,
  // and so the mode's loop the scene's clip.
  void SetClipPaths(const std::string& paths);

  static void Register();

 protected:
  void Start() override;

 private:
  std::string mClipPaths;
};
