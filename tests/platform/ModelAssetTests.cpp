// glTF models: the mirror into the engine's space, node trees and renderers, skins,
// node animation played by the Animator and by ModelPose, and refusal of bad input.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/AnimatorOverrideController.h"
#include "platform/AssetBundle.h"
#include "platform/AssetBundleWriter.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/ModelAsset.h"
#include "platform/PlatformComponents.h"
#include "platform/Transform.h"
#include "support/TempFolder.h"

namespace {

// Every three bytes become one 24-bit number, read out as four 6-bit digits from the top: "Man" is
// 0x4D616E, digits 19, 22, 5, 46, giving "TWFu". The uint8_t casts keep bytes from 0x80 up from
// being sign-extended into the neighbouring bits.
std::string Base64(const std::string& bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  size_t i = 0;
  // Written as i + 2 < size rather than i < size - 2, since the unsigned subtraction would wrap
  // round for inputs shorter than two bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8) | uint8_t(bytes[i + 2]);
    for (int k = 3; k >= 0; --k) out += kAlphabet[(n >> (6 * k)) & 63];
  }
  // One byte left over fills two digits and two left over fill three; "=" pads the group to four
  // characters. "M" alone gives "TQ==". An empty input, or a multiple of three, takes neither
  // branch.
  if (i + 1 == bytes.size()) {
    const uint32_t n = uint8_t(bytes[i]) << 16;
    out += kAlphabet[(n >> 18) & 63], out += kAlphabet[(n >> 12) & 63], out += "==";
  } else if (i + 2 == bytes.size()) {
    const uint32_t n = (uint8_t(bytes[i]) << 16) | (uint8_t(bytes[i + 1]) << 8);
    out += kAlphabet[(n >> 18) & 63], out += kAlphabet[(n >> 12) & 63], out += kAlphabet[(n >> 6) & 63], out += "=";
  }
  return out;
}

// A glTF document written by hand: accessors over one embedded buffer.
struct GltfDoc {
  // Start is static, so it can serve as this member's initialiser before the rest of the object
  // exists. The scene it makes has node 0 as its one root, so a test's other nodes are reached as
  // descendants of node 0 or by adding them to the scene.
  nlohmann::json doc = Start();
  static nlohmann::json Start() {
    nlohmann::json d, scene;
    d["asset"]["version"] = "2.0";
    d["scene"] = 0;
    scene["nodes"] = {0};
    d["scenes"].push_back(scene);
    return d;
  }
  std::string blob;

  // Appends the values to the blob and describes them with one new view and one new accessor,
  // whose index it returns. The count is passed in because glTF counts whole elements, not
  // components: nine floats of type VEC3 are 3. Views and accessors grow together, so both have
  // the same index.
  template <class T>
  int Accessor(const std::vector<T>& values, const char* type, int componentType, int count) {
    while (blob.size() % 4) blob += '\0';
    // Taken after the padding, so every view starts on a multiple of 4, as float components need.
    // Three 16-bit indices at offset 144 end at 150, and the next view starts at 152.
    const size_t offset = blob.size();
    blob.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
    nlohmann::json view, accessor;
    view["buffer"] = 0;
    view["byteOffset"] = offset;
    view["byteLength"] = values.size() * sizeof(T);
    doc["bufferViews"].push_back(view);
    accessor["bufferView"] = doc["bufferViews"].size() - 1;
    accessor["componentType"] = componentType;
    accessor["count"] = count;
    accessor["type"] = type;
    doc["accessors"].push_back(accessor);
    return static_cast<int>(doc["accessors"].size()) - 1;
  }
  // The component type 5126 is glTF's 32-bit float, and width is the number of floats in one
  // element, so v must hold a whole number of elements.
  int Floats(const std::vector<float>& v, const char* type, int width) {
    return Accessor(v, type, 5126, static_cast<int>(v.size()) / width);
  }
  int Indices(const std::vector<uint16_t>& v) { return Accessor(v, "SCALAR", 5123, static_cast<int>(v.size())); }
  // The buffer is added to a copy of the document. The blob can therefore keep growing after a
  // call, and a second call still writes exactly one buffer, the index 0 that every view names.
  std::string Text() {
    nlohmann::json d = doc;
    nlohmann::json buffer;
    buffer["byteLength"] = blob.size();
    buffer["uri"] = "data:application/octet-stream;base64," + Base64(blob);
    d["buffers"].push_back(buffer);
    return d.dump();
  }
};

