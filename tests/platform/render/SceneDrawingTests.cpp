// Cameras drawing scenes off-screen: goldens of a lit mesh with its projected shadow, a
// particle burst, a render texture on a raw image and colour-matrix passes, each with
// probes of what its parts must show; then skinning, counts and bad input; then the
// material colour shift, specular highlights and the hemisphere ambient.
//
// Goldens live in tests/platform/render/goldens/ (see CanvasDrawingTests.cpp for how to
// regenerate them).

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <glm/common.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat3x3.hpp>

#include "platform/Camera.h"
#include "platform/CameraImageEffect.h"
#include "platform/Graphics.h"
#include "platform/ImageEffectHelper.h"
#include "platform/Light.h"
#include "platform/LineRenderer.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/PostProcessPass.h"
#include "platform/RawImage.h"
#include "platform/RenderSettings.h"
#include "platform/RenderTexture.h"
#include "platform/ScreenCapture.h"
#include "platform/Texture2D.h"
#include "platform/TrailRenderer.h"
#include "support/GoldenImage.h"

#include "RenderTestKit.h"

namespace {

using namespace RenderTestKit;

std::shared_ptr<Material> MakeMaterial(const char* shader, glm::vec4 color = glm::vec4(1.0f)) {
  auto m = std::make_shared<Material>(shader, shader);
  m->SetColor("_Color", color);
  return m;
}

class SceneDrawingTest : public SceneFrameTest {
 protected:
  Camera* MakeCamera(const char* name, glm::vec3 position, glm::vec3 lookAt, glm::vec4 background) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    o->transform().SetRotation(glm::quatLookAtLH(glm::normalize(lookAt - position), glm::vec3(0, 1, 0)));
    auto* camera = o->AddComponent<Camera>();
    camera->SetBackgroundColor(background);
    return camera;
  }

  // A mesh object drawn with the materials.
  GameObject* MakeMeshObject(const char* name, std::shared_ptr<Mesh> mesh,
                             std::vector<std::shared_ptr<Material>> materials, glm::vec3 position) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(position);
    o->AddComponent<MeshFilter>()->SetSharedMesh(std::move(mesh));
    o->AddComponent<MeshRenderer>()->SetMaterials(std::move(materials));
    return o;
  }

  // The pixel a world point lands on, through the camera.
  static Color32 PixelOf(const std::vector<uint8_t>& frame, const Camera& camera, glm::vec3 world) {
    const glm::vec3 p = camera.WorldToScreenPoint(world);
    return PixelAt(frame, static_cast<int>(p.x), static_cast<int>(p.y));
  }
  static int Brightness(Color32 c) { return c.r + c.g + c.b; }
};

// A red lit cube on a grey lit ground under one directional light, casting its
// projected shadow; fog and ambient from the render settings.
TEST_F(SceneDrawingTest, LitMeshWithItsProjectedShadowMatchesItsGolden) {
  ASSERT_TRUE(renderer);
  RenderSettings::SetAmbientLight({0.25f, 0.25f, 0.3f, 1.0f});
  Camera* camera = MakeCamera("Camera", {0, 5, -7}, {0, 0, 0}, {0.4f, 0.6f, 0.9f, 1.0f});
  GameObject* sun = GameObject::Create("Sun");
  sun->transform().SetRotation(Transform::EulerToQuat({45, 120, 0}));  // from the back left, above
  auto* light = sun->AddComponent<Light>();
  light->SetColor({1.0f, 0.95f, 0.85f, 1.0f});
  MakeMeshObject("Ground", Mesh::Plane(12.0f), {MakeMaterial("Lit", {0.6f, 0.6f, 0.6f, 1.0f})}, {0, 0, 0});
  MakeMeshObject("Crate", Mesh::Cube(1.0f),
                 {MakeMaterial("Lit", {0.9f, 0.15f, 0.1f, 1.0f}), MakeMaterial("Effects/ProjectedShadow")},
                 {0, 0.5f, 0});
  GameObject* pole = MakeMeshObject(
      "Pole", Mesh::Cube(1.0f),
      {MakeMaterial("Lit", {0.2f, 0.5f, 0.9f, 1.0f}), MakeMaterial("Effects/ProjectedShadow")}, {-1.5f, 1.0f, 0.5f});
  pole->transform().SetLocalScale({0.3f, 2.0f, 0.3f});

  const std::vector<uint8_t> frame = Draw();
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(golden::ImageMatchesGolden(GoldenPath("scene_lit_shadow"), kWidth, kHeight, frame, OutputFolder(),
                                         {.channel = 3, .pixels = 200}));

  EXPECT_TRUE(Near(PixelAt(frame, 5, kHeight - 5), {102, 153, 229, 255})) << "the camera's background";
  // The light comes from above: the top face is brighter than the front, which only
  // the ambient light reaches.
  const Color32 top = PixelOf(frame, *camera, {0, 1.0f, -0.1f});
  const Color32 front = PixelOf(frame, *camera, {0, 0.5f, -0.5f});
  EXPECT_GT(top.r, front.r + 40) << Describe(top) << " vs " << Describe(front);
  EXPECT_GT(top.r, 2 * top.g) << "the crate is red";
  EXPECT_TRUE(Near(front, {57, 9, 7, 255}, 3)) << "0.9 red under 0.25 ambient: " << Describe(front);
  // An inner point of the crate projected along the light lands in its shadow: the
  // ground there is half as bright as the lit ground (black at half alpha, laid once
  // however many of the crate's faces project there), and opaque.
  const glm::vec3 l = sun->transform().forward();
  const glm::vec3 inner(0.3f, 0.8f, -0.3f);
  const glm::vec3 shadow = inner + l * (-inner.y / l.y);
  const Color32 shaded = PixelOf(frame, *camera, shadow);
  const Color32 lit = PixelOf(frame, *camera, {-shadow.x, 0, shadow.z});
  EXPECT_NEAR(2 * Brightness(shaded), Brightness(lit), 12) << Describe(shaded) << " vs " << Describe(lit);
  EXPECT_EQ(shaded.a, 255);
}

