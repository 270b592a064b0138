/*
 * Compares the filtered accelerometer vector with a slowly moving resting vector and turns the
 * difference into one shared rotation. The resting vector is a running sum of weighted ring
 * entries, so ring and sum must change together. Awake builds the filters from smoothingValue, so
 * a later change to it does not reach them.
 */
#include "ui/framework/Gestures.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Input.h"
#include "platform/Time.h"

namespace {

constexpr glm::vec3 kForward{0.0f, 0.0f, 1.0f};
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The shortest rotation turning direction a into direction b; the identity for a zero
// or non-finite vector.
glm::quat FromTo(glm::vec3 a, glm::vec3 b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (!(la > 1e-6f) || !(lb > 1e-6f) || !Finite(a) || !Finite(b)) return {1.0f, 0.0f, 0.0f, 0.0f};
  a /= la;
  b /= lb;
  const float d = glm::dot(a, b);
  if (d > 0.999999f) return {1.0f, 0.0f, 0.0f, 0.0f};
  // Opposite vectors have a zero cross product, so the half turn needs another axis perpendicular
  // to a: built from X, or from Y when a lies along X.
  if (d < -0.999999f) {
    glm::vec3 axis = glm::cross(glm::vec3(1.0f, 0.0f, 0.0f), a);
    if (glm::length(axis) < 1e-6f) axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), a);
    return glm::angleAxis(3.14159265f, glm::normalize(axis));
  }
  // At 90 degrees d is 0 and c has length 1, which normalise to 0.707 each, the cosine and sine of
  // the half angle.
  const glm::vec3 c = glm::cross(a, b);
  return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

// Spherical interpolation between two unit directions.
glm::vec3 SlerpDirection(const glm::vec3& a, const glm::vec3& b, float t) {
  const float d = glm::clamp(glm::dot(a, b), -1.0f, 1.0f);
  const float angle = std::acos(d) * t;
  glm::vec3 ortho = b - a * d;
  const float len = glm::length(ortho);
  if (!(len > 1e-6f)) return a;
  ortho /= len;
  return a * std::cos(angle) + ortho * std::sin(angle);
}

}  // namespace

void Gestures::Register() {
  ComponentRegistry::Register<Gestures>("Gestures")
      .Property("influence", &Gestures::influence)
      .Property("smoothingValue", &Gestures::smoothingValue);
}

void Gestures::Awake() {
  filterX = LowPassFilter(smoothingValue);
  filterY = LowPassFilter(smoothingValue);
  filterZ = LowPassFilter(smoothingValue);
}

void Gestures::Update() {
  const float dt = Time::deltaTime();
  glm::vec3 raw = Input::acceleration();
  // A non-finite reading is replaced here so that it cannot enter the running sum, which would
  // never recover from it.
  if (!Finite(raw)) raw = mStarted ? mRestingAcceleration : glm::vec3(0.0f, 0.0f, -1.0f);
  if (!mStarted) {
    mStarted = true;
    mRestingAcceleration = raw;
    // With all 128 slots equal to raw and a weight of 1/128, the ring's weighted sum matches the
    // resting vector from the start.
    mAccelerationSamples.fill(raw);
  }
  const glm::vec3 filtered{filterX.NextStep(dt, raw.x), filterY.NextStep(dt, raw.y), filterZ.NextStep(dt, raw.z)};
  const glm::quat q = FromTo(filtered, mRestingAcceleration);
  mForwardVector = SlerpDirection(kForward, q * kForward, influence);
  mRotation = glm::quatLookAtLH(glm::normalize(mForwardVector), kUp);

  mSampleTimer += dt;
  if (mSampleTimer > sampleInterval) {
    // Subtracting keeps the remainder: a timer at 0.25 goes on from 0.05. A long frame still takes
    // one sample, and the rest follow on later frames.
    mSampleTimer -= sampleInterval;
    mLastSamplePointer = (mLastSamplePointer + 1) % sampleTotal;
    glm::vec3& slot = mAccelerationSamples[static_cast<std::size_t>(mLastSamplePointer)];
    mRestingAcceleration -= slot * sampleWeight;
    slot = filtered;
    mRestingAcceleration += filtered * sampleWeight;
  }
}
