/*
 * Turns the loaded scenes into flat vertex, index and batch lists. CollectUnits queues the
 * canvases, Build sorts them, and DrawUnit sets the placement, camera and starting clip before
 * Visit walks the hierarchy. AppendGraphic writes a mesh into the lists and AddToBatch covers the
 * new indices, so batches follow drawing order. Mask shapes go in twice, raising the stencil
 * before the subtree and lowering it afterwards, so the next unit can start again from reference
 * 0. mPlacement, mUnitCamera and mMesh are scratch state shared by these methods, so units and
 * graphics must be handled one at a time.
 */
#include "platform/render/CanvasDrawList.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <tuple>
#include <utility>

#include <glm/common.hpp>
#include <glm/matrix.hpp>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Contain.h"
#include "platform/DebugDraw.h"
#include "platform/GameObject.h"
#include "platform/GlyphAtlas.h"
#include "platform/Graphic.h"
#include "platform/Mask.h"
#include "platform/RawImage.h"
#include "platform/RectMask2D.h"
#include "platform/RectTransform.h"
#include "platform/TextLayout.h"

namespace render {

namespace {

// A pixel belongs to a rectangle when its centre lies inside: edges round to the
// nearest pixel boundary.
int DrawListPixelEdge(float v) { return static_cast<int>(std::floor(v + 0.5f)); }

// The corners may come in either order. Rounding the edges rather than the size lets neighbouring
// rectangles meet without a gap: 10.4 to 20.6 becomes 10 to 21, a width of 11.
PixelRect DrawListPixels(float x0, float y0, float x1, float y1) {
  int left = DrawListPixelEdge(std::min(x0, x1)), right = DrawListPixelEdge(std::max(x0, x1));
  int bottom = DrawListPixelEdge(std::min(y0, y1)), top = DrawListPixelEdge(std::max(y0, y1));
  return {left, bottom, right - left, top - bottom};
}

// Adding 0.5 rounds to nearest, so alpha 255 at factor 0.5 gives 128. Factors outside 0 to 1 act
// as the nearer end, which keeps the cast within a byte.
uint8_t DrawListFade(uint8_t alpha, float factor) {
  if (factor >= 1.0f) return alpha;
  return static_cast<uint8_t>(static_cast<float>(alpha) * std::max(factor, 0.0f) + 0.5f);
}

// A canvas that draws as a unit of its own: a root, or one that overrides sorting.
bool DrawListStartsUnit(const Canvas& canvas) { return canvas.isRootCanvas() || canvas.overrideSorting(); }

}  // namespace

// Rectangles that do not overlap give a size of 0, never a negative one, so further intersections
// stay empty.
PixelRect PixelRect::Intersect(const PixelRect& o) const {
  int left = std::max(x, o.x), bottom = std::max(y, o.y);
  int right = std::min(x + width, o.x + o.width), top = std::min(y + height, o.y + o.height);
  return {left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

void CanvasDrawList::Build(int screenWidth, int screenHeight) {
  mScreenWidth = screenWidth;
  mScreenHeight = screenHeight;
  mUnits.clear();
  mVertices.clear();
  mIndices.clear();
  mBatches.clear();
  GameObject::ForEachSceneRoot([&](GameObject& root) {
    CollectUnits(root);
    return true;
  });
  // The sequence makes every key unique, so an unstable sort (which needs no buffer)
  // gives one order.
  std::sort(mUnits.begin(), mUnits.end(), [](const Unit& a, const Unit& b) {
    // false sorts before true, which puts camera units ahead of overlay ones whatever their layer
    // and order.
    return std::tie(a.overlay, a.layer, a.order, a.sequence) < std::tie(b.overlay, b.layer, b.order, b.sequence);
  });
  for (const Unit& unit : mUnits) DrawUnit(unit);
  AppendDebugLabels();
}

void CanvasDrawList::AppendDebugLabels() {
  const std::vector<DebugLabel>& labels = DebugDraw::labels();
  if (labels.empty()) return;
  // DrawUnit leaves the camera of the last unit here, and AddToBatch copies it into each batch, so
  // it has to be cleared first.
  mUnitCamera = nullptr;
  // The stencil reference stays 0, which matches the stencil only because each unit has lowered
  // its mask shapes again by now.
  DrawState state;
  state.clip = {0, 0, mScreenWidth, mScreenHeight};
  state.visible = state.clip;
  const float page = static_cast<float>(GlyphAtlas::kPageSize);
  TextLayout layout;
  for (const DebugLabel& label : labels) {
    TextSettings settings;
    settings.fontSize = static_cast<float>(label.fontSize);
    settings.richText = false;
    settings.alignment = TextAnchor::UpperLeft;
    settings.verticalOverflow = VerticalWrapMode::Truncate;
    settings.rectSize = {label.rect.width, label.rect.height};
    layout.Build(label.text, settings);
    // The layout runs up from the rectangle's lower-left corner; the label's rectangle
    // is given from the screen's top.
    const float left = label.rect.x;
    // On a screen 1080 high, a label at y 20 with height 30 gets its bottom edge at 1030.
    const float bottom = static_cast<float>(mScreenHeight) - (label.rect.y + label.rect.height);
    const Color32 color = Color32::From(label.color);
    const int pixelSize = std::clamp(label.fontSize, 1, GlyphAtlas::kMaxPixelSize);
    for (const TextLayout::Glyph& g : layout.glyphs()) {
      const GlyphEntry& e = GlyphAtlas::Get(GlyphKey{g.font, g.glyph, pixelSize});
      if (e.page < 0) continue;
      // The atlas entry is measured at the clamped pixel size. This factor scales it to the size
      // the layout used, and is 1 when the two agree.
      const float unit = g.fontSize / static_cast<float>(pixelSize);
      const float x0 = left + g.origin.x + static_cast<float>(e.left) * unit;
      const float y0 = bottom + g.origin.y + static_cast<float>(e.top - e.height) * unit;
      const float x1 = x0 + static_cast<float>(e.width) * unit, y1 = y0 + static_cast<float>(e.height) * unit;
      const float u0 = static_cast<float>(e.x) / page, v0 = static_cast<float>(e.y) / page;
      const float u1 = static_cast<float>(e.x + e.width) / page, v1 = static_cast<float>(e.y + e.height) / page;
      const auto base = static_cast<uint32_t>(mVertices.size());
      mVertices.push_back({x0, y0, u0, v0, color.r, color.g, color.b, color.a});
      mVertices.push_back({x0, y1, u0, v1, color.r, color.g, color.b, color.a});
      mVertices.push_back({x1, y1, u1, v1, color.r, color.g, color.b, color.a});
      mVertices.push_back({x1, y0, u1, v0, color.r, color.g, color.b, color.a});
      // Two triangles share the diagonal from the lower-left to the upper-right corner. The
      // indices must be in the list before AddToBatch, which finds them by counting back 6 from
      // the end.
      mIndices.insert(mIndices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      AddToBatch(GlyphAtlas::Page(e.page), nullptr, state, StencilOp::Keep, true, 6);
    }
  }
}

// An inactive object hides its whole subtree. The walk goes on below a canvas it has queued,
// because a deeper canvas may override sorting and needs a unit of its own. The length of mUnits
// at the time of the push serves as the sequence number, so it grows in depth-first order.
void CanvasDrawList::CollectUnits(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  if (Canvas* canvas = object.GetComponent<Canvas>(); canvas && DrawListStartsUnit(*canvas)) {
    Canvas* root = canvas->rootCanvas();
    if (root->renderMode() != RenderMode::WorldSpace)
      mUnits.push_back({canvas, root->renderMode() == RenderMode::ScreenSpaceOverlay,
                        canvas->effectiveSortingLayerRank(), canvas->effectiveSortingOrder(),
                        static_cast<int>(mUnits.size())});
  }
  for (int i = 0; i < object.childCount(); ++i)
    if (GameObject* child = object.GetChild(i); child && child->IsAlive()) CollectUnits(*child);
}

// Sets up everything the unit's graphics share, writes the shapes of the masks above it into the
// stencil, visits the subtree, then takes the shapes out again. The placement and the render mode
// come from the root canvas, even when the unit is a nested one.
void CanvasDrawList::DrawUnit(const Unit& unit) {
  const Canvas* root = unit.canvas->rootCanvas();
  mUnitCamera = root->renderMode() == RenderMode::ScreenSpaceCamera ? root->worldCamera() : nullptr;
  const glm::vec2 origin = root->CanvasToScreen(glm::vec2(0.0f));
  mPlacement = {origin.x, origin.y, root->scaleFactor()};
  const glm::vec4 r = root->pixelRect();
  DrawState state;
  state.clip = DrawListPixels(r.x, r.y, r.x + r.z, r.y + r.w).Intersect({0, 0, mScreenWidth, mScreenHeight});
  if (state.clip.empty()) return;
  state.visible = state.clip;
  // A nested canvas drawn on its own still draws only inside the masks above it: their
  // shapes go into the stencil first, and out again after it.
  mAncestorMasks.clear();
  // The search starts at the parent because Visit handles a mask on the unit's own object.
  const GameObject* above = unit.canvas->isRootCanvas() ? nullptr : unit.canvas->gameObject().parent();
  for (const GameObject* o = above; o; o = o->parent()) {
    if (const Mask* mask = o->GetComponent<Mask>(); mask && mask->isActiveAndEnabled()) {
      const Graphic* shape = mask->maskGraphic();
      // Returning here needs no undoing, since no shape has been drawn into the stencil yet.
      if (!shape || !shape->isActiveAndEnabled()) return;  // a mask without a shape shows nothing
      mAncestorMasks.push_back(mask);
    }
    if (const Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) break;
  }
  if (mAncestorMasks.size() > static_cast<size_t>(kMaxStencilDepth)) mAncestorMasks.resize(kMaxStencilDepth);
  std::reverse(mAncestorMasks.begin(), mAncestorMasks.end());  // outermost first
  const size_t masks = mAncestorMasks.size();
  mAncestorShapes.clear();
  // Shape i is drawn with reference i, so it raises the stencil only where all the shapes before
  // it did. With two masks the shapes use 0 and 1, and the content draws where the stencil is 2.
  // Colour is off because these shapes serve only as masks here.
  for (size_t i = 0; i < masks; ++i) {
    DrawState shape = Clipped(mAncestorMasks[i]->gameObject(), state);
    shape.stencilRef = static_cast<int>(i);
    mAncestorShapes.push_back(AppendGraphic(*mAncestorMasks[i]->maskGraphic(), shape, StencilOp::Increment, false));
    // Each shape also narrows the visible area, so the next shape and the content can leave out
    // geometry that the stencil would hide anyway.
    state.visible = state.visible.Intersect(Bounds(mAncestorShapes.back()));
  }
  state.stencilRef = static_cast<int>(masks);
  Visit(unit.canvas->gameObject(), unit.canvas->gameObject(), state);
  // The innermost shape comes out first, with the reference it raised the stencil to: for two
  // masks, 2 goes down to 1, then 1 to 0. In the other order the outer shape would miss the pixels
  // still at 2.
  for (size_t i = masks; i-- > 0;) {
    DrawState shape = Clipped(mAncestorMasks[i]->gameObject(), state);
    shape.stencilRef = static_cast<int>(i) + 1;
    AppendAgain(mAncestorShapes[i], shape, StencilOp::Decrement);
  }
}

// Works on a copy, so the caller's state stays as wide as it was. The rectangle comes in canvas
// units and goes through mPlacement: with origin 960 and scale 2, x -100 and width 50 cover pixels
// 760 to 860.
CanvasDrawList::DrawState CanvasDrawList::Clipped(const GameObject& object, const DrawState& state) const {
  DrawState out = state;
  UIRect r;
  if (RectMask2D::ClipRectFor(object, r)) {
    const float s = mPlacement.scale;
    const PixelRect pixels =
        DrawListPixels(mPlacement.originX + s * r.x, mPlacement.originY + s * r.y,
                       mPlacement.originX + s * (r.x + r.width), mPlacement.originY + s * (r.y + r.height));
    out.clip = out.clip.Intersect(pixels);
    out.visible = out.visible.Intersect(pixels);
  }
  return out;
}

// The state is passed by value, so the raised reference and the narrowed visible area reach this
// object's children but not its siblings.
void CanvasDrawList::Visit(GameObject& object, const GameObject& unitRoot, DrawState state) {
  if (!object.activeInHierarchy()) return;
  // Such a canvas was queued by CollectUnits and draws at its own place in the sorted order; going
  // into it here would draw it twice. The unit's own root is exempt, or nothing would be drawn.
  if (&object != &unitRoot)
    if (const Canvas* canvas = object.GetComponent<Canvas>(); canvas && DrawListStartsUnit(*canvas)) return;
  const Mask* mask = object.GetComponent<Mask>();
  if (mask && !mask->isActiveAndEnabled()) mask = nullptr;
  const Graphic* shape = mask ? mask->maskGraphic() : nullptr;
  if (mask && (!shape || !shape->isActiveAndEnabled())) return;  // a mask without a shape shows nothing
  // At the depth limit the mask no longer touches the stencil: its shape draws as an ordinary
  // graphic if it is to be shown, and its children keep the current reference.
  const bool pushes = mask && state.stencilRef < kMaxStencilDepth;
  // Rect masks only narrow going down: a subtree clipped away draws nothing.
  const DrawState clipped = Clipped(object, state);
  if (clipped.clip.empty()) return;
  object.ForEachComponent([&](Component* c) {
    auto* graphic = dynamic_cast<const Graphic*>(c);
    // The mask's shape is skipped here because it is drawn separately below, after the other
    // graphics of this object.
    if (graphic && graphic != shape && graphic->IsDrawn()) AppendGraphic(*graphic, clipped, StencilOp::Keep, true);
  });
  MeshRange shapeRange;
  const bool showShape = shape && mask->showMaskGraphic() && shape->IsDrawn();
  if (pushes) {
    // The shape is added even when it is not to be shown, with colour writes off, because the
    // stencil needs its triangles. If its mesh adds none, the range is empty, and so is the
    // visible area for the subtree.
    shapeRange = AppendGraphic(*shape, clipped, StencilOp::Increment, showShape);
    ++state.stencilRef;
    // The subtree shows only where the shape wrote the stencil.
    state.visible = state.visible.Intersect(Bounds(shapeRange));
  } else if (showShape) {
    AppendGraphic(*shape, clipped, StencilOp::Keep, true);
  }
  // Children get state rather than clipped, since each of them works out its rect masks again
  // through Clipped.
  for (int i = 0; i < object.childCount(); ++i)
    if (GameObject* child = object.GetChild(i); child && child->IsAlive()) Visit(*child, unitRoot, state);
  if (pushes) {
    // The undo uses the same clip as the increment, so it lowers exactly the area that was raised,
    // and the reference one higher that the subtree was drawn with.
    DrawState undo = clipped;
    undo.stencilRef = state.stencilRef;
    AppendAgain(shapeRange, undo, StencilOp::Decrement);
  }
}

// Builds the graphic into the shared mMesh and copies it into the frame's lists, with positions in
// screen pixels and the canvas group's alpha multiplied in. The returned range stays empty when
// there is no rect transform or the build fails, and Bounds and AppendAgain accept such a range.
CanvasDrawList::MeshRange CanvasDrawList::AppendGraphic(const Graphic& graphic, const DrawState& state, StencilOp op,
                                                        bool colorWrite) {
  MeshRange range{static_cast<uint32_t>(mIndices.size()), 0, mBatches.size()};
  const RectTransform* rt = graphic.rectTransform();
  if (!rt) return range;
  const RectTransform::DrawPlacement p = rt->CanvasDrawPlacement();
  // This must come before BuildMesh, because the area tells the build what it may leave out; set
  // later, the mesh would go by the area of an earlier graphic.
  SetVisibleArea(p.pivot, p.linear, state.visible);
  // A graphic whose mesh cannot be built is left out of this frame, the others drawn.
  const bool built =
      RunContained([&] { graphic.BuildMesh(mMesh); }, [&] { return "drawing " + graphic.gameObject().Path(); });
  if (!built) return range;
  const float groupAlpha = CanvasGroup::GroupAlpha(graphic.gameObject());
  const auto* raw = dynamic_cast<const RawImage*>(&graphic);
  const RenderTexture* picture = raw ? raw->renderTexture().get() : nullptr;
  // Mesh indices count from the graphic's own first vertex, so the base moves them into the shared
  // list: with 100 vertices already there, index 2 becomes 102.
  const auto base = static_cast<uint32_t>(mVertices.size());
  for (const UIVertex& v : mMesh.vertices()) {
    const glm::vec2 c = p.pivot + p.linear * glm::vec2(v.position);
    const float cx = c.x, cy = c.y;
    mVertices.push_back({mPlacement.originX + mPlacement.scale * cx, mPlacement.originY + mPlacement.scale * cy,
                         v.uv0.x, v.uv0.y, v.color.r, v.color.g, v.color.b, DrawListFade(v.color.a, groupAlpha)});
  }
  // Mesh modifiers may have dropped vertices after the triangles were added: a triangle
  // that names a missing vertex is left out.
  const auto vertexCount = static_cast<uint32_t>(mMesh.vertices().size());
  const std::vector<uint32_t>& indices = mMesh.indices();
  for (const VertexHelper::Section& section : mMesh.sections()) {
    // A section may claim more indices than the mesh has, so its end is cut to the list; the loop
    // below also drops an incomplete last triangle.
    const size_t end = std::min<size_t>(indices.size(), size_t{section.firstIndex} + section.indexCount);
    uint32_t added = 0;
    for (size_t i = section.firstIndex; i + 3 <= end; i += 3) {
      if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) continue;
      mIndices.push_back(base + indices[i]);
      mIndices.push_back(base + indices[i + 1]);
      mIndices.push_back(base + indices[i + 2]);
      added += 3;
    }
    // A section that lost all its triangles adds no batch. The count covers just the indices
    // pushed above, which are the last ones in the list.
    if (added) AddToBatch(section.texture, picture, state, op, colorWrite, added);
  }
  range.indexCount = static_cast<uint32_t>(mIndices.size()) - range.firstIndex;
  return range;
}

void CanvasDrawList::SetVisibleArea(glm::vec2 pivot, const glm::mat2& linear, const PixelRect& clip) {
  if (clip.empty()) {  // nothing shows: an area that nothing overlaps
    mMesh.SetVisibleArea(
        {glm::vec2(std::numeric_limits<float>::max()), glm::vec2(std::numeric_limits<float>::lowest())});
    return;
  }
  // The clip's corners brought back into the graphic's own space: screen pixels to
  // canvas units, then through the inverse of its placement. A turned graphic gets the
  // box around the turned clip, which holds all it shows.
  const float determinant = glm::determinant(linear);
  // Without a usable inverse the clip cannot be brought into the graphic's space. The limit is
  // removed, so the mesh is built whole instead of being cut by a wrong area.
  if (mPlacement.scale <= 0.0f || !std::isfinite(determinant) || std::abs(determinant) < 1e-12f) {
    mMesh.ClearVisibleArea();
    return;
  }
  const glm::mat2 inverse = glm::inverse(linear);
  // The area starts inside out, so the first corner sets both its minimum and its maximum.
  VertexHelper::Area area{glm::vec2(std::numeric_limits<float>::max()),
                          glm::vec2(std::numeric_limits<float>::lowest())};
  for (const auto& [x, y] :
       {std::pair{clip.x, clip.y}, std::pair{clip.x + clip.width, clip.y}, std::pair{clip.x, clip.y + clip.height},
        std::pair{clip.x + clip.width, clip.y + clip.height}}) {
    const glm::vec2 canvasPoint((static_cast<float>(x) - mPlacement.originX) / mPlacement.scale,
                                (static_cast<float>(y) - mPlacement.originY) / mPlacement.scale);
    const glm::vec2 local = inverse * (canvasPoint - pivot);
    area.min = glm::min(area.min, local);
    area.max = glm::max(area.max, local);
  }
  // Half a pixel of slack on each side for the rounding of edges to pixels.
  const float slack = 0.5f / (mPlacement.scale * std::sqrt(std::abs(determinant)));
  // The slack is in the graphic's own units: at canvas scale 2 with an unscaled graphic it is
  // 0.25, which is half a pixel on screen.
  area.min -= glm::vec2(slack);
  area.max += glm::vec2(slack);
  mMesh.SetVisibleArea(area);
}

// Goes through the indices rather than the vertices, so vertices that no triangle uses do not
// widen the box. Vertices spanning 10.2 to 20.1 give a left edge of 10 and a width of 11.
PixelRect CanvasDrawList::Bounds(const MeshRange& range) const {
  if (range.indexCount == 0) return {};
  float x0 = std::numeric_limits<float>::max(), y0 = x0;
  float x1 = std::numeric_limits<float>::lowest(), y1 = x1;
  for (uint32_t i = range.firstIndex; i < range.firstIndex + range.indexCount; ++i) {
    const ScreenVertex& v = mVertices[mIndices[i]];
    x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
    y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  }
  // Far outside the screen a float no longer fits an int: the screen's pixels are enough.
  const auto edge = [](float v) { return static_cast<int>(std::clamp(v, -1.0e6f, 1.0e6f)); };
  const int left = edge(std::floor(x0)), bottom = edge(std::floor(y0));
  return {left, bottom, edge(std::ceil(x1)) - left, edge(std::ceil(y1)) - bottom};
}

// Repeats only the indices; the vertices are shared with the first drawing, so both passes cover
// the same pixels.
void CanvasDrawList::AppendAgain(const MeshRange& range, const DrawState& state, StencilOp op) {
  const uint32_t end = range.firstIndex + range.indexCount;
  // The count is taken before the loop because AddToBatch can append batches, which must not be
  // visited in turn.
  const size_t batchCount = mBatches.size();
  for (size_t b = range.firstBatch; b < batchCount; ++b) {
    const DrawBatch batch = mBatches[b];  // a copy: AddToBatch may grow the list
    const uint32_t first = std::max(batch.firstIndex, range.firstIndex);
    const uint32_t last = std::min(batch.firstIndex + batch.indexCount, end);
    // Batches after the range hold the subtree's triangles, so the walk stops at the first one
    // that starts at or past its end.
    if (first >= end) break;
    if (first >= last) continue;
    for (uint32_t i = first; i < last; ++i) {
      const uint32_t index = mIndices[i];
      mIndices.push_back(index);
    }
    // Colour is off whatever the first drawing did, since this pass may only change the stencil
    // and would otherwise paint the shape over its own subtree.
    AddToBatch(batch.texture, batch.renderTexture, state, op, false, last - first);
  }
}

// Expects the caller to have pushed the indices already, and finds their start by counting back:
// 36 indices with a count of 6 start at 30.
void CanvasDrawList::AddToBatch(const Texture2D* texture, const RenderTexture* renderTexture, const DrawState& state,
                                StencilOp op, bool colorWrite, uint32_t count) {
  DrawBatch next{texture,
                 renderTexture,
                 mUnitCamera,
                 state.clip,
                 state.stencilRef,
                 op,
                 colorWrite,
                 static_cast<uint32_t>(mIndices.size()) - count,
                 count};
  if (!mBatches.empty()) {
    DrawBatch& last = mBatches.back();
    // Only the last batch can grow, which keeps the drawing order. If it covers 24 to 30 and the
    // next starts at 30 in the same state, the two become one batch of 12 indices.
    if (last.SameState(next) && last.firstIndex + last.indexCount == next.firstIndex) {
      last.indexCount += count;
      return;
    }
  }
  mBatches.push_back(next);
}

}  // namespace render
