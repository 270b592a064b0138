/*
 * Turns the picture its camera drew into the final one by a chain of full-screen draws, and eases
 * the look those draws use every frame. CreateResources builds the materials, textures and quad on
 * enabling or after a size change, and ReleaseResources drops them. Update moves a private blended
 * copy of the settings towards the chosen target. OnRenderImage reads that copy: ApplyPostProcess
 * fills the bloom and pre-compose textures, then Compose, which has the pre-compose texture bound,
 * draws the destination. The blended copy also marks the enabled state: it is null between release
 * and the next creation, and the blending and drawing steps return early without it.
 */
#include "render/GlintpassPostProcess.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "platform/Camera.h"
#include "platform/Color32.h"
#include "platform/ComponentRegistry.h"
#include "platform/GameObject.h"
#include "platform/Graphics.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/RenderTexture.h"
#include "platform/Screen.h"
#include "platform/Texture2D.h"
#include "platform/Time.h"
#include "render/PostProcessSettingApplier.h"

namespace Glintpass {

namespace {

// What every pass clears its target to before drawing over all of it.
constexpr glm::vec4 kClearColor{1.0f, 0.75f, 0.5f, 0.8f};
constexpr glm::vec4 kLuminance{0.2126f, 0.7152f, 0.0722f, 0.0f};
constexpr int kPass = 0;

// Does not clamp t: a t of 1.5 would overshoot b, so callers pass a t already held to 0..1.
// Lerp(2, 6, 0.25) gives 3.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Sizes below 1 are raised to 1, so a camera without a usable size still gets a valid texture.
// Clamp wrapping keeps samples taken past an edge from reading the opposite side.
std::shared_ptr<RenderTexture> MakeTexture(int w, int h, const char* name) {
  auto texture = std::make_shared<RenderTexture>(std::max(w, 1), std::max(h, 1), 0);
  texture->SetName(name);
  texture->SetFilterMode(RenderTexture::FilterMode::Bilinear);
  texture->SetWrapMode(RenderTexture::WrapMode::Clamp);
  return texture;
}

void Blend(PerChannelMixer& m, const PerChannelMixer& to, float t) {
  m.red = Lerp(m.red, to.red, t);
  m.green = Lerp(m.green, to.green, t);
  m.blue = Lerp(m.blue, to.blue, t);
}

}  // namespace

void GlintpassPostProcess::Register() {
  (void)ComponentRegistry::Register<GlintpassPostProcess>("GlintpassPostProcess")
      .Property<std::string>(
          "settings",
          [](GlintpassPostProcess& p, const std::string& path) {
            // An empty path, or a load that returns null, leaves no settings; EnsureSettings then
            // puts the default look in place on enabling or at the next blend.
            p.settings = path.empty() ? nullptr : GlintpassSettings::Load(path);
          },
          [](const GlintpassPostProcess& p) { return p.settings ? p.settings->name() : std::string(); })
      .CopiedByState()
      .CopiesState(
          [](const GlintpassPostProcess& from, GlintpassPostProcess& to, const auto&) { to.settings = from.settings; });
}

// ---- appliers ----

void GlintpassPostProcess::PruneAppliers() {
  // Erasing keeps the order of the remaining handles, which decides ties between equal priorities.
  std::erase_if(mVolumes, [](const Ref<PostProcessSettingApplier>& a) { return !a; });
}

// Registering twice keeps the first position in the list, so a repeated call does not change which
// applier wins a tie. To move an applier to the end, remove it first.
void GlintpassPostProcess::AddPostProcessSettingApplier(PostProcessSettingApplier& applier) {
  PruneAppliers();
  if (HasPostProcessSettingApplier(applier)) return;
  mVolumes.emplace_back(&applier);
}

void GlintpassPostProcess::RemovePostProcessSettingApplier(PostProcessSettingApplier& applier) {
  std::erase_if(mVolumes, [&](const Ref<PostProcessSettingApplier>& a) { return !a || a.Get() == &applier; });
}

bool GlintpassPostProcess::HasPostProcessSettingApplier(const PostProcessSettingApplier& applier) const {
  return std::any_of(mVolumes.begin(), mVolumes.end(),
                     [&](const Ref<PostProcessSettingApplier>& a) { return a.Get() == &applier; });
}

// Returns plain pointers that own nothing. Use them at once rather than storing them, as an
// applier may be destroyed later.
std::vector<PostProcessSettingApplier*> GlintpassPostProcess::appliers() const {
  std::vector<PostProcessSettingApplier*> live;
  for (const Ref<PostProcessSettingApplier>& a : mVolumes)
    if (PostProcessSettingApplier* p = a.Get()) live.push_back(p);
  return live;
}

// ---- sizes and the matrix ----

glm::ivec2 GlintpassPostProcess::QuarterSize(int width, int height) {
  // Catches zero before the division by height below.
  if (width <= 0 || height <= 0) return {1, 1};
  const float scale = static_cast<float>(std::min(height, 720)) / static_cast<float>(height);
  // Rounded to the nearest, halves to even (the default rounding mode).
  const int w = static_cast<int>(std::nearbyint(static_cast<float>(width) * scale * 0.25f));
  // For 1920 x 1080 the scale is 720 / 1080, which gives 320 x 180; 1280 x 720 has scale 1 and
  // gives the same size. Width uses the height's scale, so the aspect ratio is kept apart from
  // rounding.
  const int h = static_cast<int>(std::nearbyint(static_cast<float>(height) * scale * 0.25f));
  return {std::max(w, 1), std::max(h, 1)};
}

float GlintpassPostProcess::LumaSampleTime(int texel) {
  // Texel 0 samples the curve at 0.05 and texel 63 at 1, so the part of a curve before 0.05 is
  // never baked.
  return 0.05f + static_cast<float>(texel) * 0.95f / static_cast<float>(lumaCurveTextureSize - 1);
}

glm::mat4 GlintpassPostProcess::ColorMatrixOf(float contrast, float saturation, float hueDegrees, float brightness,
                                              const PerChannelMixer& red, const PerChannelMixer& green,
                                              const PerChannelMixer& blue) {
  // glm is column-major: m[column][row].
  const float k = contrast;
  glm::mat4 c(1.0f);
  for (int i = 0; i < 3; ++i) {
    c[i][i] = k;
    // The offset keeps 0.4135884 fixed whatever the contrast. With k = 2, an input of 0.4135884
    // stays put while 0.5 becomes 1 - 0.4135884 = 0.5864116; with k = 0 every input becomes
    // 0.4135884.
    c[3][i] = (1.0f - k) * 0.4135884f;
  }
  const float s = saturation;
  const float theta = glm::radians(hueDegrees);
  const float cs = s * std::cos(theta), sn = s * std::sin(theta);
  const float b = brightness;
  // Written row by row, one output channel each. With saturation 1 and hue 0 the rows reduce to
  // the identity (0.299 + 0.701 = 1, 0.587 - 0.587 = 0); with saturation 0 all three become the
  // same grey weights. Each row sums to about 1, so greys stay nearly unchanged by a hue turn.
  const float rows[3][3] = {
      {0.299f + 0.701f * cs + 0.168f * sn, 0.587f - 0.587f * cs + 0.330f * sn, 0.114f - 0.114f * cs - 0.497f * sn},
      {0.299f - 0.299f * cs - 0.328f * sn, 0.587f + 0.413f * cs + 0.035f * sn, 0.114f - 0.114f * cs + 0.292f * sn},
      {0.299f - 0.299f * cs + 1.25f * sn, 0.587f - 0.587f * cs - 1.05f * sn, 0.114f + 0.886f * cs - 0.203f * sn},
  };
  glm::mat4 h(1.0f);
  // The indices swap here because rows holds [row][column] and glm holds [column][row]. Brightness
  // scales the three colour columns only, never the offset column.
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) h[col][r] = rows[r][col] * b;
  glm::mat4 m(1.0f);
  const PerChannelMixer* mixers[3] = {&red, &green, &blue};
  // Each mixer fills one output row: red's three weights say how much input red, green and blue
  // make up the output red.
  for (int r = 0; r < 3; ++r) {
    m[0][r] = mixers[r]->red;
    m[1][r] = mixers[r]->green;
    m[2][r] = mixers[r]->blue;
  }
  // Applied to a column vector the rightmost matrix acts first, so contrast comes before hue and
  // the mixer last. Changing the order changes the picture, since contrast also adds an offset
  // that the later matrices scale.
  return m * h * c;
}

