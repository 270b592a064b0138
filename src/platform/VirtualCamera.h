#pragma once
// A virtual camera: a pose and a lens that a camera brain (CameraBrain) may hand to the
// real camera. The live camera of highest priority wins; among equals, the one enabled
// last. It follows an object at an offset and turns to look at another:
//
// - follow: its position is the follow object's position plus followOffset turned by
//   the follow object's world rotation (so a rig that turns carries the camera round).
//   When the follow object carries a CameraTargetGroup, the offset keeps its direction
//   and its length becomes the distance at which the group's enclosing sphere fills
//   groupFramingSize of the view's height, kept within minDistance..maxDistance.
//   With frameInSafeArea, it instead keeps its view direction and finds the least
//   distance (within the same bounds) at which every counting target, from its feet to
//   its height, projects inside safeArea scaled by groupFramingSize about its centre,
//   and slides sideways and up or down so the group sits in the middle of that area;
//   where the group does not fit even at maxDistance it overflows both edges alike.
//   The area is a viewport rectangle {xMin, yMin, xMax, yMax} (0..1, y up): the part
//   of the screen no interface covers. A target counts nearer the centre by its
//   presence (the group's owner lowers it while the target fades), so the frame widens
//   smoothly.
// - lookAt: it turns to face the object's position (a group's centre), with world up
//   as up (the follow object's up when it looks straight up or down). Without a look-at
//   target it keeps its own object's rotation.
// - damping: the position closes on its goal exponentially, 63% in `damping` seconds;
//   0 follows at once. The first update after becoming live places it at once.
// - noise: a shake along the camera's own axes, amplitude per axis, a sum of two sines
//   per axis at noiseFrequency and an unrelated second frequency, on the camera's own
//   clock; a plain function of that clock, so every run shakes alike.
//
// - extensions: every enabled VirtualCameraExtension on the camera's object is called
//   after each stage of the update (body: position; aim: rotation; noise: shake), in
//   attach order, and may add to the stage's position correction.
//
// A virtual camera on a direct child of a MixingCamera belongs to it: the brain neither
// updates it nor picks it, the mixing camera does both through its weights.
//
// Cameras do nothing on their own: the brain updates the live ones after the frame's
// late updates, on its time base. Main thread only.

#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

// A camera's pose and lens.
struct CameraState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;
};

// The stages of a virtual camera's update, in order.
enum class CameraStage { Body = 0, Aim = 1, Noise = 2 };

// What an extension sees after a stage: the position the body chose, the correction
// added to it so far (the shake after the noise stage) and the orientation the aim
// chose. The camera's position is rawPosition + positionCorrection.
struct CameraPipelineState {
  glm::vec3 rawPosition{0.0f};
  glm::vec3 positionCorrection{0.0f};
  glm::quat finalOrientation{1.0f, 0.0f, 0.0f, 0.0f};
};

class VirtualCamera;

// A component beside a virtual camera that adjusts the camera's state after its stages.
// It must not add or remove components of the camera's object while called.
class VirtualCameraExtension : public Component {
 public:
  virtual void PostPipelineStage(VirtualCamera& camera, CameraStage stage, CameraPipelineState& state, float dt) = 0;
};

class VirtualCamera : public Component {
 public:
  int priority = 10;
  Ref<GameObject> follow;
  Ref<GameObject> lookAt;
  glm::vec3 followOffset{0.0f, 0.0f, -10.0f};
  float fieldOfView = 60.0f;
  float groupFramingSize = 0.8f;
  bool frameInSafeArea = false;
  glm::vec4 safeArea{0.0f, 0.0f, 1.0f, 1.0f};
  float minDistance = 1.0f;
  float maxDistance = 100.0f;
  float damping = 0.0f;
  glm::vec3 noiseAmplitude{0.0f};
  float noiseFrequency = 1.0f;

  // Enabled and in an active object.
  bool isLive() const { return isActiveAndEnabled(); }
  // Rises each time a camera becomes enabled: the later, the higher.
  uint64_t activationOrder() const { return mActivationOrder; }
  // The pose and lens of its last update (its object's pose before the first).
  const CameraState& state() const { return mState; }
  // Computes the state for a step of dt seconds for a view of the given width over
  // height, shown through shownLens degrees when that is above 0 (the brain's field-of-
  // view override; safe-area framing frames through it); the brain calls it.
  virtual void UpdateState(float dt, float aspect = 16.0f / 9.0f, float shownLens = 0.0f);
  // On a direct child of a MixingCamera, which updates and picks it instead of the brain.
  bool managed() const;
  // The next update places the camera at its goal at once (the brain calls it when the
  // camera goes live).
  void SnapNextUpdate() { mSnap = true; }

  // Every camera alive now, in creation order (a handle reads null once its camera is
  // gone; the list drops it when it is destroyed).
  static const std::vector<Ref<VirtualCamera>>& allCameras() { return sCameras; }
  // The live camera of highest priority (ties: the latest enabled); null if none.
  static VirtualCamera* highestLive();

  static void Register();

 protected:
  // Whether it updates and weighs the virtual cameras of its direct children.
  virtual bool mixesChildren() const { return false; }
  void SetState(const CameraState& state) { mState = state; }
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  // The goal position; aim receives the point to look at when the look-at object is the
  // followed group (the group's centre, moved with the camera in safe-area framing).
  glm::vec3 FollowPosition(float aspect, float shownLens, glm::vec3& aim) const;
  glm::vec3 NoiseOffset() const;
  void RunExtensions(CameraStage stage, CameraPipelineState& state, float dt);

  CameraState mState;
  glm::vec3 mBasePosition{0.0f};  // before noise
  uint64_t mActivationOrder = 0;
  double mClock = 0.0;
  bool mSnap = true;

  static inline uint64_t sActivations = 0;
  static inline std::vector<Ref<VirtualCamera>> sCameras;
};