// One triangle facing glTF's +Z (counter-clockwise seen from there), red at its first
// corner, under a node moved to (1, 2, 3) and turned 90 degrees about +Y, below a root.
GltfDoc Triangle() {
  GltfDoc g;
  // The order of these calls fixes the accessor indices: 0 positions, 1 normals, 2 colours, 3
  // texture coordinates, 4 triangle indices. The tests of bad input edit accessors and views by
  // these numbers, so a new accessor belongs at the end.
  const int pos = g.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
  const int nor = g.Floats({0, 0, 1, 0, 0, 1, 0, 0, 1}, "VEC3", 3);
  const int col = g.Floats({1, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1}, "VEC4", 4);
  const int uv = g.Floats({0, 0, 1, 0, 0, 1}, "VEC2", 2);
  const int idx = g.Indices({0, 1, 2});
  nlohmann::json prim;
  // A braced list of pairs that each start with a string becomes a JSON object; other braced lists
  // here, such as the node's children, become arrays.
  prim["attributes"] = {{"POSITION", pos}, {"NORMAL", nor}, {"COLOR_0", col}, {"TEXCOORD_0", uv}};
  prim["indices"] = idx;
  prim["material"] = 0;
  nlohmann::json mesh;
  mesh["name"] = "tri";
  mesh["primitives"].push_back(prim);
  g.doc["meshes"].push_back(mesh);
  nlohmann::json material;
  material["name"] = "M_Red";
  material["pbrMetallicRoughness"]["baseColorFactor"] = {1, 0.5, 0.25, 1};
  g.doc["materials"].push_back(material);
  // A quaternion holds the sine and cosine of half the angle. For 90 degrees both are sqrt(0.5),
  // and glTF stores them in the order x, y, z, w.
  const float s = std::sqrt(0.5f);
  nlohmann::json root, arm;
  root["name"] = "Root";
  root["children"] = {1};
  arm["name"] = "Arm";
  arm["mesh"] = 0;
  arm["translation"] = {1, 2, 3};
  arm["rotation"] = {0, s, 0, s};
  // Node 0 is the root and node 1 the arm. Later tests point animation channels, skin joints and
  // broken children at these indices.
  g.doc["nodes"] = {root, arm};
  return g;
}

class ModelAssetTest : public ::testing::Test {
 protected:
  // Instantiating a model and playing its clips work with components such as ModelNode, so the
  // platform's types are registered before each test body runs. The engine member already exists
  // by then.
  void SetUp() override { RegisterPlatformComponents(); }
  Engine engine;
};

TEST_F(ModelAssetTest, MirrorsIntoTheEngineSpaceWithFrontFacesStillOut) {
  GltfDoc g = Triangle();
  auto model = ModelAsset::Parse(g.Text(), "tri.gltf");
  ASSERT_TRUE(model);
  ASSERT_EQ(model->meshes().size(), 1u);
  const Mesh& mesh = *model->meshes()[0];
  ASSERT_EQ(mesh.vertices().size(), 3u);
  EXPECT_EQ(mesh.vertices()[1], glm::vec3(-1, 0, 0));  // mirrored in X
  EXPECT_EQ(mesh.normals()[0], glm::vec3(0, 0, 1));
  EXPECT_EQ(mesh.uv()[1], glm::vec2(1, 1));  // V runs up from the bottom
  EXPECT_EQ(mesh.colors()[0], (Color32{255, 0, 0, 255}));
  const auto& t = mesh.triangles(0);
  ASSERT_EQ(t.size(), 3u);
  // Mirroring X alone would turn the triangle inside out: with the file's order 0, 1, 2 the cross
  // product of (-1, 0, 0) and (0, 1, 0) is (0, 0, -1), against the normal. The importer has to
  // reverse the winding too. The check uses the geometry, so it accepts whichever corner the
  // triangle starts from.
  const glm::vec3 a = mesh.vertices()[t[0]], b = mesh.vertices()[t[1]], c = mesh.vertices()[t[2]];
  EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh.normals()[0]), 0.0f) << "the front face points along its normal";

  const int arm = model->FindNode("Arm");
  ASSERT_GE(arm, 0);
  const ModelAsset::Node& node = model->nodes()[static_cast<size_t>(arm)];
  EXPECT_EQ(node.parent, model->FindNode("Root"));
  EXPECT_EQ(node.path, "Root/Arm");
  // Node translations are mirrored like vertices: x changes sign while y and z stay.
  EXPECT_EQ(node.position, glm::vec3(-1, 2, 3));
  // glTF's turn takes +Z to +X; mirrored, the engine's takes +Z to -X.
  const glm::vec3 forward = node.rotation * glm::vec3(0, 0, 1);
  EXPECT_NEAR(forward.x, -1.0f, 1e-5f);
  EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
}

