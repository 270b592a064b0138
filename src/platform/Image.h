#pragma once
// A picture from a sprite, by name: simple, sliced, tiled or filled (fillAmount 0..1).

#include <string>
#include <utility>

#include "platform/Graphic.h"

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

  const std::string& sprite() const { return mSprite; }
  void SetSprite(std::string name) { mSprite = std::move(name); }
  Type type() const { return mType; }
  void SetType(Type type) { mType = type; }
  float fillAmount() const { return mFillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1
  bool preserveAspect() const { return mPreserveAspect; }
  void SetPreserveAspect(bool value) { mPreserveAspect = value; }

 private:
  std::string mSprite;
  Type mType = Type::Simple;
  float mFillAmount = 1.0f;
  bool mPreserveAspect = false;
};
