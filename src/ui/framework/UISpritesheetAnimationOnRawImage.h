#pragma once
// UISpritesheetAnimationOnRawImage: plays a sprite sheet (tileX columns by tileY rows)
// on the raw image of its object by moving its UV rectangle, frameCount frames counted
// row by row from the top-left tile (from the bottom-left with invertY), framesPerSecond
// on scaled (game) time. With Reverse the sheet plays forward, pauses mReverseWait
// seconds on its last frame, plays back down to the first and repeats; each end frame
// shows for two frame periods.
//
// A sheet with a count below 1 (tileX, tileY or frameCount) or without a raw image is
// refused at its first frame with a logged error and plays nothing. Main thread.

#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

class RawImage;

class UISpritesheetAnimationOnRawImage : public Component {
 public:
  int tileX = 1;
  int tileY = 1;
  int frameCount = 1;
  float framesPerSecond = 30.0f;
  bool invertY = false;
  bool Reverse = false;
  float mReverseWait = 1.0f;

  // The UV rectangle (x, y, width, height) of tile t of a tileX by tileY sheet.
  static glm::vec4 TileRect(int t, int tileX, int tileY, bool invertY);

  bool refused() const { return mRefused; }

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  static constexpr int kUnset = -1;

  Ref<RawImage> mImage;
  bool mRefused = false;
  float mFrameTimer = 0.0f;  // in frames
  int mLastFrame = kUnset;
  int mDirection = kUnset;  // 0 forward, frameCount - 1 backward
  float mPause = 0.0f;
};
