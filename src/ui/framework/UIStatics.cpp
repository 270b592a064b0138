/*
 * Keeps one process-wide cache of the tagged canvas and camera, and converts between coordinate
 * spaces with it. ResetCanvas fills the cache, and until it has found a canvas with a scaler the
 * canvas size is zero, so the screen and canvas vector conversions yield zero.
 */
#include "ui/framework/UIStatics.h"

#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Screen.h"

namespace {

struct Cache {
  Ref<Camera> uiCamera;
  Ref<Canvas> mainCanvas;
  Ref<AudioSource> menuAudio;
  float canvasWidth = 0.0f;
  float canvasHeight = 0.0f;
};

Cache& State() {
  static Cache cache;
  return cache;
}

// a · b / c, or 0 when c is zero (no canvas or camera area to map onto).
float Scaled(float a, float b, float c) { return c != 0.0f ? a * b / c : 0.0f; }

}  // namespace

void UIStatics::ResetCanvas() {
  // Everything is found afresh: nothing of an earlier scene's canvas lingers when the
  // current scene has none.
  Cache& c = State();
  c = Cache{};
  if (GameObject* o = GameObject::FindWithTag("MainCanvas")) c.mainCanvas = o->GetComponent<Canvas>();
  if (GameObject* o = GameObject::FindWithTag("UICamera")) c.uiCamera = o->GetComponent<Camera>();
  if (Canvas* canvas = c.mainCanvas.Get()) {
    c.menuAudio = canvas->gameObject().GetComponent<AudioSource>();
    // Without a scaler the size stays zero, even though the canvas itself is cached.
    if (CanvasScaler* scaler = canvas->gameObject().GetComponent<CanvasScaler>()) {
      c.canvasWidth = scaler->referenceResolution().x;
      c.canvasHeight = scaler->referenceResolution().y;
    }
  }
}

Camera* UIStatics::uiCamera() { return State().uiCamera.Get(); }
Canvas* UIStatics::mainCanvas() { return State().mainCanvas.Get(); }
AudioSource* UIStatics::menuAudio() { return State().menuAudio.Get(); }
float UIStatics::canvasWidth() { return State().canvasWidth; }
float UIStatics::canvasHeight() { return State().canvasHeight; }

// Viewport coordinates run from 0 to 1, so subtracting 0.5 puts the origin at the centre: (0.75,
// 0.5) on a 1920 by 1080 canvas gives (480, 0). Without a main camera the input comes back
// unchanged, z included.
glm::vec3 UIStatics::WorldToUIPosition(glm::vec3 world) {
  Camera* camera = Camera::main();
  if (!camera) return world;
  glm::vec3 v = camera->WorldToViewportPoint(world);
  return {(v.x - 0.5f) * canvasWidth(), (v.y - 0.5f) * canvasHeight(), 0.0f};
}

namespace {
// Pixel area that the canvas size is mapped onto; the whole screen stands in when no UI camera is
// cached.
glm::vec2 UICameraPixels() {
  Camera* camera = UIStatics::uiCamera();
  if (!camera) return Screen::size();
  return {camera->pixelWidth(), camera->pixelHeight()};
}
}  // namespace

// The centre is taken from the screen but the scale from the UI camera's pixels. With both 2000 by
// 1000 and a 1000 by 500 canvas, pixel (1500, 500) gives (250, 0).
glm::vec3 UIStatics::ScreenToUIPosition(glm::vec2 screen) {
  glm::vec2 p = UICameraPixels();
  glm::vec2 s = Screen::size();
  return {Scaled(screen.x - 0.5f * s.x, canvasWidth(), p.x), Scaled(screen.y - 0.5f * s.y, canvasHeight(), p.y), 0.0f};
}

// Converts an offset, not a position, so no centre is subtracted.
glm::vec2 UIStatics::ScreenToUIVector(glm::vec2 screen) {
  glm::vec2 p = UICameraPixels();
  return {Scaled(screen.x, canvasWidth(), p.x), Scaled(screen.y, canvasHeight(), p.y)};
}

glm::vec2 UIStatics::UIToScreenVector(glm::vec2 canvas) {
  glm::vec2 p = UICameraPixels();
  return {Scaled(canvas.x, p.x, canvasWidth()), Scaled(canvas.y, p.y, canvasHeight())};
}

// Takes a centred canvas position. Points exactly on the edge count as outside, and a zero-sized
// canvas contains none.
bool UIStatics::PointInViewport(glm::vec2 canvas) {
  float hw = 0.5f * canvasWidth();
  float hh = 0.5f * canvasHeight();
  return -hw < canvas.x && canvas.x < hw && -hh < canvas.y && canvas.y < hh;
}

void UIStatics::Clear() { State() = Cache{}; }
