/*
 * Turns the bytes of a glTF model into an asset of nodes, skins, meshes, materials and clips,
 * builds game objects from it and poses them. Parse hands the bytes to tinygltf with file access
 * refused, then ModelReader converts the document, mirroring X; a fault thrown on the way drops
 * the whole asset. Instantiate makes one object per node and shares meshes and materials among
 * instances. Clips name nodes by path and properties by string, and those strings join the reader,
 * ModelNode and ModelPose, so they must change together.
 */
#include "platform/ModelAsset.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>

#include <fmt/format.h>
#include <tiny_gltf.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "platform/AnimatorController.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/TextEncoding.h"
#include "platform/Transform.h"

namespace {

// Limits that keep a hostile file from asking for unbounded memory.
constexpr size_t kMaxNodes = 4096;
// ReadMesh applies the same limit to the summed vertices of a mesh's primitives, so an index with
// its base added stays well inside 32 bits.
constexpr size_t kMaxElements = size_t{1} << 22;  // per accessor
constexpr const char* kModelShader = "Lit";
// Written into each curve by ReadAnimations and used as the registered name of ModelNode; sharing
// one constant keeps the two equal.
constexpr const char* kNodeComponent = "ModelNode";

// Thrown by the reader for anything it cannot accept. Parse catches it, logs the text and returns
// null, so the text should say where in the document the trouble is.
struct ModelFault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// glTF (right-handed) to the engine (left-handed): a mirror in X.
glm::vec3 Mirror(const glm::vec3& v) { return {-v.x, v.y, v.z}; }
// A mirror reverses the sense of turns about Y and Z and leaves those about X alone. A turn of +90
// degrees about Y becomes -90 degrees.
glm::quat Mirror(const glm::quat& q) { return glm::quat(q.w, q.x, -q.y, -q.z); }
// s is its own inverse, so s * m * s is the same transform expressed in mirrored space: applied to
// a mirrored point it gives the mirror of what m gave. Bind matrices need this to match the
// mirrored vertices and nodes.
glm::mat4 Mirror(const glm::mat4& m) {
  const glm::mat4 s = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
  return s * m * s;
}

// Other types, such as 2x2 and 3x3 matrices, give 0, which Span turns into a fault.
int ComponentCount(int type) {
  switch (type) {
    case TINYGLTF_TYPE_SCALAR:
      return 1;
    case TINYGLTF_TYPE_VEC2:
      return 2;
    case TINYGLTF_TYPE_VEC3:
      return 3;
    case TINYGLTF_TYPE_VEC4:
      return 4;
    case TINYGLTF_TYPE_MAT4:
      return 16;
    default:
      return 0;
  }
}

// Size of one component in the buffer, or 0 for a type that is not handled; Span relies on the 0
// to refuse it.
int ComponentBytes(int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return 1;
    case TINYGLTF_COMPONENT_TYPE_SHORT:
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT:
      return 2;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
    case TINYGLTF_COMPONENT_TYPE_FLOAT:
      return 4;
    default:
      return 0;
  }
}

// One component as a float: normalised integers map to [0, 1] or [-1, 1].
float ReadComponent(const unsigned char* p, int componentType, bool normalized) {
  // Values are copied out with memcpy because their place in the byte buffer need not be aligned
  // for the type.
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_FLOAT: {
      float f;
      std::memcpy(&f, p, 4);
      return f;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return normalized ? p[0] / 255.0f : p[0];
    case TINYGLTF_COMPONENT_TYPE_BYTE: {
      const auto v = static_cast<int8_t>(p[0]);
      // The signed range has one more step below zero than above: -128 / 127 is about -1.008, so
      // it is held at -1. The 16-bit case does the same for -32768.
      return normalized ? std::max(v / 127.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? v / 65535.0f : v;
    }
    case TINYGLTF_COMPONENT_TYPE_SHORT: {
      int16_t v;
      std::memcpy(&v, p, 2);
      return normalized ? std::max(v / 32767.0f, -1.0f) : v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      // The normalized flag has no effect here, and values above 2^24 may be rounded, as a float
      // cannot hold them all. Indices therefore go through ReadIndex.
      return static_cast<float>(v);
    }
    default:
      return 0.0f;
  }
}

// Reads an integer without passing through float. A component type that cannot be an index gives
// the largest uint32_t, which then fails the callers' range checks, so no separate type check is
// needed there.
uint32_t ReadIndex(const unsigned char* p, int componentType) {
  switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
      return p[0];
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
      uint16_t v;
      std::memcpy(&v, p, 2);
      return v;
    }
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
      uint32_t v;
      std::memcpy(&v, p, 4);
      return v;
    }
    default:
      return std::numeric_limits<uint32_t>::max();
  }
}

// Where an accessor's elements lie, every byte checked against its view and buffer.
struct AccessorSpan {
  // Points into the model's own buffer and owns nothing, so a span must not be used after the
  // model is gone or its buffers have changed.
  const unsigned char* data = nullptr;
  size_t count = 0;
  size_t stride = 0;
  int components = 0;
  int componentType = 0;
  bool normalized = false;
  const unsigned char* At(size_t i) const { return data + i * stride; }
};

