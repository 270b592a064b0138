#pragma once
// FlyUpEffect: moves a text element up by `distance` canvas units with a per-frame
// approach (its anchored y moves smoothTime of the way to the target each frame, x
// kept). The first frame it is closer to the target than a fifth of the distance, it
// is destroyed 1 s of game time later, and meanwhile its label fades out (alpha
// 0.15 of the way to 0 each frame).

#include <glm/vec2.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class RectTransform;
class Text;

class FlyUpEffect : public Component {
 public:
  static constexpr float endShare = 0.2f;
  static constexpr float fadeFactor = 0.15f;
  static constexpr float lingerSeconds = 1.0f;

  float smoothTime = 0.05f;
  float distance = 350.0f;

  bool ended() const { return end; }
  const glm::vec2& target() const { return targetPosition; }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  glm::vec2 targetPosition{0.0f};
  Ref<RectTransform> mRectTransform;
  Ref<Text> textComponent;
  bool end = false;
};
