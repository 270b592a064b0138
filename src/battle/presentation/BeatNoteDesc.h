#pragma once
// BeatNoteDesc: a data asset of interchangeable clips for one note of the beat
// ("variants"). As JSON: {"variants": [{"name": "tick_1", "length": 0.1}, ...]}.

#include <memory>
#include <string>
#include <vector>

#include "platform/Asset.h"
#include "platform/AudioClip.h"

class BeatNoteDesc : public Asset {
 public:
  explicit BeatNoteDesc(std::string name) : Asset(std::move(name)) {}

  std::vector<std::shared_ptr<AudioClip>> variants;

  // One of the variants at visual random; null when there are none.
  std::shared_ptr<AudioClip> GetClip() const;

  // Null, with a warning naming the fault, for a malformed document.
  static std::shared_ptr<BeatNoteDesc> FromBytes(const std::string& name, AssetType type, std::string bytes);
};
