/*
 * Turns elapsed game time into a frame number, the frame into a tile, and the tile into the UV
 * rectangle of a raw image. Start finds the image and decides whether playback is possible at all;
 * Update then does the work, touching the image only when the frame changes.
 */
#include "ui/framework/UISpritesheetAnimationOnRawImage.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/Time.h"

// Row 0 is the top of the sheet, while UV y grows upwards, hence the flip. On a 4 by 2 sheet, tile
// 5 is row 1, column 1, giving (0.25, 0, 0.25, 0.5); with invertY its y is 0.5. Both counts must
// be at least 1.
glm::vec4 UISpritesheetAnimationOnRawImage::TileRect(int t, int tileX, int tileY, bool invertY) {
  const int row = t / tileX;
  const int column = t % tileX;
  const float w = 1.0f / static_cast<float>(tileX);
  const float h = 1.0f / static_cast<float>(tileY);
  const int rowFromBottom = invertY ? row : tileY - 1 - row;
  return {static_cast<float>(column) * w, static_cast<float>(rowFromBottom) * h, w, h};
}

void UISpritesheetAnimationOnRawImage::Start() {
  mImage = Ref<RawImage>(gameObject().GetComponent<RawImage>());
  if (tileX < 1 || tileY < 1 || frameCount < 1) {
    mRefused = true;
    Log::Error("UISpritesheetAnimationOnRawImage on {0}: a sheet of {1} x {2} tiles and {3} frames plays nothing",
               gameObject().Path(), tileX, tileY, frameCount);
  } else if (!mImage) {
    mRefused = true;
    Log::Error("UISpritesheetAnimationOnRawImage on {0} has no raw image to play on", gameObject().Path());
  }
}

void UISpritesheetAnimationOnRawImage::Update() {
  // The counts are checked again: code may change them after the first frame.
  if (mRefused || tileX < 1 || tileY < 1 || frameCount < 1) return;
  if (mPause > 0.001f) {
    mPause -= Time::deltaTime();
    return;
  }
  mFrameTimer += Time::deltaTime() * framesPerSecond;
  // An infinite or NaN timer would make the conversion to int below undefined.
  if (!std::isfinite(mFrameTimer)) mFrameTimer = 0.0f;
  const float wrapped = std::fmod(mFrameTimer, static_cast<float>(frameCount));
  // With a negative framesPerSecond the remainder is zero or negative, so the clamp holds frame 0.
  const int f = std::clamp(static_cast<int>(std::floor(wrapped)), 0, frameCount - 1);
  if (f == mLastFrame) return;
  mLastFrame = f;
  int tile = f;
  if (Reverse) {
    // Each arrival at frame 0 turns the direction; the first one turns kUnset into forward. With 4
    // frames, the forward pass shows tiles 0 to 3, then mDirection becomes 3 and |3 - f| shows 3
    // to 0.
    if (f == 0) {
      if (mDirection == 0) {
        mDirection = frameCount - 1;
        mPause = mReverseWait;
      } else {
        mDirection = 0;
      }
    }
    if (mDirection != kUnset) tile = std::abs(mDirection - f);
  }
  // A sheet with fewer tiles than frames shows its last tile for the rest.
  tile = std::min(tile, tileX * tileY - 1);
  if (RawImage* image = mImage.Get()) image->SetUvRect(TileRect(tile, tileX, tileY, invertY));
}

void UISpritesheetAnimationOnRawImage::Register() {
  using S = UISpritesheetAnimationOnRawImage;
  ComponentRegistry::Register<S>("UISpritesheetAnimationOnRawImage")
      .Property("tileX", &S::tileX)
      .Property("tileY", &S::tileY)
      .Property("frameCount", &S::frameCount)
      .Property("framesPerSecond", &S::framesPerSecond)
      .Property("invertY", &S::invertY)
      .Property("Reverse", &S::Reverse)
      .Property("mReverseWait", &S::mReverseWait);
}