// Resolves accessor, buffer view and buffer in turn, checking each index before it is used, and
// throws with `what` as the prefix. Callers still have to check the component count and, where
// they copy raw bytes, the component type.
AccessorSpan Span(const tinygltf::Model& model, int index, const char* what) {
  if (index < 0 || static_cast<size_t>(index) >= model.accessors.size())
    throw ModelFault(fmt::format("{0}: accessor {1} out of range", what, index));
  const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
  // A sparse accessor keeps part of its values in a second list that this reader does not apply,
  // so it is refused rather than read with values missing.
  if (a.sparse.isSparse) throw ModelFault(fmt::format("{0}: sparse accessor {1} not supported", what, index));
  AccessorSpan span;
  span.components = ComponentCount(a.type);
  span.componentType = a.componentType;
  span.normalized = a.normalized;
  const int bytes = ComponentBytes(a.componentType);
  if (span.components == 0 || bytes == 0)
    throw ModelFault(fmt::format("{0}: accessor {1} has an unknown type", what, index));
  if (a.count > kMaxElements) throw ModelFault(fmt::format("{0}: accessor {1} is too long", what, index));
  span.count = a.count;
  if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= model.bufferViews.size())
    throw ModelFault(fmt::format("{0}: accessor {1} has no buffer view", what, index));
  const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(a.bufferView)];
  if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size())
    throw ModelFault(fmt::format("{0}: buffer view {1} has no buffer", what, a.bufferView));
  const std::vector<unsigned char>& buffer = model.buffers[static_cast<size_t>(view.buffer)].data;
  const size_t element = static_cast<size_t>(span.components) * static_cast<size_t>(bytes);
  // A stride of 0 means tightly packed elements. Three floats then step by 12 bytes, while an
  // interleaved view may give 32.
  span.stride = view.byteStride ? view.byteStride : element;
  if (span.stride < element) throw ModelFault(fmt::format("{0}: accessor {1} overlaps itself", what, index));
  // The view lies in the buffer, the elements in the view.
  if (view.byteOffset > buffer.size() || view.byteLength > buffer.size() - view.byteOffset)
    throw ModelFault(fmt::format("{0}: buffer view {1} reaches past its buffer", what, a.bufferView));
  if (span.count > 0) {
    // End of the last element, which need not be followed by a full stride. With offset 12, three
    // elements, stride 32 and element size 12 it is 12 + 64 + 12 = 88. The test against byteOffset
    // catches a sum that wrapped around.
    const size_t last = a.byteOffset + (span.count - 1) * span.stride + element;
    if (a.byteOffset > view.byteLength || last > view.byteLength || last < a.byteOffset)
      throw ModelFault(fmt::format("{0}: accessor {1} reaches past its buffer view", what, index));
  }
  span.data = buffer.data() + view.byteOffset + a.byteOffset;
  return span;
}

// Reads a whole accessor as float vectors, whatever its component type. The accessor must have
// exactly N components; data that may come in two widths, such as RGB or RGBA colours, is read
// from the span directly instead.
template <int N>
std::vector<glm::vec<N, float>> ReadVectors(const tinygltf::Model& model, int index, const char* what) {
  const AccessorSpan span = Span(model, index, what);
  if (span.components != N)
    throw ModelFault(fmt::format("{0}: accessor {1} has {2} components, not {3}", what, index, span.components, N));
  const int bytes = ComponentBytes(span.componentType);
  std::vector<glm::vec<N, float>> out(span.count);
  for (size_t i = 0; i < span.count; ++i)
    for (int c = 0; c < N; ++c) out[i][c] = ReadComponent(span.At(i) + c * bytes, span.componentType, span.normalized);
  return out;
}

std::vector<float> ReadScalars(const tinygltf::Model& model, int index, const char* what) {
  const auto v = ReadVectors<1>(model, index, what);
  std::vector<float> out(v.size());
  for (size_t i = 0; i < v.size(); ++i) out[i] = v[i].x;
  return out;
}

// Used on translation and scale; one NaN in a node would otherwise spread to the world matrices of
// everything below it.
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

// Turns a parsed glTF document into the asset, checking every reference on the way.
class ModelReader {
 public:
  // Keeps references only: the model and the asset must outlive the reader.
  ModelReader(const tinygltf::Model& model, ModelAsset& out) : mModel(model), mOut(out) {}

  // The order matters. Nodes fill mIndexOf, which skins, meshes and animations use to translate
  // node indices. Meshes also need the materials, the skins' joint counts and their bind matrices.
  // Animations need the finished node paths.
  void Read() {
    ReadMaterials();
    ReadNodes();
    ReadSkins();
    ReadMeshes();
    ReadAnimations();
  }

 private:
  // Adds exactly one material per glTF material, so glTF indices work unchanged in mMaterials. An
  // unnamed one is named after the model: index 2 of "pawn" becomes "pawn_2".
  void ReadMaterials() {
    for (size_t i = 0; i < mModel.materials.size(); ++i) {
      const tinygltf::Material& m = mModel.materials[i];
      auto material =
          std::make_shared<Material>(m.name.empty() ? fmt::format("{0}_{1}", mOut.name(), i) : m.name, kModelShader);
      const auto& f = m.pbrMetallicRoughness.baseColorFactor;
      if (f.size() == 4)
        material->SetColor("_Color", glm::vec4(static_cast<float>(f[0]), static_cast<float>(f[1]),
                                               static_cast<float>(f[2]), static_cast<float>(f[3])));
      mMaterials.push_back(std::move(material));
    }
  }

  // A primitive without a material has a negative index. It and an index past the list get one
  // default material, made on first need and shared by all such primitives of the model.
  std::shared_ptr<Material> MaterialOf(int index) {
    if (index >= 0 && static_cast<size_t>(index) < mMaterials.size()) return mMaterials[static_cast<size_t>(index)];
    if (!mDefaultMaterial) mDefaultMaterial = std::make_shared<Material>(mOut.name(), kModelShader);
    return mDefaultMaterial;
  }

