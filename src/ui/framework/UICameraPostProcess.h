#pragma once
// UICameraPostProcess: sits on the camera that renders the interface. At the end of
// every frame it fills the screen captures that bokeh backgrounds asked for during the
// frame (rendering the camera with every registered background's picture hidden, so a
// capture never shows a background), then post-processes the camera's picture with a
// touch distortion: each touch of the frame (or the held primary mouse button) puts a
// textured ripple quad into a particle texture, which is folded into a feedback buffer
// pair (so ripples trail off over frames) and composed over the picture. A touch quad
// lives one frame; up to twelve show at once, the oldest kept first. Main thread only.

#include <array>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/CameraImageEffect.h"

class Camera;
class Material;
class Mesh;
class RenderTexture;

class UICameraPostProcess : public CameraImageEffect {
 public:
  static constexpr int maxTouchParticles = 12;
  static constexpr float touchParticleSizeRatio = 0.5555556f;

  struct TouchParticle {
    float mCreationTime = 0.0f;  // unscaled seconds
    glm::vec2 mScreenLocation{0.0f};
    float mScale = 1.0f;
    float mIntensity = 1.0f;
    float mAge = 0.0f;
    bool mActive = false;
  };

  bool hasTouchEffect = true;

  // A new capture of the main camera's pixel size times scale (each side rounded to
  // the nearest integer, halves to even), filled at the end of this frame; null without
  // a main camera.
  static std::shared_ptr<RenderTexture> CaptureCurrentScreenshot(float scale);
  // True when no capture waits to be filled.
  static bool ScreenshotReady();
  // Forgets the queued captures (tests; a new engine).
  static void ClearCaptures();

  const std::array<TouchParticle, maxTouchParticles>& touchParticles() const { return mTouchParticles; }
  const std::shared_ptr<Mesh>& touchMesh() const { return mTouchMesh; }
  int pingpongIndex() const { return mPingpongIndex; }
  const std::shared_ptr<RenderTexture>& preComposeTexture(int i) const { return mPreComposeTexture[i & 1]; }
  const std::shared_ptr<RenderTexture>& particleTexture() const { return mParticleTexture; }

  void OnRenderImage(const std::shared_ptr<RenderTexture>& source,
                     const std::shared_ptr<RenderTexture>& destination) override;

  static void Register();

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindTouchPictures(bool logMissing);
  void AddTouch(glm::vec2 screenPosition);
  void WriteTouchVertices();
  void FillCaptures();

  static inline std::vector<std::weak_ptr<RenderTexture>> mScreencapTasks;

  std::array<TouchParticle, maxTouchParticles> mTouchParticles{};
  std::shared_ptr<Mesh> mTouchMesh;
  std::vector<glm::vec3> mTouchMeshVerts;
  float mTouchMeshHalfWidth = 0.0f;
  float mTouchMeshHalfHeight = 0.0f;
  std::shared_ptr<Material> mComposeMaterial;
  std::shared_ptr<Material> mTouchDistortionParticleMaterial;
  bool mFirstFrame = true;
  bool mStarted = false;
  std::shared_ptr<RenderTexture> mPreComposeTexture[2];
  std::shared_ptr<RenderTexture> mParticleTexture;
  int mPingpongIndex = 0;
  float mInvertCameraWidth = 0.0f;
  float mInvertCameraHeight = 0.0f;
};
