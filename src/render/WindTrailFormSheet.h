#pragma once
// WindTrailFormSheet: a sheet of path shapes, each a curve over [0, 1] giving the sideways
// offset factor of a path at that point of its length; the scene's wind trails and the
// shadows of the shadow-stream ultras bend along one of them. A data asset:
//   {"forms": [[{"time": 0, "value": 0, "inTangent": 0, "outTangent": 2}, {"time": 1, "value": 0}], ...]}
// a key being time and value with optional tangents (default 0).
// Users: render (WindTrails), battle/abilities (ShadowFlight).

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/AnimationCurve.h"
#include "platform/Asset.h"

class WindTrailFormSheet : public Asset {
 public:
  std::vector<AnimationCurve> forms;

  explicit WindTrailFormSheet(std::string name) : Asset(std::move(name)) {}

  // Null, with a warning naming the fault, for a malformed document.
  static std::shared_ptr<WindTrailFormSheet> FromJson(const std::string& name, const nlohmann::ordered_json& json);
  static std::shared_ptr<WindTrailFormSheet> FromBytes(const std::string& name, AssetType type, std::string bytes);
};