  // The default scene's tree, parents before children; every node reached once.
  void ReadNodes() {
    const size_t count = mModel.nodes.size();
    if (count > kMaxNodes) throw ModelFault(fmt::format("{0} nodes, more than {1}", count, kMaxNodes));
    // First pass: records each node's parent and refuses a node listed as a child twice or as its
    // own child. A longer loop passes here, but every node in it has a parent, so the walk below
    // cannot start at one and never gets into the loop.
    std::vector<int> parentOf(count, -1);
    for (size_t i = 0; i < count; ++i) {
      for (int child : mModel.nodes[i].children) {
        if (child < 0 || static_cast<size_t>(child) >= count)
          throw ModelFault(fmt::format("/nodes/{0}: child {1} out of range", i, child));
        if (parentOf[static_cast<size_t>(child)] != -1 || static_cast<size_t>(child) == i)
          throw ModelFault(fmt::format("/nodes/{0}: node {1} has two parents", i, child));
        parentOf[static_cast<size_t>(child)] = static_cast<int>(i);
      }
    }
    std::vector<int> roots;
    // Without a default scene the first one is used. A document with no such scene falls back to
    // the nodes that have no parent.
    const int sceneIndex = mModel.defaultScene >= 0 ? mModel.defaultScene : 0;
    if (static_cast<size_t>(sceneIndex) < mModel.scenes.size()) {
      roots = mModel.scenes[static_cast<size_t>(sceneIndex)].nodes;
    } else {
      for (size_t i = 0; i < count; ++i)
        if (parentOf[i] == -1) roots.push_back(static_cast<int>(i));
    }
    mIndexOf.assign(count, -1);
    // Depth first without recursion: a deep chain cannot overflow the stack.
    std::vector<std::pair<int, int>> stack;  // glTF node, our parent
    // Pushed in reverse so that they pop in file order: for roots 0 and 3, node 3 is pushed first
    // and node 0 is visited first. Children are pushed the same way.
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) stack.emplace_back(*it, -1);
    while (!stack.empty()) {
      const auto [gltfIndex, parent] = stack.back();
      stack.pop_back();
      if (gltfIndex < 0 || static_cast<size_t>(gltfIndex) >= count)
        throw ModelFault(fmt::format("scene node {0} out of range", gltfIndex));
      // Catches a root listed twice in the scene. Each node is thus added once and has a single
      // index of ours.
      if (mIndexOf[static_cast<size_t>(gltfIndex)] != -1)
        throw ModelFault(fmt::format("/nodes/{0} is reached twice", gltfIndex));
      if (parent == -1 && parentOf[static_cast<size_t>(gltfIndex)] != -1)
        throw ModelFault(fmt::format("scene root {0} has a parent", gltfIndex));
      const tinygltf::Node& n = mModel.nodes[static_cast<size_t>(gltfIndex)];
      ModelAsset::Node node;
      node.name = n.name.empty() ? fmt::format("node_{0}", gltfIndex) : n.name;
      // Paths join names with '/', so a slash inside a name would read as one more level when a
      // path is looked up.
      std::replace(node.name.begin(), node.name.end(), '/', '_');
      node.parent = parent;
      ReadLocalTransform(n, gltfIndex, node);
      // The parent was added before its children were pushed, so its path is complete. A child
      // "arm" of root node "body" gets "body/arm".
      node.path = parent == -1 ? node.name : mOut.mNodes[static_cast<size_t>(parent)].path + "/" + node.name;
      // The index is the list's size just before the node is added: the third node visited gets 2,
      // whatever its glTF index. Later passes must translate through this table.
      mIndexOf[static_cast<size_t>(gltfIndex)] = static_cast<int>(mOut.mNodes.size());
      mOut.mNodes.push_back(std::move(node));
      const int self = static_cast<int>(mOut.mNodes.size()) - 1;
      for (auto it = n.children.rbegin(); it != n.children.rend(); ++it) stack.emplace_back(*it, self);
    }
  }

  // Fills position, rotation and scale from either the matrix or the separate fields; fields that
  // are absent keep the identity values. The mirror comes last, so both ways of writing a
  // transform share it.
  static void ReadLocalTransform(const tinygltf::Node& n, int index, ModelAsset::Node& node) {
    glm::vec3 t(0.0f), s(1.0f);
    glm::quat r(1.0f, 0.0f, 0.0f, 0.0f);
    if (n.matrix.size() == 16) {
      glm::mat4 m;
      // glTF and glm both store matrices column by column, so the 16 numbers are copied in order.
      // Skew and perspective found by decompose are dropped, as a node has no place for them.
      for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(n.matrix[static_cast<size_t>(i)]);
      glm::vec3 skew;
      glm::vec4 perspective;
      if (!glm::decompose(m, s, r, t, skew, perspective))
        throw ModelFault(fmt::format("/nodes/{0}/matrix cannot be split into a transform", index));
    } else {
      if (n.translation.size() == 3)
        t = glm::vec3(static_cast<float>(n.translation[0]), static_cast<float>(n.translation[1]),
                      static_cast<float>(n.translation[2]));
      // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
      if (n.rotation.size() == 4)
        r = glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                      static_cast<float>(n.rotation[1]), static_cast<float>(n.rotation[2]));
      if (n.scale.size() == 3)
        s = glm::vec3(static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]), static_cast<float>(n.scale[2]));
    }
    // Written as !(rl > 1e-6f) so that NaN fails as well. A near-zero rotation is refused because
    // it is divided by its length below.
    const float rl = glm::length(glm::vec4(r.x, r.y, r.z, r.w));
    if (!Finite(t) || !Finite(s) || !(rl > 1e-6f) || !std::isfinite(rl))
      throw ModelFault(fmt::format("/nodes/{0}: transform is not finite", index));
    node.position = Mirror(t);
    node.rotation = Mirror(r / rl);
    // Scale needs no mirror: negating X before and after scaling along the axes cancels out.
    node.scale = s;
  }

  // Converts each skin's joints to our node indices, so each joint must belong to the scene being
  // read. Skins keep their glTF order, which lets the second loop store a node's skin index
  // unchanged.
  void ReadSkins() {
    for (size_t i = 0; i < mModel.skins.size(); ++i) {
      const tinygltf::Skin& s = mModel.skins[i];
      ModelAsset::Skin skin;
      for (int joint : s.joints) skin.joints.push_back(OurNode(joint, "skin joint"));
      // Identity is the bind matrix of each joint when the skin gives none.
      std::vector<glm::mat4> binds(skin.joints.size(), glm::mat4(1.0f));
      if (s.inverseBindMatrices >= 0) {
        const AccessorSpan span = Span(mModel, s.inverseBindMatrices, "inverse bind matrices");
        // More matrices than joints are accepted and the rest ignored; fewer are refused. The type
        // must be float because the 64 bytes of each matrix are copied raw.
        if (span.components != 16 || span.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT ||
            span.count < skin.joints.size())
          throw ModelFault(fmt::format("/skins/{0}: inverse bind matrices do not fit its joints", i));
        for (size_t j = 0; j < binds.size(); ++j) {
          glm::mat4 m;
          std::memcpy(glm::value_ptr(m), span.At(j), sizeof m);
          binds[j] = Mirror(m);
        }
      }
      // Pushed together with the skin, so mSkinBinds[i] belongs to mSkins[i], and matrix j in it
      // to joint j.
      mSkinBinds.push_back(std::move(binds));
      mOut.mSkins.push_back(std::move(skin));
    }
    for (size_t g = 0; g < mModel.nodes.size(); ++g) {
      const int ours = mIndexOf[g];
      const int skin = mModel.nodes[g].skin;
      if (ours < 0 || skin < 0) continue;
      if (static_cast<size_t>(skin) >= mOut.mSkins.size())
        throw ModelFault(fmt::format("/nodes/{0}/skin {1} out of range", g, skin));
      mOut.mNodes[static_cast<size_t>(ours)].skin = skin;
    }
  }

  // Translates a glTF node index to ours, or throws when it is out of range or names a node the
  // scene walk did not reach. `what` opens the message.
  int OurNode(int gltfIndex, const char* what) const {
    if (gltfIndex < 0 || static_cast<size_t>(gltfIndex) >= mIndexOf.size() ||
        mIndexOf[static_cast<size_t>(gltfIndex)] < 0)
      throw ModelFault(fmt::format("{0}: node {1} is not in the scene", what, gltfIndex));
    return mIndexOf[static_cast<size_t>(gltfIndex)];
  }

  void ReadMeshes() {
    // A mesh is read once per skin it is used with (bind poses belong to the mesh).
    std::vector<int> meshSkin(mModel.meshes.size(), -2);
    // In meshSkin, -2 stands for a mesh not shown and -1 for one shown without a skin, so the two
    // must stay distinct. Skin indices of scene nodes were range-checked by ReadSkins.
    for (size_t g = 0; g < mModel.nodes.size(); ++g) {
      const int mesh = mModel.nodes[g].mesh;
      if (mesh < 0 || mIndexOf[g] < 0) continue;
      if (static_cast<size_t>(mesh) >= mModel.meshes.size())
        throw ModelFault(fmt::format("/nodes/{0}/mesh {1} out of range", g, mesh));
      meshSkin[static_cast<size_t>(mesh)] = mModel.nodes[g].skin;
    }
    // Meshes that are not shown are left out, so indices shift. If mesh 1 of three is unused, the
    // table is 0, -1, 1. It holds because ReadMesh appends exactly one mesh or throws.
    std::vector<int> ours(mModel.meshes.size(), -1);
    for (size_t m = 0; m < mModel.meshes.size(); ++m) {
      if (meshSkin[m] == -2) continue;  // no node of the scene shows it
      ours[m] = static_cast<int>(mOut.mMeshes.size());
      ReadMesh(m, meshSkin[m]);
    }
    for (size_t g = 0; g < mModel.nodes.size(); ++g) {
      const int mesh = mModel.nodes[g].mesh;
      if (mesh >= 0 && mIndexOf[g] >= 0)
        mOut.mNodes[static_cast<size_t>(mIndexOf[g])].mesh = ours[static_cast<size_t>(mesh)];
    }
  }

  // Joins the primitives of one glTF mesh into a single vertex list, with one sub-mesh and one
  // material per triangle primitive. `skin` is the skin whose bind poses the mesh takes, or
  // negative for none, in which case joints and weights are passed over.
  void ReadMesh(size_t index, int skin) {
    const tinygltf::Mesh& source = mModel.meshes[index];
    auto mesh =
        std::make_shared<Mesh>(source.name.empty() ? fmt::format("{0}_mesh_{1}", mOut.name(), index) : source.name);
    std::vector<glm::vec3> positions, normals;
    std::vector<glm::vec2> uv;
    std::vector<Color32> colors;
    std::vector<BoneWeight> weights;
    std::vector<std::vector<uint32_t>> subMeshes;
    std::vector<std::shared_ptr<Material>> materials;
    // Each flag records whether at least one primitive has the attribute. Only then is the array
    // handed to the mesh, where vertices of the other primitives carry the defaults filled in
    // below.
    bool anyNormals = false, anyUv = false, anyColors = false, anyWeights = false;
    for (size_t p = 0; p < source.primitives.size(); ++p) {
      const tinygltf::Primitive& prim = source.primitives[p];
      if (prim.mode != TINYGLTF_MODE_TRIANGLES && prim.mode != -1) continue;  // points and lines are not drawn
      const std::string where = fmt::format("/meshes/{0}/primitives/{1}", index, p);
      const auto attribute = [&prim](const char* name) {
        const auto found = prim.attributes.find(name);
        return found == prim.attributes.end() ? -1 : found->second;
      };
      const int positionAccessor = attribute("POSITION");
      if (positionAccessor < 0) throw ModelFault(where + ": no POSITION");
      // Indices in the file count from the start of their primitive. After a first primitive of 4
      // vertices base is 4, and index 2 of the second becomes 6.
      const size_t base = positions.size();
      std::vector<glm::vec3> primPositions = ReadVectors<3>(mModel, positionAccessor, "POSITION");
      const size_t n = primPositions.size();
      if (base + n > kMaxElements) throw ModelFault(where + ": too many vertices");
      for (const auto& v : primPositions) positions.push_back(Mirror(v));
      // All arrays grow with the positions, even when the primitive lacks the attribute; otherwise
      // the attributes of a later primitive would land on the wrong vertices.
      normals.resize(base + n, glm::vec3(0.0f, 1.0f, 0.0f));
      uv.resize(base + n, glm::vec2(0.0f));
      colors.resize(base + n, Color32{255, 255, 255, 255});
      weights.resize(base + n);
      if (const int a = attribute("NORMAL"); a >= 0) {
        const auto v = ReadVectors<3>(mModel, a, "NORMAL");
        // A list shorter than the positions leaves the defaults on the remaining vertices, and
        // extra entries are ignored. The other attributes are handled the same way.
        for (size_t i = 0; i < std::min(n, v.size()); ++i) normals[base + i] = Mirror(v[i]);
        anyNormals = true;
      }
      if (const int a = attribute("TEXCOORD_0"); a >= 0) {
        const auto v = ReadVectors<2>(mModel, a, "TEXCOORD_0");
        // glTF's UV origin is the top left, ours the bottom left.
        for (size_t i = 0; i < std::min(n, v.size()); ++i) uv[base + i] = glm::vec2(v[i].x, 1.0f - v[i].y);
        anyUv = true;
      }
      if (const int a = attribute("COLOR_0"); a >= 0) {
        ReadColors(a, base, n, colors);
        anyColors = true;
      }
      if (const int j = attribute("JOINTS_0"), w = attribute("WEIGHTS_0"); j >= 0 && w >= 0 && skin >= 0) {
        ReadWeights(j, w, base, n, skin, weights);
        anyWeights = true;
      }
      std::vector<uint32_t> indices;
      if (prim.indices >= 0) {
        const AccessorSpan span = Span(mModel, prim.indices, "indices");
        if (span.components != 1) throw ModelFault(where + ": indices are not scalars");
        indices.reserve(span.count);
        for (size_t i = 0; i < span.count; ++i) {
          const uint32_t k = ReadIndex(span.At(i), span.componentType);
          // Compared with this primitive's own count before base is added, so an index cannot
          // reach into the vertices of another primitive.
          if (k >= n) throw ModelFault(fmt::format("{0}: index {1} past {2} vertices", where, k, n));
          indices.push_back(static_cast<uint32_t>(base) + k);
        }
      } else {
        // Without indices the vertices are taken in order, three to a triangle.
        for (size_t i = 0; i < n; ++i) indices.push_back(static_cast<uint32_t>(base + i));
      }
      // Drops an incomplete last triangle: 8 indices become 6. The swap below reads i + 1 and i +
      // 2 and needs a multiple of 3.
      indices.resize(indices.size() - indices.size() % 3);
      // The mirror turns windings around: swap two corners of each triangle.
      for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i + 1], indices[i + 2]);
      subMeshes.push_back(std::move(indices));
      // Pushed in step with subMeshes, so material s belongs to sub-mesh s. Skipped primitives add
      // to neither list.
      materials.push_back(MaterialOf(prim.material));
      if (subMeshes.size() > static_cast<size_t>(Mesh::kSubMeshLimit))
        throw ModelFault(where + ": too many primitives");
    }
    mesh->SetVertices(std::move(positions));
    if (anyNormals) mesh->SetNormals(std::move(normals));
    if (anyUv) mesh->SetUv(std::move(uv));
    if (anyColors) mesh->SetColors(std::move(colors));
    if (anyWeights) {
      mesh->SetBoneWeights(std::move(weights));
      // Weights are only read when the skin index is not negative, so it can be used here. Bind
      // pose i matches joint i, the numbering the vertex weights use.
      mesh->SetBindposes(mSkinBinds[static_cast<size_t>(skin)]);
    }
    mesh->SetSubMeshCount(static_cast<int>(subMeshes.size()));
    for (size_t s = 0; s < subMeshes.size(); ++s) mesh->SetTriangles(std::move(subMeshes[s]), static_cast<int>(s));
    // Both lists grow together, even for a mesh left with no triangles, because Instantiate uses
    // one index for the two.
    mOut.mMeshes.push_back(std::move(mesh));
    mOut.mMeshMaterials.push_back(std::move(materials));
  }

  // Converts vertex colours to 8 bits per channel, starting at `base`. RGB input keeps alpha at
  // 255.
  void ReadColors(int accessor, size_t base, size_t n, std::vector<Color32>& colors) const {
    const AccessorSpan span = Span(mModel, accessor, "COLOR_0");
    if (span.components != 3 && span.components != 4) throw ModelFault("COLOR_0 is neither RGB nor RGBA");
    const int bytes = ComponentBytes(span.componentType);
    const bool integer = span.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT;
    for (size_t i = 0; i < std::min(n, span.count); ++i) {
      uint8_t c[4] = {255, 255, 255, 255};
      for (int k = 0; k < span.components; ++k) {
        // Integer colours are scaled to [0, 1] even if the accessor does not say so. Without that,
        // a byte of 128 would be clamped to full brightness instead of giving 128 again.
        const float f = ReadComponent(span.At(i) + k * bytes, span.componentType, integer || span.normalized);
        // Non-finite values count as 0 and the rest are clamped before the cast, so it cannot go
        // out of range. Rounding is to the nearest step: 0.5 gives 127.5, stored as 128.
        c[k] = static_cast<uint8_t>(std::lround(std::clamp(std::isfinite(f) ? f : 0.0f, 0.0f, 1.0f) * 255.0f));
      }
      colors[base + i] = Color32{c[0], c[1], c[2], c[3]};
    }
  }

  // Fills up to four joint and weight pairs per vertex. Joint numbers are positions in the skin's
  // joint list, not node indices, so they are stored as they come.
  void ReadWeights(int jointsAccessor, int weightsAccessor, size_t base, size_t n, int skin,
                   std::vector<BoneWeight>& weights) const {
    const AccessorSpan joints = Span(mModel, jointsAccessor, "JOINTS_0");
    const auto w = ReadVectors<4>(mModel, weightsAccessor, "WEIGHTS_0");
    if (joints.components != 4) throw ModelFault("JOINTS_0 is not four joints per vertex");
    const int bytes = ComponentBytes(joints.componentType);
    const size_t jointCount = mOut.mSkins[static_cast<size_t>(skin)].joints.size();
    for (size_t i = 0; i < std::min({n, joints.count, w.size()}); ++i) {
      BoneWeight& out = weights[base + i];
      for (int k = 0; k < 4; ++k) {
        const uint32_t j = ReadIndex(joints.At(i) + k * bytes, joints.componentType);
        // Checked for all four slots, including those with weight 0.
        if (j >= jointCount) throw ModelFault(fmt::format("JOINTS_0: joint {0} past the skin's {1}", j, jointCount));
        out.index[k] = static_cast<uint16_t>(j);
        // Negative and non-finite weights become 0. The weights are not rescaled here to sum to 1.
        out.weight[k] = std::isfinite(w[i][k]) ? std::max(w[i][k], 0.0f) : 0.0f;
      }
    }
  }

  // Makes one clip per glTF animation and one curve per channel that moves a node. mAnimated gets
  // an entry per node, so it can only be sized once ReadNodes has run.
  void ReadAnimations() {
    mOut.mAnimated.assign(mOut.mNodes.size(), false);
    for (size_t a = 0; a < mModel.animations.size(); ++a) {
      const tinygltf::Animation& source = mModel.animations[a];
      auto clip = std::make_shared<AnimationClip>();
      clip->name = source.name.empty() ? fmt::format("animation_{0}", a) : source.name;
      for (size_t c = 0; c < source.channels.size(); ++c) {
        const tinygltf::AnimationChannel& channel = source.channels[c];
        const std::string where = fmt::format("/animations/{0}/channels/{1}", a, c);
        int size = 0;
        const char* property = nullptr;
        if (channel.target_path == "translation") {
          size = 3, property = "localPosition";
        } else if (channel.target_path == "rotation") {
          size = 4, property = "localRotation";
        } else if (channel.target_path == "scale") {
          size = 3, property = "localScale";
        } else {
          // Skipped before the sampler and target checks, so a channel of another kind cannot fail
          // the model.
          continue;  // morph weights: not kept
        }
        if (channel.sampler < 0 || static_cast<size_t>(channel.sampler) >= source.samplers.size())
          throw ModelFault(where + ": sampler out of range");
        const int node = OurNode(channel.target_node, where.c_str());
        const tinygltf::AnimationSampler& sampler = source.samplers[static_cast<size_t>(channel.sampler)];
        AnimationClipCurve curve;
        // Curves find their node by path below the model's root and not by index, so one clip can
        // pose any instance. Property names must match those in ModelNode::Register and
        // ModelPose::Apply.
        curve.path = mOut.mNodes[static_cast<size_t>(node)].path;
        curve.component = kNodeComponent;
        curve.property = property;
        curve.size = size;
        // The last two flags choose the mirror: rotations use the quaternion form, translations
        // negate X, and scale is left as it is, as in ReadLocalTransform.
        ReadCurve(sampler, where, size, channel.target_path == "rotation", channel.target_path != "scale", curve);
        // The clip lasts until the latest last key of its curves: curves ending at 1.5 and 2.0
        // give a length of 2.0. Channels without keys do not count.
        for (int k = 0; k < size; ++k)
          if (!curve.channels[k].keys().empty())
            clip->length = std::max(clip->length, static_cast<double>(curve.channels[k].keys().back().time));
        clip->curves.push_back(std::move(curve));
        // Tells Instantiate to put a ModelNode on this node's object.
        mOut.mAnimated[static_cast<size_t>(node)] = true;
      }
      mOut.mClips.push_back(std::move(clip));
    }
  }

  // Splits a sampler's vector keys into one scalar curve per component. Times are checked before
  // the first key is added; outputs may outnumber the keys but not fall short.
  void ReadCurve(const tinygltf::AnimationSampler& sampler, const std::string& where, int size, bool rotation,
                 bool mirrored, AnimationClipCurve& curve) const {
    const std::vector<float> times = ReadScalars(mModel, sampler.input, "animation input");
    const AccessorSpan out = Span(mModel, sampler.output, "animation output");
    if (out.components != size) throw ModelFault(where + ": output does not fit the path");
    const bool cubic = sampler.interpolation == "CUBICSPLINE";
    const bool step = sampler.interpolation == "STEP";
    // A cubic key takes three outputs: in-tangent, value, out-tangent. Four keys need 12, and key
    // 2 uses elements 6, 7 and 8.
    const size_t perKey = cubic ? 3 : 1;
    if (out.count < times.size() * perKey) throw ModelFault(where + ": fewer outputs than keys");
    const int bytes = ComponentBytes(out.componentType);
    // Reads one output element and mirrors it. Tangents pass through as well: the mirror only
    // flips signs, so it holds for slopes as it does for values.
    auto value = [&](size_t element) {
      glm::vec4 v(0.0f);
      for (int k = 0; k < size; ++k)
        v[k] = ReadComponent(out.At(element) + k * bytes, out.componentType, out.normalized);
      if (rotation) {
        const glm::quat q = Mirror(glm::quat(v.w, v.x, v.y, v.z));
        v = glm::vec4(q.x, q.y, q.z, q.w);
      } else if (mirrored) {
        v.x = -v.x;
      }
      return v;
    };
    float previous = -std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < times.size(); ++i) {
      const float t = times[i];
      // Equal neighbouring times are accepted; only a step back, a negative or a non-finite time
      // is refused. The slopes below therefore have to allow for a gap of zero.
      if (!std::isfinite(t) || t < previous || t < 0.0f) throw ModelFault(where + ": key times do not rise");
      previous = t;
    }
    for (int k = 0; k < size; ++k) {
      AnimationCurve& channel = curve.channels[k];
      for (size_t i = 0; i < times.size(); ++i) {
        Keyframe key;
        key.time = times[i];
        if (cubic) {
          key.inTangent = value(i * 3)[k];
          key.value = value(i * 3 + 1)[k];
          key.outTangent = value(i * 3 + 2)[k];
        } else {
          key.value = value(i)[k];
        }
        if (!std::isfinite(key.value)) throw ModelFault(where + ": a key is not finite");
        channel.AddKey(key);
      }
      // Cubic keys already have their tangents from the file.
      if (cubic) continue;
      // Linear keys: each tangent is its segment's slope; step keys hold the value.
      std::vector<Keyframe> keys = channel.keys();
      for (size_t i = 0; i < keys.size(); ++i) {
        if (step) {
          // Infinity marks a key whose value holds until the next one, so no slope is worked out
          // for it.
          keys[i].outTangent = std::numeric_limits<float>::infinity();
          continue;
        }
        // Keys at time 0 with value 1 and time 2 with value 5 give a slope of (5 - 1) / 2 = 2,
        // stored as the first key's out-tangent and the second's in-tangent. The time test avoids
        // dividing by zero at equal times.
        if (i + 1 < keys.size() && keys[i + 1].time > keys[i].time)
          keys[i].outTangent = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
        if (i > 0 && keys[i].time > keys[i - 1].time)
          keys[i].inTangent = (keys[i].value - keys[i - 1].value) / (keys[i].time - keys[i - 1].time);
      }
      // The tangents were set on a copy of the keys, so the curve is emptied and filled again from
      // it.
      channel = AnimationCurve();
      for (const Keyframe& key : keys) channel.AddKey(key);
    }
  }

  const tinygltf::Model& mModel;
  ModelAsset& mOut;
  std::vector<std::shared_ptr<Material>> mMaterials;
  // Null until MaterialOf first needs it.
  std::shared_ptr<Material> mDefaultMaterial;
  std::vector<int> mIndexOf;  // glTF node -> ours, -1 outside the scene
  // One list per skin, in joint order. It stays in the reader because the finished asset carries
  // bind poses on its meshes.
  std::vector<std::vector<glm::mat4>> mSkinBinds;
};

