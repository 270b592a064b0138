#pragma once
// A camera: looks down its object's +Z with +Y up, through a perspective or orthographic
// projection, onto a normalised viewport rectangle of the screen. Viewport points run 0
// to 1 across that rectangle (origin lower-left) with z the distance in front of the
// camera along its view; screen points are pixels of the whole screen (origin
// lower-left). The projection math serves picking, UI placement and layout; a
// renderer, when attached, draws what each camera sees (its culling mask's layers)
// into its target, cameras by depth.

#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/Ray.h"

class RenderTexture;

// What a camera clears its rectangle to before drawing.
enum class CameraClearFlags {
  Skybox = 1,      // drawn as the solid background colour (there is no sky)
  SolidColor = 2,  // colour and depth
  Depth = 3,       // depth only: the cameras below show through
  Nothing = 4,
};

class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  bool orthographic() const { return mOrthographic; }
  void SetOrthographic(bool value) { mOrthographic = value; }
  // Vertical field of view in degrees (perspective); kept within 1e-5 to 179.
  float fieldOfView() const { return mFieldOfView; }
  void SetFieldOfView(float degrees);
  // Half the view's height in world units (orthographic).
  float orthographicSize() const { return mOrthographicSize; }
  void SetOrthographicSize(float size) { mOrthographicSize = size; }
  float nearClipPlane() const { return mNear; }
  void SetNearClipPlane(float value) { mNear = value; }
  float farClipPlane() const { return mFar; }
  void SetFarClipPlane(float value) { mFar = value; }
  // Normalised (x, y, width, height) of the screen the camera draws into; kept inside
  // the unit square.
  const glm::vec4& rect() const { return mRect; }
  void SetRect(const glm::vec4& rect);
  int cullingMask() const { return mCullingMask; }
  void SetCullingMask(int mask) { mCullingMask = mask; }
  float depth() const { return mDepth; }
  void SetDepth(float value) { mDepth = value; }
  CameraClearFlags clearFlags() const { return mClearFlags; }
  void SetClearFlags(CameraClearFlags flags) { mClearFlags = flags; }
  // A render texture is cleared to it as it is; the screen always opaque.
  const glm::vec4& backgroundColor() const { return mBackgroundColor; }
  void SetBackgroundColor(const glm::vec4& color) { mBackgroundColor = color; }
  // The texture the camera renders into instead of the screen; null for the screen.
  const std::shared_ptr<RenderTexture>& targetTexture() const { return mTargetTexture; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { mTargetTexture = std::move(texture); }

  // Size of the camera's rectangle in pixels, from the screen size.
  float pixelWidth() const;
  float pixelHeight() const;
  // Width over height of the camera's rectangle (1 when it has no height).
  float aspect() const;

  glm::mat4 projectionMatrix() const;
  glm::mat4 worldToCameraMatrix() const;  // view space looks down -Z, as GL does

  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // The ray from the near plane through the point (z ignored).
  Ray ViewportPointToRay(const glm::vec3& viewport) const;
  Ray ScreenPointToRay(const glm::vec3& screen) const;

  // The first enabled camera, in an active object, tagged "MainCamera"; null if none.
  static Camera* main();
  // Every enabled camera in an active object, by depth (ties: scene order).
  static std::vector<Camera*> allCameras();
  // The same list into out (cleared first), keeping its storage from frame to frame.
  static void GetAllCameras(std::vector<Camera*>& out);
  // The first of allCameras() without the list; null if none.
  static Camera* firstCamera();
  // main(), or firstCamera() when there is no main camera.
  static Camera* mainOrFirst();

  // Registers the component type and its properties by name.
  static void Register();

 private:
  bool mOrthographic = false;
  float mFieldOfView = 60.0f;
  float mOrthographicSize = 5.0f;
  float mNear = 0.3f;
  float mFar = 1000.0f;
  glm::vec4 mRect{0.0f, 0.0f, 1.0f, 1.0f};
  int mCullingMask = -1;
  float mDepth = 0.0f;
  CameraClearFlags mClearFlags = CameraClearFlags::SolidColor;
  glm::vec4 mBackgroundColor{0.0f, 0.0f, 0.0f, 0.0f};
  std::shared_ptr<RenderTexture> mTargetTexture;
};
