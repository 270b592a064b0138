#pragma once
// GlintpassPostProcess: the full-screen colour pass of a scene camera. Placed on the
// camera's object, it turns each picture the camera draws into the final one: a bloom
// chain at reduced size (bright pass at the threshold into a quarter-size texture, capped
// at 720 lines, then a blur over fixed 90 x 180 textures), a pre-compose at quarter size
// (bloom, vignette, gentle gamma compression) and a compose that applies one 4x4 colour
// matrix (contrast, then hue, saturation and brightness, then the channel mixer) and the
// baked 64-texel luminance curve, and adds the pre-compose. The look comes from its
// settings asset; setting appliers (PostProcessSettingApplier) registered with it
// override that look, and the pass blends towards the registered applier of highest
// priority (ties: the earliest registered; -1 or lower never wins) at that applier's
// transition speed, every frame on unscaled time. Hue and brightness also drift by
// themselves when the target settings carry sine-noise profiles.
//
// It works on its camera's scene alone: its draws run right after the camera's scene,
// before the canvases (CameraImageEffect::beforeCanvases). Bloom runs only when the device
// allows it (bloomEnabled, filled by the client from the stored graphics level) and the
// blended bloom intensity is above 0.001; otherwise the bloom textures are cleared, so the
// pre-compose never reads a stale or never-drawn picture. Appliers are held by handle: a
// destroyed one is dropped, never read. Main thread.
//
// Template: {"type": "GlintpassPostProcess", "properties": {"settings": "PostProcess/BattleStage"}}
// `settings` is a GlintpassSettings resource path; without one a default "Default Settings"
// is made when the pass is enabled.
// Users: battle stages, the summon hall, the hub's expedition stage; render (the appliers).

#include <array>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "core/Hook.h"
#include "platform/CameraImageEffect.h"
#include "platform/Ref.h"
#include "render/GlintpassSettings.h"

class Camera;
class Material;
class Mesh;
class PostProcessSettingApplier;
class RenderTexture;
class Texture2D;

namespace Glintpass {

class GlintpassPostProcess : public CameraImageEffect {
 public:
  static constexpr int lumaCurveTextureSize = 64;
  static constexpr int distorterLayer = 29;
  static constexpr int kBlurWidth = 90;
  static constexpr int kBlurHeight = 180;

  // Whether the device draws bloom (above the low graphics levels); empty reads false.
  static inline Hook<bool()> bloomEnabled{"GlintpassPostProcess::bloomEnabled"};

  // Set by a developer run option (--no-post-process) before the first frame: every pass
  // leaves its camera's picture as drawn; blending still runs.
  static inline bool switchedOff = false;

  // The base look; may be replaced at any time (the pass blends towards it).
  std::shared_ptr<GlintpassSettings> settings;

  // Appends the applier unless it is already registered.
  void AddPostProcessSettingApplier(PostProcessSettingApplier& applier);
  // Removes it when registered.
  void RemovePostProcessSettingApplier(PostProcessSettingApplier& applier);
  bool HasPostProcessSettingApplier(const PostProcessSettingApplier& applier) const;
  // The live registered appliers, in registration order.
  std::vector<PostProcessSettingApplier*> appliers() const;

  // Recreates every resource when the camera's pixel size is not the one they were made for.
  void CheckScreenSizeAndRecreateTexturesIfNeeded(Camera& camera);
  // Draws the texture through the display material over the active target.
  void DrawDebugTexture(const std::shared_ptr<RenderTexture>& texture);
  // Clears the destination and draws the source through the material's pass.
  void Blit(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination,
            Material& material, int pass);

