#pragma once
// One frame of canvas drawing as the GPU takes it: every drawn graphic's mesh placed in
// screen pixels (origin lower-left), in one vertex and one index list, cut into batches
// of consecutive triangles that share a texture, a clip rectangle and a stencil state.
//
// Order: canvases bottom first, as the event system ranks hits: camera and world
// canvases below overlay ones, then by effective sorting order, then in depth-first
// order over the loaded scenes (load order, the persistent scene last). A camera
// canvas's batches name their camera, so the renderer can draw them right after that
// camera's scene (GlRenderer). A root canvas
// and each nested canvas that overrides sorting draw as one unit; inside a unit,
// graphics draw in hierarchy order. A RectMask2D clips its subtree to its rectangle
// (nested ones intersect: RectMask2D::ClipRectFor); a Mask's graphic is a stencil shape
// its subtree draws inside, nested masks inside each other. Both reach into nested
// canvases up to the root canvas, as they do for pointer hits: a unit below a Mask
// first draws that mask's shape into the stencil. World-space canvases are not drawn.
//
// The developers' immediate labels (DebugDraw) come last, over every canvas, drawn with
// no camera, clip or mask.
//
// Built on the main thread from the engine's objects; only reads them. Its lists keep
// their storage, so a steady frame allocates nothing.

#include <cstdint>
#include <vector>

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include "platform/VertexHelper.h"

class Camera;
class Canvas;
class GameObject;
class Graphic;
class Mask;
class RenderTexture;
class Texture2D;

namespace render {

struct ScreenVertex {
  float x, y;  // screen pixels
  float u, v;
  uint8_t r, g, b, a;
};

// Whole pixels from the screen's lower-left corner.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;

  bool empty() const { return width <= 0 || height <= 0; }
  PixelRect Intersect(const PixelRect& o) const;
  friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

enum class StencilOp : uint8_t {
  Keep,       // draws where the stencil equals the reference
  Increment,  // a mask's shape: raises the stencil where it equals the reference
  Decrement,  // the same shape again after the mask's subtree: lowers it back
};

struct DrawBatch {
  const Texture2D* texture = nullptr;  // null: plain white
  // A raw image showing a camera's picture: drawn with it in place of the texture.
  const RenderTexture* renderTexture = nullptr;
  // The camera of a ScreenSpaceCamera canvas; null for overlays and camera canvases without one.
  const Camera* camera = nullptr;
  PixelRect clip;
  int stencilRef = 0;
  StencilOp stencilOp = StencilOp::Keep;
  bool colorWrite = true;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;

  bool SameState(const DrawBatch& o) const {
    return texture == o.texture && renderTexture == o.renderTexture && camera == o.camera && clip == o.clip &&
           stencilRef == o.stencilRef && stencilOp == o.stencilOp && colorWrite == o.colorWrite;
  }
};

class CanvasDrawList {
 public:
  // Masks nest at most this deep (the stencil's 8 bits); deeper ones do not clip.
  static constexpr int kMaxStencilDepth = 255;

  // Rebuilds the lists from the loaded scenes for a screen of that many pixels.
  void Build(int screenWidth, int screenHeight);

  const std::vector<ScreenVertex>& vertices() const { return mVertices; }
  const std::vector<uint32_t>& indices() const { return mIndices; }
  const std::vector<DrawBatch>& batches() const { return mBatches; }

 private:
  struct Unit {
    Canvas* canvas;
    bool overlay;
    int layer;  // sorting layer rank
    int order;
    int sequence;  // depth-first position
  };
  // What a graphic draws with, from the walk down to it.
  struct DrawState {
    PixelRect clip;
    // Where drawing can show: the clip narrowed to the bounds of the stencil masks'
    // shapes above. A graphic may leave out what lies outside (SetVisibleArea).
    PixelRect visible;
    int stencilRef = 0;
  };
  // Where canvas space lands on the screen for the unit being drawn.
  struct ScreenPlacement {
    float originX, originY, scale;
  };

  void CollectUnits(GameObject& object);
  void AppendDebugLabels();
  // The state narrowed by the rect masks on the object and above it.
  DrawState Clipped(const GameObject& object, const DrawState& state) const;
  void DrawUnit(const Unit& unit);
  void Visit(GameObject& object, const GameObject& unitRoot, DrawState state);
  // The indices a graphic added and the first batch they went into.
  struct MeshRange {
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
    size_t firstBatch = 0;
  };
  MeshRange AppendGraphic(const Graphic& graphic, const DrawState& state, StencilOp op, bool colorWrite);
  // Tells the mesh what the clip shows of a graphic placed at pivot + linear * p (its
  // RectTransform::DrawPlacement), so a long text builds only its glyphs inside.
  void SetVisibleArea(glm::vec2 pivot, const glm::mat2& linear, const PixelRect& clip);
  // Appends the triangles of a mesh range again (a mask's shape), each with the texture
  // it was drawn with.
  void AppendAgain(const MeshRange& range, const DrawState& state, StencilOp op);
  // The whole pixels a mesh range's triangles cover, bounds rounded outwards.
  PixelRect Bounds(const MeshRange& range) const;
  // The last `count` indices become part of a batch of that state.
  void AddToBatch(const Texture2D* texture, const RenderTexture* renderTexture, const DrawState& state, StencilOp op,
                  bool colorWrite, uint32_t count);

  int mScreenWidth = 0;
  int mScreenHeight = 0;
  ScreenPlacement mPlacement{};
  const Camera* mUnitCamera = nullptr;  // of the unit being drawn
  std::vector<Unit> mUnits;
  std::vector<const Mask*> mAncestorMasks;  // of the unit being drawn, outermost first
  std::vector<MeshRange> mAncestorShapes;
  VertexHelper mMesh;
  std::vector<ScreenVertex> mVertices;
  std::vector<uint32_t> mIndices;
  std::vector<DrawBatch> mBatches;
};

}  // namespace render
