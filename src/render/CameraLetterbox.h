#pragma once
// CameraLetterbox: when created, fits the camera on its object to a target aspect
// (width, height; 9:16 by default) with bars: a screen thinner than the target gets bars
// above and below, a fatter one bars left and right. The fitted rectangle is taken
// within the camera's own viewport, so a camera drawing into part of the screen keeps
// its place. The screen size is the one set when the scene is built.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"

class CameraLetterbox : public Component {
 public:
  glm::vec2 targetAspect{9.0f, 16.0f};
  bool applyOnThinnerViewport = true;
  bool applyOnFatterViewport = true;

  // The viewport (x, y, width, height) for a screen of the given pixels: viewport
  // itself when the screen or the target has no size.
  static glm::vec4 Fit(const glm::vec2& screen, const glm::vec2& targetAspect, bool thinner, bool fatter,
                       const glm::vec4& viewport);

  static void Register();

 protected:
  void Awake() override;
};
