#pragma once
// Sizes a rectangle's width to follow another rectangle every frame: the target's width
// plus padding on both sides, never below minWidth. The height is left alone.

#include "platform/Component.h"
#include "platform/Ref.h"

class RectTransform;

class AdaptiveRectWidth : public Component {
 public:
  Ref<RectTransform> target;
  float minWidth = 100.0f;
  float padding = 0.0f;

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<RectTransform> mRect;  // own rectangle, taken at start
};
