#pragma once
// A light (state only): its kind, colour, intensity and the layers it lights. A
// directional light shines along its object's forward (+Z) axis.

#include <glm/vec4.hpp>

#include "platform/Component.h"

enum class LightType { Spot = 0, Directional = 1, Point = 2 };

class Light : public Component {
 public:
  int cullingMask() const { return mCullingMask; }
  void SetCullingMask(int mask) { mCullingMask = mask; }
  LightType type() const { return mType; }
  void SetType(LightType type) { mType = type; }
  const glm::vec4& color() const { return mColor; }
  void SetColor(const glm::vec4& color) { mColor = color; }
  float intensity() const { return mIntensity; }
  void SetIntensity(float intensity) { mIntensity = intensity; }

 private:
  int mCullingMask = -1;
  LightType mType = LightType::Directional;
  glm::vec4 mColor{1.0f};
  float mIntensity = 1.0f;
};
