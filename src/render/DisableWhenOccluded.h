#pragma once
// DisableWhenOccluded: a decoration that hides its children while the camera cannot see
// it. Every checkInterval seconds of game time (the first check on its first frame) it
// casts a ray from its position toward the camera, at most rayDistance long and never
// past the camera, against
// the "Default", "Walkable" and "Occluder" layers; when the answer (hit = occluded)
// changes, it sets each of the children it had at start active exactly when not
// occluded. Children are switched only on a change, so one hidden by other code stays
// hidden until the camera loses and regains sight of the object.

#include <vector>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class DisableWhenOccluded : public Component {
 public:
  static constexpr float checkInterval = 0.5f;
  static constexpr float rayDistance = 64.0f;

  int mLayerMask = 0;
  std::vector<Ref<GameObject>> mChildren;
  bool mOccluded = false;
  float mTimer = 0.0f;

  static void Register();

 protected:
  void Start() override;
  void Update() override;

 private:
  Ref<Camera> mCamera;
};