// A ring of additive sparks around an alpha-blended puff, from the systems' live buffers.
TEST_F(SceneDrawingTest, ParticleBurstMatchesItsGoldenFromTheLiveBuffers) {
  ASSERT_TRUE(renderer);
  Camera* camera = MakeCamera("Camera", {0, 0, -10}, {0, 0, 0}, {0.05f, 0.05f, 0.1f, 1.0f});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3.0f);
  auto makeSystem = [&](const char* name, const char* material, glm::vec4 color, float size) {
    auto* system = GameObject::Create(name)->AddComponent<ParticleSystem>();
    system->Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    system->material = material;
    system->startColor = color;
    system->startSize = size;
    return system;
  };
  ParticleSystem* puff = makeSystem("Puff", "Particles/Alpha Blended", {0.3f, 0.8f, 0.3f, 0.8f}, 2.0f);
  puff->SetParticles({{.position = {0, 0, 0}, .startLifetime = 10, .remainingLifetime = 10}});
  ParticleSystem* sparks = makeSystem("Sparks", "Particles/Additive", {1.0f, 0.5f, 0.1f, 1.0f}, 0.8f);
  std::vector<Particle> ring;
  for (int i = 0; i < 16; ++i) {
    const float a = static_cast<float>(i) * 3.14159265f / 8.0f;
    // The last one is nearly spent: it has faded.
    const float remaining = i == 15 ? 0.2f : 10.0f;
    ring.push_back(
        {.position = {2.0f * std::cos(a), 2.0f * std::sin(a), 0}, .startLifetime = 10, .remainingLifetime = remaining});
  }
  // Two sparks on one spot add up.
  ring.push_back({.position = ring[4].position, .startLifetime = 10, .remainingLifetime = 10});
  sparks->SetParticles(ring);

  const std::vector<uint8_t> frame = Draw();
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(golden::ImageMatchesGolden(GoldenPath("scene_particle_burst"), kWidth, kHeight, frame, OutputFolder(),
                                         {.channel = 3, .pixels = 100}));

  const Color32 background{12, 12, 25, 255};
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {0, 2.9f, 0}), background, 3)) << "between the sparks";
  const Color32 puffCentre = PixelOf(frame, *camera, {0, 0, 0});
  EXPECT_GT(puffCentre.g, 150) << "the puff blends over the background " << Describe(puffCentre);
  EXPECT_LT(puffCentre.r, 100);
  const Color32 one = PixelOf(frame, *camera, ring[0].position);
  const Color32 two = PixelOf(frame, *camera, ring[4].position);
  EXPECT_GT(one.r, 200) << Describe(one);
  EXPECT_GT(two.g, one.g + 60) << "additive sparks add: " << Describe(two) << " vs " << Describe(one);
  EXPECT_LT(Brightness(PixelOf(frame, *camera, ring[15].position)), Brightness(one) / 2) << "the spent one faded";
  // A disc, not a square: the quad's corner shows the background.
  const Color32 corner = PixelOf(frame, *camera, ring[8].position + glm::vec3(0.38f, 0.38f, 0));
  EXPECT_TRUE(Near(corner, background, 6)) << Describe(corner);
}

// A camera renders a green cube on its own layer into a render texture; a raw image
// shows it on the screen, whose camera does not see that layer.
TEST_F(SceneDrawingTest, RenderTextureShownOnARawImageMatchesItsGolden) {
  ASSERT_TRUE(renderer);
  constexpr int kPortraitLayer = 8;
  auto texture = std::make_shared<RenderTexture>(128, 128, 16);
  Camera* portrait = MakeCamera("PortraitCamera", {0, 0, -5}, {0, 0, 0}, {0.1f, 0.2f, 0.8f, 1.0f});
  portrait->SetCullingMask(1 << kPortraitLayer);
  portrait->SetTargetTexture(texture);
  portrait->SetFieldOfView(30.0f);
  Camera* screen = MakeCamera("ScreenCamera", {0, 0, -5}, {0, 0, 0}, {0.2f, 0.2f, 0.2f, 1.0f});
  screen->SetCullingMask(~(1 << kPortraitLayer));
  screen->SetDepth(1);
  GameObject* cube = MakeMeshObject("Cube", Mesh::Cube(1.0f), {MakeMaterial("Unlit/Color", {0, 1, 0, 1})}, {0, 0, 0});
  cube->transform().SetRotation(Transform::EulerToQuat({20, 30, 0}));
  cube->SetLayer(kPortraitLayer);

  GameObject* canvas = MakeCanvas("Canvas", 0);
  RawImage* picture = MakeGraphic<RawImage>("Portrait", canvas, {-100, 0}, {200, 200});
  picture->SetRenderTexture(texture);
  // The left half of the picture, stretched over a narrower image.
  RawImage* half = MakeGraphic<RawImage>("HalfPortrait", canvas, {180, 0}, {100, 200});
  half->SetRenderTexture(texture);
  half->SetUvRect({0.0f, 0.0f, 0.5f, 1.0f});

  const std::vector<uint8_t> frame = Draw();
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(golden::ImageMatchesGolden(GoldenPath("scene_render_texture"), kWidth, kHeight, frame, OutputFolder(),
                                         {.channel = 3, .pixels = 100}));

  const auto at = [&](int cx, int cy) { return PixelAt(frame, cx + kWidth / 2, cy + kHeight / 2); };
  EXPECT_TRUE(Near(at(-100, 0), {0, 255, 0, 255})) << "the cube in the picture's middle: " << Describe(at(-100, 0));
  EXPECT_TRUE(Near(at(-190, 90), {25, 51, 204, 255})) << "the picture's background: " << Describe(at(-190, 90));
  EXPECT_TRUE(Near(at(0, 0), {51, 51, 51, 255})) << "the screen camera shows no cube: " << Describe(at(0, 0));
  EXPECT_TRUE(Near(at(228, 0), {0, 255, 0, 255})) << "the half picture ends in the cube: " << Describe(at(228, 0));
  EXPECT_TRUE(Near(at(140, 90), {25, 51, 204, 255}));
}

