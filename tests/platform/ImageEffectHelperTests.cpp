/*
 * Checks the commands and geometry behind full-screen image effects, and the hooks that run before
 * and after a camera renders. The first test reads the quad's arrays and then the command queue in
 * Graphics, which outlives a single call. The second attaches several hooks to one camera and one
 * to another object, runs both phases by hand, and compares the shared list of calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/CameraRenderHook.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/ImageEffectHelper.h"
#include "platform/Log.h"
#include "platform/Mesh.h"
#include "platform/RenderTexture.h"

namespace {

TEST(ImageEffectHelperTest, ScreenSpaceQuadCoversClipSpaceAndClearTargetsTransparentBlack) {
  Engine engine;
  const std::shared_ptr<Mesh> quad = ImageEffectHelper::CreateScreenSpaceQuadMesh();
  ASSERT_NE(quad, nullptr);
  EXPECT_EQ(quad->vertices(), (std::vector<glm::vec3>{{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}}));
  EXPECT_EQ(quad->uv(), (std::vector<glm::vec2>{{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
  // Red follows u and green follows v, with blue full: the corner at uv (1, 0) is {255, 0, 255,
  // 255}.
  EXPECT_EQ(quad->colors(),
            (std::vector<Color32>{{0, 0, 255, 255}, {0, 255, 255, 255}, {255, 255, 255, 255}, {255, 0, 255, 255}}));
  // Both triangles share the diagonal from corner 0 to corner 2 and wind counter-clockwise with y
  // up.
  EXPECT_EQ(quad->triangles(), (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
  EXPECT_NE(ImageEffectHelper::CreateScreenSpaceQuadMesh(), quad) << "each call makes its own";

  auto target = std::make_shared<RenderTexture>(32, 32, 0);
  ImageEffectHelper::SetActiveRenderTextureAndClear(target);
  EXPECT_EQ(Graphics::activeRenderTarget(), target);
  const auto& pending = Graphics::pending();
  ASSERT_EQ(pending.size(), 2u);
  EXPECT_EQ(pending[0].kind, Graphics::CommandKind::SetRenderTarget);
  EXPECT_EQ(pending[0].target, target);
  EXPECT_EQ(pending[1].kind, Graphics::CommandKind::Clear);
  EXPECT_EQ(pending[1].color, glm::vec4(0.0f));
  // The active target persists in Graphics, so it is put back to none for whatever draws next.
  Graphics::SetRenderTarget(nullptr);
}

class CountingHook : public CameraRenderHook {
 public:
  std::vector<std::string>* calls = nullptr;
  bool throws = false;
  void OnPreRender() override {
    calls->push_back(gameObject().name() + " pre");
    // Thrown after the call is recorded, so a failing hook still appears in the list.
    if (throws) throw std::runtime_error("broken hook");
  }
  void OnPostRender() override { calls->push_back(gameObject().name() + " post"); }
};

TEST(CameraRenderHookTest, HooksOfTheCameraRunInOrderEnabledOnlyAndAThrowIsContained) {
  Engine engine;
  std::vector<std::string> calls;
  GameObject* o = GameObject::Create("Cam");
  Camera* camera = o->AddComponent<Camera>();
  auto* first = o->AddComponent<CountingHook>();
  first->calls = &calls;
  first->throws = true;
  auto* off = o->AddComponent<CountingHook>();
  off->calls = &calls;
  off->SetEnabled(false);
  auto* last = o->AddComponent<CountingHook>();
  last->calls = &calls;
  GameObject* other = GameObject::Create("Other");
  other->AddComponent<CountingHook>()->calls = &calls;
  LogCapture log;
  CameraRenderHook::RunPreRender(*camera);
  CameraRenderHook::RunPostRender(*camera);
  // The two entries per phase are the first and last hooks; the disabled one and the one on
  // "Other" add none. The throw neither stops the last hook nor keeps the first from its
  // post-render call.
  EXPECT_EQ(calls, (std::vector<std::string>{"Cam pre", "Cam pre", "Cam post", "Cam post"}));
  EXPECT_TRUE(log.Contains("broken hook"));
}

}  // namespace
