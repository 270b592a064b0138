/*
 * Runs the colour grading and bloom pass on a camera and checks what it computes and draws. A test
 * makes a pass with MakePass, steps one or more frames, then reads the pass's values or the
 * command list of the last frame from Graphics. The static hook bloomEnabled is shared by all
 * passes, so the fixture sets it before each test and clears it afterwards. Matrix and size
 * arithmetic is also tested through static functions, without a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/PlatformComponents.h"
#include "platform/RenderTexture.h"
#include "platform/Screen.h"
#include "render/GlintpassPostProcess.h"
#include "render/GlintpassSettings.h"
#include "render/RenderComponents.h"

namespace {

using Glintpass::GlintpassPostProcess;
using Glintpass::GlintpassSettings;
using Glintpass::PerChannelMixer;

class GlintpassPostProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterRenderComponents();
    Screen::SetSize({1920.0f, 1080.0f});
    // The lambda reads the member each time it is called, so a test can flip mBloomAllowed later
    // without setting the hook again.
    GlintpassPostProcess::bloomEnabled = [this] { return mBloomAllowed; };
  }
  // The hook holds this fixture's pointer and would outlive it, since the hook is static.
  void TearDown() override { GlintpassPostProcess::bloomEnabled = nullptr; }

  // A camera with the pass, enabled with the settings (null: none linked).
  GlintpassPostProcess& MakePass(std::shared_ptr<GlintpassSettings> settings) {
    GameObject* o = GameObject::Create("StageCamera");
    // Kept inactive while it is put together, so that the pass is first enabled with its camera
    // and settings in place.
    o->SetActive(false);
    (void)o->AddComponent<Camera>();
    auto* pass = o->AddComponent<GlintpassPostProcess>();
    pass->settings = std::move(settings);
    o->SetActive(true);
    return *pass;
  }

  // The shader names of the frame's draws, with the name of the texture each drew into.
  static std::vector<std::string> Draws() {
    // Walks the commands in order and remembers the latest render target, so each draw reads like
    // "Compose > screen". Only clears to all zeros are listed; other clears are left out.
    std::vector<std::string> out;
    std::string target = "screen";
    for (const Graphics::Command& c : Graphics::lastFrame()) {
      if (c.kind == Graphics::CommandKind::SetRenderTarget) target = c.target ? c.target->name() : "screen";
      if (c.kind == Graphics::CommandKind::Clear && c.color == glm::vec4(0.0f)) out.push_back("clear " + target);
      if (c.kind == Graphics::CommandKind::DrawMesh)
        out.push_back(c.material->shaderName().substr(std::string("Glint Pass/Post Process/").size()) + " > " + target);
    }
    return out;
  }

  Engine engine;
  bool mBloomAllowed = true;
};

void ExpectMatrixNear(const glm::mat4& m, const glm::mat4& expected, const char* what) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(m[c][r], expected[c][r], 1e-5f) << what << " row " << r << " column " << c;
}

TEST_F(GlintpassPostProcessTest, DefaultSettingsGiveTheIdentityMatrixAndCurve) {
  GlintpassPostProcess& pass = MakePass(nullptr);
  ASSERT_TRUE(pass.settings);
  EXPECT_EQ(pass.settings->name(), "Default Settings");
  engine.Step(1.0f / 60.0f);
  ExpectMatrixNear(pass.ColorMatrix(), glm::mat4(1.0f), "defaults");
  // Texel i samples the curve at i / 63, and the default curve rises linearly from 0.05 to 1.
  for (int i = 0; i < GlintpassPostProcess::lumaCurveTextureSize; ++i)
    EXPECT_NEAR(pass.lumaCurvePixels()[static_cast<size_t>(i)], 0.05f + static_cast<float>(i) * 0.95f / 63.0f, 1e-5f)
        << "texel " << i;
  EXPECT_NEAR(pass.lumaCurvePixels().back(), 1.0f, 1e-6f) << "the last texel samples 1, not 63/64";
}

// Contrast first, then hue, saturation and brightness, then the mixer (values by hand).
TEST_F(GlintpassPostProcessTest, TheColourMatrixFoldsContrastHueSaturationBrightnessAndMixerInOrder) {
  struct Case {
    const char* what;
    float contrast, saturation, hue, brightness;
    PerChannelMixer r, g, b;
    glm::vec3 in, out;
  };
  // Each mixer gives the weights of red, green and blue for one output channel; x, y and z pass a
  // single channel through.
  const PerChannelMixer x{1, 0, 0}, y{0, 1, 0}, z{0, 0, 1};
  // In the second case the outputs stand in reverse: the hue rotation turns red into (0.467,
  // -0.029, 1.549), and the mixer swaps the two ends. The negative value shows that the matrix
  // clamps nothing.
  const Case cases[] = {
      {"contrast 2, grey, half bright", 2, 0, 0, 0.5f, x, y, z, {1, 0.5f, 0.25f}, glm::vec3(0.4142058f)},
      {"hue 90 then red and blue swapped", 1, 1, 90, 1, z, y, x, {1, 0, 0}, {1.549f, -0.029f, 0.467f}},
      {"all of them",
       0.5f,
       0.5f,
       180,
       1.2f,
       {0.8f, 0.2f, 0},
       y,
       {0, 0.1f, 0.9f},
       {0.2f, 0.6f, 0.9f},
       {0.62729304f, 0.53129304f, 0.45029304f}},
  };
  for (const Case& c : cases) {
    const glm::mat4 m =
        GlintpassPostProcess::ColorMatrixOf(c.contrast, c.saturation, c.hue, c.brightness, c.r, c.g, c.b);
    // The fourth component is 1 so that constant offsets in the matrix's last column take part.
    const glm::vec4 out = m * glm::vec4(c.in, 1.0f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(out[i], c.out[i], 1e-5f) << c.what << " channel " << i;
    EXPECT_NEAR(out.w, 1.0f, 1e-6f) << c.what << ": alpha untouched";
  }
}

TEST_F(GlintpassPostProcessTest, QuarterSizeCapsAt720LinesAndRoundsHalvesToEven) {
  struct Case {
    int w, h, qw, qh;
  };
  // 1920 × 1080 is first brought down to 1280 × 720, then quartered to 320 × 180, while 1000 × 600
  // is under the cap and is only quartered. 1002 / 4 = 250.5 goes to 250 and 1006 / 4 = 251.5 to
  // 252. A size of 0 gives 1, so a texture can still be made.
  const Case cases[] = {{1920, 1080, 320, 180},
                        {1280, 720, 320, 180},
                        {2560, 1440, 320, 180},
                        {1000, 600, 250, 150},
                        {1002, 600, 250, 150},
                        {1006, 600, 252, 150},
                        {0, 0, 1, 1}};
  for (const Case& c : cases) {
    const glm::ivec2 q = GlintpassPostProcess::QuarterSize(c.w, c.h);
    EXPECT_EQ(q, glm::ivec2(c.qw, c.qh)) << c.w << " x " << c.h;
  }
  GlintpassPostProcess& pass = MakePass(nullptr);
  EXPECT_EQ(pass.downsampledBrightpassTexture()->width(), 320);
  EXPECT_EQ(pass.preComposeTexture()->height(), 180);
  EXPECT_EQ(pass.verticalBlurGammaCorrectedTexture()->width(), 90);
}

// The bloom chain runs only when the device allows it and the intensity is above 0.001;
// skipped, its textures are cleared so that the pre-compose adds nothing stale.
TEST_F(GlintpassPostProcessTest, BloomPassesRunOnlyWhenAllowedAndSkippedOnesLeaveClearedTextures) {
  struct Case {
    const char* what;
    bool allowed;
    bool hookFilled;
    float intensity;
    bool bloom;
  };
  // An intensity of exactly 0.001 is not above the limit, and an empty hook counts as not allowed.
  const Case cases[] = {
      {"allowed", true, true, 2.5f, true},
      {"a low graphics level", false, true, 2.5f, false},
      {"no intensity", true, true, 0.001f, false},
      {"no device setting", true, false, 2.5f, false},
  };
  const std::vector<std::string> withBloom = {
      "Downsample Brightpass > Bloom Downsample Pass", "Brightpass Blur > Pre Bloom",
      "Vertical Gaussian Blur Gamma Correction > Vertical Blur", "PreCompose > Pre Compose", "Compose > screen"};
  const std::vector<std::string> without = {"clear Bloom Downsample Pass", "clear Vertical Blur",
                                            "PreCompose > Pre Compose", "Compose > screen"};
  for (const Case& c : cases) {
    mBloomAllowed = c.allowed;
    if (!c.hookFilled) GlintpassPostProcess::bloomEnabled = nullptr;
    auto settings = std::make_shared<GlintpassSettings>("Look");
    settings->bloomIntensity = c.intensity;
    GlintpassPostProcess& pass = MakePass(settings);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(Draws(), c.bloom ? withBloom : without) << c.what;
    // Removed at once, or the next case's frame would list this camera's draws too.
    Object::DestroyImmediate(&pass.gameObject());
    GlintpassPostProcess::bloomEnabled = [this] { return mBloomAllowed; };
  }
}

// A threshold of 1 (or more) keeps nothing instead of scaling by infinity.
TEST_F(GlintpassPostProcessTest, AThresholdOfOneGivesAFiniteBrightPass) {
  auto settings = std::make_shared<GlintpassSettings>("Look");
  settings->bloomThreshold = 1.0f;
  (void)MakePass(settings);
  engine.Step(1.0f / 60.0f);
  // Without this flag the test would pass when no bright pass is drawn at all.
  bool seen = false;
  for (const Graphics::Command& c : Graphics::lastFrame())
    if (c.kind == Graphics::CommandKind::DrawMesh &&
        c.material->shaderName() == "Glint Pass/Post Process/Downsample Brightpass") {
      seen = true;
      const glm::vec4 k = c.material->GetColor("_LuminanceConst");
      for (int i = 0; i < 4; ++i) EXPECT_TRUE(std::isfinite(k[i])) << i;
    }
  EXPECT_TRUE(seen);
}

// The drift follows the target's sine-noise profile at a rate of 5 per second, and fades
// back to 0 without one.
TEST_F(GlintpassPostProcessTest, HueDriftFollowsItsProfileAndFadesWithoutOne) {
  auto settings = std::make_shared<GlintpassSettings>("Look");
  SinNoiseProfile profile;
  profile.octaves = {{10.0f, 0.25f}};
  settings->hueShiftDynamic = profile;
  GlintpassPostProcess& pass = MakePass(settings);
  float expected = 0.0f, timer = 0.0f;
  for (int i = 0; i < 30; ++i) {
    engine.Step(0.02f);
    timer += 0.02f;
    // A model of the filter: 5 × 0.02 = 0.1, so each step closes a tenth of the gap to the
    // profile's current value.
    expected += (profile.Evaluate(timer) - expected) * 0.1f;
  }
  EXPECT_NEAR(pass.hueShiftOffset(), expected, 1e-3f);
  EXPECT_GT(pass.hueShiftOffset(), 1.0f);
  settings->hueShiftDynamic.reset();
  // Each step leaves nine tenths of the offset, and 0.9 to the power 200 is below 1e-9.
  for (int i = 0; i < 200; ++i) engine.Step(0.02f);
  EXPECT_NEAR(pass.hueShiftOffset(), 0.0f, 1e-3f);
}

TEST_F(GlintpassPostProcessTest, SettingsAssetsReadTheirFieldsAndRefuseBadShapes) {
  auto s = GlintpassSettings::FromJson(
      "Look", R"({"bloomThreshold": 0.7, "saturation": 1.1, "outRed": [0.9, 0.1, 0], "vignetteColor": "#10204080",
                  "lumaCurve": [[0, 0], [1, 0.8, 0, 0]],
                  "brightnessDynamic": {"octaves": [{"amplitude": 0.1, "frequency": 2}], "absolute": true}})");
  ASSERT_TRUE(s);
  EXPECT_FLOAT_EQ(s->bloomThreshold, 0.7f);
  EXPECT_FLOAT_EQ(s->bloomIntensity, 2.5f) << "a missing member keeps its default";
  EXPECT_FLOAT_EQ(s->saturation, 1.1f);
  EXPECT_FLOAT_EQ(s->outRed.green, 0.1f);
  // Alpha is the last pair of digits: 0x80 = 128.
  EXPECT_NEAR(s->vignetteColor.w, 128.0f / 255.0f, 1e-6f);
  // A key may have two numbers or four; the last key here gives 0.8 at time 1.
  EXPECT_FLOAT_EQ(s->lumaCurve.Evaluate(1.0f), 0.8f);
  ASSERT_TRUE(s->brightnessDynamic);
  EXPECT_TRUE(s->brightnessDynamic->absolute);
  EXPECT_FALSE(s->hueShiftDynamic);

  // One bad member refuses the whole asset: a root that is no object, too few mixer weights, a
  // curve without keys, a key with one number, text for a number, a number for a profile.
  const char* refused[] = {"[1, 2]",
                           R"({"outRed": [1, 0]})",
                           R"({"lumaCurve": []})",
                           R"({"lumaCurve": [[0]]})",
                           R"({"saturation": "high"})",
                           R"({"hueShiftDynamic": 3})"};
  for (const char* text : refused) EXPECT_FALSE(GlintpassSettings::FromJson("Bad", text)) << text;
}

}  // namespace