// Passes run in camera order: the lower camera's greys the whole screen, the upper
// camera (the right half, drawing nothing of its own) inverts what lies beneath it.
TEST_F(SceneDrawingTest, ColorMatrixPassesRunInCameraOrderAndMatchTheirGolden) {
  ASSERT_TRUE(renderer);
  Camera* camera = MakeCamera("Camera", {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(2.0f);
  const glm::vec4 colors[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {1, 1, 1, 1}};
  for (int i = 0; i < 4; ++i) {
    GameObject* o = MakeMeshObject("Block", Mesh::Cube(0.8f), {MakeMaterial("Unlit/Color", colors[i])},
                                   {-3.0f + 2.0f * static_cast<float>(i), 0, 0});
    o->transform().SetLocalScale({1.0f, 3.0f, 1.0f});
  }
  const glm::vec3 luma(0.299f, 0.587f, 0.114f);
  glm::mat4 grey(0.0f);  // column-major: out = M * in
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) grey[c][r] = luma[c];
  grey[3][3] = 1.0f;
  camera->gameObject().AddComponent<PostProcessPass>()->SetColorMatrix(grey);
  Camera* upper = MakeCamera("Upper", {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
  upper->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
  upper->SetClearFlags(CameraClearFlags::Nothing);
  upper->SetCullingMask(0);
  upper->SetDepth(1);
  glm::mat4 invert(1.0f);
  for (int c = 0; c < 3; ++c) invert[c][c] = -1.0f;
  upper->gameObject().AddComponent<PostProcessPass>()->SetColorMatrix(invert, {1, 1, 1, 0});
  auto* off = upper->gameObject().AddComponent<PostProcessPass>();
  off->SetColorMatrix(glm::mat4(0.0f));
  off->SetEnabled(false);

  const std::vector<uint8_t> frame = Draw();
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(golden::ImageMatchesGolden(GoldenPath("scene_color_matrix"), kWidth, kHeight, frame, OutputFolder(),
                                         {.channel = 3, .pixels = 64}));

  auto expectGrey = [&](glm::vec3 world, int level, const char* what) {
    const Color32 c = PixelOf(frame, *camera, world);
    EXPECT_TRUE(
        Near(c, {static_cast<uint8_t>(level), static_cast<uint8_t>(level), static_cast<uint8_t>(level), 255}, 3))
        << what << ": " << Describe(c) << ", expected grey " << level;
  };
  expectGrey({-3, 0, 0}, 76, "red as grey");
  expectGrey({-1, 0, 0}, 149, "green as grey");
  expectGrey({1, 0, 0}, 255 - 29, "blue as grey, inverted");
  expectGrey({3, 0, 0}, 0, "white as grey, inverted");
  expectGrey({-2, 0, 0}, 0, "the background, grey");
  expectGrey({2, 0, 0}, 255, "the background, inverted");
}

// The scene post-process compose: the picture through the colour matrix and the luma
// curve, plus the pre-compose picture. Drawn right after its camera's scene, so an
// overlay canvas drawn later keeps its colours.
class ComposeEffect : public CameraImageEffect {
 public:
  std::shared_ptr<Material> material;
  std::shared_ptr<RenderTexture> preCompose;
  glm::vec4 preComposeColor{0.0f};
  bool beforeCanvases() const override { return true; }
  void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                     const std::shared_ptr<RenderTexture>& destination) override {
    Graphics::SetRenderTarget(preCompose);
    Graphics::Clear(preComposeColor);
    ImageEffectHelper::Blit(source, destination, *material, 0);
  }
};

TEST_F(SceneDrawingTest, ThePostProcessComposeAppliesItsMatrixCurveAndPreComposeToTheSceneOnly) {
  ASSERT_TRUE(renderer);
  Camera* camera = MakeCamera("StageCamera", {0, 0, -10}, {0, 0, 0}, {0.4f, 0.4f, 0.4f, 1});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(2.0f);
  MakeMeshObject("Red", Mesh::Cube(2.0f), {MakeMaterial("Unlit/Color", {1, 0, 0, 1})}, {0, 0, 0});
  GameObject* canvas = MakeCanvas("Overlay", 0);
  (void)MakeGraphic("Badge", canvas, {-250, 0}, {60, 60}, {1, 0, 0, 1});

  // Red into blue at half strength, blue into red; green kept. The identity curve.
  glm::mat4 swap(0.0f);
  swap[0][2] = 0.5f;
  swap[1][1] = 1.0f;
  swap[2][0] = 1.0f;
  swap[3][3] = 1.0f;
  auto curve = std::make_shared<Texture2D>("Luma Curve", 64, 1, Texture2D::Format::Alpha8);
  for (int i = 0; i < 64; ++i)
    curve->mutablePixels()[static_cast<size_t>(i)] =
        static_cast<uint8_t>(std::lround((0.05f + static_cast<float>(i) * 0.95f / 63.0f) * 255.0f));
  curve->MarkChanged();
  auto* effect = camera->gameObject().AddComponent<ComposeEffect>();
  effect->preCompose = std::make_shared<RenderTexture>(160, 90, 0);
  effect->material = std::make_shared<Material>("Compose", "Glint Pass/Post Process/Compose");
  effect->material->SetMatrix("_ColorMatrix", swap);
  effect->material->SetTexture("_LumaCurve", curve);
  effect->material->SetColor("_LuminanceConst", {0.2126f, 0.7152f, 0.0722f, 0.0f});
  effect->material->SetRenderTexture("_PreComposeTex", effect->preCompose);

  struct Case {
    glm::vec4 preCompose;  // rgb added, alpha covers
    Color32 cube, background;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 0, 128, 255}, {102, 102, 51, 255}},
      {{0.2f, 0, 0, 0}, {51, 0, 128, 255}, {153, 102, 51, 255}},
      {{0.1f, 0.1f, 0.1f, 0.5f}, {26, 26, 90, 255}, {77, 77, 51, 255}},
  };
  for (const Case& c : cases) {
    effect->preComposeColor = c.preCompose;
    const std::vector<uint8_t> frame = Draw();
    EXPECT_TRUE(Near(PixelOf(frame, *camera, {0, 0, 0}), c.cube, 3)) << Describe(PixelOf(frame, *camera, {0, 0, 0}));
    const Color32 background = PixelAt(frame, 600, 20);
    EXPECT_TRUE(Near(background, c.background, 3)) << Describe(background);
    const Color32 badge = PixelAt(frame, 70, 180);
    EXPECT_TRUE(Near(badge, {255, 0, 0, 255}, 3)) << "the overlay canvas is not post-processed: " << Describe(badge);
  }
}

