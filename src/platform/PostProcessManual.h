#pragma once
// A post-process volume switched on and off by code rather than by where a camera
// stands. While applied, its colour grade runs over the picture of every camera under
// the same root object (the stage or rig it belongs to), after that camera's own
// passes; applied volumes run in the order they were applied. The grade is a colour
// matrix: saturation around the luma (1 keeps the colours, 0 leaves grey), then the
// tint multiplied in. Applying twice, or unapplying a volume that is not applied, does
// nothing; a destroyed volume is no longer applied. State only: headless, nothing runs.
// Main thread.
//
//   volume->Apply();     // the stage's camera now shows the grade
//   volume->Unapply();

#include <memory>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/Component.h"

class GameObject;
class Material;

class PostProcessManual : public Component {
 public:
  PostProcessManual();

  void Apply();
  void Unapply();
  bool applied() const { return mApplied; }

  float saturation() const { return mSaturation; }
  void SetSaturation(float saturation);
  const glm::vec4& tint() const { return mTint; }
  void SetTint(const glm::vec4& tint);
  // The "Hidden/ColorMatrix" material of the grade.
  const std::shared_ptr<Material>& material() const { return mMaterial; }

  // The applied volumes that grade this camera object's picture, in order of application.
  static std::vector<PostProcessManual*> AppliedFor(const GameObject& cameraObject);

  static void Register();

 protected:
  void OnDestroy() override;

 private:
  void RebuildMaterial();

  bool mApplied = false;
  float mSaturation = 1.0f;
  glm::vec4 mTint{1.0f};
  std::shared_ptr<Material> mMaterial;
};
