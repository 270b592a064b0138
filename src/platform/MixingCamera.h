#pragma once
// A mixing camera: a virtual camera whose view is the weighted mean of the virtual
// cameras on its direct children, the i-th child camera (in child order, at most
// kMaxCameras) weighed by weight i. Position and field of view are weighted means, the
// rotation the normalised weighted sum of the children's rotations (each turned to the
// same hemisphere as the first). Negative or non-number weights count as 0; with no
// weight above 0, or no live child camera, it shows its own object's pose. It competes
// for the brain by its own priority; its children never do. Main thread only.

#include <array>

#include "platform/VirtualCamera.h"

class MixingCamera : public VirtualCamera {
 public:
  static constexpr int kMaxCameras = 8;

  // Out-of-range indices are ignored (read as 0).
  void SetWeight(int index, float weight);
  float GetWeight(int index) const;
  // The live virtual cameras of its direct children that take weights, in child order.
  std::vector<VirtualCamera*> ChildCameras() const;

  void UpdateState(float dt, float aspect = 16.0f / 9.0f, float shownLens = 0.0f) override;

  static void Register();

 protected:
  bool mixesChildren() const override { return true; }

 private:
  std::array<float, kMaxCameras> mWeights{1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
};