// On a camera drawing into a texture, the same effect finishes the texture's picture
// before the canvas shows it; the screen camera's own picture stays as drawn.
TEST_F(SceneDrawingTest, ThePostProcessComposeFinishesATextureCamerasPictureBeforeItIsShown) {
  ASSERT_TRUE(renderer);
  constexpr int kStageLayer = 8;
  auto texture = std::make_shared<RenderTexture>(128, 128, 16);
  Camera* stage = MakeCamera("StageCamera", {0, 0, -5}, {0, 0, 0}, {0.4f, 0.4f, 0.4f, 1.0f});
  stage->SetCullingMask(1 << kStageLayer);
  stage->SetTargetTexture(texture);
  Camera* screen = MakeCamera("ScreenCamera", {0, 0, -5}, {0, 0, 0}, {0.2f, 0.2f, 0.2f, 1.0f});
  screen->SetCullingMask(~(1 << kStageLayer));
  screen->SetDepth(1);
  glm::mat4 grey(0.0f);  // every channel takes the red one
  for (int c = 0; c < 3; ++c) grey[0][c] = 1.0f;
  grey[3][3] = 1.0f;
  auto curve = std::make_shared<Texture2D>("Luma Curve", 64, 1, Texture2D::Format::Alpha8);
  for (int i = 0; i < 64; ++i)
    curve->mutablePixels()[static_cast<size_t>(i)] =
        static_cast<uint8_t>(std::lround((0.05f + static_cast<float>(i) * 0.95f / 63.0f) * 255.0f));
  curve->MarkChanged();
  auto* effect = stage->gameObject().AddComponent<ComposeEffect>();
  effect->preCompose = std::make_shared<RenderTexture>(32, 32, 0);
  effect->material = std::make_shared<Material>("Compose", "Glint Pass/Post Process/Compose");
  effect->material->SetMatrix("_ColorMatrix", grey);
  effect->material->SetTexture("_LumaCurve", curve);
  effect->material->SetColor("_LuminanceConst", {0.2126f, 0.7152f, 0.0722f, 0.0f});
  effect->material->SetRenderTexture("_PreComposeTex", effect->preCompose);
  GameObject* cube = MakeMeshObject("Cube", Mesh::Cube(1.0f), {MakeMaterial("Unlit/Color", {1, 0, 0, 1})}, {0, 0, 0});
  cube->SetLayer(kStageLayer);
  GameObject* canvas = MakeCanvas("Canvas", 0);
  MakeGraphic<RawImage>("Stage", canvas, {-100, 0}, {200, 200})->SetRenderTexture(texture);

  const std::vector<uint8_t> frame = Draw();
  const auto at = [&](int cx, int cy) { return PixelAt(frame, cx + kWidth / 2, cy + kHeight / 2); };
  EXPECT_TRUE(Near(at(-100, 0), {255, 255, 255, 255}, 3)) << "red taken into every channel: " << Describe(at(-100, 0));
  EXPECT_TRUE(Near(at(-190, 90), {102, 102, 102, 255}, 3)) << Describe(at(-190, 90));
  EXPECT_TRUE(Near(at(150, 0), {51, 51, 51, 255}, 3)) << "the screen camera's picture: " << Describe(at(150, 0));
}