  // The values rendered (null while disabled), and the baked curve samples.
  const GlintpassSettings* blendedSettings() const { return mBlendedSettings.get(); }
  const std::array<float, lumaCurveTextureSize>& lumaCurvePixels() const { return mLumaCurveTexturePixels; }
  float hueShiftOffset() const { return mHueShiftOffset; }
  float brightnessOffset() const { return mBrightnessOffset; }
  // The colour matrix of the blended values with the dynamic offsets.
  glm::mat4 ColorMatrix() const;
  // M * H * C for column (r, g, b, 1): contrast k, then hue (degrees), saturation s and
  // brightness b, then the mixer rows.
  static glm::mat4 ColorMatrixOf(float contrast, float saturation, float hueDegrees, float brightness,
                                 const PerChannelMixer& red, const PerChannelMixer& green, const PerChannelMixer& blue);
  // The bloom's quarter size of a camera of that pixel size (at most 720 lines first).
  static glm::ivec2 QuarterSize(int width, int height);
  // The curve's sample time of texel i: 0.05 + i * 0.95 / 63.
  static float LumaSampleTime(int texel);

  const std::shared_ptr<RenderTexture>& downsampledBrightpassTexture() const { return mDownsampledBrightpassTexture; }
  const std::shared_ptr<RenderTexture>& verticalBlurGammaCorrectedTexture() const {
    return mVerticalBlurGammaCorrectedTexture;
  }
  const std::shared_ptr<RenderTexture>& preComposeTexture() const { return mPreComposeTexture; }
  const std::shared_ptr<Material>& composeMaterial() const { return mComposeMaterial; }
  const std::shared_ptr<Material>& preComposeMaterial() const { return mPreComposeMaterial; }
  const std::shared_ptr<Material>& downsampleMaterial() const { return mDownsampleMaterial; }

  void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                     const std::shared_ptr<RenderTexture>& destination) override;
  bool beforeCanvases() const override { return true; }

  static void Register();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void EnsureSettings();
  void CreateResources();
  void ReleaseResources();
  void ResetBlend();
  void Blend(float unscaledDelta);
  void BakeLumaCurve(const AnimationCurve& target, float t);
  void ApplyPostProcess(const std::shared_ptr<RenderTexture>& source);
  void Compose(const std::shared_ptr<RenderTexture>& source, const std::shared_ptr<RenderTexture>& destination);
  void DrawQuad(Material& material, int pass);
  // Drops destroyed appliers.
  void PruneAppliers();

  std::shared_ptr<Material> mDownsampleMaterial;
  std::shared_ptr<Material> mBrightpassBlurMaterial;
  std::shared_ptr<Material> mBlurMaterial;
  std::shared_ptr<Material> mVerticalBlurGammaCorrectionMaterial;
  std::shared_ptr<Material> mPreComposeMaterial;
  std::shared_ptr<Material> mComposeMaterial;
  std::shared_ptr<Material> mDisplayMainTextureMaterial;
  std::shared_ptr<RenderTexture> mDownsampledBrightpassTexture;
  std::shared_ptr<RenderTexture> mBrightPassBlurTexture;
  std::shared_ptr<RenderTexture> mHorizontalBlurTexture;
  std::shared_ptr<RenderTexture> mVerticalBlurGammaCorrectedTexture;
  std::shared_ptr<RenderTexture> mPreComposeTexture;
  std::shared_ptr<Texture2D> mLumaCurveTexture;
  std::array<float, lumaCurveTextureSize> mLumaCurveTexturePixels{};
  std::shared_ptr<GlintpassSettings> mBlendedSettings;
  std::vector<Ref<PostProcessSettingApplier>> mVolumes;
  Ref<Camera> mMainCamera;
  std::shared_ptr<Mesh> mFullscreenQuadMesh;
  int mCurrentCameraPixelWidth = 0;
  int mCurrentCameraPixelHeight = 0;
  float mHueShiftOffset = 0.0f;
  float mHueShiftTarget = 0.0f;
  float mBrightnessOffset = 0.0f;
  float mBrightnessTarget = 0.0f;
  float mTimer = 0.0f;
};

}  // namespace Glintpass
