#pragma once
// Blend settings of a camera brain: the blend style and time from one virtual camera to
// the next, by the names of their objects, with a default for pairs not listed. "*"
// stands for any camera (the "from" side also when no camera was live). The first
// exact pair wins, then a listed "from" to any, then any to a listed "to", then the
// default. Authored as a JSON data asset:
//   {"default": {"style": "EaseInOut", "time": 0.5},
//    "blends": [{"from": "StageCam", "to": "BossCam", "style": "Cut"},
//               {"from": "*", "to": "OverviewCam", "style": "Linear", "time": 1.2}]}
// Styles: "Cut", "EaseInOut", "Linear"; time in seconds (0.5 when left out, never
// below 0). Installed on a brain through its blend lookup (Install).

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/CameraBrain.h"

class CameraBlendSettings {
 public:
  struct Entry {
    std::string from;
    std::string to;
    CameraBlend blend;
  };
  CameraBlend defaultBlend;
  std::vector<Entry> blends;

  CameraBlend Find(std::string_view from, std::string_view to) const;
  // Makes the brain take its blends from these settings (by the cameras' object names).
  static void Install(CameraBrain& brain, std::shared_ptr<const CameraBlendSettings> settings);

  // Null with error naming the JSON path when the text does not describe settings.
  static std::shared_ptr<const CameraBlendSettings> FromJson(const nlohmann::ordered_json& json, std::string& error);
  // The settings in the resource text at path (a JSON text); null with a logged warning.
  static std::shared_ptr<const CameraBlendSettings> Load(std::string_view path);
};