// A changed mesh is uploaded again; one shared by two objects draws in both.
TEST_F(SceneDrawingTest, MeshChangesReachTheScreenForEveryHolder) {
  ASSERT_TRUE(renderer);
  Camera* camera = MakeCamera("Camera", {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3.0f);
  auto mesh = Mesh::Cube(1.0f);
  mesh->SetColor({255, 0, 0, 255});
  MakeMeshObject("Left", mesh, {MakeMaterial("Unlit/Color")}, {-1.5f, 0, 0});
  MakeMeshObject("Right", mesh, {MakeMaterial("Unlit/Color")}, {1.5f, 0, 0});
  std::vector<uint8_t> frame = Draw();
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {-1.5f, 0, 0}), {255, 0, 0, 255}));
  mesh->SetColor({0, 0, 255, 255});
  // Blue now, and its right side stretched out to x = 1.
  std::vector<glm::vec3> moved = mesh->vertices();
  for (glm::vec3& v : moved)
    if (v.x > 0.0f) v.x = 1.0f;
  mesh->SetVertices(std::move(moved));
  frame = Draw();
  for (float x : {-1.5f, 1.5f}) {
    EXPECT_TRUE(Near(PixelOf(frame, *camera, {x, 0, 0}), {0, 0, 255, 255})) << x;
    EXPECT_TRUE(Near(PixelOf(frame, *camera, {x + 0.8f, 0, 0}), {0, 0, 255, 255})) << x << ": stretched";
  }
}

// A mesh drawn by code lasts one frame, is moved by its matrix, shows both faces and
// only in cameras drawing its layer.
TEST_F(SceneDrawingTest, MeshesDrawnByCodeShowForOneFrameOnTheirLayer) {
  ASSERT_TRUE(renderer);
  Camera* camera = MakeCamera("Camera", {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3.0f);
  // A quad in the XY plane, its front face turned away from the camera.
  auto quad = std::make_shared<Mesh>("Quad");
  quad->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  quad->SetTriangles({0, 2, 1, 0, 3, 2});
  quad->SetColor({0, 255, 0, 255});
  auto material = MakeMaterial("Unlit/Color");
  const glm::mat4 right = glm::translate(glm::mat4(1.0f), glm::vec3(1.5f, 0, 0));
  Graphics::DrawMesh(quad, right, material.get(), 5);
  std::vector<uint8_t> frame = Draw();
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {1.5f, 0, 0}), {0, 255, 0, 255}, 3)) << "drawn where the matrix puts it";
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {0, 0, 0}), {0, 0, 0, 255}, 3));
  frame = Draw();
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {1.5f, 0, 0}), {0, 0, 0, 255}, 3)) << "gone once not drawn again";
  camera->SetCullingMask(~(1 << 5));
  Graphics::DrawMesh(quad, right, material.get(), 5);
  frame = Draw();
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {1.5f, 0, 0}), {0, 0, 0, 255}, 3)) << "a camera without its layer";
}

// A two-bone strip: the vertices weighted to the moving bone follow it; a destroyed
// bone leaves its vertices with the renderer's object.
TEST_F(SceneDrawingTest, SkinnedMeshesFollowTheirBonesOnTheCpu) {
  ASSERT_TRUE(renderer);
  Camera* camera = MakeCamera("Camera", {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3.0f);
  auto mesh = std::make_shared<Mesh>("Strip");
  // A quad facing the camera from x = -0.5 to 0.5; its right edge is weighted to bone 1.
  mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}});
  mesh->SetTriangles({0, 1, 2, 0, 2, 3});
  mesh->RecalculateNormals();
  BoneWeight root, tip;
  root.weight[0] = 1.0f;
  tip.index[0] = 1;
  tip.weight[0] = 1.0f;
  mesh->SetBoneWeights({root, root, tip, tip});
  mesh->SetBindposes({glm::mat4(1.0f), glm::mat4(1.0f)});
  GameObject* body = GameObject::Create("Body");
  GameObject* rootBone = GameObject::Create("Root", body);
  GameObject* tipBone = GameObject::Create("Tip", rootBone);
  auto* skin = body->AddComponent<SkinnedMeshRenderer>();
  skin->SetSharedMesh(mesh);
  skin->SetMaterials({MakeMaterial("Unlit/Color", {1, 1, 0, 1})});
  skin->SetBones({Ref<GameObject>(rootBone), Ref<GameObject>(tipBone)});

  tipBone->transform().SetLocalPosition({2.0f, 0, 0});  // the right edge moves to x = 2.5
  std::vector<uint8_t> frame = Draw();
  const Color32 yellow{255, 255, 0, 255}, black{0, 0, 0, 255};
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {2.0f, 0, 0}), yellow)) << "stretched to the moved bone";
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {-0.8f, 0, 0}), black));
  EXPECT_EQ(renderer->lastFrameStats().triangles, 2);
  EXPECT_EQ(renderer->lastFrameStats().drawCalls, 1);

  Object::DestroyImmediate(tipBone);
  body->transform().SetPosition({-1.0f, 0, 0});
  frame = Draw();
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {-1.4f, 0, 0}), yellow)) << "with the renderer's object";
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {2.0f, 0, 0}), black)) << "no longer with the dead bone";
}

