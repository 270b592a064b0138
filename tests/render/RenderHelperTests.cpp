/*
 * Exercises small rendering components and the gradient atlas through their public fields, then
 * reads back what they leave in RenderSettings, Graphics globals, lights, textures and renderers.
 * The fixture registers the component types and resets RenderSettings around every test, because
 * that state is static and would leak from one test to the next. Timing matters: MainLight acts as
 * soon as it is added, while the settings, UV and sorting components act in Start, which runs
 * inside engine.Step, so their fields are filled between AddComponent and the first step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Camera.h"
#include "platform/CameraRenderHook.h"
#include "platform/Color32.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Gradient.h"
#include "platform/Graphics.h"
#include "platform/LayerMask.h"
#include "platform/Light.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/PlatformComponents.h"
#include "platform/RawImage.h"
#include "platform/RenderSettings.h"
#include "platform/Texture2D.h"
#include "render/AdditiveRenderSettings.h"
#include "render/FogDisabler.h"
#include "render/GradientMapAtlas.h"
#include "render/MainLight.h"
#include "render/MeshRendererOrderLayer.h"
#include "render/RenderComponents.h"
#include "render/SetOrderInLayer.h"
#include "render/UVAnimation.h"

namespace {

// Compares component by component, so one wrong channel is reported with its index. It serves
// colours, texture scale and offset, and UV rectangles alike.
void HelperNear(const glm::vec4& a, const glm::vec4& b, const char* what) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-5f) << what << " [" << i << "]";
}

class RenderHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterRenderComponents();
    // The fallback test leans on the defaults this leaves: flat ambient mode, intensity 1, linear
    // fog and no skybox.
    RenderSettings::Reset();
  }
  void TearDown() override { RenderSettings::Reset(); }

  Engine engine;
};

TEST_F(RenderHelperTest, AdditiveSettingsApplySaveOnceAndFallBack) {
  auto sky = std::make_shared<Material>("Sky", "Unlit/Color");
  RenderSettings::SetAmbientLight({0.1f, 0.2f, 0.3f, 1.0f});
  RenderSettings::SetFog(true);
  RenderSettings::SetFogColor({0.9f, 0.8f, 0.7f, 1.0f});
  RenderSettings::SetFogEndDistance(120.0f);

  // The component saves the scene's values when it first applies, so the scene's own settings have
  // to be in place before the step below.
  auto* settings = GameObject::Create("Sky")->AddComponent<AdditiveRenderSettings>();
  settings->skybox = sky;
  settings->ambientMode = AmbientMode::Flat;
  settings->ambient = {0.5f, 0.5f, 0.5f, 1.0f};
  settings->ambientIntensity = 2.0f;
  settings->fogEnabled = false;
  settings->fogMode = FogMode::ExponentialSquared;
  settings->fogDensity = 0.2f;
  settings->fogEnd = 40.0f;
  engine.Step(0.0f);  // Start applies
  EXPECT_TRUE(settings->cached());
  // Flat mode folds the intensity into the colour, alpha included: 0.5 x 2 = 1 and 1 x 2 = 2. The
  // global intensity therefore stays at 1, or the light would be scaled twice.
  HelperNear(RenderSettings::ambientLight(), glm::vec4(1.0f, 1.0f, 1.0f, 2.0f), "flat: ambient x intensity");
  EXPECT_EQ(RenderSettings::ambientIntensity(), 1.0f);
  EXPECT_EQ(RenderSettings::skybox(), sky);
  EXPECT_FALSE(RenderSettings::fog());
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::ExponentialSquared);
  EXPECT_EQ(RenderSettings::fogDensity(), 0.2f);
  EXPECT_EQ(RenderSettings::fogEndDistance(), 40.0f);

  // Another mode keeps the colour and takes the intensity; a second Apply keeps the
  // values saved by the first.
  settings->ambientMode = AmbientMode::Skybox;
  settings->ambientIntensity = 0.7f;
  settings->Apply();
  HelperNear(RenderSettings::ambientLight(), glm::vec4(1.0f, 1.0f, 1.0f, 2.0f), "colour left alone");
  EXPECT_EQ(RenderSettings::ambientIntensity(), 0.7f);
  EXPECT_EQ(RenderSettings::ambientMode(), AmbientMode::Skybox);

  // Had the second Apply saved again, this would bring back (1, 1, 1, 2) and the skybox material
  // instead of the scene's values.
  settings->Fallback();
  HelperNear(RenderSettings::ambientLight(), {0.1f, 0.2f, 0.3f, 1.0f}, "the scene's own ambient");
  EXPECT_EQ(RenderSettings::ambientMode(), AmbientMode::Flat);
  EXPECT_EQ(RenderSettings::ambientIntensity(), 1.0f);
  EXPECT_EQ(RenderSettings::skybox(), nullptr);
  EXPECT_TRUE(RenderSettings::fog());
  HelperNear(RenderSettings::fogColor(), {0.9f, 0.8f, 0.7f, 1.0f}, "fog colour");
  EXPECT_EQ(RenderSettings::fogMode(), FogMode::Linear);
  EXPECT_EQ(RenderSettings::fogEndDistance(), 120.0f);
}

TEST_F(RenderHelperTest, FogDisablerTurnsFogOffAroundItsOwnCameraOnly) {
  // The disabler shares its object with the portrait camera, and that is what ties the two
  // together; the main camera has none.
  GameObject* portrait = GameObject::Create("Portrait");
  Camera* portraitCamera = portrait->AddComponent<Camera>();
  (void)portrait->AddComponent<FogDisabler>();
  Camera* main = GameObject::Create("Main")->AddComponent<Camera>();
  // Both starting states are tried because the hook has to restore what it found: with fog already
  // off, turning it on afterwards would be wrong.
  for (bool fog : {true, false}) {
    RenderSettings::SetFog(fog);
    CameraRenderHook::RunPreRender(*main);
    EXPECT_EQ(RenderSettings::fog(), fog) << "another camera keeps the fog";
    CameraRenderHook::RunPostRender(*main);
    CameraRenderHook::RunPreRender(*portraitCamera);
    EXPECT_FALSE(RenderSettings::fog());
    CameraRenderHook::RunPostRender(*portraitCamera);
    EXPECT_EQ(RenderSettings::fog(), fog) << "restored after its camera";
  }
}

TEST_F(RenderHelperTest, MainLightPublishesItsColourEveryFrameAndSetsTheMaskOnce) {
  GameObject* sun = GameObject::Create("Sun");
  Light* light = sun->AddComponent<Light>();
  light->SetColor({1.0f, 0.5f, 0.25f, 1.0f});
  light->SetIntensity(2.0f);
  light->SetCullingMask(1 << 20);
  auto* main = sun->AddComponent<MainLight>();  // Awake runs now
  main->multiplier = 0.5f;
  // Colour x intensity, alpha too: (1, 0.5, 0.25, 1) x 2. The multiplier was assigned after Awake
  // had published, so it plays no part yet.
  HelperNear(Graphics::GetGlobalVector("_MainLightColor"), {2.0f, 1.0f, 0.5f, 2.0f}, "when created");
  // 0xFF covers layers 0 to 7, and each name adds one bit. The shifts need all three names to be
  // in the layer table.
  const int expected = 0xFF | (1 << LayerMask::NameToLayer("Walkable")) | (1 << LayerMask::NameToLayer("Obstacle")) |
                       (1 << LayerMask::NameToLayer("Pawn"));
  EXPECT_EQ(light->cullingMask(), expected) << "named layers that exist, and 0 to 7";
  // A different mask is put back by hand, so a step that set the mask again would show.
  light->SetCullingMask(1 << 20);
  light->SetIntensity(4.0f);
  engine.Step(0.0f);
  // Now intensity 4 x multiplier 0.5 gives a factor of 2, hence red 1 x 2 = 2 and blue 0.25 x 2 =
  // 0.5.
  HelperNear(Graphics::GetGlobalVector("_MainLightColor"), {2.0f, 1.0f, 0.5f, 2.0f}, "every frame, x multiplier");
  EXPECT_EQ(light->cullingMask(), 1 << 20) << "the mask is set once";

  // Without setLayer the mask stays (it is read when the component wakes); without a
  // light nothing happens.
  GameObject* lamp = GameObject::Create("Lamp");
  // An inactive object holds back Awake, which leaves time to clear setLayer before
  // SetActive(true) wakes the component.
  lamp->SetActive(false);
  Light* lampLight = lamp->AddComponent<Light>();
  lampLight->SetCullingMask(3);
  lamp->AddComponent<MainLight>()->setLayer = false;
  lamp->SetActive(true);
  EXPECT_EQ(lampLight->cullingMask(), 3);
  (void)GameObject::Create("Empty")->AddComponent<MainLight>();
  engine.Step(0.0f);
}

TEST_F(RenderHelperTest, GradientAtlasBakesEachPixelAtItsFractionAndRefusesOtherTextures) {
  GradientMapAtlas atlas;
  // The first gradient lets red rise while alpha falls, so swapped channels or a reversed
  // direction would show. The second has its ends in different channels.
  atlas.mGradients = {Gradient::Between({0, 0, 0, 1}, {1, 1, 1, 0}), Gradient::Between({1, 0, 0, 1}, {0, 0, 1, 1})};
  atlas.mNames = {"Greys", "RedToBlue"};
  std::shared_ptr<Texture2D> t = atlas.CreateTextureForGradientAtIndex(0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->name(), "Greys");
  EXPECT_EQ(t->width(), 32);
  EXPECT_EQ(t->height(), 1);
  EXPECT_EQ(t->wrapMode(), Texture2D::WrapMode::Clamp);
  for (int i = 0; i < 32; ++i) {
    // Pixel i samples at i / 31, not i / 32, so pixel 0 is exactly the start and pixel 31 exactly
    // the end. Four bytes a pixel put red at i * 4 and alpha at i * 4 + 3.
    const uint8_t v = Color32::Channel(static_cast<float>(i) / 31.0f);
    EXPECT_EQ(t->pixels()[i * 4], v) << i;
    EXPECT_EQ(t->pixels()[i * 4 + 3], Color32::Channel(1.0f - static_cast<float>(i) / 31.0f)) << i;
  }
  EXPECT_EQ(t->pixels()[31 * 4], 255) << "the last pixel is the gradient's end";

  // The generation has to rise when pixels are rewritten, and a refused update has to leave it
  // alone, as the wide texture shows below.
  const uint64_t generation = t->generation();
  EXPECT_TRUE(atlas.UpdateTextureWithGradientAtIndex(*t, 1));
  EXPECT_GT(t->generation(), generation);
  EXPECT_EQ(t->pixels()[0], 255);
  // Blue of the last pixel, byte 31 * 4 + 2 = 126: the second gradient ends in blue.
  EXPECT_EQ(t->pixels()[31 * 4 + 2], 255);

  // Twice the width the atlas bakes. The refusal has to come before the first write, so both the
  // pixels and the generation are compared.
  Texture2D wide("Wide", 64, 1, Texture2D::Format::RGBA32);
  const std::vector<uint8_t> before = wide.pixels();
  const uint64_t wideGeneration = wide.generation();
  EXPECT_FALSE(atlas.UpdateTextureWithGradientAtIndex(wide, 0));
  EXPECT_EQ(wide.pixels(), before);
  EXPECT_EQ(wide.generation(), wideGeneration);
  // The nearest indices outside the two gradients, one on each side.
  for (int bad : {-1, 2}) {
    EXPECT_EQ(atlas.CreateTextureForGradientAtIndex(bad), nullptr) << bad;
    EXPECT_FALSE(atlas.UpdateTextureWithGradientAtIndex(*t, bad)) << bad;
  }
  atlas.mNames.pop_back();  // the lists disagree: the unnamed gradient is out of range
  EXPECT_EQ(atlas.CreateTextureForGradientAtIndex(1), nullptr);
}

TEST_F(RenderHelperTest, UVAnimationScrollsARawImageOrAPrivateCopyOfTheMaterial) {
  GameObject* sky = GameObject::Create("Sky");
  RawImage* image = sky->AddComponent<RawImage>();
  // The first two values are the offset and the last two the size. After one second the offset is
  // 0.1 + 0.5 = 0.6 and 0.2 - 1 = -0.8; it is not wrapped into 0 to 1.
  image->SetUvRect({0.1f, 0.2f, 0.5f, 0.5f});
  sky->AddComponent<UVAnimation>()->velocity = {0.5f, -1.0f};

  auto shared = std::make_shared<Material>("M_Water", "Unlit/Texture");
  // Scale comes first, then offset. One second at (1, 0.5) takes the offset from (0.25, 0) to
  // (1.25, 0.5).
  shared->SetColor("_MainTex_ST", {2.0f, 2.0f, 0.25f, 0.0f});
  GameObject* water = GameObject::Create("Water");
  MeshRenderer* renderer = water->AddComponent<MeshRenderer>();
  // The empty second slot has to survive when the first material is swapped for its copy.
  renderer->SetMaterials({shared, nullptr});
  auto* flow = water->AddComponent<UVAnimation>();
  flow->velocity = {1.0f, 0.5f};
  GameObject* bare = GameObject::Create("Bare");
  (void)bare->AddComponent<UVAnimation>();  // neither: nothing happens

  // A step of zero length runs Start without scrolling, so the two half-second steps add up to
  // exactly one second.
  engine.Step(0.0f);  // Start
  engine.Step(0.5f);
  engine.Step(0.5f);
  HelperNear(image->uvRect(), {0.6f, -0.8f, 0.5f, 0.5f}, "moved by dt x velocity, size kept");

  ASSERT_NE(flow->material(), nullptr);
  // Scrolling the shared material would move the texture on every other renderer that uses it.
  EXPECT_NE(flow->material(), shared);
  EXPECT_EQ(renderer->materials().front(), flow->material()) << "the copy replaces the first material";
  EXPECT_EQ(renderer->materials().size(), 2u);
  EXPECT_EQ(flow->material()->name(), "M_Water (Instance)");
  HelperNear(flow->material()->GetColor("_MainTex_ST"), {2.0f, 2.0f, 1.25f, 0.5f}, "offset scrolled, scale kept");
  HelperNear(shared->GetColor("_MainTex_ST"), {2.0f, 2.0f, 0.25f, 0.0f}, "the shared material stays");
}

TEST_F(RenderHelperTest, SortingHelpersReachTheirSubtrees) {
  GameObject* root = GameObject::Create("Model");
  MeshRenderer* top = root->AddComponent<MeshRenderer>();
  GameObject* hidden = GameObject::Create("Hidden", root);
  MeshRenderer* inner = hidden->AddComponent<MeshRenderer>();
  // Hidden before Start runs, so it is reached only if the search takes in inactive children.
  hidden->SetActive(false);
  auto* layer = root->AddComponent<MeshRendererOrderLayer>();
  layer->SortingLayer = "Guide";
  layer->OrderInLayer = 7;
  engine.Step(0.0f);
  for (MeshRenderer* r : {top, inner}) {
    EXPECT_EQ(r->sortingLayerName(), "Guide");
    EXPECT_EQ(r->sortingOrder(), 7) << "inactive ones too";
  }

  // The default name is the default layer.
  GameObject* plain = GameObject::Create("Plain");
  MeshRenderer* plainRenderer = plain->AddComponent<MeshRenderer>();
  // Starts on another layer so that the move to "Default" can be seen.
  plainRenderer->SetSortingLayerName("Guide");
  plain->AddComponent<MeshRendererOrderLayer>()->OrderInLayer = 3;
  // A name that is no layer: the error, and nothing changes.
  LogCapture log;
  GameObject* bad = GameObject::Create("Bad");
  MeshRenderer* badRenderer = bad->AddComponent<MeshRenderer>();
  bad->AddComponent<MeshRendererOrderLayer>()->SortingLayer = "Nowhere";
  engine.Step(0.0f);
  EXPECT_EQ(plainRenderer->sortingLayerName(), "Default");
  EXPECT_EQ(plainRenderer->sortingOrder(), 3);
  EXPECT_TRUE(log.Contains("The sorting layer Nowhere is invalid. Object name Bad"));
  EXPECT_EQ(badRenderer->sortingLayerName(), "Default");
  EXPECT_EQ(badRenderer->sortingOrder(), 0);

  // SetOrderInLayer: active renderers only, their layers kept.
  GameObject* effect = GameObject::Create("Effect");
  MeshRenderer* shown = GameObject::Create("Shown", effect)->AddComponent<MeshRenderer>();
  shown->SetSortingLayerName("Guide");
  GameObject* off = GameObject::Create("Off", effect);
  MeshRenderer* offRenderer = off->AddComponent<MeshRenderer>();
  // Unlike the helper above, this one has to pass over the inactive child, whose order stays 0.
  off->SetActive(false);
  effect->AddComponent<SetOrderInLayer>()->order = 12;
  engine.Step(0.0f);
  EXPECT_EQ(shown->sortingOrder(), 12);
  EXPECT_EQ(shown->sortingLayerName(), "Guide");
  EXPECT_EQ(offRenderer->sortingOrder(), 0);
}

}  // namespace