TEST_F(ModelAssetTest, InstantiateBuildsTheTreeWithRenderersAndSkinnedBones) {
  GltfDoc g = Triangle();
  // A second mesh skinned to the two nodes, every vertex on joint 1.
  const int pos = g.Floats({0, 0, 0, 1, 0, 0, 0, 1, 0}, "VEC3", 3);
  // Four joint slots of one unsigned byte (component type 5121) for each of the 3 vertices. Only
  // the first slot counts, as the weights below are 1 there and 0 in the other three.
  const int joints = g.Accessor(std::vector<uint8_t>{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 5121, 3);
  const int weights = g.Floats({1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}, "VEC4", 4);
  std::vector<float> binds;
  // Writes two column-major 4x4 matrices. Indices 0, 5, 10 and 15 are the diagonal, and index 12
  // is the x of the fourth column, so each is a move by 2 along X.
  for (int j = 0; j < 2; ++j)
    for (int i = 0; i < 16; ++i) binds.push_back(i % 5 == 0 ? 1.0f : (i == 12 ? 2.0f : 0.0f));
  const int inverse = g.Floats(binds, "MAT4", 16);
  nlohmann::json prim, mesh, skin, node;
  // This primitive has no normals, indices or material, and the model must still load.
  prim["attributes"] = {{"POSITION", pos}, {"JOINTS_0", joints}, {"WEIGHTS_0", weights}};
  mesh["primitives"].push_back(prim);
  g.doc["meshes"].push_back(mesh);
  // The values in JOINTS_0 are places in this list, not node numbers. Here the two agree: joint 0
  // is the root and joint 1 the arm.
  skin["joints"] = {0, 1};
  skin["inverseBindMatrices"] = inverse;
  g.doc["skins"].push_back(skin);
  // Index 2 is the node pushed a few lines below. The document is read as a whole only in Parse,
  // so the order of these edits doesn't matter.
  g.doc["nodes"][0]["children"].push_back(2);
  node["name"] = "Skin";
  node["mesh"] = 1;
  node["skin"] = 0;
  g.doc["nodes"].push_back(node);
  auto model = ModelAsset::Parse(g.Text(), "skinned.gltf");
  ASSERT_TRUE(model);

  GameObject* root = model->Instantiate(nullptr);
  ASSERT_TRUE(root);
  // The instance gets an object of its own above the file's nodes, named by the label given to
  // Parse, so paths below it start with the file's root node.
  EXPECT_EQ(root->name(), "skinned.gltf");
  GameObject* arm = root->Find("Root/Arm");
  ASSERT_TRUE(arm);
  EXPECT_EQ(arm->transform().localPosition(), glm::vec3(-1, 2, 3));
  auto* filter = arm->GetComponent<MeshFilter>();
  auto* renderer = arm->GetComponent<MeshRenderer>();
  ASSERT_TRUE(filter && renderer);
  // The same mesh pointer as the model's: an instance shares the mesh instead of copying it.
  EXPECT_EQ(filter->sharedMesh(), model->meshes()[0]);
  ASSERT_EQ(renderer->materials().size(), 1u);
  EXPECT_EQ(renderer->materials()[0]->name(), "M_Red");
  EXPECT_EQ(renderer->materials()[0]->GetColor("_Color"), glm::vec4(1, 0.5f, 0.25f, 1));

  auto* skinned = root->Find("Root/Skin")->GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(skinned);
  ASSERT_EQ(skinned->bones().size(), 2u);
  // Bones follow the order of the skin's joint list and refer to the objects of this very
  // instance.
  EXPECT_EQ(skinned->bones()[1].Get(), arm);
  const Mesh& skinMesh = *skinned->sharedMesh();
  ASSERT_TRUE(skinMesh.isSkinned());
  EXPECT_EQ(skinMesh.boneWeights()[2].index[0], 1);
  EXPECT_EQ(skinMesh.boneWeights()[2].weight[0], 1.0f);
  // The fourth column of a bind pose is its translation, so the 2 along X written above comes back
  // as -2.
  EXPECT_EQ(skinMesh.bindposes()[0][3], glm::vec4(-2, 0, 0, 1)) << "bind poses are mirrored too";
}

TEST_F(ModelAssetTest, ChannelsBecomeClipsTheAnimatorAndModelPosePlay) {
  GltfDoc g = Triangle();
  const int times = g.Floats({0, 1}, "SCALAR", 1);
  const int moves = g.Floats({0, 0, 0, 2, 4, 0}, "VEC3", 3);
  const int stepTimes = g.Floats({0, 0.5f}, "SCALAR", 1);
  const float s = std::sqrt(0.5f);
  const int turns = g.Floats({0, 0, 0, 1, s, 0, 0, s}, "VEC4", 4);
  nlohmann::json animation, move, turn, moveChannel, turnChannel;
  animation["name"] = "Swing";
  // With no interpolation named, glTF takes a sampler as linear; the turn's sampler below asks for
  // STEP.
  move["input"] = times;
  move["output"] = moves;
  turn["input"] = stepTimes;
  turn["output"] = turns;
  turn["interpolation"] = "STEP";
  animation["samplers"] = {move, turn};
  moveChannel["sampler"] = 0;
  moveChannel["target"]["node"] = 1;
  moveChannel["target"]["path"] = "translation";
  turnChannel["sampler"] = 1;
  turnChannel["target"]["node"] = 1;
  turnChannel["target"]["path"] = "rotation";
  animation["channels"] = {moveChannel, turnChannel};
  g.doc["animations"].push_back(animation);
  auto model = ModelAsset::Parse(g.Text(), "swing.gltf");
  ASSERT_TRUE(model);
  auto clip = model->FindClip("Swing");
  ASSERT_TRUE(clip);
  // The two samplers end at 1 and 0.5 seconds, and the clip lasts as long as the longer one.
  EXPECT_DOUBLE_EQ(clip->length, 1.0);
  ASSERT_EQ(clip->curves.size(), 2u);
  EXPECT_EQ(clip->curves[0].path, "Root/Arm");
  EXPECT_EQ(clip->curves[0].component, "ModelNode");

  GameObject* root = model->Instantiate(nullptr);
  GameObject* arm = root->Find("Root/Arm");
  ASSERT_TRUE(arm && arm->GetComponent<ModelNode>());

  // The Animator plays it from a controller's slot.
  auto controller = AnimatorController::Parse(
      R"({"clips": [{"name": "Slot", "length": 1}], "layers": [{"name": "Base", "states": [{"name": "S", "clip": "Slot"}]}]})",
      "Swing.json");
  ASSERT_TRUE(controller);
  auto overrides = std::make_shared<AnimatorOverrideController>(controller);
  // The controller's own "Slot" clip has a length but no curves, so any movement seen below comes
  // from the model's clip put in its place.
  overrides->SetClip("Slot", clip);
  // The curve paths begin with "Root/Arm", so the Animator has to sit on the instance's top object
  // for them to be found.
  Animator* animator = root->AddComponent<Animator>();
  animator->SetOverrideController(overrides);
  animator->Advance(0.0);
  animator->Advance(0.25);
  // A quarter of the way from (0, 0, 0) to (2, 4, 0) is (0.5, 1, 0), and x is mirrored. The second
  // turn key lies at 0.5 seconds, so the rotation is still the identity, with w equal to 1.
  EXPECT_NEAR(arm->transform().localPosition().x, -0.5f, 1e-5f);  // linear, mirrored
  EXPECT_NEAR(arm->transform().localPosition().y, 1.0f, 1e-5f);
  EXPECT_NEAR(arm->transform().localRotation().w, 1.0f, 1e-5f) << "a step key holds until the next";
  animator->Advance(0.5);
  EXPECT_NEAR(arm->transform().localRotation().w, s, 1e-5f);

  // ModelPose samples the same curves without an animator, held past the end.
  ModelPose pose;
  // Five seconds is far past the clip's one second, so the last key, (2, 4, 0) with x mirrored, is
  // expected. The Animator left the arm short of that, so the values show that the pose wrote
  // them.
  pose.Apply(*root, clip, 5.0f);
  EXPECT_NEAR(arm->transform().localPosition().x, -2.0f, 1e-5f);
  EXPECT_NEAR(arm->transform().localPosition().y, 4.0f, 1e-5f);
}

TEST_F(ModelAssetTest, BadOrTruncatedInputLogsAndYieldsNothing) {
  const std::string good = Triangle().Text();
  // The unspoiled text must load first; otherwise the refusals below could all come from some
  // other cause.
  ASSERT_TRUE(ModelAsset::Parse(good, "good.gltf"));
  struct Case {
    const char* what;
    std::function<void(nlohmann::json&)> spoil;
  };
  // Each case breaks one thing in the 150-byte buffer or the two-node tree. 1000 positions would
  // need 12000 bytes of a 36-byte view, and three 32-bit indices need 12 bytes of a 6-byte one.
  // Accessor 42 and child 7 don't exist, as there are 5 accessors and 2 nodes.
  const std::vector<Case> cases = {
      {"accessor past its view", [](nlohmann::json& d) { d["accessors"][0]["count"] = 1000; }},
      {"view past its buffer", [](nlohmann::json& d) { d["bufferViews"][0]["byteLength"] = 1 << 20; }},
      {"indices wider than their view", [](nlohmann::json& d) { d["accessors"][4]["componentType"] = 5125; }},
      {"missing accessor", [](nlohmann::json& d) { d["meshes"][0]["primitives"][0]["attributes"]["NORMAL"] = 42; }},
      {"child out of range", [](nlohmann::json& d) { d["nodes"][1]["children"] = {7}; }},
      {"a node its own ancestor", [](nlohmann::json& d) { d["nodes"][1]["children"] = {0}; }},
      {"a child with two parents",
       [](nlohmann::json& d) {
         // A third node also claims the arm as its child. It is listed in the scene as well, so a
         // walk from the scene's roots comes to the arm twice.
         nlohmann::json other;
         other["children"] = {1};
         d["nodes"].push_back(other);
         d["scenes"][0]["nodes"].push_back(2);
       }},
      {"not a finite transform",
       [](nlohmann::json& d) {
         // A quaternion of length 0 stands for no rotation, and normalising it would divide by
         // zero.
         d["nodes"][1]["rotation"] = {0, 0, 0, 0};
       }},
      {"an external buffer", [](nlohmann::json& d) { d["buffers"][0]["uri"] = "../../etc/passwd"; }},
      {"no POSITION", [](nlohmann::json& d) { d["meshes"][0]["primitives"][0]["attributes"].erase("POSITION"); }},
  };
  for (const Case& c : cases) {
    // Each case edits a fresh parse of the good text, so one case's damage doesn't carry over into
    // the next.
    nlohmann::json d = nlohmann::json::parse(good);
    c.spoil(d);
    LogCapture log;
    EXPECT_FALSE(ModelAsset::Parse(d.dump(), "bad.gltf")) << c.what;
    EXPECT_TRUE(log.Contains("model bad.gltf")) << c.what;
  }
  {
    GltfDoc g = Triangle();
    // The new accessor fits its view and its type, so checks of ranges and sizes pass. Only
    // reading the index values shows that 5 has no vertex among the three.
    g.doc["meshes"][0]["primitives"][0]["indices"] = g.Indices({0, 1, 5});
    LogCapture log;
    EXPECT_FALSE(ModelAsset::Parse(g.Text(), "bad.gltf"));
    EXPECT_TRUE(log.Contains("index 5 past 3 vertices"));
  }
  // Every cut of the text, and of a binary container, is refused as well.
  for (size_t cut = 0; cut < good.size(); cut += 7) {
    LogCapture log;
    EXPECT_FALSE(ModelAsset::Parse(good.substr(0, cut), "cut.gltf")) << cut;
  }
  std::string glb = "glTF";
  // After the four letters come the container's version, 2, and its total length. The header
  // claims 4000 bytes, while only 12 + 40 = 52 follow from its start.
  const uint32_t header[2] = {2, 4000};
  glb.append(reinterpret_cast<const char*>(header), sizeof header);
  LogCapture log;
  EXPECT_FALSE(ModelAsset::Parse(glb + good.substr(0, 40), "cut.glb"));
  // The same good bytes are refused when they are offered under the Text asset type.
  EXPECT_FALSE(ModelAsset::FromBytes("tri", AssetType::Text, good));
}

// A damaged model is parsed, and reported in a line of sound length, once: its later
// loads, after its bundle was closed and opened again too, give null at once; the same
// name with repaired bytes (a new download) loads.
TEST_F(ModelAssetTest, ADamagedModelInABundleIsParsedAndReportedOnce) {
  // A control character deep in the buffer's text: the JSON reader quotes all it read.
  std::string damaged = Triangle().Text();
  // The 7 skips "base64," itself, so the text goes in at the start of the payload. The letters are
  // valid there; the raw control character is what JSON forbids inside a string.
  damaged.insert(damaged.find("base64,") + 7, std::string(10000, 'A') + "\x01");
  TempFolder folder("models");
  const std::string path = folder / "model_mesh";
  ASSERT_TRUE(AssetBundleWriter::WriteFile(path, {{"body_101", AssetType::Mesh, damaged}}));
  LogCapture log;
  // Each round asks for the asset three times, twice directly and once asynchronously, so one
  // report has to stand for six failed loads.
  for (int battle = 0; battle < 2; ++battle) {
    auto bundle = AssetBundle::LoadFromFile(path, "model/mesh");
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->TryLoadAsset<ModelAsset>("body_101"));
    EXPECT_FALSE(bundle->LoadAsset<ModelAsset>("body_101"));
    auto later = bundle->LoadAssetAsync<ModelAsset>("body_101");
    // The asynchronous load is looked at after a step, and must by then be finished, with no
    // asset.
    engine.Step(1.0f / 60.0f);
    EXPECT_TRUE(later->isDone() && !later->asset());
    bundle->Unload(true);
  }
  std::vector<std::string> lines;
  for (const LogCapture::Entry& e : log.Entries())
    if (e.message.find("body_101") != std::string::npos) lines.push_back(e.message);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_TRUE(lines[0].starts_with("model body_101: not a valid glTF file: ")) << lines[0];
  // The damage sits behind 10000 characters, so a message quoting all that was read would be far
  // longer than this.
  EXPECT_LT(lines[0].size(), 400u);
  EXPECT_TRUE(lines[0].ends_with(" bytes)")) << "the parser's message is cut: " << lines[0];

  // The path, bundle name and asset name are the same as before; only the bytes differ. A failure
  // remembered by name alone would refuse this load too.
  ASSERT_TRUE(AssetBundleWriter::WriteFile(path, {{"body_101", AssetType::Mesh, Triangle().Text()}}));
  auto repaired = AssetBundle::LoadFromFile(path, "model/mesh");
  ASSERT_TRUE(repaired);
  EXPECT_TRUE(repaired->TryLoadAsset<ModelAsset>("body_101"));
}

}  // namespace
