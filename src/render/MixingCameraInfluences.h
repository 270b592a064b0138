#pragma once
// MixingCameraInfluences: sets the weights of the mixing camera on its object from how
// near the scene's camera target (tagged "VirtualCameraTarget") is to up to eight points
// of interest. Each frame, weight i = baseInfluence[i], plus influenceRatio[i] × ((R − d)
// ÷ R)² while the target is closer than R = influenceRadius[i] to influenceTransform[i]
// (distance d); a radius of 0 or less adds nothing. At start it points every child
// virtual camera at the target; without a mixing camera it disables itself, without a
// target it does nothing.

#include <array>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/MixingCamera.h"
#include "platform/Ref.h"

class MixingCameraInfluences : public Component {
 public:
  static constexpr int kInfluences = MixingCamera::kMaxCameras;

  std::array<float, kInfluences> baseInfluence{};
  std::array<float, kInfluences> influenceRatio{};
  std::array<float, kInfluences> influenceRadius{};
  std::array<Ref<GameObject>, kInfluences> influenceTransform{};
  Ref<GameObject> mTarget;
  Ref<MixingCamera> mMixing;

  static void Register();

 protected:
  void Start() override;
  void Update() override;
};
