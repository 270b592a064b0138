#pragma once
// Holds the mesh its object's MeshRenderer draws. The mesh is shared: copies of the
// object share it, and changing it changes every filter that holds it.
// In templates, "mesh" names it ("Cube", "Plane", "Sphere" or a model the installed
// mesh loader knows; see Mesh::Load).
// Users: render, models (pawn bodies, stage props).

#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"

class Mesh;

class MeshFilter : public Component {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mMesh = std::move(mesh); }

  // A component that builds the mesh only when it is read for drawing: build(*owner)
  // brings it up to date. Copies of the object do not take it; a destroyed owner is
  // never called.
  using Builder = void (*)(Component& owner);
  void SetBuilder(Component* owner, Builder build) {
    mBuilderOwner = owner;
    mBuild = build;
  }
  // The mesh to draw: sharedMesh, brought up to date by its builder first.
  const std::shared_ptr<Mesh>& BuiltMesh() const {
    if (mBuild)
      if (Component* owner = mBuilderOwner.Get()) mBuild(*owner);
    return mMesh;
  }

  static void Register();

 private:
  std::shared_ptr<Mesh> mMesh;
  Ref<Component> mBuilderOwner;
  Builder mBuild = nullptr;
};
