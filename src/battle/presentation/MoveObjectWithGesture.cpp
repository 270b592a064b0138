/*
 * Turns the device's tilt into a small damped rotation of the object. Each Update reads the tilt,
 * steps one spring per enabled axis and rebuilds the local rotation from both angles, which are in
 * degrees and persist between frames.
 */
#include "battle/presentation/MoveObjectWithGesture.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "ui/framework/Gestures.h"

void MoveObjectWithGesture::Update() {
  const float dt = Time::deltaTime();
  const glm::vec3 f = Gestures::rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
  // The limit applies before intensity, so the drive stays within limit × intensity. An angle
  // settles at drive / positionDamp: a drive of 20 with a positionDamp of 10 rests at 2 degrees.
  const glm::vec2 drive{xAxis ? std::clamp(f.x * xInfluence, -xLimit, xLimit) * intensity : 0.0f,
                        yAxis ? -std::clamp(f.y * yInfluence, -yLimit, yLimit) * intensity : 0.0f};
  const bool enabled[2] = {xAxis, yAxis};
  for (int axis = 0; axis < 2; ++axis) {
    // A disabled axis keeps its angle and velocity as they are; it does not return to rest.
    if (!enabled[axis]) continue;
    const float a =
        drive[axis] + (mRestingAngles[axis] - mAngles[axis]) * positionDamp - mVelocity[axis] * velocityDamp;
    // The angle steps first because it needs the velocity from the start of the frame.
    mAngles[axis] += mVelocity[axis] * dt + 0.5f * a * dt * dt;
    mVelocity[axis] += a * dt;
  }
  transform().SetLocalRotation(glm::angleAxis(glm::radians(mAngles.x), glm::vec3(0.0f, 1.0f, 0.0f)) *
                               glm::angleAxis(glm::radians(mAngles.y), glm::vec3(1.0f, 0.0f, 0.0f)));
}

void MoveObjectWithGesture::Register() {
  ComponentRegistry::Register<MoveObjectWithGesture>("MoveObjectWithGesture")
      .Property("xAxis", &MoveObjectWithGesture::xAxis)
      .Property("yAxis", &MoveObjectWithGesture::yAxis)
      .Property("xInfluence", &MoveObjectWithGesture::xInfluence)
      .Property("yInfluence", &MoveObjectWithGesture::yInfluence)
      .Property("xLimit", &MoveObjectWithGesture::xLimit)
      .Property("yLimit", &MoveObjectWithGesture::yLimit)
      .Property("intensity", &MoveObjectWithGesture::intensity)
      .Property("positionDamp", &MoveObjectWithGesture::positionDamp)
      .Property("velocityDamp", &MoveObjectWithGesture::velocityDamp);
}