// Faulty meshes, materials and targets draw what they can, log, and never crash.
TEST_F(SceneDrawingTest, BadMeshesMaterialsAndTargetsDrawWhatTheyCan) {
  ASSERT_TRUE(renderer);
  LogCapture log;
  Camera* camera = MakeCamera("Camera", {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3.0f);
  // Short streams and triangles past the vertices: the good triangle still draws.
  auto broken = std::make_shared<Mesh>("Broken");
  broken->SetVertices({{-2.5f, -0.5f, 0}, {-2.5f, 0.5f, 0}, {-1.5f, 0.5f, 0}});
  broken->SetTriangles({0, 1, 2, 0, 1, 7, 99, 98, 97});
  MakeMeshObject("Broken", broken, {MakeMaterial("Unlit/Color", {1, 0, 0, 1})}, {0, 0, 0});
  // An unknown shader draws lit, logged once however many use it.
  MakeMeshObject("Strange", Mesh::Cube(1.0f), {MakeMaterial("Nowhere/Shader"), MakeMaterial("Nowhere/Shader")},
                 {0, 0, 0});
  // No material and an empty mesh.
  MakeMeshObject("Bare", Mesh::Cube(1.0f), {}, {2, 0, 0});
  MakeMeshObject("Empty", std::make_shared<Mesh>("Empty"), {MakeMaterial("Lit")}, {2, 2, 0});
  // Render textures the renderer refuses, and one released.
  for (auto texture : {std::make_shared<RenderTexture>(0, 64, 16), std::make_shared<RenderTexture>(64, 64, 32),
                       std::make_shared<RenderTexture>(1 << 20, 4, 0), std::make_shared<RenderTexture>(8, 8, 24)}) {
    Camera* c = MakeCamera("Into", {0, 0, -10}, {0, 0, 0}, {1, 1, 1, 1});
    c->SetTargetTexture(texture);
    if (texture->width() == 8) texture->Release();
  }
  // A line of one point and a particle system whose material path does not exist.
  GameObject::Create("Dot")->AddComponent<LineRenderer>()->SetPositions({{0, 0, 0}});
  auto* lost = GameObject::Create("Lost")->AddComponent<ParticleSystem>();
  lost->material = "Materials/Nowhere";
  lost->Emit(3);

  std::vector<uint8_t> frame = Draw();
  frame = Draw();
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {-2.3f, 0.3f, 0}), {255, 0, 0, 255})) << "the good triangle";
  int unknown = 0, refused = 0;
  for (const auto& e : log.Entries()) {
    unknown += e.message.find("Nowhere/Shader") != std::string::npos;
    refused += e.message.find("is not drawn into") != std::string::npos;
  }
  EXPECT_EQ(unknown, 1);
  EXPECT_EQ(refused, 3);
  EXPECT_TRUE(log.Contains("Materials/Nowhere"));
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {2.0f, 0.0f, 0}), {51, 51, 51, 255}, 3))
      << "no material: lit white under the default ambient, no light";
}

// Lines face the camera with their widths and colours from start to end.
TEST_F(SceneDrawingTest, LinesDrawAsRibbonsFromStartToEnd) {
  ASSERT_TRUE(renderer);
  Camera* camera = MakeCamera("Camera", {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3.0f);
  auto* line = GameObject::Create("Beam")->AddComponent<LineRenderer>();
  line->SetPositions({{-2, 0, 0}, {0, 0, 0}, {2, 0, 0}});
  line->startWidth = 1.0f;
  line->endWidth = 0.2f;
  line->startColor = {1, 0, 0, 1};
  line->endColor = {0, 0, 1, 1};
  const std::vector<uint8_t> frame = Draw();
  const Color32 start = PixelOf(frame, *camera, {-1.9f, 0.4f, 0});
  EXPECT_GT(start.r, 200) << "wide and red at the start: " << Describe(start);
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {1.9f, 0.4f, 0}), {0, 0, 0, 255})) << "narrow at the end";
  const Color32 end = PixelOf(frame, *camera, {1.9f, 0.0f, 0});
  EXPECT_GT(end.b, 200) << Describe(end);
  EXPECT_LT(end.r, 40);
}

// A mesh renderer with a blob-shadow material and no mesh lays a soft disc on the
// ground: dark at its centre, gone at its square's corners.
TEST_F(SceneDrawingTest, BlobShadowsLaySoftDiscsWithoutAMesh) {
  ASSERT_TRUE(renderer);
  Camera* camera = MakeCamera("Camera", {0, 10, 0}, {0, 0, 0}, {0, 0, 0, 1});
  camera->transform().SetRotation(Transform::EulerToQuat({90, 0, 0}));  // looking straight down
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3.0f);
  MakeMeshObject("Ground", Mesh::Plane(10.0f), {MakeMaterial("Unlit/Color")}, {0, 0, 0});
  GameObject* blob = GameObject::Create("BlobShadow");
  blob->transform().SetPosition({1, 0.02f, 0});
  blob->transform().SetLocalScale(glm::vec3(2.0f));
  blob->AddComponent<MeshRenderer>()->SetMaterials({MakeMaterial("Effects/BlobShadow")});
  const std::vector<uint8_t> frame = Draw();
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {1, 0, 0}), {127, 127, 127, 255}, 3)) << "half-alpha black at the centre";
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {1.95f, 0, 0.95f}), {255, 255, 255, 255}, 3)) << "nothing at the corner";
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {-1.5f, 0, 0}), {255, 255, 255, 255})) << "the ground around it";
}

