#pragma once
// GuidanceMask: an image graphic drawn as a flat ring around a centre: everything between
// the inner and the outer radius is covered in the graphic's colour, the disc inside the
// inner radius is a hole. SetCenter starts the hole closing in like an iris.

#include <cstdint>

#include <glm/vec3.hpp>

#include "platform/Image.h"

class GuidanceMask : public Image {
 public:
  glm::vec3 mCenterPosition{0.0f};
  float mInnerRadius = 1500.0f;
  float mOuterRadius = 2000.0f;
  float minRadius = 70.0f;
  int32_t vertexs = 360;
  float speed = 3.2f;
  bool move = false;

  void SetCenter(glm::vec3 position);
  void SetNoShrink();
  void _RefreshView();
  bool IsMoving() const { return move; }

  void OnPopulateMesh(VertexHelper& vh) const override;

  static void Register();

 protected:
  void Start() override;
  void Update() override;
};
