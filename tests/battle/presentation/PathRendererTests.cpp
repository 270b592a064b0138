/*
 * Checks the ribbon that PathRenderer builds along a cubic Bezier curve: its shape, its life over
 * time and the copy made for drawing. The fixture puts a camera and one object holding the
 * renderer and the path in the scene. The tests pass end points to Setup and read back control
 * points, vertices, uvs and indices. Shape settings are assigned before Setup, because the mesh is
 * read straight after it with no step between. The lifetime test moves time on with Steps, 16 to
 * the second.
 */
#include <cmath>
#include <utility>
#include <vector>

#include <glm/geometric.hpp>

#include "battle/presentation/PathRenderer.h"
#include "battle/presentation/PresentationFixture.h"
#include "platform/Camera.h"
#include "platform/Drawing.h"
#include "platform/Input.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshFilter.h"
#include "platform/MeshRenderer.h"
#include "platform/ParticleSystem.h"
#include "platform/Transform.h"

namespace {

class PathRendererTest : public PresentationFixture {
 protected:
  void SetUp() override {
    PresentationFixture::SetUp();
    // With the view along +Z, a path drawn in the z = 0 plane is seen square on, so its ribbon has
    // to spread within that plane.
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    (void)camera->AddComponent<Camera>();
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});  // looking along +Z
    GameObject* object = GameObject::Create("E_Lightning");
    mRenderer = object->AddComponent<MeshRenderer>();
    mPath = object->AddComponent<PathRenderer>();
  }
  // Compares by distance, so the tolerance covers all three axes together. The index names the
  // failing sample, and -1 marks a check that belongs to no sample.
  static void ExpectNear(const glm::vec3& a, const glm::vec3& b, const char* what, int i = -1) {
    EXPECT_LT(glm::length(a - b), 1e-4f) << what << " " << i << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
  }

  MeshRenderer* mRenderer = nullptr;
  PathRenderer* mPath = nullptr;
};

TEST_F(PathRendererTest, StraightBendFacesTheCameraAlongTheCurve) {
  struct Case {
    PathRenderer::TransformCenter center;
    bool widthByCurve;
  };
  // Both cases run on the same object, so the second Setup also has to move it from one end of the
  // path to the other.
  for (const Case& c : std::vector<Case>{{PathRenderer::TransformCenter::AtBegin, false},
                                         {PathRenderer::TransformCenter::AtEnd, true}}) {
    mPath->centerAt = c.center;
    mPath->widthControlledByCurve = c.widthByCurve;
    mPath->widthOverPath = AnimationCurve::FromPoints({{0.0f, 0.0f}, {1.0f, 2.0f}});
    const glm::vec3 a(0.0f, 1.0f, 0.0f), b(6.0f, 1.0f, 0.0f);
    mPath->Setup(a, b);
    const glm::vec3 placed = c.center == PathRenderer::TransformCenter::AtBegin ? a : b;
    ExpectNear(mPath->transform().position(), placed, "object");

    // With no spread and no twist the bend lies in the plane of the path and up,
    // `curving` (3) above the line at both inner control points.
    const auto& p = mPath->controlPoints();
    ExpectNear(p[0], a, "P0");
    ExpectNear(p[1], {6.0f * 0.333f, 4.0f, 0.0f}, "P1");
    ExpectNear(p[2], {6.0f - 6.0f * 0.333f, 4.0f, 0.0f}, "P2");
    ExpectNear(p[3], b, "P3");

    const PathRenderer::Mesh* mesh = mPath->mesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertices.size(), 32u);
    for (int i = 0; i < PathRenderer::numSamples; ++i) {
      const float t = static_cast<float>(i) / 15.0f;
      const glm::vec3 left = mesh->vertices[2 * i], right = mesh->vertices[2 * i + 1];
      // Vertices are local to the object while control points are in world space, so the object's
      // position is taken off before comparing.
      const glm::vec3 centre = PathRenderer::Bezier3(t, p[0], p[1], p[2], p[3]) - placed;
      ExpectNear((left + right) * 0.5f, centre, "centre", i);
      // The two-key curve eases with flat ends, as 3t² - 2t³ scaled to 2. At sample 5, t = 1/3
      // gives 2 × 7/27, about 0.519, and half of that is a width of about 0.259. Without the curve
      // the width stays 0.5.
      const float expectedWidth = 0.5f * (c.widthByCurve ? 2.0f * (3.0f * t * t - 2.0f * t * t * t) : 1.0f);
      EXPECT_NEAR(glm::length(right - left), expectedWidth, 1e-4f) << i;
      // Across the curve and across the view: in the picture plane, square to the tangent.
      EXPECT_NEAR(left.z, 0.0f, 1e-5f) << i;
      const glm::vec3 tangent = PathRenderer::BezierTangent3(t, p[0], p[1], p[2], p[3]);
      // With the width curve the first sample has no width, and normalizing a zero vector would
      // give NaN. The tiny z keeps the length above zero, and since the tangent has no z it leaves
      // the dot product at 0.
      EXPECT_NEAR(glm::dot(glm::normalize(right - left + glm::vec3(0.0f, 0.0f, 1e-9f)), glm::normalize(tangent)), 0.0f,
                  1e-4f)
          << i;
    }
    EXPECT_TRUE(mPath->playing());
    EXPECT_TRUE(mRenderer->enabled());
  }
}