glm::mat4 GlintpassPostProcess::ColorMatrix() const {
  // Without blended values, as while disabled, the identity leaves colours as they are.
  if (!mBlendedSettings) return glm::mat4(1.0f);
  const GlintpassSettings& s = *mBlendedSettings;
  // The drifting offsets are added here and never stored in the blended settings, so they cannot
  // build up from frame to frame.
  return ColorMatrixOf(s.contrast, s.saturation, s.hueShift + mHueShiftOffset, s.brightness + mBrightnessOffset,
                       s.outRed, s.outGreen, s.outBlue);
}

// ---- lifecycle ----

void GlintpassPostProcess::EnsureSettings() {
  if (!settings) settings = std::make_shared<GlintpassSettings>("Default Settings");
}

void GlintpassPostProcess::OnEnable() {
  // Must come before CreateResources, whose final ResetBlend returns without copying anything when
  // the settings are null.
  EnsureSettings();
  CreateResources();
}

void GlintpassPostProcess::OnDisable() { ReleaseResources(); }

// Runs on enabling and again after each size change. Textures are made before the materials that
// bind them, and ResetBlend runs last because it needs both the blended settings and the curve
// texture.
void GlintpassPostProcess::CreateResources() {
  Camera* camera = gameObject().GetComponent<Camera>();
  mMainCamera = Ref<Camera>(camera);
  mBlendedSettings = std::make_shared<GlintpassSettings>("Blended Settings");
  auto material = [](const char* shader) { return std::make_shared<Material>(shader, shader); };
  mDownsampleMaterial = material("Glint Pass/Post Process/Downsample Brightpass");
  mBrightpassBlurMaterial = material("Glint Pass/Post Process/Brightpass Blur");
  mBlurMaterial = material("Glint Pass/Post Process/Horizontal Gaussian Blur");
  mVerticalBlurGammaCorrectionMaterial = material("Glint Pass/Post Process/Vertical Gaussian Blur Gamma Correction");
  mPreComposeMaterial = material("Glint Pass/Post Process/PreCompose");
  mComposeMaterial = material("Glint Pass/Post Process/Compose");
  mDisplayMainTextureMaterial = material("Glint Pass/Post Process/Display Main Texture");

  // Without a camera here the pass sizes itself by the screen.
  const float pw = camera ? camera->pixelWidth() : Screen::width();
  const float ph = camera ? camera->pixelHeight() : Screen::height();
  // Pixel sizes are rounded, so 1079.6 counts as 1080, and a size that is not finite becomes 0,
  // for which QuarterSize answers 1 x 1.
  mCurrentCameraPixelWidth = std::isfinite(pw) ? static_cast<int>(std::lround(pw)) : 0;
  mCurrentCameraPixelHeight = std::isfinite(ph) ? static_cast<int>(std::lround(ph)) : 0;
  const glm::ivec2 quarter = QuarterSize(mCurrentCameraPixelWidth, mCurrentCameraPixelHeight);
  mDownsampledBrightpassTexture = MakeTexture(quarter.x, quarter.y, "Bloom Downsample Pass");
  mBrightPassBlurTexture = MakeTexture(kBlurWidth, kBlurHeight, "Pre Bloom");
  mHorizontalBlurTexture = MakeTexture(kBlurWidth, kBlurHeight, "Horizontal Blur");
  mVerticalBlurGammaCorrectedTexture = MakeTexture(kBlurWidth, kBlurHeight, "Vertical Blur");
  mPreComposeTexture = MakeTexture(quarter.x, quarter.y, "Pre Compose");
  mLumaCurveTexture = std::make_shared<Texture2D>("Luma Curve", lumaCurveTextureSize, 1, Texture2D::Format::Alpha8);
  mLumaCurveTexture->SetWrapMode(Texture2D::WrapMode::Clamp);

  // One texel's width and height in uv units, 1/90 and 1/180. Both operands of each division stay
  // right only because the 1.0f makes it a float division.
  const glm::vec4 blurTexel(1.0f / kBlurWidth, 1.0f / kBlurHeight, 0.0f, 0.0f);
  mVerticalBlurGammaCorrectionMaterial->SetRenderTexture("_MainTex", mDownsampledBrightpassTexture);
  mVerticalBlurGammaCorrectionMaterial->SetRenderTexture("_BloomTex", mHorizontalBlurTexture);
  mVerticalBlurGammaCorrectionMaterial->SetColor("_TexelSize", blurTexel);
  mBrightpassBlurMaterial->SetColor("_TexelSize", blurTexel);
  mPreComposeMaterial->SetRenderTexture("_BloomTex", mVerticalBlurGammaCorrectedTexture);
  mDownsampleMaterial->SetColor(
      "_TexelSize", glm::vec4(1.0f / static_cast<float>(quarter.x), 1.0f / static_cast<float>(quarter.y), 0.0f, 0.0f));
  mComposeMaterial->SetRenderTexture("_PreComposeTex", mPreComposeTexture);
  mComposeMaterial->SetColor("_LuminanceConst", kLuminance);
  mComposeMaterial->SetTexture("_LumaCurve", mLumaCurveTexture);

  // The quad: kept on the CPU side too, since immediate draws copy the mesh they draw.
  mFullscreenQuadMesh = std::make_shared<Mesh>("Fullscreen Quad");
  mFullscreenQuadMesh->SetVertices(
      {{-1.0f, -1.0f, 0.0f}, {-1.0f, 1.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, {1.0f, -1.0f, 0.0f}});
  // The uvs follow the same corner order as the vertices: the corner at (-1, -1) reads (0, 0) and
  // the one at (1, 1) reads (1, 1). Keep both lists in step, with the colours too.
  mFullscreenQuadMesh->SetUv({{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}});
  mFullscreenQuadMesh->SetColors({{0, 0, 255, 255}, {0, 255, 255, 255}, {255, 255, 255, 255}, {255, 0, 255, 255}});
  mFullscreenQuadMesh->SetTriangles({0, 2, 1, 0, 3, 2});
  ResetBlend();
}

// Leaves the baked curve samples, the drift offsets, the timer and the registered appliers in
// place, so they outlast a disable or a size change. Already empty pointers are skipped or reset
// again without effect.
void GlintpassPostProcess::ReleaseResources() {
  for (auto* m : {&mDownsampleMaterial, &mBrightpassBlurMaterial, &mBlurMaterial, &mVerticalBlurGammaCorrectionMaterial,
                  &mPreComposeMaterial, &mComposeMaterial, &mDisplayMainTextureMaterial})
    m->reset();
  for (auto* t : {&mDownsampledBrightpassTexture, &mBrightPassBlurTexture, &mHorizontalBlurTexture,
                  &mVerticalBlurGammaCorrectedTexture, &mPreComposeTexture})
    if (*t) {
      (*t)->Release();
      // The accessors hand out shared pointers, so dropping this one need not destroy the texture;
      // that is why Release is called explicitly first.
      t->reset();
    }
  mLumaCurveTexture.reset();
  mFullscreenQuadMesh.reset();
  mBlendedSettings.reset();
}

void GlintpassPostProcess::CheckScreenSizeAndRecreateTexturesIfNeeded(Camera& camera) {
  const int w = static_cast<int>(std::lround(camera.pixelWidth()));
  const int h = static_cast<int>(std::lround(camera.pixelHeight()));
  // Compares against the sizes stored by CreateResources with the same rounding, so a fractional
  // size does not rebuild everything each time.
  if (w == mCurrentCameraPixelWidth && h == mCurrentCameraPixelHeight) return;
  ReleaseResources();
  CreateResources();
}

// Copies the base look in one step, so the first picture does not ease in from default values.
// After a size change this also drops any blend towards an applier, which then starts again from
// the base look. A new field in the settings must be added here as well as in Blend.
void GlintpassPostProcess::ResetBlend() {
  if (!mBlendedSettings || !settings) return;
  GlintpassSettings& b = *mBlendedSettings;
  const GlintpassSettings& s = *settings;
  b.bloomThreshold = s.bloomThreshold;
  b.bloomIntensity = s.bloomIntensity;
  b.gammaCompressionPower = s.gammaCompressionPower;
  b.hdrMaxIntensity = s.hdrMaxIntensity;
  b.hueShift = s.hueShift;
  b.saturation = s.saturation;
  b.contrast = s.contrast;
  b.brightness = s.brightness;
  b.brightnessFlick = s.brightnessFlick;
  b.outRed = s.outRed;
  b.outGreen = s.outGreen;
  b.outBlue = s.outBlue;
  b.vignetteBeginRadius = s.vignetteBeginRadius;
  b.vignetteExpandRadius = s.vignetteExpandRadius;
  b.vignetteColor = s.vignetteColor;
  b.hueShiftDynamic = s.hueShiftDynamic;
  b.brightnessDynamic = s.brightnessDynamic;
  // A t of 1 moves every sample to its goal at once.
  BakeLumaCurve(s.lumaCurve, 1.0f);
}

// ---- every frame ----

void GlintpassPostProcess::Update() { Blend(Time::unscaledDeltaTime()); }

// Moves each value by a fraction t of its remaining gap. With speed 4 and a frame of 0.02 s, t is
// 0.08, so a gap of 10 shrinks to 9.2, then to 8.464; a t of 1 closes it in one frame.
void GlintpassPostProcess::Blend(float dt) {
  if (!mBlendedSettings) return;
  EnsureSettings();
  PruneAppliers();
  // The first applier of the highest priority above -1.
  const PostProcessSettingApplier* chosen = nullptr;
  // Starting at -1 with a strict comparison rules out priorities of -1 and below and keeps the
  // earlier of equals: 0, 3, 3 chooses the second applier.
  int best = -1;
  for (const Ref<PostProcessSettingApplier>& ref : mVolumes) {
    const PostProcessSettingApplier* a = ref.Get();
    if (a && a->priority > best) {
      best = a->priority;
      chosen = a;
    }
  }
  const GlintpassSettings* target = settings.get();
  float contrastExtra = 0.0f, saturationExtra = 0.0f, brightnessExtra = 0.0f, speed = 1.0f;
  if (chosen) {
    // An applier without settings of its own still counts: the base look stays the target, and its
    // extras and transition speed apply.
    if (chosen->settings) target = chosen->settings.get();
    contrastExtra = chosen->contrastAddon + chosen->contrastBase;
    saturationExtra = chosen->saturationAddon + chosen->saturationBase;
    brightnessExtra = chosen->brightnessAddon + chosen->brightnessBase;
    speed = chosen->transitionSpeed;
  }
  float t = speed * dt;
  // An infinite positive step snaps to the target, while NaN (an infinite speed with a zero frame
  // time) gives 0 and holds the present look. A negative speed is clamped to 0 and holds it too.
  t = std::isfinite(t) ? Clamp01(t) : (t > 0.0f ? 1.0f : 0.0f);

  GlintpassSettings& b = *mBlendedSettings;
  const GlintpassSettings& to = *target;
  b.bloomThreshold = Lerp(b.bloomThreshold, to.bloomThreshold, t);
  b.bloomIntensity = Lerp(b.bloomIntensity, to.bloomIntensity, t);
  b.gammaCompressionPower = Lerp(b.gammaCompressionPower, to.gammaCompressionPower, t);
  b.hdrMaxIntensity = Lerp(b.hdrMaxIntensity, to.hdrMaxIntensity, t);
  b.hueShift = Lerp(b.hueShift, to.hueShift, t);
  b.brightnessFlick = Lerp(b.brightnessFlick, to.brightnessFlick, t);
  b.vignetteBeginRadius = Lerp(b.vignetteBeginRadius, to.vignetteBeginRadius, t);
  b.vignetteExpandRadius = Lerp(b.vignetteExpandRadius, to.vignetteExpandRadius, t);
  for (int i = 0; i < 4; ++i) b.vignetteColor[i] = Lerp(b.vignetteColor[i], to.vignetteColor[i], t);
  // Qualified because the member Blend(float) hides the namespace's function of the same name
  // inside this class.
  Glintpass::Blend(b.outRed, to.outRed, t);
  Glintpass::Blend(b.outGreen, to.outGreen, t);
  Glintpass::Blend(b.outBlue, to.outBlue, t);
  // The extras are added to the target, not to the blended value, so they do not pile up over
  // frames. Saturation stops at 0: 0.3 with an extra of -0.5 aims at 0, because a negative one
  // would flip colours to their opposites.
  b.saturation = Lerp(b.saturation, std::max(0.0f, to.saturation + saturationExtra), t);
  b.contrast = Lerp(b.contrast, to.contrast + contrastExtra, t);
  b.brightness = Lerp(b.brightness, to.brightness + brightnessExtra, t);
  BakeLumaCurve(to.lumaCurve, t);

  // The drifting offsets, from the target's profiles (none: back towards 0).
  mTimer += dt;
  mHueShiftTarget = to.hueShiftDynamic ? to.hueShiftDynamic->Evaluate(mTimer) : 0.0f;
  mBrightnessTarget = to.brightnessDynamic ? to.brightnessDynamic->Evaluate(mTimer) : 0.0f;
  // The offsets chase the profile's value instead of taking it directly, so a change of target
  // causes no jump. At 0.02 s a frame the step is 0.1 of the gap; from 0.2 s on it is the whole
  // gap.
  const float drift = Clamp01(5.0f * dt);
  mHueShiftOffset = Lerp(mHueShiftOffset, mHueShiftTarget, drift);
  mBrightnessOffset = Lerp(mBrightnessOffset, mBrightnessTarget, drift);
}

// Eases 64 float samples towards the curve and writes them as bytes into the texture. The floats
// are kept because small steps would be lost in bytes: a gap of 0.1 at t = 0.01 moves by 0.001,
// well under 1/255.
void GlintpassPostProcess::BakeLumaCurve(const AnimationCurve& target, float t) {
  bool changed = false;
  std::vector<uint8_t>* pixels = mLumaCurveTexture ? &mLumaCurveTexture->mutablePixels() : nullptr;
  for (int i = 0; i < lumaCurveTextureSize; ++i) {
    float& v = mLumaCurveTexturePixels[static_cast<size_t>(i)];
    const float goal = target.Evaluate(LumaSampleTime(i));
    // A curve value that is not finite leaves the sample where it was, since one NaN stored here
    // would stay in every later blend.
    v = Lerp(v, std::isfinite(goal) ? goal : v, t);
    if (!pixels) continue;
    const auto byte = static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
    // Compared with the texture's own bytes, not the last float, so a newly made texture is filled
    // even when the samples have not moved. Once the curve settles, no more changes are marked.
    if ((*pixels)[static_cast<size_t>(i)] != byte) {
      (*pixels)[static_cast<size_t>(i)] = byte;
      changed = true;
    }
  }
  if (changed) mLumaCurveTexture->MarkChanged();
}

// ---- drawing, after the camera drew ----

void GlintpassPostProcess::DrawQuad(Material& material, int pass) {
  Graphics::DrawMeshNow(*mFullscreenQuadMesh, glm::mat4(1.0f), material, pass);
}

// The target must be set before the clear, which acts on the active one. Every call replaces the
// material's _MainTex, so a binding made earlier under that name does not last.
void GlintpassPostProcess::Blit(const std::shared_ptr<RenderTexture>& source,
                                const std::shared_ptr<RenderTexture>& destination, Material& material, int pass) {
  if (!mFullscreenQuadMesh) return;
  Graphics::SetRenderTarget(destination);
  Graphics::Clear(kClearColor);
  material.SetRenderTexture("_MainTex", source);
  DrawQuad(material, pass);
}

void GlintpassPostProcess::DrawDebugTexture(const std::shared_ptr<RenderTexture>& texture) {
  if (!mFullscreenQuadMesh || !mDisplayMainTextureMaterial) return;
  mDisplayMainTextureMaterial->SetRenderTexture("_MainTex", texture);
  DrawQuad(*mDisplayMainTextureMaterial, kPass);
}

void GlintpassPostProcess::OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                                         const std::shared_ptr<RenderTexture>& destination) {
  if (!mBlendedSettings || !mFullscreenQuadMesh || switchedOff) return;
  // Must precede Compose, which reads the pre-compose texture this fills.
  ApplyPostProcess(source);
  Compose(source, destination);
}

