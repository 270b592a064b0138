/*
 * Narrows the camera's viewport once, in Awake, to a centred rectangle of the target aspect. Fit
 * is plain arithmetic on its arguments; Awake supplies the screen size and the camera's present
 * rectangle and stores the result, so fitting twice would narrow the rectangle twice.
 */
#include "render/CameraLetterbox.h"

#include <cmath>

#include "platform/Camera.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

glm::vec4 CameraLetterbox::Fit(const glm::vec2& screen, const glm::vec2& targetAspect, bool thinner, bool fatter,
                               const glm::vec4& viewport) {
  // A bad authored target or an empty screen keeps the camera as it is.
  if (!(screen.x > 0.0f) || !(screen.y > 0.0f) || !(targetAspect.x > 0.0f) || !(targetAspect.y > 0.0f) ||
      !std::isfinite(screen.x) || !std::isfinite(screen.y) || !std::isfinite(targetAspect.x) ||
      !std::isfinite(targetAspect.y))
    return viewport;
  // Both ratios are height over width, so the larger one is thinner: a 1080 x 2400 screen gives
  // 2.22 against 1.78 for 9:16.
  const float a = screen.y / screen.x;
  const float r = targetAspect.y / targetAspect.x;
  glm::vec4 rect(0.0f, 0.0f, 1.0f, 1.0f);
  if (a > r) {
    // In that example r / a is 0.8, so the picture keeps 80% of the height and starts at 0.1.
    if (thinner) rect = glm::vec4(0.0f, (1.0f - r / a) * 0.5f, 1.0f, r / a);
  } else if (fatter) {
    rect = glm::vec4((1.0f - a / r) * 0.5f, 0.0f, a / r, 1.0f);
  }
  return glm::vec4(viewport.x + viewport.z * rect.x, viewport.y + viewport.w * rect.y, viewport.z * rect.z,
                   viewport.w * rect.w);
}

void CameraLetterbox::Awake() {
  Camera* camera = gameObject().GetComponent<Camera>();
  if (!camera) return;
  camera->SetRect(Fit(Screen::size(), targetAspect, applyOnThinnerViewport, applyOnFatterViewport, camera->rect()));
}

void CameraLetterbox::Register() {
  ComponentRegistry::Register<CameraLetterbox>("CameraLetterbox")
      .Property("targetAspect", &CameraLetterbox::targetAspect)
      .Property("applyOnThinnerViewport", &CameraLetterbox::applyOnThinnerViewport)
      .Property("applyOnFatterViewport", &CameraLetterbox::applyOnFatterViewport);
}
