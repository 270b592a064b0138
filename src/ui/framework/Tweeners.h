#pragma once
// Static timed ramps run as routines on scaled time. Starting a ramp on a host first
// stops every routine on that host, so a new tween replaces a running one. A duration
// of 0 or less writes the target at once.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Routine.h"

class AudioSource;
class CanvasGroup;
class Graphic;
class Transform;
class UIDynamicAlpha;

class Tweeners {
 public:
  // Colour ramp of all four channels, hosted by the graphic.
  static void TweenColor(Graphic& graphic, const glm::vec4& target, float duration);
  // Fades the object's UIDynamicAlpha external scale when it has one, else the
  // graphic's alpha (red, green and blue kept). Delays above 0.01 s wait first.
  static void TweenAlpha(Graphic& graphic, float target, float duration, float delay);
  static void TweenAlpha(UIDynamicAlpha& dynamicAlpha, float target, float duration, float delay);
  // Canvas-group alpha ramp, hosted by a TweenerHost on its object; disables an alpha
  // spring there first. Any delay above 0 waits first.
  static void TweenAlpha(CanvasGroup& group, float target, float duration, float delay);
  // Routines the caller runs: a local-position ramp and a volume ramp to 0.
  static Routine TweenPositionProcess(Transform& transform, glm::vec3 target, float duration);
  static Routine AudioFadeOut(AudioSource& source, float duration);

  static constexpr float kGraphicDelayThreshold = 0.01f;
};
