#include "platform/Image.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/VertexHelper.h"

namespace {

// The part of the texture a picture shows: uv corners, the border in pixels and the
// pixel size (zero without a sprite: nothing to keep the aspect of or to tile by).
struct ImagePicture {
  glm::vec2 uvMin{0.0f};
  glm::vec2 uvMax{1.0f};
  glm::vec4 border{0.0f};
  glm::vec2 size{0.0f};

  // Texture fractions per sprite pixel along each axis.
  glm::vec2 UvPerPixel() const {
    return {size.x > 0 ? (uvMax.x - uvMin.x) / size.x : 0.0f, size.y > 0 ? (uvMax.y - uvMin.y) / size.y : 0.0f};
  }
};

ImagePicture PictureOf(const Sprite* sprite) {
  ImagePicture p;
  if (!sprite) return p;
  p.uvMin = {sprite->uv.x, sprite->uv.y};
  p.uvMax = {sprite->uv.z, sprite->uv.w};
  p.border = sprite->border;
  p.size = sprite->size();
  return p;
}

// The rectangle narrowed to the picture's aspect, keeping the pivot's place.
UIRect KeepAspect(UIRect r, glm::vec2 pivot, glm::vec2 size) {
  if (size.x <= 0 || size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  const float pictureRatio = size.x / size.y;
  if (pictureRatio > r.width / r.height) {
    const float h = r.width / pictureRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    const float w = r.height * pictureRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

// One of the three runs along an axis of a sliced or tiled picture: positions p0..p1
// showing uv u0..u1, repeated every `tile` canvas units when tile > 0.
struct ImageRun {
  float p0, p1, u0, u1, tile;

  // Calls fn(p0, p1, u0, u1) for each piece, the last tile cut with its uvs.
  template <class Fn>
  void ForEachPiece(Fn&& fn) const {
    if (p1 <= p0) return;
    if (tile <= 0) {
      fn(p0, p1, u0, u1);
      return;
    }
    for (float p = p0; p < p1 - tile * 1e-4f; p += tile) {
      const float end = std::min(p + tile, p1);
      fn(p, end, u0, u0 + (u1 - u0) * (end - p) / tile);
    }
  }
};

// The runs along one axis: border, middle, border. The borders (canvas units, one per
// sprite pixel) shrink in proportion when together longer than the rectangle.
std::array<ImageRun, 3> ImageRuns(float min, float length, float uvMin, float uvMax, float uvPerPixel, float borderLow,
                                  float borderHigh, bool tileMiddle, float pictureLength) {
  const float uvLow = uvMin + borderLow * uvPerPixel;
  const float uvHigh = uvMax - borderHigh * uvPerPixel;
  float low = borderLow, high = borderHigh;
  if (low + high > length) {
    const float k = length > 0 ? length / (low + high) : 0.0f;
    low *= k;
    high *= k;
  }
  const float middleTile = tileMiddle ? pictureLength - borderLow - borderHigh : 0.0f;
  return {ImageRun{min, min + low, uvMin, uvLow, 0.0f},
          ImageRun{min + low, min + length - high, uvLow, uvHigh, middleTile},
          ImageRun{min + length - high, min + length, uvHigh, uvMax, 0.0f}};
}

// A tiled picture never makes more pieces than this: beyond it the tiles grow.
constexpr float kMaxImageTiles = 4096.0f;

void AddSlicedOrTiled(VertexHelper& vh, const UIRect& r, const ImagePicture& pic, bool tiled, bool fillCenter,
                      Color32 color) {
  const glm::vec2 uvPerPixel = pic.UvPerPixel();
  std::array<ImageRun, 3> xs =
      ImageRuns(r.x, r.width, pic.uvMin.x, pic.uvMax.x, uvPerPixel.x, pic.border.x, pic.border.z, tiled, pic.size.x);
  std::array<ImageRun, 3> ys =
      ImageRuns(r.y, r.height, pic.uvMin.y, pic.uvMax.y, uvPerPixel.y, pic.border.y, pic.border.w, tiled, pic.size.y);
  auto pieces = [](const ImageRun& run) { return run.tile > 0 ? std::ceil((run.p1 - run.p0) / run.tile) : 1.0f; };
  while (pieces(xs[1]) * pieces(ys[1]) > kMaxImageTiles) {
    xs[1].tile *= 1.25f;
    ys[1].tile *= 1.25f;
  }
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !fillCenter) continue;
      ys[static_cast<size_t>(j)].ForEachPiece([&](float y0, float y1, float v0, float v1) {
        xs[static_cast<size_t>(i)].ForEachPiece([&](float x0, float x1, float u0, float u1) {
          vh.AddQuad({x0, y0}, {x1, y1}, {u0, v0}, {u1, v1}, color);
        });
      });
    }
  }
}

void AddLinearFill(VertexHelper& vh, const UIRect& r, const ImagePicture& pic, bool vertical, bool fromHigh,
                   float amount, Color32 color) {
  glm::vec2 min = r.min(), max = r.max(), uvMin = pic.uvMin, uvMax = pic.uvMax;
  const int axis = vertical ? 1 : 0;
  if (fromHigh) {
    min[axis] = max[axis] - (max[axis] - min[axis]) * amount;
    uvMin[axis] = uvMax[axis] - (uvMax[axis] - uvMin[axis]) * amount;
  } else {
    max[axis] = min[axis] + (max[axis] - min[axis]) * amount;
    uvMax[axis] = uvMin[axis] + (uvMax[axis] - uvMin[axis]) * amount;
  }
  vh.AddQuad(min, max, uvMin, uvMax, color);
}

// Radial fills are swept in a square space [-1, 1]² centred on the pivot of the sweep,
// where the picture's corners lie at odd multiples of 45°: the swept sector is a fan
// from the pivot to the square's edge, and the picture is the part of the square the
// full sweep covers (a quadrant, a half or all of it).
glm::vec2 ImageSquareEdge(float degrees) {
  const float a = glm::radians(degrees);
  const glm::vec2 d{std::cos(a), std::sin(a)};
  return d / std::max(std::abs(d.x), std::abs(d.y));
}

// The fan's edge points from `start` sweeping `sweep` degrees (negative: clockwise),
// with every square corner passed. At most 7 for a sweep of up to 360°.
int ImageSweepEdge(float start, float sweep, std::array<glm::vec2, 8>& out) {
  const float end = start + sweep;
  constexpr float kEps = 1e-3f;
  int n = 0;
  out[static_cast<size_t>(n++)] = ImageSquareEdge(start);
  if (sweep >= 0) {
    for (float c = 45.0f + 90.0f * std::floor((start - 45.0f) / 90.0f + kEps) + 90.0f; c < end - kEps; c += 90.0f)
      out[static_cast<size_t>(n++)] = ImageSquareEdge(c);
  } else {
    for (float c = 45.0f + 90.0f * std::ceil((start - 45.0f) / 90.0f - kEps) - 90.0f; c > end + kEps; c -= 90.0f)
      out[static_cast<size_t>(n++)] = ImageSquareEdge(c);
  }
  out[static_cast<size_t>(n++)] = ImageSquareEdge(end);
  return n;
}

void AddRadialFill(VertexHelper& vh, const UIRect& r, const ImagePicture& pic, Image::FillMethod method, int origin,
                   bool clockwise, float amount, Color32 color) {
  // The whole sweep and where its counter-clockwise form starts, per method and origin.
  float span = 360.0f, ccwStart = -90.0f + 90.0f * static_cast<float>(origin);
  if (method == Image::FillMethod::Radial90) {
    span = 90.0f;
    ccwStart = -90.0f * static_cast<float>(origin);
  } else if (method == Image::FillMethod::Radial180) {
    span = 180.0f;
    ccwStart = -90.0f * static_cast<float>(origin);
  }
  // The picture's part of the square: the bounds of the full sweep with its pivot.
  std::array<glm::vec2, 8> edge;
  const int full = ImageSweepEdge(ccwStart, span, edge);
  glm::vec2 lo{0.0f}, hi{0.0f};
  for (int i = 0; i < full; ++i) {
    lo = glm::min(lo, edge[static_cast<size_t>(i)]);
    hi = glm::max(hi, edge[static_cast<size_t>(i)]);
  }
  // Clockwise starts where the counter-clockwise sweep ends, except round the centre.
  const float start = clockwise && span < 360.0f ? ccwStart + span : ccwStart;
  const int n = ImageSweepEdge(start, clockwise ? -span * amount : span * amount, edge);

  auto addVert = [&](glm::vec2 square) {
    const glm::vec2 f = (square - lo) / (hi - lo);
    vh.AddVert({r.x + f.x * r.width, r.y + f.y * r.height, 0.0f}, color, pic.uvMin + f * (pic.uvMax - pic.uvMin));
  };
  const int pivot = vh.currentVertCount();
  addVert({0.0f, 0.0f});
  for (int i = 0; i < n; ++i) addVert(edge[static_cast<size_t>(i)]);
  // Triangles wound clockwise, as quads are.
  for (int i = 1; i < n; ++i) {
    if (clockwise) vh.AddTriangle(pivot, pivot + i, pivot + i + 1);
    else vh.AddTriangle(pivot, pivot + i + 1, pivot + i);
  }
}

}  // namespace

