#pragma once
// The look of the scene post-process pass (GlintpassPostProcess): bloom, vignette, gamma
// compression, one colour matrix (contrast, hue, saturation, brightness, channel mixer)
// and a luminance curve, plus two sine-noise profiles that move the hue and the
// brightness by themselves. A data asset, read from a JSON object whose members are the
// fields below by name (any may be left out; a missing one keeps its default):
//
//   {"bloomThreshold": 0.7, "bloomIntensity": 0.6, "saturation": 1.08, "contrast": 1.05,
//    "outRed": [1.02, 0, 0], "vignetteColor": [0, 0, 0, 0.6],
//    "lumaCurve": [[0, 0, 1, 1], [0.5, 0.55, 1.1, 1.1], [1, 1, 0.9, 0.9]],
//    "brightnessDynamic": {"octaves": [{"amplitude": 0.02, "frequency": 0.3}], "absolute": false}}
//
// Mixers are [red, green, blue] weights; colours [r, g, b, a] in 0..1 or "#RRGGBB[AA]";
// the luma curve a list of keys [time, value] or [time, value, inTangent, outTangent]
// (at least one key). NaN and infinities read as not given, so no data breaks the pass;
// a document that is not such an object, or a member of the wrong shape, is refused with
// a warning naming the file and the member. Main thread.
// Users: render (the pass and its setting appliers).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "core/SinNoiseProfile.h"
#include "platform/AnimationCurve.h"
#include "platform/Asset.h"

namespace Glintpass {

// One output channel of the mixer: how much of each input channel it takes.
struct PerChannelMixer {
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
};

class GlintpassSettings : public Asset {
 public:
  explicit GlintpassSettings(std::string name = {});

  float bloomThreshold = 0.6f;
  float bloomIntensity = 2.5f;  // bloom is skipped at 0.001 or less
  float gammaCompressionPower = 0.05f;
  float hdrMaxIntensity = 1.0f;
  float hueShift = 0.0f;  // degrees
  float saturation = 1.0f;
  float contrast = 1.0f;
  float brightness = 1.0f;
  float brightnessFlick = 0.0f;  // blended with the rest; no step reads it
  AnimationCurve lumaCurve;      // identity: (0, 0) and (1, 1), tangents 1
  PerChannelMixer outRed{1.0f, 0.0f, 0.0f};
  PerChannelMixer outGreen{0.0f, 1.0f, 0.0f};
  PerChannelMixer outBlue{0.0f, 0.0f, 1.0f};
  float vignetteBeginRadius = 0.166f;
  float vignetteExpandRadius = 1.34f;
  glm::vec4 vignetteColor{0.0f, 0.0f, 0.0f, 1.0f};
  std::optional<SinNoiseProfile> hueShiftDynamic;
  std::optional<SinNoiseProfile> brightnessDynamic;

  // Null, with a warning naming the asset and the member, when the text is refused.
  static std::shared_ptr<GlintpassSettings> FromJson(const std::string& name, std::string_view text);
  static std::shared_ptr<GlintpassSettings> FromBytes(const std::string& name, AssetType type, std::string bytes);
  // From "<resourcePath>.json" under the resources; null (warned) when missing or refused.
  static std::shared_ptr<GlintpassSettings> Load(std::string_view resourcePath);
};

// A settings asset of one offset, kept for data that carries it; nothing reads it.
class GlintpassSettingsOffset : public Asset {
 public:
  explicit GlintpassSettingsOffset(std::string name = {}) : Asset(std::move(name)) {}
  float contrastOffset = 0.0f;
};

}  // namespace Glintpass
