#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/AudioSource.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Time.h"
#include "ui/framework/BounceUIAlpha.h"
#include "ui/framework/TweenFloat.h"
#include "ui/framework/TweenInt.h"
#include "ui/framework/TweenVector3.h"
#include "ui/framework/TweenerExtension.h"
#include "ui/framework/TweenerHost.h"
#include "ui/framework/Tweeners.h"
#include "ui/framework/UIDynamicAlpha.h"

namespace {

class TweenTest : public ::testing::Test {
 protected:
  void TearDown() override { Time::SetTimeScale(1.0f); }

  TweenFloat* BeginFloat(GameObject& object, float target, float duration, bool withGetter = true) {
    TweenFloat::Getter get;
    if (withGetter) get = [this] { return mValue; };
    return TweenFloat::Begin(
        object, get,
        [this](float v) {
          mValue = v;
          ++mWrites;
        },
        target, duration);
  }

  Engine engine;
  float mValue = 2.0f;
  int mWrites = 0;
};

TEST_F(TweenTest, FloatTraceAtLargeAndSmallFrameTimes) {
  GameObject* object = GameObject::Create("Bar");
  TweenFloat* tween = BeginFloat(*object, 6.0f, 1.0f);
  EXPECT_EQ(tween->startValue, 2.0f);
  EXPECT_EQ(tween->endValue, 6.0f);
  EXPECT_TRUE(tween->enabled());
  std::vector<float> big;
  for (int i = 0; i < 3; ++i) {
    engine.Step(0.5f);
    big.push_back(mValue);
  }
  EXPECT_EQ(big, (std::vector<float>{4.0f, 6.0f, 6.0f}));
  EXPECT_FALSE(tween->enabled());

  // At 1/60 it moves by 4/60 a frame and lands exactly on the target within 61 frames.
  mValue = 2.0f;
  EXPECT_EQ(BeginFloat(*object, 6.0f, 1.0f), tween);  // the component is reused
  engine.Step(1.0f / 60.0f);
  EXPECT_NEAR(mValue, 2.0f + 4.0f / 60.0f, 1e-5f);
  int frames = 1;
  while (tween->enabled() && frames < 100) {
    float before = mValue;
    engine.Step(1.0f / 60.0f);
    EXPECT_GE(mValue, before);
    ++frames;
  }
  EXPECT_LE(frames, 61);
  EXPECT_EQ(mValue, 6.0f);
}

TEST_F(TweenTest, ZeroDurationWritesTargetAtOnceAndHugeFramesStayFinite) {
  GameObject* object = GameObject::Create("Instant");
  TweenFloat* tween = BeginFloat(*object, 9.0f, 0.0f);
  EXPECT_EQ(mValue, 9.0f);
  EXPECT_FALSE(tween->enabled());
  engine.Step(0.5f);
  EXPECT_EQ(mValue, 9.0f);

  // Without a getter the tween starts from 0.
  tween = BeginFloat(*object, 10.0f, 2.0f, false);
  EXPECT_EQ(tween->startValue, 0.0f);
  engine.Step(0.5f);
  EXPECT_EQ(mValue, 2.5f);

  // A duration too short for the frame time to divide, in every style, ends finite.
  for (auto style : {UITweener::Style::Once, UITweener::Style::Loop, UITweener::Style::PingPong}) {
    tween = BeginFloat(*object, 1.0f, 1e-38f);
    tween->SetStyle(style);
    engine.Step(1e30f);
    EXPECT_TRUE(std::isfinite(mValue));
    EXPECT_GE(mValue, 0.0f);
    EXPECT_LE(mValue, 10.0f);
  }
}

TEST_F(TweenTest, PlayStylesAtLargeFrameTimes) {
  GameObject* object = GameObject::Create("Styles");
  struct Case {
    UITweener::Style style;
    bool forward;
    std::vector<float> factors;  // after each 0.5 s frame, duration 0.8 s, from 0 to 1
  };
  const std::vector<Case> cases = {
      {UITweener::Style::Once, true, {0.625f, 1.0f, 1.0f}},
      {UITweener::Style::Loop, true, {0.625f, 0.25f, 0.875f, 0.5f}},
      {UITweener::Style::PingPong, true, {0.625f, 0.75f, 0.125f, 0.5f, 0.875f, 0.25f}},
      {UITweener::Style::PingPong, false, {0.625f, 0.75f, 0.125f}},  // bounces off 0 first
      {UITweener::Style::Loop, false, {0.375f, 0.75f}},
  };
  for (const Case& c : cases) {
    mValue = 0.0f;
    TweenFloat* tween = BeginFloat(*object, 1.0f, 0.8f);
    tween->SetStyle(c.style);
    if (!c.forward) tween->PlayReverse();
    std::vector<float> trace;
    for (size_t i = 0; i < c.factors.size(); ++i) {
      engine.Step(0.5f);
      trace.push_back(mValue);
    }
    for (size_t i = 0; i < trace.size(); ++i)
      EXPECT_NEAR(trace[i], c.factors[i], 1e-5f) << "style " << static_cast<int>(c.style) << " frame " << i;
  }

  // Reverse play of a once tween runs back to 0 and finishes there.
  mValue = 0.0f;
  TweenFloat* tween = BeginFloat(*object, 1.0f, 1.0f);
  engine.Step(0.5f);
  tween->PlayReverse();
  engine.Step(0.25f);
  EXPECT_NEAR(mValue, 0.25f, 1e-6f);
  engine.Step(0.5f);
  EXPECT_EQ(mValue, 0.0f);
  EXPECT_FALSE(tween->enabled());
}

TEST_F(TweenTest, DelayAndEasingKeptAcrossStarts) {
  GameObject* object = GameObject::Create("Delayed");
  TweenFloat* tween = BeginFloat(*object, 1.0f, 1.0f);
  tween->SetMethod(UITweener::Method::EaseInOut).SetDelay(0.75f);
  mValue = 0.0f;
  tween = BeginFloat(*object, 1.0f, 1.0f);  // the delay and the method carry over
  EXPECT_EQ(tween->method(), UITweener::Method::EaseInOut);
  engine.Step(0.5f);
  EXPECT_EQ(mValue, 0.0f);
  engine.Step(0.75f);  // 0.5 s of it after the delay: ease-in-out at one half
  EXPECT_NEAR(mValue, 0.5f, 1e-6f);
}

TEST_F(TweenTest, EasingCurvesMeetTheirEnds) {
  using M = UITweener::Method;
  for (M m : {M::Linear, M::EaseIn, M::EaseOut, M::EaseInOut, M::BounceIn, M::BounceOut}) {
    EXPECT_NEAR(UITweener::Ease(m, 0.0f), 0.0f, 1e-6f) << static_cast<int>(m);
    EXPECT_NEAR(UITweener::Ease(m, 1.0f), 1.0f, 1e-6f) << static_cast<int>(m);
    EXPECT_NEAR(UITweener::Ease(m, 2.0f), 1.0f, 1e-6f) << static_cast<int>(m);
  }
  EXPECT_LT(UITweener::Ease(M::EaseIn, 0.5f), 0.5f);
  EXPECT_GT(UITweener::Ease(M::EaseOut, 0.5f), 0.5f);
  EXPECT_NEAR(UITweener::Ease(M::BounceOut, 1.0f / 2.75f), 1.0f, 1e-5f);  // the first landing
}

TEST_F(TweenTest, LerpByValueType) {
  GameObject* object = GameObject::Create("Lerp");
  auto* ints = object->AddComponent<TweenInt>();
  struct Case {
    int start, end;
    float t;
    int expected;
  };
  for (const Case& c : std::vector<Case>{{0, 10, 0.55f, 5}, {0, -3, 0.5f, -1}, {5, 9, 2.0f, 9}, {5, 9, -1.0f, 5}})
    EXPECT_EQ(ints->Lerp(c.start, c.end, c.t), c.expected) << c.start << "->" << c.end << " at " << c.t;
  auto* vectors = object->AddComponent<TweenVector3>();
  EXPECT_EQ(vectors->Lerp(glm::vec3(0.0f), glm::vec3(2.0f, 4.0f, -8.0f), 0.25f), glm::vec3(0.5f, 1.0f, -2.0f));
  EXPECT_EQ(vectors->Lerp(glm::vec3(0.0f), glm::vec3(2.0f), 3.0f), glm::vec3(2.0f));

  // The extension overload for 3-vectors drives the object's position; SetEndToCurrentValue writes the end.
  GameObject* mover = GameObject::Create("Mover");
  Transform* t = &mover->transform();
  TweenVector3* move = TweenerExtension::Begin(
      *mover, [t] { return t->localPosition(); }, [t](glm::vec3 p) { t->SetLocalPosition(p); },
      glm::vec3(4.0f, 0.0f, 0.0f), 2.0f);
  engine.Step(0.5f);
  EXPECT_EQ(t->localPosition(), glm::vec3(1.0f, 0.0f, 0.0f));
  move->SetEndToCurrentValue();
  EXPECT_EQ(t->localPosition(), glm::vec3(4.0f, 0.0f, 0.0f));
}

// ---- Tweeners ramps --------------------------------------------------------------------

class RampTest : public TweenTest {
 protected:
  void SetUp() override { engine.Step(0.5f); }  // the frame time a ramp's first step reads
};

TEST_F(RampTest, GraphicAlphaTraceAndReplacement) {
  GameObject* object = GameObject::Create("Mark");
  auto* image = object->AddComponent<Image>();
  image->SetColor(glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
  Tweeners::TweenAlpha(*image, 0.0f, 2.0f, 0.0f);
  EXPECT_FLOAT_EQ(image->color().w, 0.75f);  // the first step runs at once
  engine.Step(0.5f);
  EXPECT_FLOAT_EQ(image->color().w, 0.5f);
  // A second tween replaces the first and starts from the alpha reached.
  Tweeners::TweenAlpha(*image, 1.0f, 1.0f, 0.0f);
  EXPECT_FLOAT_EQ(image->color().w, 0.75f);
  for (int i = 0; i < 4; ++i) engine.Step(0.5f);
  EXPECT_EQ(image->color(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));

  // The colour ramp moves all four channels; at time scale 0 it stands still.
  Tweeners::TweenColor(*image, glm::vec4(0.0f), 1.0f);
  EXPECT_NEAR(image->color().x, 0.1f, 1e-6f);
  Time::SetTimeScale(0.0f);
  for (int i = 0; i < 5; ++i) engine.Step(0.5f);
  EXPECT_NEAR(image->color().x, 0.1f, 1e-6f);
  EXPECT_NEAR(image->color().w, 0.5f, 1e-6f);
  Time::SetTimeScale(1.0f);
  engine.Step(0.5f);
  EXPECT_EQ(image->color(), glm::vec4(0.0f));

  // A duration of 0 writes the target at once.
  Tweeners::TweenAlpha(*image, 0.3f, 0.0f, 0.0f);
  EXPECT_FLOAT_EQ(image->color().w, 0.3f);
}

TEST_F(RampTest, AlphaOnPulsingGraphicFadesTheExternalScale) {
  GameObject* object = GameObject::Create("Pulse");
  auto* image = object->AddComponent<Image>();
  auto* pulse = object->AddComponent<UIDynamicAlpha>();
  pulse->randomOffset = false;
  pulse->baseAlpha = 1.0f;
  pulse->amplitudeScale = 0.0f;  // a flat pulse, so the alpha shows the scale alone
  engine.Step(0.5f);
  EXPECT_FLOAT_EQ(image->color().w, 1.0f);
  Tweeners::TweenAlpha(*image, 0.0f, 1.0f, 0.0f);
  EXPECT_FLOAT_EQ(pulse->scale(), 0.5f);
  engine.Step(0.5f);
  EXPECT_EQ(pulse->scale(), 0.0f);
  engine.Step(0.5f);  // the pulse writes in Update, before the ramp's routine step
  EXPECT_EQ(image->color(), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));

  // With a real pulse the alpha is (noise x amplitude + base) x scale, and it stands
  // still at time scale 0.
  pulse->amplitudeScale = 0.8f;
  pulse->baseAlpha = 0.0f;
  pulse->SetScale(0.5f);
  engine.Step(0.125f);
  const float t = pulse->timer();
  EXPECT_NEAR(image->color().w, std::sin(2.0f * 3.14159265f * t) * 0.8f * 0.5f, 1e-4f);
  Time::SetTimeScale(0.0f);
  const float frozen = image->color().w;
  engine.Step(0.3f);
  EXPECT_EQ(image->color().w, frozen);
  EXPECT_EQ(pulse->timer(), t);
}

TEST_F(RampTest, CanvasGroupTweenStopsAlphaSpringAndWaitsAnyDelay) {
  GameObject* object = GameObject::Create("Panel");
  auto* group = object->AddComponent<CanvasGroup>();
  group->SetAlpha(0.0f);
  BounceUIAlpha* spring = BounceUIAlpha::Begin(*object, 1.0f, 0.0f);
  engine.Step(0.5f);
  ASSERT_TRUE(spring->playing());
  const float springAlpha = group->alpha();

  Tweeners::TweenAlpha(*group, 0.0f, 1.0f, 0.005f);
  EXPECT_FALSE(spring->enabled());
  EXPECT_EQ(group->alpha(), springAlpha);  // the small delay still waits a frame
  engine.Step(0.5f);
  EXPECT_NEAR(group->alpha(), springAlpha * 0.5f, 1e-6f);
  engine.Step(0.5f);
  EXPECT_EQ(group->alpha(), 0.0f);

  // A group destroyed mid-ramp is left alone by the ramp still running on its host.
  Tweeners::TweenAlpha(*group, 1.0f, 2.0f, 0.0f);
  Object::DestroyImmediate(group);
  engine.Step(0.5f);
  engine.Step(0.5f);

  // The same small delay starts a graphic alpha ramp at once.
  auto* image = GameObject::Create("Quick")->AddComponent<Image>();
  Tweeners::TweenAlpha(*image, 0.0f, 1.0f, 0.005f);
  EXPECT_FLOAT_EQ(image->color().w, 0.5f);
}

TEST_F(RampTest, PositionAndVolumeProcesses) {
  GameObject* object = GameObject::Create("Speaker");
  auto* source = object->AddComponent<AudioSource>();
  source->SetVolume(0.8f);
  auto* host = object->AddComponent<TweenerHost>();
  host->StartRoutine(Tweeners::AudioFadeOut(*source, 1.0f));
  EXPECT_FLOAT_EQ(source->volume(), 0.4f);
  host->StartRoutine(Tweeners::TweenPositionProcess(object->transform(), glm::vec3(0.0f, 2.0f, 0.0f), 1.0f));
  EXPECT_EQ(object->transform().localPosition(), glm::vec3(0.0f, 1.0f, 0.0f));
  engine.Step(0.5f);
  EXPECT_EQ(source->volume(), 0.0f);
  EXPECT_EQ(object->transform().localPosition(), glm::vec3(0.0f, 2.0f, 0.0f));
}

}  // namespace