namespace {

// A log line quotes at most this much of the parser's message.
constexpr std::size_t kMaxParserMessageBytes = 300;

// No file is ever read for a model: buffers come from data URIs or the .glb chunk.
bool RefuseFileExists(const std::string&, void*) { return false; }
// Leaves a path as it is, with no lookup of home or environment names.
std::string KeepPath(const std::string& path, void*) { return path; }
// The message is set because it becomes the parser's error, which Parse logs; it tells the user
// that the model refers to an outside file.
bool RefuseRead(std::vector<unsigned char>*, std::string* err, const std::string& path, void*) {
  if (err) *err = "external file " + path + " refused";
  return false;
}
bool RefuseWrite(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
  if (err) *err = "writing refused";
  return false;
}
// Returning true counts the image as handled, so a model with embedded images still loads, without
// its pixels being decoded.
bool SkipImage(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
  return true;  // models are coloured by their vertices and materials, not textures
}

}  // namespace

// Reads a model from memory and returns null after logging if any stage fails. `file` names the
// model in the log and is passed to the new asset.
std::shared_ptr<ModelAsset> ModelAsset::Parse(std::string_view bytes, const std::string& file) {
  // tinygltf takes the length as an unsigned int, so a longer input would be cut by the cast
  // below.
  if (bytes.size() > std::numeric_limits<unsigned int>::max()) {
    Log::Error("model {0}: too large", file);
    return nullptr;
  }
  tinygltf::TinyGLTF loader;
  // Both callbacks must be set before loading, as the parser resolves buffers and images while it
  // loads.
  loader.SetFsCallbacks(tinygltf::FsCallbacks{&RefuseFileExists, &KeepPath, &RefuseRead, &RefuseWrite, nullptr});
  loader.SetImageLoader(&SkipImage, nullptr);
  tinygltf::Model model;
  std::string error, warning;
  bool ok = false;
  try {
    // Binary .glb files begin with the four bytes "glTF"; anything else is parsed as JSON text.
    const bool binary = bytes.size() >= 4 && bytes.substr(0, 4) == "glTF";
    const auto length = static_cast<unsigned int>(bytes.size());
    ok = binary ? loader.LoadBinaryFromMemory(&model, &error, &warning,
                                              reinterpret_cast<const unsigned char*>(bytes.data()), length, "")
                : loader.LoadASCIIFromString(&model, &error, &warning, bytes.data(), length, "");
  } catch (const std::exception& e) {
    // ok is still false at this point, so an exception takes the same logged exit as an ordinary
    // parse failure.
    error = e.what();
  }
  if (!ok) {
    // tinygltf lists every fault it met, which in a damaged file runs to pages.
    Log::Error("model {0}: not a valid glTF file: {1}", file,
               TextEncoding::Abbreviate(error.empty() ? warning : error, kMaxParserMessageBytes));
    return nullptr;
  }
  auto asset = std::make_shared<ModelAsset>(file);
  try {
    // The asset is filled in place. After a fault the half-filled asset is released and null
    // returned, so a caller gets a complete model or none.
    ModelReader(model, *asset).Read();
  } catch (const std::exception& e) {
    Log::Error("model {0}: {1}", file, TextEncoding::Abbreviate(e.what(), kMaxParserMessageBytes));
    return nullptr;
  }
  return asset;
}

