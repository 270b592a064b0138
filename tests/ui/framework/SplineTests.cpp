/*
 * Checks the joint spline and the two graphics drawn along it, from single samples up to whole
 * meshes. The fixture gives a root object a spline in its default closed shape and counts its
 * change events in mChanges. Tests reshape the spline with MakeOpen, hang a path or fill under the
 * root with AddGraphic, and read the vertices that BuildMesh leaves in a VertexHelper. Sprites
 * live in an atlas shared by the process, so the fixture clears it before and after. The vertex
 * indices in the mesh tests rest on 65 samples along the curve and 12 path vertices per strip.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Texture2D.h"
#include "platform/VertexHelper.h"
#include "ui/framework/UIFrameworkComponents.h"
#include "ui/framework/UISpline.h"
#include "ui/framework/UISplineFill.h"
#include "ui/framework/UISplinePath.h"

namespace {

using Joint = UISpline::Joint;

void ExpectNearPoint(const glm::vec3& a, const glm::vec3& b, const std::string& what, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

// An empty mesh passes, so callers check the vertex count as well. Colours are not looked at.
bool SplineMeshFinite(const VertexHelper& vh) {
  for (const UIVertex& v : vh.vertices())
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z) ||
        !std::isfinite(v.uv0.x) || !std::isfinite(v.uv0.y))
      return false;
  return true;
}

class SplineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterUIFrameworkComponents();
    SpriteAtlas::Clear();
    mRoot = GameObject::Create("Root");
    (void)mRoot->AddComponent<RectTransform>();
    mSpline = mRoot->AddComponent<UISpline>();
    // Stays subscribed for the whole test, so a listener count on this spline includes it.
    mSpline->OnSplineChange.AddListener([this] { ++mChanges; });
  }
  void TearDown() override { SpriteAtlas::Clear(); }

  // An open spline through the points, its handles a third of the way to each neighbour.
  void MakeOpen(const std::vector<glm::vec3>& points) {
    std::vector<std::shared_ptr<Joint>> joints;
    for (size_t i = 0; i < points.size(); ++i) {
      // An end point serves as its own missing neighbour, which gives a zero handle there. For (0,
      // 0), (100, 0), (100, 100) the middle joint gets handles (-33.3, 0) and (0, 33.3); they are
      // not opposite, so the joints are made with smooth off.
      const glm::vec3 prev = i > 0 ? points[i - 1] : points[i];
      const glm::vec3 next = i + 1 < points.size() ? points[i + 1] : points[i];
      joints.push_back(std::make_shared<Joint>(points[i], (prev - points[i]) / 3.0f, (next - points[i]) / 3.0f, false));
    }
    mSpline->SetEnclosed(false);
    ASSERT_TRUE(mSpline->SetJoints(std::move(joints)));
    // Drops the events of the setup itself, so that tests count from zero.
    mChanges = 0;
  }

  // Loads a 100x50 atlas holding "Band": rect 0,0,40,20 with the given border.
  static void LoadBandSprite(const std::string& border) {
    // The border is pasted into the JSON as text, in pixels: left, bottom, right, top.
    auto texture = std::make_shared<Texture2D>("Band.png", 100, 50, Texture2D::Format::RGBA32);
    const std::string json = R"({"name": "Band", "texture": "Band.png", "width": 100, "height": 50,
      "sprites": {"Band": {"rect": [0, 0, 40, 20], "border": )" +
                             border + "}}}";
    ASSERT_TRUE(SpriteAtlas::Load(json, texture, "Band.json"));
  }

  // Gives the graphic a child object of its own, so that a path and a fill can follow one spline
  // in the same test. The object holds the component; callers borrow the pointer.
  template <class G>
  G* AddGraphic() {
    GameObject* o = GameObject::Create("Graphic", mRoot);
    (void)o->AddComponent<RectTransform>();
    G* g = o->AddComponent<G>();
    g->SetSpline(mSpline);
    return g;
  }

  Engine mEngine;
  GameObject* mRoot = nullptr;
  UISpline* mSpline = nullptr;
  int mChanges = 0;
};

// The default loop has four segments, each a quarter of the parameter range, so t = 0.25 falls on
// joint 1 at (50, 0).
TEST_F(SplineTest, DefaultShapeAndParameterMapping) {
  ExpectNearPoint(mSpline->Sample(0.0f), {0, 50, 0}, "t = 0");
  // The normal belongs to the Sample call just before, so this check must directly follow t = 0.
  // The curve leaves (0, 50) along +x, and +x turned clockwise is (0, -1).
  ExpectNearPoint(mSpline->currentNormal(), {0, -1, 0}, "normal at t = 0 points into the clockwise loop");
  ExpectNearPoint(mSpline->Sample(0.25f), {50, 0, 0}, "t = 0.25");
  ExpectNearPoint(mSpline->Sample(1.0f), {0, 50, 0}, "t = 1 closes on joint 0");
  ExpectNearPoint(mSpline->Sample(std::numeric_limits<float>::quiet_NaN()), {0, 50, 0}, "NaN lands on the start");

  MakeOpen({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  EXPECT_EQ(mSpline->segmentCount(), 2);
  ExpectNearPoint(mSpline->Sample(1.0f), {100, 100, 0}, "open t = 1");
  ExpectNearPoint(mSpline->Sample(-0.5f), {0, 0, 0}, "open t < 0");
  // Three open joints make two segments, so index 7 is clamped to 1. GetJoint does not clamp: it
  // gives null past either end.
  ExpectNearPoint(mSpline->Sample(7, 0.5f), mSpline->Sample(1, 0.5f), "segment index clamped");
  EXPECT_EQ(mSpline->GetJoint(3), nullptr);
  EXPECT_EQ(mSpline->GetJoint(-1), nullptr);
  EXPECT_EQ(mSpline->IndexOfJoint(mSpline->GetJoint(2)), 2);
  Joint stranger;
  EXPECT_EQ(mSpline->IndexOfJoint(&stranger), -1);
}

// After a split, the two halves sample exactly the old segment.
TEST_F(SplineTest, InsertedJointKeepsTheCurve) {
  struct Case {
    bool enclosed;
    int seg;
    // The split is held between 0.1 and 0.9: asking for 0.05 splits at 0.1, and asking for 0.95
    // splits at 0.9.
    float t, usedT;
    int newIndex;   // where the new joint lands
    int firstHalf;  // the segment that now runs from the old start to the new joint
  };
  // Splitting the closing segment 3 puts the new joint at index 0 and moves the others up by one.
  // The old joint 3 becomes joint 4, so the first half is now segment 4.
  for (const Case c : {Case{true, 1, 0.3f, 0.3f, 2, 1}, Case{true, 0, 0.05f, 0.1f, 1, 0},
                       Case{true, 3, 0.5f, 0.5f, 0, 4}, Case{false, 1, 0.95f, 0.9f, 2, 1}}) {
    SCOPED_TRACE(testing::Message() << "segment " << c.seg << " at " << c.t);
    auto joint = [](glm::vec3 p, glm::vec3 in, glm::vec3 out) { return std::make_shared<Joint>(p, in, out, true); };
    // The default loop with some handles of other lengths, so that the halves differ.
    mSpline->SetJoints({joint({0, 50, 0}, {-25, 0, 0}, {25, 0, 0}), joint({50, 0, 0}, {0, 25, 0}, {0, -40, 0}),
                        joint({0, -50, 0}, {25, 0, 0}, {-25, 0, 0}), joint({-50, 0, 0}, {0, -10, 0}, {0, 25, 0})});
    mSpline->SetEnclosed(c.enclosed);
    std::vector<glm::vec3> before;
    // Recorded before the split, because keeping the curve means that the neighbouring joints'
    // handles change.
    for (int i = 0; i <= 20; ++i) before.push_back(mSpline->Sample(c.seg, i / 20.0f));
    mChanges = 0;
    mSpline->InsertJointAt(c.seg, c.t);
    EXPECT_EQ(mChanges, 1);
    ASSERT_EQ(mSpline->jointCount(), 5);
    EXPECT_TRUE(mSpline->GetJoint(c.newIndex)->mSmooth);
    ExpectNearPoint(mSpline->GetJoint(c.newIndex)->position(), mSpline->Sample(c.firstHalf, 1.0f),
                    "the new joint ends the first half");
    // Wraps for the closing segment: (4 + 1) % 5 = 0.
    const int secondHalf = (c.firstHalf + 1) % mSpline->segmentCount();
    for (int i = 0; i <= 20; ++i) {
      const float s = i / 20.0f;
      // Maps the old parameter onto the halves. With a split at 0.3, s = 0.15 is 0.5 of the first
      // half and s = 0.65 is 0.5 of the second.
      const glm::vec3 now = s <= c.usedT ? mSpline->Sample(c.firstHalf, s / c.usedT)
                                         : mSpline->Sample(secondHalf, (s - c.usedT) / (1.0f - c.usedT));
      ExpectNearPoint(now, before[static_cast<size_t>(i)], "sample " + std::to_string(i));
    }
  }
  // An open spline has no closing segment to split: nothing changes.
  MakeOpen({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  // An out-of-range segment is ignored here, whereas Sample clamps it.
  mSpline->InsertJointAt(2, 0.5f);
  mSpline->InsertJointAt(-1, 0.5f);
  EXPECT_EQ(mSpline->jointCount(), 3);
  EXPECT_EQ(mChanges, 0);
  // The whole-curve form maps t as sampling does: t = 0.75 splits segment 1 in its middle.
  const glm::vec3 middle = mSpline->Sample(1, 0.5f);
  // 0.75 of two segments is 1.5, that is segment 1 at 0.5. The expected point is sampled first,
  // since the split shortens segment 1.
  mSpline->InsertJointAt(0.75f);
  ExpectNearPoint(mSpline->GetJoint(2)->position(), middle, "split in segment 1");
}

// Two joints are the minimum. A removal that is refused, or that names an unknown joint or index,
// raises no event.
TEST_F(SplineTest, RemovalKeepsTwoJoints) {
  MakeOpen({{0, 0, 0}, {100, 0, 0}, {100, 100, 0}});
  // Held by pointer: a removal shifts the indices but keeps the other joint objects, so old joint
  // 2 is found at index 1 afterwards.
  Joint* last = mSpline->GetJoint(2);
  Joint stranger;
  mSpline->RemoveJoint(&stranger);
  mSpline->RemoveJointAt(3);
  mSpline->RemoveJointAt(-1);
  EXPECT_EQ(mChanges, 0);
  mSpline->RemoveJointAt(0);
  EXPECT_EQ(mSpline->jointCount(), 2);
  EXPECT_EQ(mSpline->GetJoint(1), last);
  EXPECT_EQ(mChanges, 1);
  mSpline->RemoveJoint(last);
  mSpline->RemoveJointAt(0);
  EXPECT_EQ(mSpline->jointCount(), 2);
  EXPECT_EQ(mChanges, 1);
}

TEST_F(SplineTest, TangentLengthsAndSmoothness) {
  std::vector<glm::vec3> dirsIn, dirsOut;
  for (int i = 0; i < 4; ++i) {
    dirsIn.push_back(glm::normalize(mSpline->GetJoint(i)->incoming()));
    dirsOut.push_back(glm::normalize(mSpline->GetJoint(i)->outgoing()));
  }
  mSpline->SetTangentLength(10.0f);
  EXPECT_EQ(mChanges, 1);
  for (int i = 0; i < 4; ++i) {
    Joint* j = mSpline->GetJoint(i);
    ExpectNearPoint(j->incoming(), dirsIn[static_cast<size_t>(i)] * 10.0f, "incoming " + std::to_string(i));
    ExpectNearPoint(j->outgoing(), dirsOut[static_cast<size_t>(i)] * 10.0f, "outgoing " + std::to_string(i));
    EXPECT_FLOAT_EQ(j->incomingLength(), 10.0f);
  }
  // The final false holds back the change event, so the count stays at 1 although the handle is
  // resized.
  mSpline->SetTangentLength(mSpline->GetJoint(0), 4.0f, false);
  EXPECT_EQ(mChanges, 1);
  EXPECT_FLOAT_EQ(mSpline->GetJoint(0)->outgoingLength(), 4.0f);

  // Which handle stays when the handles are mirrored.
  Joint* j = mSpline->GetJoint(1);
  // The handles are neither opposite nor equally long (5 and about 7.07), so the result shows
  // which one was kept.
  const glm::vec3 in(3, 4, 0), out(-1, 7, 0);
  struct Case {
    const UISpline::Vertex* kept;
    glm::vec3 incoming, outgoing;
  };
  UISpline::Vertex other;
  // The kept handle is recognised by address. Keeping the incoming (3, 4) makes the outgoing (-3,
  // -4); keeping the outgoing (-1, 7) makes the incoming (1, -7). A foreign vertex has the effect
  // of the outgoing handle, null that of the incoming one.
  for (const Case c : {Case{j->mIncoming.get(), in, -in}, Case{j->mOutgoing.get(), -out, out}, Case{&other, -out, out},
                       Case{nullptr, in, -in}}) {
    j->mIncoming->mPosition = in;
    j->mOutgoing->mPosition = out;
    mChanges = 0;
    mSpline->MaintainSmoothness(j, c.kept);
    ExpectNearPoint(j->incoming(), c.incoming, "incoming");
    ExpectNearPoint(j->outgoing(), c.outgoing, "outgoing");
    EXPECT_EQ(mChanges, 1);
    EXPECT_FALSE(j->initialized());
  }
  j->mSmooth = false;
  j->mOutgoing->mPosition = out;
  mChanges = 0;
  mSpline->MaintainSmoothness(j, nullptr);
  ExpectNearPoint(j->outgoing(), out, "a corner joint keeps its handles");
  EXPECT_EQ(mChanges, 0);
}

// Goes through the registered property instead of SetJoints. A position may have two or three
// numbers, a handle may be left out, and a missing smooth counts as true.
TEST_F(SplineTest, JointsFromTheScene) {
  const ComponentProperty* joints = ComponentRegistry::Find("UISpline")->FindProperty("joints");
  ASSERT_NE(joints, nullptr);
  std::string error;
  ASSERT_TRUE(joints->fromJson(mSpline, nlohmann::ordered_json::parse(R"([
      {"position": [0, 0], "outgoing": [10, 0, 0], "smooth": false},
      {"position": [100, 20, 0], "incoming": [-10, 0]}])"),
                               error));
  ASSERT_EQ(mSpline->jointCount(), 2);
  EXPECT_FALSE(mSpline->GetJoint(0)->mSmooth);
  EXPECT_TRUE(mSpline->GetJoint(1)->mSmooth);
  ExpectNearPoint(mSpline->GetJoint(1)->incoming(), {-10, 0, 0}, "incoming");
  // A malformed list still makes fromJson return true: it is logged and the earlier joints stay.
  // The inputs are a single joint, an object in place of the list, a coordinate that is no number,
  // a missing position and a smooth that is no boolean.
  for (const char* bad :
       {R"([{"position": [0, 0]}])", R"({"position": [0, 0]})", R"([{"position": [0, 0]}, {"position": ["x", 0]}])",
        R"([{"position": [0, 0]}, {"incoming": [0, 0]}])",
        R"([{"position": [0, 0]}, {"position": [1, 2], "smooth": 1}])"}) {
    LogCapture log;
    ASSERT_TRUE(joints->fromJson(mSpline, nlohmann::ordered_json::parse(bad), error));
    EXPECT_TRUE(log.Contains("joints are not a list")) << bad;
    ExpectNearPoint(mSpline->GetJoint(1)->position(), {100, 20, 0}, bad);
  }
}

// Vertex and triangle totals of the spline graphics with every sample kept.
TEST_F(SplineTest, MeshTotals) {
  LoadBandSprite("[4, 3, 6, 3]");
  struct Case {
    const char* what;
    bool enclosed;
    int graphic;  // 0 path, 1 fill
    int style;
    int vertices, triangles;
  };
  // An open path has 64 strips of 3 quads: 64 x 12 = 768 vertices and 64 x 6 = 384 triangles.
  // Slicing adds two caps of 12 vertices, giving 792. A closed path has a 65th strip back to the
  // start and no caps, so both styles give 780. The sliced fill takes 2 quads per strip, 65 x 8 =
  // 520, and the tiled fill one triangle, 65 x 3 = 195.
  for (const Case c : {Case{"open stretched path", false, 0, 0, 768, 384},
                       Case{"open sliced path", false, 0, 1, 792, 396}, Case{"enclosed path", true, 0, 0, 780, 390},
                       Case{"enclosed sliced path", true, 0, 1, 780, 390}, Case{"sliced fill", true, 1, 0, 520, 260},
                       Case{"tiled fill", true, 1, 1, 195, 65}, Case{"fill of an open spline", false, 1, 0, 0, 0}}) {
    mSpline->SetEnclosed(c.enclosed);
    VertexHelper vh;
    if (c.graphic == 0) {
      auto* path = AddGraphic<UISplinePath>();
      path->SetSprite("Band");
      path->mWidth = 12.0f;
      path->mStyle = static_cast<UISplinePath::Style>(c.style);
      path->BuildMesh(vh);
    } else {
      auto* fill = AddGraphic<UISplineFill>();
      fill->SetSprite("Band");
      fill->mStyle = static_cast<UISplineFill::Style>(c.style);
      fill->BuildMesh(vh);
    }
    EXPECT_EQ(vh.currentVertCount(), c.vertices) << c.what;
    EXPECT_EQ(vh.currentIndexCount(), c.triangles * 3) << c.what;
    EXPECT_TRUE(SplineMeshFinite(vh)) << c.what;
  }
  // Without a spline nothing is drawn.
  VertexHelper vh;
  auto* path = AddGraphic<UISplinePath>();
  path->SetSpline(nullptr);
  path->mWidth = 10.0f;
  path->BuildMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 0);
}

// A band of width 10 whose sprite has borders of 3 at the bottom and top: its rows lie on
// the edges and 3 inside them, u runs over the inner columns, the caps show the side
// borders past the ends.
TEST_F(SplineTest, PathBandFollowsTheSpriteBorders) {
  LoadBandSprite("[4, 3, 6, 3]");
  const Sprite* band = SpriteAtlas::Find("Band");
  // Borders are in pixels, so they are divided by the texture size, 100 x 50, and not by the
  // sprite's 40 x 20.
  const float innerU0 = band->uv.x + 4.0f / 100.0f, innerU1 = band->uv.z - 6.0f / 100.0f;
  const float innerV0 = band->uv.y + 3.0f / 50.0f;
  MakeOpen({{0, 0, 0}, {200, 0, 0}});
  auto* path = AddGraphic<UISplinePath>();
  path->SetSprite("Band");
  path->mWidth = 10.0f;
  VertexHelper vh;
  path->BuildMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 768);
  // The first quad joins row 0 and row 1 of samples 0 and 1; the normal of a curve running
  // along +x points down.
  const auto& v = vh.vertices();
  // A quad's corners run: row r at sample s, row r at s + 1, row r + 1 at s + 1, row r + 1 at s.
  // So vertex 3 is row 1 at sample 0, and 12 x 63 + 9 and + 10 are rows 2 and 3 at sample 64. With
  // half the width at 5, the rows lie at y = 5, 2, -2 and -5.
  ExpectNearPoint(v[0].position, {0, 5, 0}, "edge at sample 0");
  ExpectNearPoint(v[3].position, {0, 2, 0}, "inner row 3 inside the edge");
  ExpectNearPoint(v[12 * 63 + 9].position, {200, -2, 0}, "the other inner row at the last sample");
  ExpectNearPoint(v[12 * 63 + 10].position, {200, -5, 0}, "the other edge at the last sample");
  EXPECT_FLOAT_EQ(v[0].uv0.x, innerU0);
  EXPECT_FLOAT_EQ(v[12 * 63 + 1].uv0.x, innerU1);
  EXPECT_FLOAT_EQ(v[3].uv0.y, innerV0);
  EXPECT_FLOAT_EQ(v[0].uv0.y, band->uv.y);

  path->mStyle = UISplinePath::Style::Sliced;
  // The helper is used again without clearing: a total of 792, not 768 + 792, shows that BuildMesh
  // drops the former mesh.
  path->BuildMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 792);
  // The caps come after the band: 768 to 779 at the start, 780 to 791 at the end. Vertex 781 is an
  // outer corner, at 200 + 6.
  ExpectNearPoint(vh.vertex(768).position, {-4, 5, 0}, "start cap reaches back by the left border");
  EXPECT_FLOAT_EQ(vh.vertex(768).uv0.x, band->uv.x);
  ExpectNearPoint(vh.vertex(781).position, {206, 5, 0}, "end cap reaches on by the right border");
  EXPECT_FLOAT_EQ(vh.vertex(781).uv0.x, band->uv.z);

  // Any threshold on a straight path keeps only the two ends: one segment.
  path->mStyle = UISplinePath::Style::Stretched;
  path->mThreshold = 0.001f;
  path->BuildMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 12);
  ExpectNearPoint(vh.vertex(0).position, {0, 5, 0}, "sample 0 kept");
  ExpectNearPoint(vh.vertex(1).position, {200, 5, 0}, "sample 64 kept");
}

// Joints on one spot with no handles: the derivative vanishes everywhere, the normal is
// zero and the curvature not a number, yet every vertex is finite.
TEST_F(SplineTest, DegenerateSplineGivesFiniteMeshes) {
  MakeOpen({{10, 10, 0}, {10, 10, 0}});
  LoadBandSprite("[4, 3, 6, 3]");
  auto* path = AddGraphic<UISplinePath>();
  path->SetSprite("Band");
  path->mWidth = 10.0f;
  path->mStyle = UISplinePath::Style::Sliced;
  path->mThreshold = 1.0f;
  VertexHelper vh;
  path->BuildMesh(vh);
  EXPECT_GT(vh.currentVertCount(), 0);
  EXPECT_TRUE(SplineMeshFinite(vh));
  // A fill draws nothing on an open spline, so the loop is closed first. The total is then the
  // usual 520, though the shape has no area.
  mSpline->SetEnclosed(true);
  auto* fill = AddGraphic<UISplineFill>();
  fill->SetSprite("Band");
  fill->BuildMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 520);
  EXPECT_TRUE(SplineMeshFinite(vh));
}

TEST_F(SplineTest, TiledFillUvsTurnWithTheTiling) {
  auto* fill = AddGraphic<UISplineFill>();
  fill->mStyle = UISplineFill::Style::Tiled;
  // Here a position becomes a uv by dividing by 100, turning by 90 degrees, scaling and then
  // adding the offset. The centre (10, 0) goes to (0.1, 0), then (0, 0.1), and ends at (0.25,
  // 0.6). Scaling before the turn would give v = 0.7.
  fill->mTileRotation = 90.0f;
  fill->mTileScale = {2.0f, 1.0f};
  fill->mTileOffset = {0.25f, 0.5f};
  fill->mFillCenter = {10.0f, 0.0f, 0.0f};
  VertexHelper vh;
  fill->BuildMesh(vh);
  ASSERT_EQ(vh.currentVertCount(), 195);
  // The first triangle: centre, sample 0 (0, 50), sample 1.
  ExpectNearPoint(vh.vertex(0).position, {10, 0, 0}, "centre");
  EXPECT_NEAR(vh.vertex(0).uv0.x, 0.25f, 1e-5f);
  EXPECT_NEAR(vh.vertex(0).uv0.y, 0.6f, 1e-5f);
  ExpectNearPoint(vh.vertex(1).position, {0, 50, 0}, "sample 0");
  // (0, 50) becomes (0, 0.5) and turns into (-0.5, 0); scale 2 and offset 0.25 then give u =
  // -0.75.
  EXPECT_NEAR(vh.vertex(1).uv0.x, 2.0f * -0.5f + 0.25f, 1e-5f);
  EXPECT_NEAR(vh.vertex(1).uv0.y, 0.5f, 1e-5f);
  // The closing triangle ends on the first sample.
  ExpectNearPoint(vh.vertex(194).position, {0, 50, 0}, "closing");
}

TEST_F(SplineTest, TiledFillDrawsItsTileTextureRepeatingAndThePlaceholderForAMissingOne) {
  LoadBandSprite("[0, 0, 0, 0]");
  auto tile = std::make_shared<Texture2D>("Tile", 4, 4, Texture2D::Format::RGBA32);
  SpriteAtlas::RegisterTexture(tile);
  auto* fill = AddGraphic<UISplineFill>();
  fill->SetSprite("Band");
  fill->SetTileTexture("Tile");
  EXPECT_EQ(fill->mainTexture(), SpriteAtlas::Find("Band")->texture.get()) << "sliced: the sprite's texture";
  EXPECT_EQ(tile->wrapMode(), Texture2D::WrapMode::Clamp);
  fill->mStyle = UISplineFill::Style::Tiled;
  EXPECT_EQ(fill->mainTexture(), tile.get());
  // Naming the tile left it clamped; it repeats once the tiled style has asked for it through
  // mainTexture.
  EXPECT_EQ(tile->wrapMode(), Texture2D::WrapMode::Repeat);
  // Starts before the name is set, so the message is caught whether setting the name or asking for
  // the texture writes it.
  LogCapture capture;
  fill->SetTileTexture("NoSuchTile");
  EXPECT_EQ(fill->mainTexture(), SpriteAtlas::Placeholder().texture.get());
  EXPECT_TRUE(capture.Contains("Texture NoSuchTile is missing"));
}

TEST_F(SplineTest, GraphicsListenWhileEnabled) {
  auto* path = AddGraphic<UISplinePath>();
  auto* fill = AddGraphic<UISplineFill>();
  VertexHelper vh;
  // Building clears the dirty flag, so a flag seen after the next change comes from the spline's
  // event.
  path->BuildMesh(vh);
  fill->BuildMesh(vh);
  EXPECT_FALSE(path->meshDirty());
  mSpline->SetTangentLength(20.0f);
  EXPECT_TRUE(path->meshDirty());
  EXPECT_TRUE(fill->meshDirty());

  // Cleaned before disabling; otherwise the flag left by the previous event would hide whether the
  // path still listens.
  path->BuildMesh(vh);
  path->SetEnabled(false);
  mSpline->SetTangentLength(30.0f);
  EXPECT_FALSE(path->meshDirty()) << "a disabled path no longer listens";
  path->SetEnabled(true);
  mSpline->SetTangentLength(25.0f);
  EXPECT_TRUE(path->meshDirty());

  // Following another spline leaves the first one.
  GameObject* other = GameObject::Create("Other", mRoot);
  auto* second = other->AddComponent<UISpline>();
  path->SetSpline(second);
  path->BuildMesh(vh);
  mSpline->SetTangentLength(20.0f);
  EXPECT_FALSE(path->meshDirty());
  second->SetTangentLength(20.0f);
  EXPECT_TRUE(path->meshDirty());
  // SetSpline moved the path's subscription to the second spline, so two of the three listeners
  // remain here.
  EXPECT_EQ(mSpline->OnSplineChange.listenerCount(), 2) << "the test's listener and the fill";
}

}  // namespace
