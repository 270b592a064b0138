#pragma once
// A mesh's render state: its list of materials (one per sub-mesh). Nothing is drawn.
// `materials` reads the shared list; SetMaterials replaces it (rigs write a copy back
// after swapping entries). In templates, "materials" lists entries that are a
// resource path ("Materials/M_Invisible") or an inline material
// {"name": "M_Pawn101_Eye", "shader": "Pawn/Eye"}; an entry that does not load keeps
// its place as null, with a warning.
// SkinnedMeshRenderer is the same state for a skinned body.
// Users: battle/presentation (body, eye and hair materials of a rig), render.

#include <memory>
#include <vector>

#include "platform/Renderer.h"

class Material;

class MeshRenderer : public Renderer {
 public:
  const std::vector<std::shared_ptr<Material>>& materials() const { return mMaterials; }
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials) { mMaterials = std::move(materials); }

  static void Register();

 private:
  std::vector<std::shared_ptr<Material>> mMaterials;
};

class SkinnedMeshRenderer : public MeshRenderer {};
