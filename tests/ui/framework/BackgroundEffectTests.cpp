// Bokeh backgrounds and the interface camera's post process: the capture a background
// asks for is filled at the end of its frame, the blur renders on its clock once the
// capture is there, stacked backgrounds hide and come back, touches become one-frame
// ripple quads, and the light direction follows the object's backward axis.

#include <algorithm>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "ScreenFixture.h"
#include "platform/Camera.h"
#include "platform/Graphics.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/RawImage.h"
#include "platform/RenderTexture.h"
#include "platform/Screen.h"
#include "platform/UITestDriver.h"
#include "ui/framework/BounceGeneric.h"
#include "ui/framework/UIBokehBackground.h"
#include "ui/framework/UICameraPostProcess.h"
#include "ui/framework/UITangentVectorSetter.h"

namespace {

using Kind = Graphics::CommandKind;

class BackgroundEffectTest : public ScreenTest {
 protected:
  BackgroundEffectTest() {
    GameObject* go = GameObject::Create("UICamera");
    go->SetTag("MainCamera");
    camera = go->AddComponent<Camera>();
    post = go->AddComponent<UICameraPostProcess>();
  }
  ~BackgroundEffectTest() override {
    UIBokehBackground::ClearList();
    UICameraPostProcess::ClearCaptures();
  }

  UIBokehBackground* AddBackground(const char* name) {
    GameObject* o = GameObject::Create(name, canvas);
    (void)o->AddComponent<RectTransform>();
    auto* image = o->AddComponent<RawImage>();
    image->SetColor({0.8f, 0.9f, 1.0f, 1.0f});
    return o->AddComponent<UIBokehBackground>();
  }

  int ActiveQuads() const {
    const std::vector<glm::vec3>& v = post->touchMesh()->vertices();
    int n = 0;
    for (size_t k = 0; k < v.size(); k += 4)
      if (v[k] != glm::vec3(0.0f) || v[k + 2] != glm::vec3(0.0f)) ++n;
    return n;
  }

