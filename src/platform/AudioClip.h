#pragma once
// A sound as the headless client knows it: a name and a length in seconds, no
// samples. Sources play it for that long on unscaled time. An audio output (the
// renderer's) finds the samples by the clip's sound name: its own name unless the data
// names another, so that several clips can share one recording.
//
// Bundle payload (type audio clip, or a data asset): a JSON object
//   {"length": 2.5, "sound": "hit"}
// with the length a finite number >= 0 and the optional sound a non-empty string.
// Anything else is refused with a warning.
// Users: core (menu sounds, the mixer's sources), model (voice-over), battle,
// ui/framework, screen folders, mapmode.

#include <memory>
#include <string>
#include <string_view>

#include "platform/Asset.h"

class AudioClip : public Asset {
 public:
  AudioClip(std::string name, float length, std::string sound = {});

  float length() const { return mLength; }
  const std::string& sound() const { return mSound; }

  // Null, with a warning naming the asset, for another asset type or a bad payload.
  static std::shared_ptr<AudioClip> FromBytes(const std::string& name, AssetType type, std::string bytes);
  // The clip of a resource path ("Audio/Sfx/Victory" reads Audio/Sfx/Victory.json, its
  // payload); null for an empty path, and null with a warning naming `owner` for a path
  // that is no resource path or holds no clip.
  static std::shared_ptr<AudioClip> LoadResource(const std::string& path, std::string_view owner);

 private:
  float mLength;
  std::string mSound;
};