TEST_F(PathRendererTest, LifetimeScrollErosionAndASecondSetupOnTheSameMesh) {
  GameObject* child = GameObject::Create("Sparks", &mPath->gameObject());
  auto* sparks = child->AddComponent<ParticleSystem>();
  // One burst, no steady rate and a lifetime far beyond the test: a count of 5 can then only come
  // from the restart.
  sparks->burstCount = 5;
  sparks->rateOverTime = 0.0f;
  sparks->startLifetime = 10.0f;
  sparks->looping = false;
  mPath->Setup({0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f});
  EXPECT_EQ(sparks->particleCount(), 5);  // the child effect restarts with the path

  Steps(16);  // age 1 s of 2: the scroll curve (1 to -1) is half way
  // The pointer is kept through the whole test, so the later checks also show that neither
  // finishing nor a second Setup replaces the mesh.
  const PathRenderer::Mesh* mesh = mPath->mesh();
  EXPECT_NEAR(mesh->uv0[0].x, 0.0f, 1e-6f);
  EXPECT_NEAR(mesh->uv1[0].w, 0.5f, 1e-6f);
  Steps(16);  // age exactly 2: still showing
  EXPECT_TRUE(mPath->playing());
  Steps(1);  // past 2 s: hidden in this frame, the texture at the curves' ends
  EXPECT_FALSE(mPath->playing());
  EXPECT_FALSE(mRenderer->enabled());
  EXPECT_EQ(mesh->uv0[0], glm::vec4(-1.0f, 0.0f, 0.0f, 0.0f));
  EXPECT_EQ(mesh->uv0[31], glm::vec4(0.0f, 1.0f, 0.0f, 0.0f));  // u = -1 + 15/15 × tileScale
  EXPECT_EQ(mesh->uv1[31].w, 1.0f);
  // A finished ribbon's texture still follows its settings.
  mPath->tileScale = 2.0f;
  Steps(1);
  // The last vertex follows the same sum as before: -1 + 15/15 × 2 = 1.
  EXPECT_EQ(mesh->uv0[31], glm::vec4(1.0f, 1.0f, 0.0f, 0.0f));

  // The V key draws a new arc from v0 to v1 on the same mesh.
  mPath->v0 = {1.0f, 0.0f, 0.0f};
  mPath->v1 = {1.0f, 0.0f, 5.0f};
  Input::InjectKeyPress(KeyCode::V);
  Steps(1);
  EXPECT_EQ(mPath->mesh(), mesh);
  EXPECT_EQ(mesh->vertices.size(), 32u);
  // 16 samples leave 15 gaps, each with two triangles: 15 × 6 = 90 indices.
  EXPECT_EQ(mesh->indices.size(), 90u);
  EXPECT_EQ(mPath->transform().position(), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_TRUE(mPath->playing());
  EXPECT_TRUE(mRenderer->enabled());
  // Sample i owns vertices 2i and 2i + 1, so the first quad joins 0, 1 to 2, 3 and the next one
  // repeats the pattern shifted by 2.
  EXPECT_EQ(std::vector<uint16_t>(mesh->indices.begin(), mesh->indices.begin() + 12),
            (std::vector<uint16_t>{0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3}));
}

// In these cases a cross product with up or with the view direction, or the normalizing of a
// zero-length path, can degenerate into NaN.
TEST_F(PathRendererTest, PathsAlongUpOrTheViewStayFinite) {
  for (auto [from, to] : std::vector<std::pair<glm::vec3, glm::vec3>>{
           {{0.0f, 10.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},  // a bolt from the sky
           {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 8.0f}},   // straight away from the camera
           {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}}}) {
    mPath->Setup(from, to);
    for (const glm::vec3& v : mPath->mesh()->vertices)
      ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) << from.y << " " << to.z;
  }
}

