/*
 * Works out which canvas decides each question about a widget tree, by walking up the parent
 * canvases. Size and coordinate mapping go to the topmost canvas, while layer and order come from
 * the nearest one that overrides sorting. Pixel area and scale factor together link screen pixels
 * to canvas units.
 */
#include "platform/Canvas.h"

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string>

#include "platform/Camera.h"
#include "platform/CanvasScaler.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Screen.h"

namespace {

// The sorting layers, lowest first.
constexpr std::array<std::string_view, 2> kSortingLayers = {"Default", "Guide"};

Canvas* ParentCanvas(const Canvas& c) {
  GameObject* p = c.gameObject().parent();
  return p ? p->GetComponentInParent<Canvas>() : nullptr;
}

glm::vec2 PixelSize(const glm::vec4& r) { return {r.z, r.w}; }
glm::vec2 PixelCentre(const glm::vec4& r) { return {r.x + r.z * 0.5f, r.y + r.w * 0.5f}; }

}  // namespace

float Canvas::scaleFactor() const {
  // A scaler on a nested canvas still measures the root's pixels. With the default 1920x1080
  // reference and match 0, a 3840 pixel wide area gives 2.
  if (CanvasScaler* s = gameObject().GetComponent<CanvasScaler>(); s && s->enabled())
    return s->ScaleFactorFor(PixelSize(rootCanvas()->pixelRect()));
  return mScaleFactor;
}

Camera* Canvas::worldCamera() const { return mWorldCamera.Get(); }

void Canvas::SetWorldCamera(Camera* camera) { mWorldCamera = camera; }

bool Canvas::isRootCanvas() const { return ParentCanvas(*this) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  const Canvas* c = this;
  while (Canvas* up = ParentCanvas(*c)) c = up;
  return const_cast<Canvas*>(c);
}

const Canvas* Canvas::SortingCanvas() const {
  const Canvas* c = this;
  // Ends at the first override or at the root, so layer and order are both read from one canvas.
  while (!c->mOverrideSorting) {
    Canvas* up = ParentCanvas(*c);
    if (!up) break;
    c = up;
  }
  return c;
}

int Canvas::effectiveSortingOrder() const { return SortingCanvas()->mSortingOrder; }

int Canvas::effectiveSortingLayerRank() const { return SortingLayerRank(SortingCanvas()->mSortingLayerName); }

bool Canvas::SortingLayerExists(std::string_view name) {
  return std::find(kSortingLayers.begin(), kSortingLayers.end(), name) != kSortingLayers.end();
}

int Canvas::SortingLayerRank(std::string_view name) {
  auto it = std::find(kSortingLayers.begin(), kSortingLayers.end(), name);
  if (it != kSortingLayers.end()) return static_cast<int>(it - kSortingLayers.begin());
  static std::set<std::string, std::less<>> warned;
  // The insert succeeds only for a name not yet in the set, which keeps repeated lookups from
  // logging again.
  if (warned.insert(std::string(name)).second)
    Log::Warning("Canvas: unknown sorting layer \"{0}\", drawn as \"Default\"", std::string(name));
  return 0;
}

glm::vec2 Canvas::canvasSize() const {
  float f = scaleFactor();
  glm::vec2 pixels = PixelSize(rootCanvas()->pixelRect());
  return f > 0.0f ? pixels / f : pixels;
}

glm::vec4 Canvas::pixelRect() const {
  glm::vec2 screen = Screen::size();
  // The camera's rect holds fractions of the screen: x = 0.5 on a 1920 wide screen starts at pixel
  // 960. Without a camera the whole screen is used.
  if (mRenderMode == RenderMode::ScreenSpaceCamera)
    if (Camera* camera = worldCamera()) {
      const glm::vec4& r = camera->rect();
      return {r.x * screen.x, r.y * screen.y, camera->pixelWidth(), camera->pixelHeight()};
    }
  return {0.0f, 0.0f, screen.x, screen.y};
}

glm::vec2 Canvas::CanvasToScreen(glm::vec2 canvasPoint) const {
  Canvas* root = rootCanvas();
  return PixelCentre(root->pixelRect()) + canvasPoint * root->scaleFactor();
}

glm::vec2 Canvas::ScreenToCanvas(glm::vec2 screenPoint) const {
  Canvas* root = rootCanvas();
  float f = root->scaleFactor();
  // With a 1920x1080 area and factor 2, pixel (1160, 640) lies (200, 100) from the centre and maps
  // to (100, 50). A factor of 0 or less divides by 1 instead.
  return (screenPoint - PixelCentre(root->pixelRect())) / (f > 0.0f ? f : 1.0f);
}
