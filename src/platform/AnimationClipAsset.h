#pragma once
// An animation clip read from a bundle (a "dataasset" entry holding one clip's JSON, as
// in a controller's "clips" list), in the asset form bundle loaders expect.
// Users: battle/presentation (clip catalogues fill override slots), battle/abilities.

#include <memory>
#include <string>

#include "platform/AnimatorController.h"
#include "platform/Asset.h"

class AnimationClipAsset : public Asset {
 public:
  AnimationClipAsset(std::string name, std::shared_ptr<const AnimationClip> clip)
      : Asset(std::move(name)), mClip(std::move(clip)) {}

  const std::shared_ptr<const AnimationClip>& clip() const { return mClip; }

  // Null (logged) for an entry of another type or a clip that does not parse. A clip
  // without a name takes the asset's.
  static std::shared_ptr<AnimationClipAsset> FromBytes(const std::string& name, AssetType type, std::string bytes);

 private:
  std::shared_ptr<const AnimationClip> mClip;
};
