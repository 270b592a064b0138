#pragma once
// A menu sound set: for each menu sound kind a record of clips, one of which plays
// when a menu makes that sound. Records are kept in kind order, the record of kind t
// at position t - 1, and GetClip goes by position, not by a record's own type.
//
// Data asset: {"collections": [{"type": 1, "clips": [{"name": "ui_ok", "length": 0.4}]}]}
// with "type" a number or a kind's name ("Confirmative") and each clip an audio clip's
// name and length in seconds (see docs/audio.md).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Asset.h"
#include "platform/AudioClip.h"

class MenuSoundCollection : public Asset {
 public:
  enum class Type : int32_t {
    Nothing = 0,
    Confirmative = 1,
    Dismissive = 2,
    FlipPage = 3,
    Tap = 4,
    GlassSmash = 5,
    Stone = 6,
    Thump = 7,
    Coin = 8,
    Click = 9,
    LevelUp = 10,
    Drop = 11,
    MechanicMenu = 12,
    Drum = 13,
    Ding = 14,
    BattleStart = 15,
    Count = 16,
  };

  struct Collection {
    Type type = Type::Nothing;
    std::vector<std::shared_ptr<AudioClip>> clips;
  };

  std::vector<Collection> collections;

  explicit MenuSoundCollection(std::string name) : Asset(std::move(name)) {}

  // For a kind from 1 to 15, one clip of the record at position kind - 1, chosen
  // uniformly by the engine's unseeded generator; null for other kinds and for a
  // missing or empty record.
  std::shared_ptr<AudioClip> GetClip(Type type) const;

  // Null, with a warning naming the fault, for another asset type or a bad payload.
  static std::shared_ptr<MenuSoundCollection> FromBytes(const std::string& name, AssetType type, std::string bytes);
  // The set at a resource path ("Audio/MenuSounds" reads Audio/MenuSounds.json).
  static std::shared_ptr<MenuSoundCollection> Load(std::string_view resourcePath);
};
