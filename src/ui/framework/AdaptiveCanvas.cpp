/*
 * Turns the scaler's reference size and the current screen size into a width-or-height match, a
 * camera viewport and a cached canvas size. Adapt picks the mode, and both modes leave scaler,
 * camera and cached size as they were when Ratios fails. The size getters run Adapt first, so
 * reading a size also writes to the scaler and, depending on the mode, the camera.
 */
#include "ui/framework/AdaptiveCanvas.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Screen.h"

void AdaptiveCanvas::Awake() {
  if (!disabled) Adapt();
}

float AdaptiveCanvas::canvasWidth() {
  Adapt();
  return mCanvasWidth;
}

float AdaptiveCanvas::canvasHeight() {
  Adapt();
  return mCanvasHeight;
}

bool AdaptiveCanvas::Ratios(float& reference, float& screen) {
  CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  if (!scaler) return false;
  glm::vec2 ref = scaler->referenceResolution();
  glm::vec2 pixels = Screen::size();
  // The negated comparisons reject NaN as well as zero and negative sizes, so the divisions here
  // and in the callers never meet a zero ratio.
  if (!(ref.x > 0.0f) || !(ref.y > 0.0f) || !(pixels.x > 0.0f) || !(pixels.y > 0.0f)) {
    if (!mWarned)
      Log::Warning("AdaptiveCanvas on \"{0}\": reference {1}x{2} or screen {3}x{4} has no area, not adapted",
                   gameObject().Path(), ref.x, ref.y, pixels.x, pixels.y);
    mWarned = true;
    return false;
  }
  reference = ref.y / ref.x;
  screen = pixels.y / pixels.x;
  return true;
}

void AdaptiveCanvas::Adapt() {
  switch (method) {
    case Method::Scale:
      AdaptScale();
      break;
    case Method::Letterbox:
      AdaptLetterbox();
      break;
    case Method::Mixed: {
      float r = 0.0f, s = 0.0f;
      if (!Ratios(r, s)) return;
      if (r > s) AdaptLetterbox();
      else AdaptScale();
      break;
    }
  }
}

void AdaptiveCanvas::AdaptScale() {
  float r = 0.0f, s = 0.0f;
  if (!Ratios(r, s)) return;
  CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  glm::vec2 ref = scaler->referenceResolution();
  // A 1080x1920 reference (r = 1.78) on a 1080x2400 screen (s = 2.22) keeps width 1080 and gets
  // height 2400; on 1536x2048 (s = 1.33) it keeps height 1920 and gets width 1440.
  if (r < s) {
    scaler->SetMatchWidthOrHeight(0.0f);
    mCanvasWidth = ref.x;
    mCanvasHeight = ref.x * s;
  } else {
    scaler->SetMatchWidthOrHeight(1.0f);
    mCanvasWidth = ref.y / s;
    mCanvasHeight = ref.y;
  }
  // A viewport this component narrowed earlier (the screen has turned since) would
  // leave bars around a canvas that now fills the screen.
  if (mNarrowedViewport) {
    if (Canvas* canvas = gameObject().GetComponent<Canvas>())
      if (Camera* camera = canvas->worldCamera()) camera->SetRect({0.0f, 0.0f, 1.0f, 1.0f});
    mNarrowedViewport = false;
  }
}

void AdaptiveCanvas::AdaptLetterbox() {
  Canvas* canvas = gameObject().GetComponent<Canvas>();
  if (!canvas || canvas->renderMode() != RenderMode::ScreenSpaceCamera) return;
  Camera* camera = canvas->worldCamera();
  if (!camera) return;
  float r = 0.0f, s = 0.0f;
  if (!Ratios(r, s)) return;
  CanvasScaler* scaler = gameObject().GetComponent<CanvasScaler>();
  // For r / s = 0.8 the viewport is 0.8 high and starts at 0.1, which leaves equal bars of 0.1
  // below and above.
  if (r < s) {
    camera->SetRect({0.0f, (1.0f - r / s) * 0.5f, 1.0f, r / s});
    scaler->SetMatchWidthOrHeight(0.0f);
  } else {
    camera->SetRect({(1.0f - s / r) * 0.5f, 0.0f, s / r, 1.0f});
    scaler->SetMatchWidthOrHeight(1.0f);
  }
  mNarrowedViewport = true;
  mCanvasWidth = scaler->referenceResolution().x;
  mCanvasHeight = scaler->referenceResolution().y;
}
