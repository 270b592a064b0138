#pragma once
// A model's sound set: footsteps per ground surface, a default step, swings, hits and
// the ultra flash. Authored inline in the model's settings (PawnGeneralInfo "clips")
// or as a data asset, as JSON:
//   {"steps": [{"ground": 4, "clips": [{"name": "step_grass_1", "length": 0.3}]}],
//    "footsteps": [...], "defaultStep": {...}, "whooshes": [...], "hits": [...],
//    "ultraBlink": [...]}
// a sound being {"name": ..., "length": seconds (default 0)}.
// Users: the pawn visual director (footsteps, swings, hits); PawnGeneralInfo and
// PawnAudioSettings hold one inline.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "battle/presentation/GroundSurfaceType.h"
#include "platform/Asset.h"
#include "platform/AudioClip.h"

class PawnAudioClipGroup : public Asset {
 public:
  using Sound = std::shared_ptr<AudioClip>;
  struct FootstepAudio {
    GroundSurfaceType ground = GroundSurfaceType::Nothing;
    std::vector<Sound> clips;
  };

  std::vector<FootstepAudio> steps;
  std::vector<Sound> footsteps;
  Sound defaultStep;
  std::vector<Sound> whooshes;
  std::vector<Sound> hits;
  std::vector<Sound> ultraBlink;

  explicit PawnAudioClipGroup(std::string name) : Asset(std::move(name)) {}

  // A uniformly random sound (unseeded generator) of the first `steps` entry for the
  // surface; null without such an entry or when it has no sounds.
  Sound GetFootstepClip(GroundSurfaceType ground) const;
  // The same pick by a roll in [0, 1) that the caller drew (battle presentation draws
  // from VisualRandom, never from the generators battle rules read).
  Sound GetFootstepClip(GroundSurfaceType ground, float roll) const;
  // A sound of list by such a roll; null for an empty list.
  static Sound Pick(const std::vector<Sound>& list, float roll);

  // Null, with a warning naming the fault, for a malformed document.
  static std::shared_ptr<PawnAudioClipGroup> FromJson(const std::string& name, const nlohmann::ordered_json& json);
  static std::shared_ptr<PawnAudioClipGroup> FromBytes(const std::string& name, AssetType type, std::string bytes);

  // The template property of a component holding a sound set inline: ReadInline parses
  // the authored document into clips (null for JSON null or, warned, a malformed one,
  // named after owner) and keeps its text in authored, so that a copied component
  // parses its own; WriteInline gives that document back.
  static void ReadInline(const nlohmann::ordered_json& json, const std::string& owner,
                         std::shared_ptr<const PawnAudioClipGroup>& clips, std::string& authored);
  static nlohmann::ordered_json WriteInline(const std::string& authored);
};
