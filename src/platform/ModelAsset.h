#pragma once
// A model read from glTF 2.0 (a text .gltf with embedded data-URI buffers, or a binary
// .glb), in the asset form bundle loaders expect (a "mesh" entry):
//   auto model = ABM::TryLoad<ModelAsset>("model/mesh", "body_101");
//   GameObject* body = model->Instantiate(parent);
// What it keeps:
// - meshes: each glTF mesh as one Mesh, a sub-mesh per triangle primitive (positions,
//   normals, the first UV set, COLOR_0, and JOINTS_0/WEIGHTS_0 with the skin's inverse
//   bind matrices when a node skins it);
// - nodes: the node tree of the default scene, parents before children, each with its
//   name, local translation, rotation and scale (a matrix is split into them) and mesh;
// - clips: each animation as an AnimationClip the platform Animator plays, its
//   translation, rotation and scale channels turned into curves on the ModelNode
//   component of the node's object (LINEAR, STEP and CUBICSPLINE keys), at slash paths
//   from the instantiated root. Clips do not loop; their length is the last key's time.
// glTF is right-handed with front faces counter-clockwise; the engine is left-handed
// (+X right, +Y up, +Z forward, clockwise fronts). Everything is mirrored in X on the
// way in, so a model whose front faces glTF's +Z faces the engine's +Z, and triangles
// keep facing out.
// Bad or truncated input (no valid JSON, an accessor reaching past its buffer, a node
// that is its own ancestor, an index out of range, external files) is refused as a
// whole: null, logged with the file's name. Buffers are read only from data URIs or
// the .glb's own chunk: a model never reads other files.
// Users: battle/presentation (pawn bodies, weapons, stages and effect models), render
// tests.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Asset.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class Material;
class Mesh;
struct AnimationClip;

class ModelAsset : public Asset {
 public:
  struct Node {
    std::string name;  // never empty: "node_<i>" for an unnamed glTF node
    int parent = -1;   // index into nodes(), before this one; -1 for a root
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
    int mesh = -1;     // index into meshes(), or -1
    int skin = -1;     // index into skins(), or -1
    std::string path;  // slash path from the instantiated root
  };
  struct Skin {
    std::vector<int> joints;  // node indices
  };

  ModelAsset(std::string name) : Asset(std::move(name)) {}

  const std::vector<std::shared_ptr<Mesh>>& meshes() const { return mMeshes; }
  const std::vector<Node>& nodes() const { return mNodes; }
  const std::vector<Skin>& skins() const { return mSkins; }
  const std::vector<std::shared_ptr<const AnimationClip>>& clips() const { return mClips; }
  // The clip of that name, or null.
  std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;
  // The node of that name, or -1.
  int FindNode(std::string_view name) const;

  // Builds the model under parent (null: a new root of the active scene): an object
  // named after the asset holding one object per root node, their children below
  // them. A node with a mesh gets a MeshFilter and a MeshRenderer (a skinned one, with
  // its bones, for a skinned mesh) carrying the model's materials; an animated node a
  // ModelNode. Null only without an engine or a live parent.
  GameObject* Instantiate(GameObject* parent) const;

  // Null (logged) for bytes that do not hold a valid model; `file` names it in the log.
  static std::shared_ptr<ModelAsset> Parse(std::string_view bytes, const std::string& file);
  // A "mesh" or "bytes" entry; null (logged) for another type or a faulty model.
  static std::shared_ptr<ModelAsset> FromBytes(const std::string& name, AssetType type, std::string bytes);

 private:
  friend class ModelReader;
  std::vector<std::shared_ptr<Mesh>> mMeshes;
  std::vector<std::vector<std::shared_ptr<Material>>> mMeshMaterials;  // per mesh, per sub-mesh
  std::vector<Node> mNodes;
  std::vector<Skin> mSkins;
  std::vector<bool> mAnimated;  // per node: some clip drives it
  std::vector<std::shared_ptr<const AnimationClip>> mClips;
};

// The transform of a model's node as properties animation clips drive: "localPosition"
// and "localScale" (vec3) and "localRotation" (a quaternion as x, y, z, w, normalised
// when written, so blended keys stay a rotation).
class ModelNode : public Component {
 public:
  static void Register();
};

// Poses a model's nodes from a clip without an animator: every curve of the clip whose
// path and property the model has, sampled at `time` seconds (held at the ends).
// Targets are looked up once per clip and kept while the same clip is asked again.
// Users: battle/presentation (a body following its pawn's animator).
class ModelPose {
 public:
  void Apply(GameObject& root, const std::shared_ptr<const AnimationClip>& clip, float time);

 private:
  std::shared_ptr<const AnimationClip> mClip;
  std::vector<std::pair<size_t, Ref<GameObject>>> mTargets;  // curve index, its node
  Ref<GameObject> mRoot;
};
