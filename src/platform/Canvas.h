#pragma once
// A canvas: the root of a tree of widgets drawn together. Its sorting layer, then its
// sorting order, rank it against other canvases for drawing and pointer hits (higher is
// on top); a nested canvas uses its parent canvas's layer and order unless it overrides
// sorting. Overlay canvases rank above camera and world canvases. The sorting layers
// are a fixed list, lowest first: "Default", then "Guide" (the tutorial's overlay); a
// name not in it ranks as "Default" (logged once per name). A root canvas covers the screen (a camera
// canvas with a camera: that camera's viewport): its size in canvas units is that pixel
// size divided by its scale factor, which a CanvasScaler on the same object computes
// from a reference resolution.

#include <string>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Component {
 public:
  RenderMode renderMode() const { return mRenderMode; }
  void SetRenderMode(RenderMode mode) { mRenderMode = mode; }
  // The camera that renders a ScreenSpaceCamera canvas; null when none or destroyed.
  Camera* worldCamera() const;
  void SetWorldCamera(Camera* camera);
  Ref<Camera> worldCameraRef() const { return mWorldCamera; }
  void SetWorldCameraRef(const Ref<Camera>& camera) { mWorldCamera = camera; }
  int sortingOrder() const { return mSortingOrder; }
  void SetSortingOrder(int order) { mSortingOrder = order; }
  bool overrideSorting() const { return mOverrideSorting; }
  void SetOverrideSorting(bool value) { mOverrideSorting = value; }
  const std::string& sortingLayerName() const { return mSortingLayerName; }
  void SetSortingLayerName(std::string name) { mSortingLayerName = std::move(name); }
  // The place of a sorting layer in the fixed list (0 = "Default"); an unknown name
  // ranks 0 and is logged the first time it is asked about.
  static int SortingLayerRank(std::string_view name);
  // Whether the name is one of the sorting layers.
  static bool SortingLayerExists(std::string_view name);
  // The scaler's factor when the object has an enabled CanvasScaler, else the set one.
  float scaleFactor() const;
  void SetScaleFactor(float factor) { mScaleFactor = factor; }

  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // The order that decides drawing and hits: this canvas's own when it is a root or
  // overrides sorting, else its parent canvas's.
  int effectiveSortingOrder() const;
  // The rank of the sorting layer that decides drawing and hits, taken from the same
  // canvas as effectiveSortingOrder.
  int effectiveSortingLayerRank() const;
  // A root canvas's size in canvas units.
  glm::vec2 canvasSize() const;
  // The pixels a root canvas covers, (x, y, width, height) from the screen's lower-left:
  // its camera's rectangle for a camera-rendered canvas with a camera, else the screen.
  glm::vec4 pixelRect() const;

  // Canvas space (centred) to screen pixels (origin lower-left) and back, through the
  // root canvas.
  glm::vec2 CanvasToScreen(glm::vec2 canvasPoint) const;
  glm::vec2 ScreenToCanvas(glm::vec2 screenPoint) const;

 private:
  // The canvas whose layer and order this one draws with: itself when it is a root or
  // overrides sorting, else that of its parent canvas.
  const Canvas* SortingCanvas() const;

  RenderMode mRenderMode = RenderMode::ScreenSpaceOverlay;
  int mSortingOrder = 0;
  bool mOverrideSorting = false;
  std::string mSortingLayerName = "Default";
  float mScaleFactor = 1.0f;
  Ref<Camera> mWorldCamera;
};
