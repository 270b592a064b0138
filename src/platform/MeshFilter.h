#pragma once
// Holds the mesh its object's MeshRenderer draws. The mesh is shared: copies of the
// object share it, and changing it changes every filter that holds it.
// In templates, "mesh" names it ("Cube", "Plane", "Sphere" or a model the installed
// mesh loader knows; see Mesh::Load).
// Users: render, models (pawn bodies, stage props).

#include <memory>

#include "platform/Component.h"

class Mesh;

class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mMesh = std::move(mesh); }

  static void Register();

 private:
  std::shared_ptr<Mesh> mMesh;
};