// A camera canvas draws right after its camera: a higher camera's scene covers it,
// and overlay canvases cover both.
TEST_F(SceneDrawingTest, CameraCanvasesDrawWithTheirCameraBeneathLaterCameras) {
  ASSERT_TRUE(renderer);
  Camera* lower = MakeCamera("Lower", {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
  Camera* upper = MakeCamera("Upper", {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
  upper->SetDepth(1);
  upper->SetClearFlags(CameraClearFlags::Depth);
  upper->SetOrthographic(true);
  upper->SetOrthographicSize(3.0f);
  constexpr int kUpperLayer = 9;
  upper->SetCullingMask(1 << kUpperLayer);
  lower->SetCullingMask(0);
  MakeMeshObject("Cube", Mesh::Cube(1.0f), {MakeMaterial("Unlit/Color", {0, 0, 1, 1})}, {0, 0, 0})
      ->SetLayer(kUpperLayer);
  GameObject* hud = MakeCanvas("Hud", 0);
  hud->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
  hud->GetComponent<Canvas>()->SetWorldCamera(lower);
  MakeGraphic("Panel", hud, {0, 0}, {400, 300}, {1, 0, 0, 1});
  MakeGraphic("Badge", MakeCanvas("Overlay", 0), {0, 0}, {10, 10}, {0, 1, 0, 1});

  const std::vector<uint8_t> frame = Draw();
  EXPECT_TRUE(Near(PixelAt(frame, 320 + 150, 180), {255, 0, 0, 255})) << "the camera canvas";
  EXPECT_TRUE(Near(PixelAt(frame, 320 + 20, 180), {0, 0, 255, 255})) << "the later camera's cube over it";
  EXPECT_TRUE(Near(PixelAt(frame, 320, 180), {0, 255, 0, 255})) << "the overlay over both";
}

// A trail follows its moving object and drops points older than its time.
TEST_F(SceneDrawingTest, TrailsFollowTheirObjectAndFadeOutBehindIt) {
  ASSERT_TRUE(renderer);
  Camera* camera = MakeCamera("Camera", {0, 0, -10}, {0, 0, 0}, {0, 0, 0, 1});
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(3.0f);
  GameObject* missile = GameObject::Create("Missile");
  auto* trail = missile->AddComponent<TrailRenderer>();
  trail->time = 0.1f;  // six frames at 60 a second
  trail->startWidth = trail->endWidth = 0.6f;
  trail->startColor = trail->endColor = {0, 1, 1, 1};
  std::vector<uint8_t> frame;
  for (int i = 0; i <= 20; ++i) {
    missile->transform().SetPosition({-3.0f + 0.2f * static_cast<float>(i), 0, 0});
    frame = Draw();
  }
  EXPECT_LE(trail->points().size(), 7u);
  EXPECT_GE(trail->points().size(), 5u);
  const Color32 cyan{0, 255, 255, 255}, black{0, 0, 0, 255};
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {0.7f, 0, 0}), cyan)) << "just behind the missile";
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {-2.0f, 0, 0}), black)) << "long gone";
  trail->SetEnabled(false);
  EXPECT_TRUE(trail->points().empty());
}

// The end-of-frame capture holds the finished frame, canvases included.
TEST_F(SceneDrawingTest, EndOfFrameCaptureReadsTheFrameBack) {
  ASSERT_TRUE(renderer);
  MakeCamera("Camera", {0, 0, -10}, {0, 0, 0}, {0.2f, 0.4f, 0.6f, 1});
  MakeGraphic("Badge", MakeCanvas("Canvas", 0), {0, 0}, {40, 40}, {1, 0, 0, 1});
  std::shared_ptr<Texture2D> capture = ScreenCapture::CaptureScreenshotAsTexture();
  const uint64_t before = capture->generation();
  ASSERT_EQ(capture->width(), kWidth);
  const std::vector<uint8_t> frame = Draw();
  EXPECT_GT(capture->generation(), before);
  EXPECT_EQ(capture->pixels(), frame);
  EXPECT_TRUE(Near(PixelAt(capture->pixels(), kWidth / 2, kHeight / 2), {255, 0, 0, 255}));
  EXPECT_TRUE(ScreenCapture::TakePending().empty()) << "filled once";
}

}  // namespace

namespace {

// Each camera is lit by the directional light made for its layers: a light of one layer
// wins over a scene-wide one for the camera drawing that layer; the other camera keeps the
// scene-wide light.
TEST_F(SceneDrawingTest, EachCameraTakesTheLightMadeForItsLayers) {
  ASSERT_TRUE(renderer);
  constexpr int kPortraitLayer = 20;
  RenderSettings::SetAmbientLight({0.0f, 0.0f, 0.0f, 1.0f});
  Camera* scene = MakeCamera("SceneCamera", {0, 0, -4}, {0, 0, 0}, {0, 0, 0, 1});
  scene->SetRect({0.0f, 0.0f, 0.5f, 1.0f});
  scene->SetCullingMask(1);
  Camera* portrait = MakeCamera("PortraitCamera", {100, 0, -4}, {100, 0, 0}, {0, 0, 0, 1});
  portrait->SetRect({0.5f, 0.0f, 0.5f, 1.0f});
  portrait->SetCullingMask(1 << kPortraitLayer);
  auto white = MakeMaterial("Lit");
  MakeMeshObject("SceneCube", Mesh::Cube(1.0f), {white}, {0, 0, 0});
  MakeMeshObject("PortraitCube", Mesh::Cube(1.0f), {white}, {100, 0, 0})->SetLayer(kPortraitLayer);
  // Both shine straight at the cubes' faces that the cameras see.
  GameObject* sun = GameObject::Create("Sun");
  sun->AddComponent<Light>()->SetColor({1.0f, 0.0f, 0.0f, 1.0f});
  GameObject* studio = GameObject::Create("Studio");
  Light* studioLight = studio->AddComponent<Light>();
  studioLight->SetColor({0.0f, 0.0f, 1.0f, 1.0f});
  studioLight->SetCullingMask(1 << kPortraitLayer);

  std::vector<uint8_t> frame = Draw();
  const Color32 lit = PixelOf(frame, *scene, {0, 0, -0.5f});
  const Color32 studioLit = PixelOf(frame, *portrait, {100, 0, -0.5f});
  EXPECT_GT(lit.r, 200) << Describe(lit);
  EXPECT_LT(lit.b, 40) << Describe(lit);
  EXPECT_GT(studioLit.b, 200) << Describe(studioLit);
  EXPECT_LT(studioLit.r, 40) << Describe(studioLit);

  // With the studio light on another layer, the scene-wide light lights the portrait too.
  studioLight->SetCullingMask(1 << 3);
  frame = Draw();
  const Color32 fallback = PixelOf(frame, *portrait, {100, 0, -0.5f});
  EXPECT_GT(fallback.r, 200) << Describe(fallback);
}

// A material's _ColorShift turns its surface colour by the matrix's upper 3x3 (here a
// 120 degree hue turn about the grey axis, which takes a red to a blue); a material
// without the property draws its colour as it is.
TEST_F(SceneDrawingTest, ColorShiftTurnsTheSurfaceColourByItsMatrix) {
  ASSERT_TRUE(renderer);
  Camera* camera = MakeCamera("Camera", {0, 0, -5}, {0, 0, 0}, {0, 0, 0, 1});
  const glm::vec4 red(0.6f, 0.1f, 0.1f, 1.0f);
  // rows[out][in] written column by column for glm.
  const glm::mat3 hue120(glm::vec3(0.0940f, 0.1644f, 1.5310f), glm::vec3(1.1663f, 0.4108f, -0.0288f),
                         glm::vec3(-0.2594f, 0.4239f, -0.5048f));
  auto shifted = MakeMaterial("Unlit/Color", red);
  shifted->SetMatrix("_ColorShift", glm::mat4(hue120));
  MakeMeshObject("Shifted", Mesh::Cube(1.0f), {shifted}, {-1, 0, 0});
  MakeMeshObject("Plain", Mesh::Cube(1.0f), {MakeMaterial("Unlit/Color", red)}, {1, 0, 0});

  const std::vector<uint8_t> frame = Draw();
  const glm::vec3 want = glm::clamp(hue120 * glm::vec3(red), 0.0f, 1.0f) * 255.0f;
  const Color32 turned = PixelOf(frame, *camera, {-1, 0, -0.5f});
  EXPECT_TRUE(Near(turned, {static_cast<uint8_t>(std::lround(want.x)), static_cast<uint8_t>(std::lround(want.y)),
                            static_cast<uint8_t>(std::lround(want.z)), 255}))
      << Describe(turned);
  EXPECT_GT(turned.b, 2 * turned.r) << "red turns blue";
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {1, 0, -0.5f}), {153, 26, 26, 255}));
}

