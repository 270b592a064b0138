#pragma once
// A hero's voice lines: the bundle of its voice clips and, per voice type, the clip
// asset names. Entry i of the list serves type i (its own clipType is not read). Clip
// names end in "_<line number>"; the text after the last underscore is the clip index
// reported to callers. A data asset:
//   {"bundleName": "audio/voice", "clipGroup": [{"clipType": 0, "clipAssetName": ["v101_deploy_1"]}, ...]}
// Users: model (pawn voice helpers), battle/presentation.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ABM.h"
#include "platform/Asset.h"

class PawnVoiceOverGroup : public Asset {
 public:
  enum class Type : int32_t {
    Nothing = -1,
    Deploy = 0,
    Field = 1,
    Attack = 2,
    Special = 3,
    Hit = 4,
    Die = 5,
    Victory = 6,
    Obtain = 7,
    Dialogue = 8,
    Count = 9,
  };
  struct ClipInfo {
    Type clipType = Type::Nothing;
    std::vector<std::string> clipAssetName;
  };
  // Whether the player has ever owned a hero kind (unlockable voice lines ask).
  using OwnedPawn = std::function<bool(int32_t pawnKind)>;

  std::string bundleName;
  std::vector<ClipInfo> clipGroup;

  explicit PawnVoiceOverGroup(std::string name) : Asset(std::move(name)) {}

  // A load request for a uniformly random clip of the type (unseeded generator); null
  // when the type has no clips or the bundle is unknown.
  std::shared_ptr<ABM::Request> GetClip(Type type) const;
  // The same pick by a roll in [0, 1) that the caller drew.
  std::shared_ptr<ABM::Request> GetClip(Type type, float roll) const;
  // The same leaving out the lines the type's unlockable voice rows hold back from a
  // player who never owned their hero; clipIndex is the chosen name's suffix, empty
  // when nothing was chosen.
  std::shared_ptr<ABM::Request> GetClip(Type type, std::string& clipIndex, const OwnedPawn& owned) const;

  // Whether the type lists any clip.
  bool HasClip(Type type) const {
    const std::vector<std::string>* clips = ClipsOf(type);
    return clips && !clips->empty();
  }

  // The suffix after the last underscore, or the whole name without one.
  static std::string ClipIndexOf(const std::string& clipName);

  // The same name and bytes as one of the last groups made give that group again
  // (shared and read-only: later battles load the same groups).
  static std::shared_ptr<PawnVoiceOverGroup> FromBytes(const std::string& name, AssetType type, std::string bytes);

 private:
  static std::shared_ptr<PawnVoiceOverGroup> Parse(const std::string& name, const std::string& bytes);
  const std::vector<std::string>* ClipsOf(Type type) const;
};