// Accepts bytes stored as a mesh or as plain bytes; another type is warned about and gives null
// before parsing is tried.
std::shared_ptr<ModelAsset> ModelAsset::FromBytes(const std::string& name, AssetType type, std::string bytes) {
  if (type != AssetType::Mesh && type != AssetType::Bytes) {
    Log::Warning("asset {0} is a {1}, not a model", AssetBundleFile::Quote(name), AssetTypeName(type));
    return nullptr;
  }
  return Parse(bytes, name);
}

// Names in a file can repeat; the first clip in file order wins. Null when none matches.
std::shared_ptr<const AnimationClip> ModelAsset::FindClip(std::string_view name) const {
  for (const auto& clip : mClips)
    if (clip->name == name) return clip;
  return nullptr;
}

// Compares the node's own name, not its path. With repeated names the first in depth-first order
// wins; -1 when there is none.
int ModelAsset::FindNode(std::string_view name) const {
  for (size_t i = 0; i < mNodes.size(); ++i)
    if (mNodes[i].name == name) return static_cast<int>(i);
  return -1;
}

// Builds a new object tree under a root named after the asset. The first pass makes every object
// and the second adds renderers, because a skin's bones may come later in the list than the node
// that uses them.
GameObject* ModelAsset::Instantiate(GameObject* parent) const {
  GameObject* root = GameObject::Create(name(), parent);
  if (!root) return nullptr;
  std::vector<GameObject*> objects(mNodes.size(), nullptr);
  for (size_t i = 0; i < mNodes.size(); ++i) {
    const Node& node = mNodes[i];
    // Parents precede children in mNodes, so the parent's object already exists. Scene roots hang
    // from the new root object.
    GameObject* up = node.parent >= 0 ? objects[static_cast<size_t>(node.parent)] : root;
    GameObject* object = GameObject::Create(node.name, up);
    // If an object cannot be made, the root is returned with what was built up to then and no
    // renderers.
    if (!object) return root;
    objects[i] = object;
    Transform& t = object->transform();
    t.SetLocalPosition(node.position);
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    // Only nodes that a clip moves get the component through which curves reach the transform.
    if (i < mAnimated.size() && mAnimated[i]) (void)object->AddComponent<ModelNode>();
  }
  for (size_t i = 0; i < mNodes.size(); ++i) {
    const Node& node = mNodes[i];
    if (node.mesh < 0 || static_cast<size_t>(node.mesh) >= mMeshes.size()) continue;
    const auto& mesh = mMeshes[static_cast<size_t>(node.mesh)];
    const auto& materials = mMeshMaterials[static_cast<size_t>(node.mesh)];
    if (mesh->isSkinned() && node.skin >= 0) {
      auto* renderer = objects[i]->AddComponent<SkinnedMeshRenderer>();
      if (!renderer) continue;
      renderer->SetSharedMesh(mesh);
      renderer->SetMaterials(materials);
      std::vector<Ref<GameObject>> bones;
      // Bones keep the order of the skin's joints, since bone i is paired with the mesh's bind
      // pose i.
      for (int joint : mSkins[static_cast<size_t>(node.skin)].joints)
        bones.emplace_back(objects[static_cast<size_t>(joint)]);
      renderer->SetBones(std::move(bones));
    } else {
      if (auto* filter = objects[i]->AddComponent<MeshFilter>()) filter->SetSharedMesh(mesh);
      if (auto* renderer = objects[i]->AddComponent<MeshRenderer>()) renderer->SetMaterials(materials);
    }
  }
  return root;
}