// A lit material with _SpecularIntensity above 0 gains a highlight of _SpecularColor times
// the light where the surface faces both the light and the camera; at 0 it draws as before.
TEST_F(SceneDrawingTest, SpecularBrightensASurfaceFacingTheLightAndCamera) {
  ASSERT_TRUE(renderer);
  RenderSettings::SetAmbientLight({0.0f, 0.0f, 0.0f, 1.0f});
  Camera* camera = MakeCamera("Camera", {0, 0, -4}, {0, 0, 0}, {0, 0, 0, 1});
  Light* sun = GameObject::Create("Sun")->AddComponent<Light>();  // along +z, at the face in view
  sun->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
  auto material = MakeMaterial("Lit", {0.4f, 0.4f, 0.4f, 1.0f});
  material->SetColor("_SpecularColor", {1.0f, 0.0f, 0.0f, 1.0f});
  material->SetFloat("_SpecularIntensity", 0.0f);
  MakeMeshObject("Crate", Mesh::Cube(1.0f), {material}, {0, 0, 0});

  const Color32 plain = PixelOf(Draw(), *camera, {0, 0, -0.5f});
  EXPECT_TRUE(Near(plain, {102, 102, 102, 255})) << Describe(plain);
  material->SetFloat("_SpecularIntensity", 0.5f);
  const Color32 shiny = PixelOf(Draw(), *camera, {0, 0, -0.5f});
  EXPECT_GT(shiny.r, plain.r + 100) << Describe(shiny);
  EXPECT_TRUE(Near({shiny.g, shiny.b, shiny.a, 255}, {plain.g, plain.b, 255, 255})) << "a red highlight";
}

// With equator and ground colours set the ambient is a hemisphere: a floor facing up takes
// the sky colour, a wall facing sideways the equator; the flat ambient light puts every
// face back on the one colour.
TEST_F(SceneDrawingTest, HemisphereAmbientLightsFloorAndWallDifferently) {
  ASSERT_TRUE(renderer);
  EXPECT_FALSE(RenderSettings::ambientHemisphere()) << "flat by default";
  RenderSettings::SetAmbientSkyColor({1.0f, 0.0f, 0.0f, 1.0f});
  RenderSettings::SetAmbientEquatorColor({0.0f, 1.0f, 0.0f, 1.0f});
  RenderSettings::SetAmbientGroundColor({0.0f, 0.0f, 1.0f, 1.0f});
  EXPECT_TRUE(RenderSettings::ambientHemisphere());
  Camera* camera = MakeCamera("Camera", {0, 3, -5}, {0, 0, 0}, {0, 0, 0, 1});
  auto white = MakeMaterial("Lit");
  MakeMeshObject("Floor", Mesh::Plane(12.0f), {white}, {0, 0, 0});
  MakeMeshObject("Wall", Mesh::Cube(1.0f), {white}, {0, 0.5f, 0});

  std::vector<uint8_t> frame = Draw();
  const Color32 floor = PixelOf(frame, *camera, {2, 0, -1});
  const Color32 wall = PixelOf(frame, *camera, {0, 0.5f, -0.5f});
  EXPECT_TRUE(Near(floor, {255, 0, 0, 255})) << Describe(floor);
  EXPECT_TRUE(Near(wall, {0, 255, 0, 255})) << Describe(wall);

  RenderSettings::SetAmbientLight({1.0f, 0.0f, 0.0f, 1.0f});
  EXPECT_FALSE(RenderSettings::ambientHemisphere());
  frame = Draw();
  EXPECT_TRUE(Near(PixelOf(frame, *camera, {0, 0.5f, -0.5f}), {255, 0, 0, 255})) << "flat again";
}

}  // namespace
