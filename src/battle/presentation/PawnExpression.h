#pragma once
// Blinking and the talking mouth of a rigged model, drawn by shifting the texture
// offsets "_EyeOffset" and "_MouthOffset" (x, y, 0, 0) of the rig's private eye
// material between the open and closed regions of its atlas. The rig
// (PawnModelLayout) owns one and runs it in dialogue, or in every state once
// expressions are forced.
//
// Blinking: while no blink runs, every whole second adds blinkTendencyPerSecond to a
// weight, and a random draw below the weight starts a blink (a double one with
// doubleBlinkTendency); a blink closes and opens the eyes once or twice, each closing
// lasting blinkEyeCloseDuration ± its variation. Talking: the mouth opens and closes
// for random durations from talkMouthOpenDuration and talkMouthCloseDuration while
// talking; an open mouth still closes after talking stops. Draws come from the visual
// random source, timers run on the scaled frame time.

#include <cstdint>

class Material;
class PawnGeneralInfo;

class PawnExpression {
 public:
  static constexpr const char* kEyeOffset = "_EyeOffset";
  static constexpr const char* kMouthOffset = "_MouthOffset";

  void Update(Material& eye, const PawnGeneralInfo& info, float deltaTime);
  // The next frame toggles the mouth at once.
  void SetTalking(bool talking) {
    mTalkInterval = 0.0f;
    mTalking = talking;
  }

  int32_t blinkCount() const { return mBlinkCount; }
  float blinkWeight() const { return mBlinkWeight; }
  bool eyesClosed() const { return mBlinkEyeClosed; }
  bool talking() const { return mTalking; }
  bool mouthOpened() const { return mTalkMouthOpened; }

 private:
  void Blink(Material& eye, const PawnGeneralInfo& info, float deltaTime);
  void Talk(Material& eye, const PawnGeneralInfo& info, float deltaTime);

  float mBlinkTimer = 0.0f;
  float mBlinkInterval = 0.0f;
  int32_t mBlinkCount = 0;
  bool mBlinkEyeClosed = false;
  float mBlinkWeight = 0.0f;
  bool mTalking = false;
  float mTalkTimer = 0.0f;
  float mTalkInterval = 0.0f;
  bool mTalkMouthOpened = false;
};
