#pragma once
// Pins a world object to an edge of a camera's view when the object is created: the
// object keeps its depth in front of the camera and moves, along one world axis, to lie
// `distance` world units inside the chosen edge.

#include "platform/Component.h"
#include "platform/Ref.h"

class Camera;

class AnchoredPosition : public Component {
 public:
  enum class Side { Top = 0, Bottom = 1, Left = 2, Right = 3 };

  Ref<Camera> againstCamera;
  Side anchoredTo = Side::Top;
  float distance = 0.0f;

  // Moves the object to its edge now (done once when the object is created).
  void Anchor();

 protected:
  void Awake() override;
};
