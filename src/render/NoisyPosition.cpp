/*
 * Displaces an object by sine noise around a remembered base. OnEnable takes the base and sets the
 * timer, Update advances the timer, and both finish in Apply, which starts from the base each time
 * so that offsets never add up. OnDisable writes the base back. The two JSON helpers carry the
 * profiles in and out of the component registry.
 */
#include "render/NoisyPosition.h"

#include <nlohmann/json.hpp>

#include "core/VisualRandom.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {

// Builds a local profile and returns it only when every part has the right type, so one bad octave
// drops the whole profile. Keys left out keep the defaults.
std::optional<SinNoiseProfile> ReadProfile(const nlohmann::ordered_json& v, const char* name) {
  if (v.is_null()) return std::nullopt;
  SinNoiseProfile profile;
  bool valid = v.is_object() && (!v.contains("octaves") || v["octaves"].is_array());
  // Only an authored list replaces the default octaves; an empty list leaves none.
  if (valid && v.contains("octaves")) {
    profile.octaves.clear();
    for (const auto& o : v["octaves"]) {
      SinNoiseProfile::Octave octave;
      // The type tests come before the reads because get throws on a mismatch, and contains comes
      // before the const index operator, which needs an existing key.
      valid = o.is_object() && (!o.contains("amplitude") || o["amplitude"].is_number()) &&
              (!o.contains("frequency") || o["frequency"].is_number());
      if (!valid) break;
      if (o.contains("amplitude")) octave.amplitude = o["amplitude"].get<float>();
      if (o.contains("frequency")) octave.frequency = o["frequency"].get<float>();
      profile.octaves.push_back(octave);
    }
  }
  if (valid && v.contains("absolute")) {
    valid = v["absolute"].is_boolean();
    if (valid) profile.absolute = v["absolute"].get<bool>();
  }
  if (!valid) {
    Log::Warning("NoisyPosition: {0} is not a noise profile, none used", name);
    return std::nullopt;
  }
  return profile;
}

nlohmann::ordered_json WriteProfile(const std::optional<SinNoiseProfile>& p) {
  if (!p) return nullptr;
  nlohmann::ordered_json octaves = nlohmann::ordered_json::array();
  for (const auto& o : p->octaves) octaves.push_back({{"amplitude", o.amplitude}, {"frequency", o.frequency}});
  return {{"octaves", octaves}, {"absolute", p->absolute}};
}

}  // namespace

void NoisyPosition::OnEnable() {
  mBasePosition = transform().localPosition();
  mTimer = offset;
  // Drawn again at each enabling, so the same object does not resume its old phase.
  if (randomOffset) mTimer += VisualRandom::Range(0.0f, 999.0f);
  // Places the object at once instead of waiting for the first Update.
  Apply();
}

void NoisyPosition::OnDisable() { transform().SetLocalPosition(mBasePosition); }

void NoisyPosition::Update() {
  mTimer += Time::deltaTime();
  Apply();
}

void NoisyPosition::Apply() {
  const std::optional<SinNoiseProfile>* profiles[3] = {&profileX, &profileY, &profileZ};
  glm::vec3 p = mBasePosition;
  // With timer 4 and frequency scale 0.5 the profile is evaluated at 2; a result of 0.5 with
  // amplitude scale 3 moves a base of 2 to 3.5.
  for (int axis = 0; axis < 3; ++axis)
    if (*profiles[axis]) p[axis] += (*profiles[axis])->Evaluate(mTimer * frequencyScale[axis]) * amplitudeScale[axis];
  transform().SetLocalPosition(p);
}

void NoisyPosition::Register() {
  auto r = ComponentRegistry::Register<NoisyPosition>("NoisyPosition");
  r.Property("randomOffset", &NoisyPosition::randomOffset)
      .Property("offset", &NoisyPosition::offset)
      .Property("frequencyScale", &NoisyPosition::frequencyScale)
      .Property("amplitudeScale", &NoisyPosition::amplitudeScale);
  // The accessors keep name and member by value; r is only used while this method runs.
  const auto profile = [&r](const char* name, std::optional<SinNoiseProfile> NoisyPosition::*member) {
    r.Property<nlohmann::ordered_json>(
        name, [name, member](NoisyPosition& n, const nlohmann::ordered_json& v) { n.*member = ReadProfile(v, name); },
        [member](const NoisyPosition& n) { return WriteProfile(n.*member); });
  };
  profile("profileX", &NoisyPosition::profileX);
  profile("profileY", &NoisyPosition::profileY);
  profile("profileZ", &NoisyPosition::profileZ);
}
