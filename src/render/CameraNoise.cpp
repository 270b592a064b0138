/*
 * Turns a noise profile into an object's local placement. Each frame the clock advances, the
 * profile is sampled for position and orientation with the same time and offsets, and the scaled
 * results replace the local transform, so a placement authored on this object is overwritten and
 * belongs on a parent.
 */
#include "render/CameraNoise.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "core/VisualRandom.h"
#include "platform/ComponentRegistry.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace {
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void CameraNoise::SetNoiseProfilePath(const std::string& path) {
  mNoiseProfilePath = path;
  noiseProfile = path.empty() ? nullptr : NoiseProfile::Load(path);
}

void CameraNoise::Initialize() {
  for (int axis = 0; axis < 3; ++axis) mNoiseOffsets[axis] = VisualRandom::Range(-kOffsetRange, kOffsetRange);
  mNoiseTime = 0.0f;
  mInitialized = true;
}

void CameraNoise::LateUpdate() {
  // Calling Initialize earlier is allowed; its offsets are then kept.
  if (!mInitialized) Initialize();
  // Adding up scaled steps lets frequencyScale change without a jump in the noise. The clock also
  // runs while there is no profile.
  mNoiseTime += Time::deltaTime() * frequencyScale;
  if (!noiseProfile) return;
  const glm::vec3 position = noiseProfile->EvaluatePosition(mNoiseTime, mNoiseOffsets) * amplitudeScale;
  const glm::vec3 euler = noiseProfile->EvaluateOrientation(mNoiseTime, mNoiseOffsets) * amplitudeScale;
  // Authored scales that are not numbers leave the object where it is.
  if (!Finite(position) || !Finite(euler)) return;
  transform().SetLocalPosition(position);
  transform().SetLocalEulerAngles(euler);
}

void CameraNoise::Register() {
  ComponentRegistry::Register<CameraNoise>("CameraNoise")
      .Property<std::string>("noiseProfile", &CameraNoise::SetNoiseProfilePath, &CameraNoise::noiseProfilePath)
      .Property("amplitudeScale", &CameraNoise::amplitudeScale)
      .Property("frequencyScale", &CameraNoise::frequencyScale);
}
