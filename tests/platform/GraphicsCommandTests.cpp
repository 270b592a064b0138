// Drawing by code: commands keep the material as it was at the call, land in the frame
// that made them, and a camera's image effects run at the frame's end, by camera depth,
// with their draws marked as that camera's. Gradients blend between sorted keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/CameraImageEffect.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Gradient.h"
#include "platform/Graphics.h"
#include "platform/ImageEffectHelper.h"
#include "platform/Material.h"
#include "platform/RenderTexture.h"

namespace {

// Notes its camera's name each time it runs, then draws through the helper so that the run also
// leaves commands in the frame. The order pointer must be set before the engine steps, since it is
// used unchecked.
class Recolour : public CameraImageEffect {
 public:
  std::vector<std::string>* order = nullptr;
  Material material{"Recolour", "Hidden/ColorMatrix"};
  void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                     const std::shared_ptr<RenderTexture>& destination) override {
    order->push_back(gameObject().name());
    ImageEffectHelper::Blit(source, destination, material, 0);
  }
};

TEST(GraphicsCommandTest, DrawsKeepTheirMaterialAndCameraEffectsRunByDepthAtTheFrameEnd) {
  Engine engine;
  auto target = std::make_shared<RenderTexture>(64, 32, 0);
  Material m("Blur", "TV/UI/Background Bokeh");
  m.SetFloat("_ApertureSize", 1.0f);
  ImageEffectHelper::Blit(nullptr, target, m, 2);
  m.SetFloat("_ApertureSize", 3.0f);
  ImageEffectHelper::Blit(target, nullptr, m, 0);
  const auto& pending = Graphics::pending();
  ASSERT_EQ(pending.size(), 6u);  // target, clear, quad, twice
  EXPECT_EQ(pending[0].kind, Graphics::CommandKind::SetRenderTarget);
  EXPECT_EQ(pending[0].target, target);
  EXPECT_EQ(pending[1].kind, Graphics::CommandKind::Clear);
  // Each Blit queues three commands, so the two quads sit at 2 and 5. Both came from the same
  // material, and the values 1 and 3 show that each quad holds its own state.
  EXPECT_FLOAT_EQ(pending[2].material->GetFloat("_ApertureSize"), 1.0f) << "a later change does not reach it";
  EXPECT_FLOAT_EQ(pending[5].material->GetFloat("_ApertureSize"), 3.0f);
  EXPECT_EQ(pending[5].material->GetRenderTexture("_MainTex"), target);
  EXPECT_EQ(Graphics::activeRenderTarget(), nullptr);

  std::vector<std::string> order;
  // The deeper camera is created first, so running the effects in creation order would give High
  // before Low and fail the check.
  for (auto [name, depth] : {std::pair{"High", 5.0f}, std::pair{"Low", -1.0f}}) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<Camera>()->SetDepth(depth);
    o->AddComponent<Recolour>()->order = &order;
  }
  engine.Step(0.1f);
  EXPECT_TRUE(Graphics::pending().empty());
  EXPECT_EQ(order, (std::vector<std::string>{"Low", "High"}));
  const auto& frame = Graphics::lastFrame();
  ASSERT_EQ(frame.size(), 6u + 6u) << "the draws made before the step, then the effects'";
  // The first six commands were queued outside any camera's effects, so they carry no camera.
  EXPECT_FALSE(frame[0].camera.Get());
  ASSERT_TRUE(frame[6].camera.Get());
  EXPECT_EQ(frame[6].camera.Get()->gameObject().name(), "Low");
  // Commands 6 to 8 are Low's target, clear and quad. The quad at 8 samples the camera's picture,
  // which was passed to the effect as its source.
  EXPECT_EQ(frame[8].material->GetRenderTexture("_MainTex"), Graphics::cameraPicture());

  // A disabled effect draws nothing.
  for (Camera* c : Camera::allCameras()) c->gameObject().GetComponent<Recolour>()->SetEnabled(false);
  engine.Step(0.1f);
  // The record holds one step only: the twelve commands of the previous step are gone.
  EXPECT_TRUE(Graphics::lastFrame().empty());

  Graphics::SetGlobalVector("_GlobalUILightDir", {0.0f, 0.0f, -1.0f, 0.0f});
  EXPECT_EQ(Graphics::GetGlobalVector("_GlobalUILightDir"), glm::vec4(0.0f, 0.0f, -1.0f, 0.0f));
  // A name that was never set reads as zero.
  EXPECT_EQ(Graphics::GetGlobalVector("_Unset"), glm::vec4(0.0f));
}

TEST(GradientTest, BlendsBetweenSortedKeysAndHoldsBeyondThem) {
  // The colour keys are given out of order, blue at 1 before red at 0.5, so the gradient has to
  // sort them. Alpha has its own keys, from 0 at 0 to 1 at 1.
  const Gradient g({{{0.0f, 0.0f, 1.0f}, 1.0f}, {{1.0f, 0.0f, 0.0f}, 0.5f}}, {{0.0f, 0.0f}, {1.0f, 1.0f}});
  struct Case {
    float t;
    // At 0.75 the colour is halfway from red at 0.5 to blue at 1, giving (0.5, 0, 0.5), while
    // alpha is 0.75. At 0.25 the colour holds at red, its first key, and only alpha blends. NaN
    // gives the values of the first keys.
    glm::vec4 expected;
  } cases[] = {{-1.0f, {1, 0, 0, 0}},
               {0.25f, {1, 0, 0, 0.25f}},
               {0.75f, {0.5f, 0, 0.5f, 0.75f}},
               {2.0f, {0, 0, 1, 1}},
               {NAN, {1, 0, 0, 0}}};
  for (const Case& c : cases) {
    const glm::vec4 v = g.Evaluate(c.t);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(v[i], c.expected[i], 1e-6f) << c.t << " " << i;
  }
  EXPECT_EQ(Gradient().Evaluate(0.3f), glm::vec4(1.0f)) << "no keys: white";
}

}  // namespace
