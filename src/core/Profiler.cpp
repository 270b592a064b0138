/*
 * Averages frame time over intervals of a little more than a second and shows the result as text.
 */
#include "core/Profiler.h"

#include "core/TextFormat.h"
#include "platform/ComponentRegistry.h"
#include "platform/DebugDraw.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Time.h"

void Profiler::Register() { ComponentRegistry::Register<Profiler>("Profiler"); }

void Profiler::Awake() { mLabel = gameObject().GetComponent<Text>(); }

void Profiler::Update() {
  mTimer += Time::unscaledDeltaTime();
  ++mFrameCount;
  if (mTimer > tickInterval) {
    // The mean of the interval, not the last frame: 61 frames that gather 1.02 s give about
    // 0.0167, shown as "0.017".
    mFrametime = mTimer / static_cast<float>(mFrameCount);
    mShown = TextFormat::Number(mFrametime, "0.000");
    if (Text* label = mLabel.Get()) label->SetText(mShown);
    mTimer = 0.0f;
    mFrameCount = 0;
  }
  if (!mLabel) DebugDraw::Label({40.0f, 40.0f, 100.0f, 20.0f}, mShown, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
}
