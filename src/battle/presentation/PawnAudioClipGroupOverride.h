#pragma once
// An authored asset type without fields or behaviour: a data asset whose document is a
// JSON object (its members are not read). The loader refuses anything else.

#include <memory>
#include <string>

#include "platform/Asset.h"

class PawnAudioClipGroupOverride : public Asset {
 public:
  explicit PawnAudioClipGroupOverride(std::string name) : Asset(std::move(name)) {}

  // Null, with a warning, for another asset type or a document that is not an object.
  static std::shared_ptr<PawnAudioClipGroupOverride> FromBytes(const std::string& name, AssetType type,
                                                               std::string bytes);
};