// Exposes the local transform under the property names the clip curves use, so an animation system
// can drive a node through the registry. Rotation is a plain vec4 in x, y, z, w order because
// curves animate its components one by one.
void ModelNode::Register() {
  ComponentRegistry::Register<ModelNode>(kNodeComponent)
      .Property<glm::vec3>(
          "localPosition", [](ModelNode& n, const glm::vec3& v) { n.transform().SetLocalPosition(v); },
          [](const ModelNode& n) { return n.transform().localPosition(); })
      .Property<glm::vec4>(
          "localRotation",
          [](ModelNode& n, const glm::vec4& v) {
            // Components interpolated separately do not keep unit length, so the value is
            // normalised: (0, 0, 0, 2) sets the identity. A near-zero or non-finite value leaves
            // the rotation as it was.
            const float length = glm::length(v);
            if (length > 1e-6f && std::isfinite(length))
              n.transform().SetLocalRotation(glm::quat(v.w / length, v.x / length, v.y / length, v.z / length));
          },
          [](const ModelNode& n) {
            const glm::quat q = n.transform().localRotation();
            return glm::vec4(q.x, q.y, q.z, q.w);
          })
      .Property<glm::vec3>(
          "localScale", [](ModelNode& n, const glm::vec3& v) { n.transform().SetLocalScale(v); },
          [](const ModelNode& n) { return n.transform().localScale(); });
}