void GlintpassPostProcess::ApplyPostProcess(const std::shared_ptr<RenderTexture>& source) {
  const GlintpassSettings& b = *mBlendedSettings;
  // Packs the vignette into two numbers for the shaders. With a begin radius of 0.5 and an expand
  // radius of 0.25, span is 0.5 + 0.25 - 0.25 = 0.5, q is 2 and the shape is (16, -0.5).
  const float r0 = b.vignetteBeginRadius;
  const float span = r0 + b.vignetteExpandRadius - r0 * r0;
  // A fall-off of no width covers nothing rather than dividing by zero.
  const float q = std::isfinite(span) && std::abs(span) > 1e-6f ? 1.0f / span : 0.0f;
  const glm::vec4 shape(4.0f * q * q, -r0 * r0 * q, 0.0f, 0.0f);
  const glm::vec4 c = b.vignetteColor;
  // Colour multiplied by its alpha: (1, 0.5, 0, 0.5) becomes (0.5, 0.25, 0, 0.5).
  const glm::vec4 color(c.x * c.w, c.y * c.w, c.z * c.w, c.w);

  const bool bloom = b.bloomIntensity > 0.001f && bloomEnabled && bloomEnabled();
  if (bloom) {
    // A threshold at or above 1 keeps nothing, without an infinite scale.
    const float k = 1.0f / std::max(1.0f - b.bloomThreshold, 1e-4f);
    mVerticalBlurGammaCorrectionMaterial->SetColor("_VignetteShape", shape);
    mVerticalBlurGammaCorrectionMaterial->SetColor("_VignetteColor", color);
    // Scale and offset share one vector. At a threshold of 0.5, k is 2 and w is -1, so its dot
    // product with (r, g, b, 1) takes luminance 0.5 to 0 and luminance 1 to 1.
    mDownsampleMaterial->SetColor(
        "_LuminanceConst", glm::vec4(kLuminance.x * k, kLuminance.y * k, kLuminance.z * k, -b.bloomThreshold * k));
    // Each draw reads the texture the one before it filled, so the order is fixed.
    Blit(source, mDownsampledBrightpassTexture, *mDownsampleMaterial, kPass);
    Blit(mDownsampledBrightpassTexture, mBrightPassBlurTexture, *mBrightpassBlurMaterial, kPass);
    Blit(mBrightPassBlurTexture, mVerticalBlurGammaCorrectedTexture, *mVerticalBlurGammaCorrectionMaterial, kPass);
  } else {
    // No bloom this frame: the pre-compose reads empty bloom textures, never stale or
    // never-drawn ones.
    for (const auto& t : {mDownsampledBrightpassTexture, mVerticalBlurGammaCorrectedTexture}) {
      Graphics::SetRenderTarget(t);
      Graphics::Clear(glm::vec4(0.0f));
    }
  }
  const float p = b.gammaCompressionPower;
  mPreComposeMaterial->SetColor("_VignetteShape", shape);
  mPreComposeMaterial->SetColor("_VignetteColor", color);
  mPreComposeMaterial->SetFloat("_BloomIntencity", b.bloomIntensity);
  mPreComposeMaterial->SetFloat("_GammaCompressionPower", p);
  // Scales the compressed range back to 1 at the maximum: with a maximum of 4 and a power of 0.5
  // the factor is 0.5, and 4 to the power 0.5 times 0.5 is 1. A maximum of 0 with a positive power
  // would give infinity, so 1 is used.
  const float factor = std::pow(b.hdrMaxIntensity, -p);
  mPreComposeMaterial->SetFloat("_GammaCompressionFactor", std::isfinite(factor) ? factor : 1.0f);
  Blit(mDownsampledBrightpassTexture, mPreComposeTexture, *mPreComposeMaterial, kPass);
}

void GlintpassPostProcess::Compose(const std::shared_ptr<RenderTexture>& source,
                                   const std::shared_ptr<RenderTexture>& destination) {
  // Set every frame, since both the blended values and the drift offsets can move between frames.
  mComposeMaterial->SetMatrix("_ColorMatrix", ColorMatrix());
  mComposeMaterial->SetTexture("_LumaCurve", mLumaCurveTexture);
  // The target's old contents are cleared away before the compose covers it.
  Blit(source, destination, *mComposeMaterial, kPass);
}

}  // namespace Glintpass
