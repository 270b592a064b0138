#pragma once
// A mesh's render state: its list of materials (one per sub-mesh) for the mesh of its
// object's MeshFilter. State only; the renderer draws it.
// `materials` reads the shared list; SetMaterials replaces it (rigs write a copy back
// after swapping entries). In templates, "materials" lists entries that are a
// resource path ("Materials/M_Invisible") or an inline material
// {"name": "M_Pawn101_Eye", "shader": "Pawn/Eye"}; an entry that does not load keeps
// its place as null, with a warning.
// Copies of the object share its materials.
// SkinnedMeshRenderer is the same state for a skinned body, and holds its own mesh and
// the bones that move it: bone i of the list is the object whose world matrix, times
// the mesh's bind pose i, moves the vertices weighted to bone i. A missing or dead bone
// leaves its vertices where the renderer's object holds them. Copies share the mesh
// and point at the copied bones (bones outside the copied subtree stay as they are).
// In templates, "mesh" names the mesh as a MeshFilter's does; bones are set by code.
// Users: battle/presentation (body, eye and hair materials of a rig), render, models.

#include <memory>
#include <vector>

#include "platform/Ref.h"
#include "platform/Renderer.h"

class GameObject;
class Material;
class Mesh;

class MeshRenderer : public Renderer {
 public:
  const std::vector<std::shared_ptr<Material>>& materials() const { return mMaterials; }
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { mMaterials = std::move(materials); }

  static void Register();

 private:
  std::vector<std::shared_ptr<Material>> mMaterials;
};

class SkinnedMeshRenderer : public MeshRenderer {
 public:
  const std::shared_ptr<Mesh>& sharedMesh() const { return mMesh; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mMesh = std::move(mesh); }
  const std::vector<Ref<GameObject>>& bones() const { return mBones; }
  void SetBones(std::vector<Ref<GameObject>> bones) { mBones = std::move(bones); }
  // The bone the skinned body hangs from (state only; the renderer reads bones()).
  const Ref<GameObject>& rootBone() const { return mRootBone; }
  void SetRootBone(Ref<GameObject> bone) { mRootBone = std::move(bone); }

 private:
  std::shared_ptr<Mesh> mMesh;
  std::vector<Ref<GameObject>> mBones;
  Ref<GameObject> mRootBone;
};