  Camera* camera = nullptr;
  UICameraPostProcess* post = nullptr;
};

TEST_F(BackgroundEffectTest, TheCaptureIsFilledAtTheFrameEndAndTheBlurRendersOnItsClock) {
  Step();
  UIBokehBackground* bokeh = AddBackground("Bokeh");
  const auto shot = bokeh->screenshot();
  ASSERT_TRUE(shot);
  EXPECT_EQ(shot->width(), 960);
  EXPECT_EQ(shot->height(), 540);
  EXPECT_EQ(bokeh->image()->renderTexture(), bokeh->finalTexture());
  EXPECT_FALSE(UICameraPostProcess::ScreenshotReady());
  Step();
  EXPECT_TRUE(UICameraPostProcess::ScreenshotReady());
  // The camera rendered once into the capture, with the background's picture hidden then
  // and shown again after.
  const auto& frame = Graphics::lastFrame();
  const auto capture = std::find_if(frame.begin(), frame.end(), [&](const Graphics::Command& c) {
    return c.kind == Kind::RenderCamera && c.target == shot;
  });
  ASSERT_NE(capture, frame.end());
  EXPECT_EQ(capture->camera.Get(), camera);
  EXPECT_TRUE(bokeh->image()->enabled());
  EXPECT_FALSE(bokeh->preprocessed()) << "the capture was not ready in its own frame's update";

  // The next frame prepares it once and blurs; later renders only blur, every 0.05 s
  // of game time, at the aperture the transition set.
  bokeh->TransitionIn(true);
  auto bokehPasses = [] {
    std::vector<int> passes;
    for (const auto& c : Graphics::lastFrame())
      if (c.kind == Kind::DrawQuad && c.material->shaderName() == "TV/UI/Background Bokeh") {
        passes.push_back(c.pass);
        if (c.pass == 0) {
          EXPECT_FLOAT_EQ(c.material->GetFloat("_ApertureSize"), UIBokehBackground::maxAperture);
        }
      }
    return passes;
  };
  Step(1, 0.02f);
  EXPECT_TRUE(bokeh->preprocessed());
  EXPECT_EQ(bokehPasses(), (std::vector<int>{2, 0, 1}));
  // The clock ran down while the capture was pending: the first frames catch up.
  Step(5, 0.02f);
  int blurFrames = 0;
  for (int i = 0; i < 20; ++i) {
    Step(1, 0.02f);
    const std::vector<int> passes = bokehPasses();
    if (passes.empty()) continue;
    ++blurFrames;
    EXPECT_EQ(passes, (std::vector<int>{0, 1}));
    // Each render also draws the layer "Bokeh" over the blur with its own camera.
    EXPECT_TRUE(std::any_of(Graphics::lastFrame().begin(), Graphics::lastFrame().end(), [&](auto& c) {
      return c.kind == Kind::RenderCamera && c.camera.Get() == bokeh->particleCamera() &&
             c.target == bokeh->finalTexture();
    }));
  }
  EXPECT_GE(blurFrames, 7);  // 0.4 s at one render per 0.05 s
  EXPECT_LE(blurFrames, 9);
}

TEST_F(BackgroundEffectTest, ASecondBackgroundHidesTheFirstAfterHalfASecondAndClosingItBringsItBack) {
  UIBokehBackground* first = AddBackground("First");
  first->TransitionIn(false);
  Step(3);
  UIBokehBackground* second = AddBackground("Second");
  second->TransitionIn(false);
  EXPECT_EQ(UIBokehBackground::list().size(), 2u);
  EXPECT_EQ(UIBokehBackground::currentActiveIndex(), 1);
  Step(4);  // 0.4 s of game time
  EXPECT_TRUE(first->gameObject().activeSelf());
  Step(2);
  EXPECT_FALSE(first->gameObject().activeSelf()) << "covered for over 0.5 s";
  EXPECT_TRUE(second->gameObject().activeSelf());

  // The top one leaves: the one below is back at once, fully open.
  second->TransitionOut(true);
  EXPECT_TRUE(first->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(first->apertureSize(), UIBokehBackground::maxAperture);
  EXPECT_FLOAT_EQ(first->image()->color().w, 1.0f);
  EXPECT_FLOAT_EQ(first->image()->color().x, 0.8f) << "the tint stays";
  EXPECT_EQ(UIBokehBackground::list().size(), 1u);
  EXPECT_EQ(first->index(), 0);
  EXPECT_EQ(second->index(), -1);
  EXPECT_FALSE(second->image()->raycastTarget());

  // Marked for destroy: a later transition in does nothing.
  const glm::vec3 closing = second->gameObject().GetComponent<BounceGeneric>()->GetTarget();
  second->TransitionIn(false);
  EXPECT_EQ(second->gameObject().GetComponent<BounceGeneric>()->GetTarget(), closing);
  EXPECT_TRUE(second->waitingToSetInactive());
  Step(6);
  EXPECT_FALSE(second->gameObject().activeSelf());
  EXPECT_TRUE(first->gameObject().activeSelf()) << "its own pending hide was cancelled";
  EXPECT_NEAR(first->apertureSize(), UIBokehBackground::maxAperture, 1e-3f);

  // Destroying the remaining one empties the list and takes its particle camera along.
  GameObject* particleCamera = &first->particleCamera()->gameObject();
  Ref<GameObject> particleRef(particleCamera);
  Object::DestroyImmediate(&first->gameObject());
  EXPECT_TRUE(UIBokehBackground::list().empty());
  Step();
  EXPECT_FALSE(particleRef.Get());
}

TEST_F(BackgroundEffectTest, WithoutAMainCameraABackgroundStacksAndFadesButRendersNoBlur) {
  camera->gameObject().SetTag("Untagged");
  UIBokehBackground* bokeh = AddBackground("Bokeh");
  EXPECT_FALSE(bokeh->screenshot());
  EXPECT_FALSE(bokeh->particleCamera());
  bokeh->TransitionIn(false);
  Step(30);
  EXPECT_NEAR(bokeh->apertureSize(), UIBokehBackground::maxAperture, 0.05f);
  for (const auto& c : Graphics::lastFrame())
    if (c.material) {
      EXPECT_NE(c.material->shaderName(), "TV/UI/Background Bokeh");
    }
  EXPECT_TRUE(UICameraPostProcess::ScreenshotReady());
}

TEST_F(BackgroundEffectTest, TouchesBecomeOneFrameQuadsComposedThroughTheFeedbackBuffers) {
  Step();
  EXPECT_EQ(ActiveQuads(), 0);
  const glm::vec2 points[] = {{480.0f, 270.0f}, {960.0f, 540.0f}, {1440.0f, 810.0f}};
  for (int i = 0; i < 3; ++i) UITestDriver::PointerDown(points[i], i);
  Step();
  EXPECT_EQ(ActiveQuads(), 3);
  // The quad at the screen's centre sits at the clip-space origin, its side 5/9 of the
  // screen's height; intensity rides in z.
  const std::vector<glm::vec3>& v = post->touchMesh()->vertices();
  bool centred = false;
  const float hw = 1080.0f * 0.5555556f / 1920.0f, hh = 0.5555556f;
  for (size_t k = 0; k < v.size(); k += 4)
    if (std::abs(v[k].x + hw) < 1e-4f && std::abs(v[k].y + hh) < 1e-4f) {
      centred = true;
      EXPECT_FLOAT_EQ(v[k + 2].x, hw);
      EXPECT_FLOAT_EQ(v[k + 2].y, hh);
      EXPECT_FLOAT_EQ(v[k].z, 1.0f);
    }
  EXPECT_TRUE(centred);
  // The frame's post process: particles into their texture, folded into this frame's
  // feedback buffer with the other one blended in, then composed onto the picture.
  const int written = 1 - post->pingpongIndex();
  std::shared_ptr<RenderTexture> target;
  std::vector<std::string> steps;
  for (const auto& c : Graphics::lastFrame()) {
    if (c.camera.Get() != camera) continue;
    if (c.kind == Kind::SetRenderTarget) target = c.target;
    if (c.kind == Kind::DrawMesh && target == post->particleTexture()) steps.push_back("particles");
    if (c.kind == Kind::DrawQuad && target == post->preComposeTexture(written) && c.pass == 2 &&
        c.material->GetRenderTexture("_BlendTex") == post->preComposeTexture(1 - written))
      steps.push_back("feedback");
    if (c.kind == Kind::DrawQuad && !target && c.pass == 0 &&
        c.material->GetRenderTexture("_PreComposeTex") == post->preComposeTexture(written) &&
        c.material->GetRenderTexture("_MainTex") == Graphics::cameraPicture())
      steps.push_back("compose");
  }
  EXPECT_EQ(steps, (std::vector<std::string>{"particles", "feedback", "compose"}));

  // Fingers lifted and the mouse released: nothing; a held mouse alone: one quad.
  for (int i = 0; i < 3; ++i) UITestDriver::PointerUp(points[i], i);
  Step();
  Step();
  EXPECT_EQ(ActiveQuads(), 0);
  UITestDriver::PointerDown(points[0], 0);
  Step();
  EXPECT_EQ(ActiveQuads(), 1);
  UITestDriver::PointerUp(points[0], 0);
  Step();

  // Without the touch effect the picture is left alone.
  post->hasTouchEffect = false;
  Step();
  for (const auto& c : Graphics::lastFrame()) EXPECT_NE(c.camera.Get(), camera);
}

TEST_F(BackgroundEffectTest, TheLightDirectionIsTheObjectsBackwardAxisTurnedByTheWander) {
  GameObject* o = GameObject::Create("Light");
  auto* setter = o->AddComponent<UITangentVectorSetter>();
  setter->yawDynamic.octaves.clear();
  setter->pitchDynamic.octaves.clear();
  Step();
  glm::vec4 dir = Graphics::GetGlobalVector("_GlobalUILightDir");
  EXPECT_NEAR(dir.z, -1.0f, 1e-5f);
  EXPECT_EQ(dir.w, 0.0f);
  // A yaw of 90 sin(pi t / 2) degrees about up: at t = 1 backward (-z) has turned to -x.
  setter->yawDynamic.octaves = {{90.0f, 0.25f}};
  StepUntil(1.0f);
  dir = Graphics::GetGlobalVector("_GlobalUILightDir");
  const float yaw = glm::radians(setter->yawDynamic.Evaluate(Time::time()));
  EXPECT_GT(yaw, 1.5f);
  EXPECT_NEAR(dir.x, -std::sin(yaw), 1e-4f);
  EXPECT_NEAR(dir.z, -std::cos(yaw), 1e-4f);
}

}  // namespace