// Sets the nodes below `root` to the clip's pose at `time`, writing the transforms directly. Paths
// are looked up from `root`, so it should be the object Instantiate returned. Nodes and properties
// without a curve keep their values.
void ModelPose::Apply(GameObject& root, const std::shared_ptr<const AnimationClip>& clip, float time) {
  if (!clip) return;
  // Node lookups are cached until the clip or root changes, so a node added or renamed meanwhile
  // is not picked up. Holding the clip also keeps its address from being reused by another, which
  // would make this comparison match wrongly.
  if (clip != mClip || mRoot.Get() != &root) {
    mClip = clip;
    mRoot = &root;
    mTargets.clear();
    // The curve's index is stored beside its node, as curves without a node are left out and
    // positions in the two lists differ.
    for (size_t i = 0; i < clip->curves.size(); ++i)
      if (GameObject* node = root.Find(clip->curves[i].path)) mTargets.emplace_back(i, node);
  }
  for (const auto& [index, ref] : mTargets) {
    GameObject* node = ref.Get();
    // A node destroyed since the lookup is passed over; the others are still posed.
    if (!node) continue;
    const AnimationClipCurve& curve = clip->curves[index];
    glm::vec4 v(0.0f);
    // Components the curve does not have stay 0 and are dropped by the vec3 conversions below.
    for (int c = 0; c < curve.size && c < 4; ++c) v[c] = curve.channels[c].Evaluate(time);
    Transform& t = node->transform();
    if (curve.property == "localPosition") {
      t.SetLocalPosition(glm::vec3(v));
    } else if (curve.property == "localScale") {
      t.SetLocalScale(glm::vec3(v));
    } else if (curve.property == "localRotation") {
      const float length = glm::length(v);
      // Normalised for the same reason as in ModelNode: halfway between two keys the quaternion is
      // usually shorter than 1. A length near zero keeps the last rotation.
      if (length > 1e-6f && std::isfinite(length)) t.SetLocalRotation(glm::quat(v.w, v.x, v.y, v.z) / length);
    }
  }
}