TEST_F(PathRendererTest, BezierPointAndTangentClampTheirParameter) {
  const glm::vec3 p0(0.0f), p1(1.0f, 2.0f, 0.0f), p2(3.0f, 2.0f, 1.0f), p3(4.0f, 0.0f, 0.0f);
  for (float t : {0.0f, 0.25f, 0.5f, 0.9f}) {
    // The forward difference is off by about h/2 times the second derivative, at most near 0.009
    // for these points, which the 0.02 limit leaves room for. The last t is 0.9 so that t + h
    // stays below 1, where clamping would flatten the difference.
    const float h = 1e-3f;
    const glm::vec3 numeric =
        (PathRenderer::Bezier3(t + h, p0, p1, p2, p3) - PathRenderer::Bezier3(t, p0, p1, p2, p3)) / h;
    EXPECT_LT(glm::length(numeric - PathRenderer::BezierTangent3(t, p0, p1, p2, p3)), 0.02f) << t;
  }
  EXPECT_EQ(PathRenderer::Bezier3(-1.0f, p0, p1, p2, p3), p0);
  EXPECT_EQ(PathRenderer::Bezier3(2.0f, p0, p1, p2, p3), p3);
  // A parameter of 5 is clamped to 1, where the derivative of a cubic Bezier is three times its
  // last control leg.
  EXPECT_EQ(PathRenderer::BezierTangent3(5.0f, p0, p1, p2, p3), 3.0f * (p3 - p2));
}

}  // namespace

TEST_F(PathRendererTest, DrawnRunsCopyTheStripIntoTheMeshFilterOnlyThen) {
  mPath->Setup({0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f});
  EXPECT_FALSE(mPath->gameObject().GetComponent<MeshFilter>()) << "headless: nothing to draw is made";

  Drawing::SetActive(true);
  mPath->Setup({0.0f, 0.0f, 0.0f}, {4.0f, 1.0f, 0.0f});
  mPath->Setup({0.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 3.0f});  // the second Setup refills the same mesh
  // Switched off before the ASSERT lines, which leave the test on failure and would otherwise skip
  // this.
  Drawing::SetActive(false);
  const auto* filter = mPath->gameObject().GetComponent<MeshFilter>();
  ASSERT_TRUE(filter && filter->sharedMesh());
  const ::Mesh& shown = *filter->sharedMesh();
  EXPECT_EQ(shown.vertices(), mPath->mesh()->vertices);
  // The strip's 90 indices appear twice, 180 in all, so the ribbon can be seen from either side.
  EXPECT_EQ(shown.triangles(0).size(), 2 * mPath->mesh()->indices.size()) << "both faces";
  ASSERT_EQ(mRenderer->materials().size(), 1u);
  EXPECT_EQ(mRenderer->materials()[0]->shaderName(), "Particles/Additive");
}
