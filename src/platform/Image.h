#pragma once
// A picture from a sprite, by name: simple, sliced, tiled or filled (fillAmount 0..1).
// Without a sprite name it is a plain colour rectangle; a name no atlas holds draws the
// placeholder checker (logged once per name).
//
// Sliced: the sprite's border (pixels, one canvas unit each) keeps its size at the
// rectangle's edges and the middle stretches; borders wider or taller than the
// rectangle shrink in proportion. Tiled: the border as sliced, the middle repeated at
// the sprite's pixel size from the lower-left, the last tile cut. Filled: the part
// fillAmount of the picture, horizontally, vertically or swept round a corner (90°),
// an edge's middle (180°) or the centre (360°) from fillOrigin.

#include <cstdint>
#include <string>
#include <utility>

#include "platform/Graphic.h"

struct Sprite;

class Image : public Graphic {
 public:
  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

  const std::string& sprite() const { return mSprite; }
  // A name given by reference is copied into the held one, reusing its room: refilling a
  // list's entries does not allocate.
  void SetSprite(const std::string& name) {
    mSprite = name;
    mCachedGeneration = 0;
  }
  void SetSprite(std::string&& name) {
    mSprite = std::move(name);
    mCachedGeneration = 0;
  }
  Type type() const { return mType; }
  void SetType(Type type) { mType = type; }
  float fillAmount() const { return mFillAmount; }
  void SetFillAmount(float amount);  // clamped to 0..1
  // Simple and filled pictures keep the sprite's aspect inside the rectangle, at its pivot.
  bool preserveAspect() const { return mPreserveAspect; }
  void SetPreserveAspect(bool value) { mPreserveAspect = value; }
  FillMethod fillMethod() const { return mFillMethod; }
  void SetFillMethod(FillMethod method) { mFillMethod = method; }
  // Where filling starts, 0..3 (others become 0). Horizontal: 0 left, 1 right. Vertical:
  // 0 bottom, 1 top. Radial90, the corner: 0 lower-left, 1 upper-left, 2 upper-right,
  // 3 lower-right. Radial180, the edge: 0 bottom, 1 left, 2 top, 3 right. Radial360, the
  // direction from the centre: 0 down, 1 right, 2 up, 3 left.
  int fillOrigin() const { return mFillOrigin; }
  void SetFillOrigin(int origin) { mFillOrigin = origin >= 0 && origin <= 3 ? origin : 0; }
  bool fillClockwise() const { return mFillClockwise; }
  void SetFillClockwise(bool value) { mFillClockwise = value; }
  // Whether sliced and tiled pictures draw their middle.
  bool fillCenter() const { return mFillCenter; }
  void SetFillCenter(bool value) { mFillCenter = value; }

  // The sprite drawn: the named one, the placeholder when no atlas holds the name, null
  // without a name. The lookup is kept until the atlases change.
  const Sprite* activeSprite() const;
  // Sizes the rectangle (keeping its anchors) to the sprite's pixel size; nothing without
  // a found sprite.
  void SetNativeSize();

  const Texture2D* mainTexture() const override;
  void OnPopulateMesh(VertexHelper& vh) const override;

 private:
  std::string mSprite;
  Type mType = Type::Simple;
  float mFillAmount = 1.0f;
  bool mPreserveAspect = false;
  FillMethod mFillMethod = FillMethod::Horizontal;
  int mFillOrigin = 0;
  bool mFillClockwise = true;
  bool mFillCenter = true;
  mutable const Sprite* mCachedSprite = nullptr;
  mutable uint64_t mCachedGeneration = 0;  // 0: not looked up
};