void Image::SetFillAmount(float amount) { mFillAmount = std::clamp(amount, 0.0f, 1.0f); }

const Sprite* Image::activeSprite() const {
  const uint64_t generation = SpriteAtlas::generation();
  if (mCachedGeneration != generation) {
    mCachedSprite = nullptr;
    if (!mSprite.empty()) {
      mCachedSprite = SpriteAtlas::FindOrLogMissing(mSprite);
      if (!mCachedSprite) mCachedSprite = &SpriteAtlas::Placeholder();
    }
    mCachedGeneration = generation;
  }
  return mCachedSprite;
}

const Texture2D* Image::mainTexture() const {
  const Sprite* s = activeSprite();
  return s ? s->texture.get() : nullptr;
}

void Image::SetNativeSize() {
  const Sprite* s = activeSprite();
  RectTransform* rt = rectTransform();
  if (!s || s == &SpriteAtlas::Placeholder() || !rt) return;
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, s->rect.width);
  rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, s->rect.height);
}

void Image::OnPopulateMesh(VertexHelper& vh) const {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  const ImagePicture pic = PictureOf(activeSprite());
  const Color32 color = Color32::From(this->color());
  const UIRect rect = rt->rect();
  const bool hasBorder = pic.border != glm::vec4(0.0f);
  switch (mType) {
    case Type::Sliced:
      if (hasBorder) {
        AddSlicedOrTiled(vh, rect, pic, false, mFillCenter, color);
        return;
      }
      break;
    case Type::Tiled:
      AddSlicedOrTiled(vh, rect, pic, true, mFillCenter, color);
      return;
    case Type::Filled: {
      if (mFillAmount <= 0.0f) return;
      const UIRect r = mPreserveAspect ? KeepAspect(rect, rt->pivot(), pic.size) : rect;
      switch (mFillMethod) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical:
          AddLinearFill(vh, r, pic, mFillMethod == FillMethod::Vertical, mFillOrigin == 1, mFillAmount, color);
          return;
        case FillMethod::Radial90:
        case FillMethod::Radial180:
        case FillMethod::Radial360:
          AddRadialFill(vh, r, pic, mFillMethod, mFillOrigin, mFillClockwise, mFillAmount, color);
          return;
      }
      return;
    }
    case Type::Simple:
      break;
  }
  const UIRect r = mType == Type::Simple && mPreserveAspect ? KeepAspect(rect, rt->pivot(), pic.size) : rect;
  vh.AddQuad(r.min(), r.max(), pic.uvMin, pic.uvMax, color);
}
