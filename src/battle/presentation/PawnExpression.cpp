/*
 * Advances two independent timers, one for the eyelids and one for the mouth, and writes a texture
 * offset to the caller's material only when a state flips. Blink and Talk use separate properties,
 * so neither disturbs the other.
 */
#include "battle/presentation/PawnExpression.h"

#include <glm/vec4.hpp>

#include "battle/presentation/PawnGeneralInfo.h"
#include "core/VisualRandom.h"
#include "platform/Material.h"

namespace {

void SetExpressionOffset(Material& eye, const char* property, const glm::vec2& offset) {
  eye.SetColor(property, glm::vec4(offset.x, offset.y, 0.0f, 0.0f));
}

}  // namespace

void PawnExpression::Update(Material& eye, const PawnGeneralInfo& info, float deltaTime) {
  Blink(eye, info, deltaTime);
  if (mTalkMouthOpened || mTalking) Talk(eye, info, deltaTime);
}

void PawnExpression::Blink(Material& eye, const PawnGeneralInfo& info, float deltaTime) {
  mBlinkTimer += deltaTime;
  if (mBlinkCount < 1) {
    // A long frame is caught up second by second: at 0.1 per second, a timer of 2.5 draws against
    // 0.1, then 0.2, and keeps 0.5. A started blink zeroes the timer, which ends the loop.
    while (mBlinkTimer > 1.0f) {
      mBlinkTimer -= 1.0f;
      mBlinkWeight += info.blinkTendencyPerSecond;
      if (VisualRandom::Value() < mBlinkWeight) {
        mBlinkEyeClosed = false;
        mBlinkTimer = 0.0f;
        mBlinkWeight = 0.0f;
        mBlinkCount = VisualRandom::Value() < info.doubleBlinkTendency ? 2 : 1;
      }
    }
    return;
  }
  // The interval was drawn at the previous toggle and is 0 before the first one.
  if (mBlinkTimer <= mBlinkInterval) return;
  mBlinkTimer = 0.0f;
  mBlinkEyeClosed = !mBlinkEyeClosed;
  if (mBlinkEyeClosed) {
    SetExpressionOffset(eye, kEyeOffset, info.eyeCloseTexOffset);
  } else {
    // Counted down on opening only, so a double blink runs close, open, close, open and ends with
    // open eyes.
    --mBlinkCount;
    SetExpressionOffset(eye, kEyeOffset, info.eyeOpenTexOffset);
  }
  const float variation = info.blinkEyeCloseDurationVariation;
  mBlinkInterval = info.blinkEyeCloseDuration + VisualRandom::Range(-variation, variation);
}

void PawnExpression::Talk(Material& eye, const PawnGeneralInfo& info, float deltaTime) {
  mTalkTimer += deltaTime;
  if (mTalkTimer <= mTalkInterval) return;
  mTalkTimer = 0.0f;
  if (mTalkMouthOpened) {
    mTalkMouthOpened = false;
    SetExpressionOffset(eye, kMouthOffset, info.mouthCloseTexOffset);
    mTalkInterval = VisualRandom::Range(info.talkMouthCloseDuration.x, info.talkMouthCloseDuration.y);
  } else if (mTalking) {
    mTalkMouthOpened = true;
    SetExpressionOffset(eye, kMouthOffset, info.mouthOpenTexOffset);
    mTalkInterval = VisualRandom::Range(info.talkMouthOpenDuration.x, info.talkMouthOpenDuration.y);
  }
}
