/*
 * Checks mesh data and the components that carry it. The first tests work on meshes alone: the
 * built-in shapes, the version that rises with every checked change, the handling of bad indices,
 * and the exchange of whole geometry lists. The component tests then run with an engine and
 * registered component types, and follow meshes, materials and bones through copying and through
 * templates. Those templates find a mesh either among the built-in shapes or through a loader
 * installed for the test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/PlatformComponents.h"
#include "platform/Template.h"

namespace {

// Every triangle of a procedural mesh is in range, not degenerate, and winds so that
// cross(b - a, c - a) points away from the centre (the front-face rule renderers cull by).
TEST(MeshTest, ProceduralMeshesFaceOutwardWithUnitNormalsAndTightBounds) {
  struct Case {
    const char* name;
    std::shared_ptr<Mesh> mesh;
    // The cube has 6 faces of 2 triangles. The plane has 3 x 3 cells of 2, so 18. The sphere has 8
    // x 4 cells of 2, so 64, less one triangle per segment at each pole where a cell edge shrinks
    // to a point, so 48.
    size_t triangles;
    MeshBounds bounds;
  } cases[] = {
      {"cube", Mesh::Cube(2.0f), 12, {{-1, -1, -1}, {1, 1, 1}}},
      {"plane", Mesh::Plane(4.0f, 3), 18, {{-2, 0, -2}, {2, 0, 2}}},
      {"sphere", Mesh::Sphere(1.0f, 8, 4), 8 * 4 * 2 - 2 * 8, {{-1, -1, -1}, {1, 1, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh& m = *c.mesh;
    EXPECT_EQ(m.triangleCount(), c.triangles);
    EXPECT_EQ(m.normals().size(), m.vertices().size());
    EXPECT_EQ(m.uv().size(), m.vertices().size());
    EXPECT_EQ(m.colors().size(), m.vertices().size());
    for (int axis = 0; axis < 3; ++axis) {
      EXPECT_NEAR(m.bounds().min[axis], c.bounds.min[axis], 1e-5f);
      EXPECT_NEAR(m.bounds().max[axis], c.bounds.max[axis], 1e-5f);
    }
    for (const glm::vec3& n : m.normals()) EXPECT_NEAR(glm::length(n), 1.0f, 1e-5f);
    const auto& t = m.triangles(0);
    for (size_t i = 0; i < t.size(); i += 3) {
      // This has to be an assertion that ends the test, because the next line indexes the vertices
      // with these values.
      ASSERT_LT(std::max({t[i], t[i + 1], t[i + 2]}), m.vertices().size());
      const glm::vec3 a = m.vertices()[t[i]], b = m.vertices()[t[i + 1]], d = m.vertices()[t[i + 2]];
      const glm::vec3 face = glm::cross(b - a, d - a);
      // The cube and sphere are centred on the origin, so a triangle's midpoint points outward.
      // The plane passes through the origin, where the midpoint lies in the plane and the dot
      // product would be 0, so up is used.
      const glm::vec3 out = std::string(c.name) == "plane" ? glm::vec3(0, 1, 0) : (a + b + d) / 3.0f;
      // The strict comparison also catches a degenerate triangle, whose cross product is zero.
      EXPECT_GT(glm::dot(face, out), 0.0f) << "triangle " << i / 3;
      EXPECT_GT(glm::dot(face, m.normals()[t[i]]), 0.0f) << "triangle " << i / 3;
    }
  }
}

// Versions are compared only as greater than before, so a setter may raise them by more than one.
TEST(MeshTest, ChangesBumpTheVersionAndBadIndicesAreKeptInBounds) {
  Mesh a("a");
  Mesh b("b");
  EXPECT_NE(a.id(), b.id());
  uint64_t v = a.version();
  a.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  EXPECT_GT(a.version(), v);
  v = a.version();
  // A trailing partial triangle is dropped; sub-meshes up to the index appear.
  a.SetTriangles({0, 1, 2, 0, 1}, 1);
  EXPECT_GT(a.version(), v);
  EXPECT_EQ(a.subMeshCount(), 2);
  EXPECT_TRUE(a.triangles(0).empty());
  EXPECT_EQ(a.triangles(1), (std::vector<uint32_t>{0, 1, 2}));
  // Reading a sub-mesh that does not exist, negative index included, gives an empty list.
  EXPECT_TRUE(a.triangles(7).empty());
  EXPECT_TRUE(a.triangles(-1).empty());
  a.SetTriangles({0, 1, 2}, Mesh::kSubMeshLimit);  // refused, logged
  a.SetTriangles({0, 1, 2}, -1);
  // An index at the limit or below zero changes nothing, so the count is still 2.
  EXPECT_EQ(a.subMeshCount(), 2);

  // Normals from triangles skip ones reaching past the vertices.
  a.SetTriangles({0, 1, 2, 0, 1, 99}, 0);
  a.RecalculateNormals();
  ASSERT_EQ(a.normals().size(), 3u);
  // For the triangle (0,0,0), (0,1,0), (1,0,0) the cross product is (0,1,0) x (1,0,0) = (0,0,-1),
  // so each of its corners gets a normal along -z.
  for (const glm::vec3& n : a.normals()) EXPECT_NEAR(n.z, -1.0f, 1e-6f);
  EXPECT_EQ(a.bounds().max, glm::vec3(1, 1, 0));
}

// A swap is the four setters at once, and hands back the lists the mesh held.
TEST(MeshTest, SwappedGeometryIsTakenAsTheSettersTakeItAndTheOldListsComeBack) {
  // The mesh starts with values unlike the new ones in every list, so it is plain below which side
  // holds which data after the swap.
  Mesh mesh("gauge");
  mesh.SetVertices({{5, 5, 5}});
  mesh.SetUv({{0.5f, 0.5f}});
  mesh.SetColors({Color32{1, 2, 3, 4}});
  mesh.SetTriangles({0, 0, 0});
  const uint64_t before = mesh.version();
  std::vector<glm::vec3> vertices{{0, 0, 0}, {0, 2, 0}, {3, 0, -1}};
  std::vector<glm::vec2> uv{{0, 0}, {0, 1}, {1, 0}};
  std::vector<Color32> colors(3, Color32{9, 9, 9, 9});
  std::vector<uint32_t> triangles{0, 1, 2, 2, 1};  // a trailing partial triangle
  mesh.SwapGeometry(vertices, uv, colors, triangles);
  EXPECT_GT(mesh.version(), before);
  EXPECT_EQ(mesh.vertices().size(), 3u);
  EXPECT_EQ(mesh.uv().size(), 3u);
  EXPECT_EQ(mesh.colors().size(), 3u);
  EXPECT_EQ(mesh.triangles(), (std::vector<uint32_t>{0, 1, 2}));
  // The bounds follow the new vertices: the lowest z is -1, and the highest x and y are 3 and 2.
  EXPECT_EQ(mesh.bounds().min, glm::vec3(0, 0, -1));
  EXPECT_EQ(mesh.bounds().max, glm::vec3(3, 2, 0));
  // The caller's vectors now hold the mesh's former contents, so code that rebuilds geometry often
  // can use them again.
  EXPECT_EQ(vertices, (std::vector<glm::vec3>{{5, 5, 5}}));
  EXPECT_EQ(uv, (std::vector<glm::vec2>{{0.5f, 0.5f}}));
  EXPECT_EQ(triangles, (std::vector<uint32_t>{0, 0, 0}));
  ASSERT_EQ(colors.size(), 1u);
  EXPECT_EQ(colors[0], (Color32{1, 2, 3, 4}));

  // On a mesh without sub-meshes the triangles become its first.
  Mesh fresh("fresh");
  // The vectors passed here are the ones handed back above, so the fresh mesh receives the single
  // vertex and the triangle 0 0 0.
  fresh.SwapGeometry(vertices, uv, colors, triangles);
  EXPECT_EQ(fresh.subMeshCount(), 1);
  EXPECT_EQ(fresh.triangles(0), (std::vector<uint32_t>{0, 0, 0}));
}

class MeshComponentTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterPlatformComponents(); }
  // The loader is static and outlives the test, while the one installed below refers to a local
  // variable of its test body. Clearing it keeps a later test from calling into a variable that is
  // gone.
  void TearDown() override { Mesh::InstallLoader({}); }
  Engine engine;
};

// Copies share the mesh and materials themselves and point at the copied bones.
TEST_F(MeshComponentTest, InstantiateSharesMeshAndMaterialsAndRemapsBones) {
  auto mesh = Mesh::Cube();
  auto material = std::make_shared<Material>("Body", "Lit");
  material->SetColor("_Color", {1, 0, 0, 1});
  // This object stands outside the tree that is copied, to show what happens to a bone that has no
  // counterpart in the copy.
  GameObject* outside = GameObject::Create("World");
  GameObject* body = GameObject::Create("Body");
  GameObject* hips = GameObject::Create("Hips", body);
  GameObject* skin = GameObject::Create("Skin", body);
  body->AddComponent<MeshFilter>()->SetSharedMesh(mesh);
  body->AddComponent<MeshRenderer>()->SetMaterials({material});
  auto* skinned = skin->AddComponent<SkinnedMeshRenderer>();
  skinned->SetSharedMesh(mesh);
  skinned->SetMaterials({material, nullptr});
  skinned->SetBones({Ref<GameObject>(hips), Ref<GameObject>(outside)});
  skinned->SetRootBone(Ref<GameObject>(hips));

  GameObject* copy = Instantiate(*body);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetComponent<MeshFilter>()->sharedMesh(), mesh);
  ASSERT_EQ(copy->GetComponent<MeshRenderer>()->materials().size(), 1u);
  EXPECT_EQ(copy->GetComponent<MeshRenderer>()->materials()[0], material);
  auto* copiedSkin = copy->Find("Skin")->GetComponent<SkinnedMeshRenderer>();
  ASSERT_TRUE(copiedSkin);
  EXPECT_EQ(copiedSkin->sharedMesh(), mesh);
  // The empty material slot is kept, so the slots after it would not move to another index.
  EXPECT_EQ(copiedSkin->materials(), (std::vector<std::shared_ptr<Material>>{material, nullptr}));
  ASSERT_EQ(copiedSkin->bones().size(), 2u);
  // A bone inside the copied tree is replaced by its twin in the copy, while the one outside still
  // points at the original object.
  EXPECT_EQ(copiedSkin->bones()[0].Get(), copy->Find("Hips"));
  EXPECT_EQ(copiedSkin->bones()[1].Get(), outside);
  EXPECT_EQ(copiedSkin->rootBone().Get(), copy->Find("Hips"));
}

TEST_F(MeshComponentTest, TemplatesNameMeshesBuiltInOrThroughTheInstalledLoader) {
  auto model = std::make_shared<Mesh>("Models/Crate");
  // The loader knows one name and returns null for the rest, so it stands for both a found and a
  // missing model.
  Mesh::InstallLoader([&](std::string_view name) { return name == "Models/Crate" ? model : nullptr; });
  auto tree = Template::Parse(R"({"name": "Props", "children": [
      {"name": "A", "components": [{"type": "MeshFilter", "properties": {"mesh": "Sphere"}}]},
      {"name": "B", "components": [{"type": "MeshFilter", "properties": {"mesh": "Models/Crate"}}]},
      {"name": "C", "components": [{"type": "SkinnedMeshRenderer", "properties": {"mesh": "Models/Gone"}}]}]})",
                              "props");
  ASSERT_TRUE(tree);
  LogCapture log;
  GameObject* root = Instantiate(*tree);
  ASSERT_TRUE(root);
  auto a = root->Find("A")->GetComponent<MeshFilter>()->sharedMesh();
  ASSERT_TRUE(a);
  // The installed loader does not know this name, so the mesh can only come from the built-in
  // shapes.
  EXPECT_EQ(a->name(), "Sphere");
  EXPECT_EQ(root->Find("B")->GetComponent<MeshFilter>()->sharedMesh(), model);
  // A mesh that cannot be found leaves the component in place without one, and the log names what
  // was asked for.
  EXPECT_FALSE(root->Find("C")->GetComponent<SkinnedMeshRenderer>()->sharedMesh());
  EXPECT_TRUE(log.Contains("Models/Gone"));
}

}  // namespace
