/*
 * Runs a UIAttributePolygon on a 200 by 160 rect and checks its mesh, marker objects, copies and
 * choice of texture. SetValues fixes the axis count and how far out the corners lie; BuildMesh
 * turns that into vertices and refreshes axisPoints, so the tests read axisPoints only after a
 * build or a frame step. Markers take a second path: SetValues adds or removes them at once, but
 * their positions wait for the engine's next step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Material.h"
#include "platform/PlatformComponents.h"
#include "platform/RectTransform.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/Texture2D.h"
#include "platform/Transform.h"
#include "platform/VertexHelper.h"
#include "ui/framework/UIAttributePolygon.h"
#include "ui/framework/UIFrameworkComponents.h"

namespace {

constexpr float kPolygonDt = 1.0f / 60.0f;

glm::vec2 PolygonXy(const UIVertex& v) { return {v.position.x, v.position.y}; }

// Looks at x and y only, and is true for a mesh without vertices, so the vertex count has to be
// checked beside it.
bool PolygonMeshFinite(const VertexHelper& vh) {
  for (const UIVertex& v : vh.vertices())
    if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y)) return false;
  return true;
}

// Holds one polygon with a Tip and an Edge template and an unrelated Label child, which gives the
// draw order test a sibling to compare against.
class AttributePolygonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterPlatformComponents();
    RegisterUIFrameworkComponents();
    mObject = GameObject::Create("Polygon");
    // Inactive while it is put together, so the polygon first becomes active with its size and
    // both templates in place.
    mObject->SetActive(false);
    auto* rt = mObject->AddComponent<RectTransform>();
    rt->SetSizeDelta({200, 160});
    for (const char* marker : {"Tip", "Edge"}) {
      GameObject* m = GameObject::Create(marker, mObject);
      m->AddComponent<RectTransform>()->SetSizeDelta({8, 4});
    }
    (void)GameObject::Create("Label", mObject);
    mPolygon = mObject->AddComponent<UIAttributePolygon>();
    mObject->SetActive(true);
  }
  // The atlas is reached through static calls, so a texture registered by one test would otherwise
  // still be there for the next.
  void TearDown() override { SpriteAtlas::Clear(); }

  // Declared first and built before SetUp runs, so the engine exists before any object is created.
  // The pointers below are plain references that the fixture never deletes.
  Engine mEngine;
  GameObject* mObject = nullptr;
  UIAttributePolygon* mPolygon = nullptr;
};

TEST_F(AttributePolygonTest, MeshOfTheDefaults) {
  EXPECT_FALSE(mObject->Find("Tip")->activeSelf()) << "the templates are hidden";
  EXPECT_FALSE(mObject->Find("Edge")->activeSelf());
  VertexHelper vh;
  mPolygon->BuildMesh(vh);
  // One centre vertex plus 4 sides of 3 points on 2 rings: 1 + 4 * 3 * 2 = 25. Each side has 2
  // segments, each with one triangle at the centre and two between the rings: 4 * 2 * 3 = 24
  // triangles.
  EXPECT_EQ(vh.currentVertCount(), 25);
  EXPECT_EQ(vh.currentIndexCount(), 24 * 3);
  // No values: every corner at half the width from the centre, the first straight up.
  const auto& corners = mPolygon->axisPoints();
  ASSERT_EQ(corners.size(), 4u);
  EXPECT_NEAR(corners[0].x, 0.0f, 1e-4f);
  EXPECT_NEAR(corners[0].y, 100.0f, 1e-4f);
  EXPECT_NEAR(corners[1].x, -100.0f, 1e-4f) << "counter-clockwise";
  for (const glm::vec2& p : corners) EXPECT_NEAR(glm::length(p), 100.0f, 1e-3f);
  // The outline runs through the corners: each side's first and last outline points are
  // its two corners, and every grid point lies at its own index.
  for (int l = 0; l < 4; ++l) {
    const glm::vec2 first = PolygonXy(vh.vertex(mPolygon->GetIndexOf(l, 0, 1)));
    const glm::vec2 last = PolygonXy(vh.vertex(mPolygon->GetIndexOf(l, 2, 1)));
    EXPECT_NEAR(glm::length(first - corners[static_cast<size_t>(l)]), 0.0f, 1e-3f) << l;
    // The modulo closes the outline: side 3 ends at corner 0.
    EXPECT_NEAR(glm::length(last - corners[static_cast<size_t>((l + 1) % 4)]), 0.0f, 1e-3f) << l;
    // uv0.x grows outwards: 0 at the centre vertex, 0.5 on the inner ring, 1 on the outline.
    EXPECT_FLOAT_EQ(vh.vertex(mPolygon->GetIndexOf(l, 1, 0)).uv0.x, 0.5f);
    EXPECT_FLOAT_EQ(vh.vertex(mPolygon->GetIndexOf(l, 1, 1)).uv0.x, 1.0f);
  }
  EXPECT_FLOAT_EQ(vh.vertex(0).uv0.x, 0.0f);
  // The mid-side outline point lies on the straight side, inside the inner curve's bulge.
  const glm::vec2 middle = PolygonXy(vh.vertex(mPolygon->GetIndexOf(0, 1, 1)));
  // Side 0 runs from (0, 100) to (-100, 0), so its middle is (-50, 50).
  EXPECT_NEAR(middle.x, -50.0f, 1e-3f);
  EXPECT_NEAR(middle.y, 50.0f, 1e-3f);

  mPolygon->numLongitude = 3;
  mPolygon->numLatitude = 2;
  mPolygon->startAngle = 30.0f;
  mPolygon->BuildMesh(vh);
  // Now 5 points a side on 3 rings, 61 vertices; 4 segments of 1 + 2 * 2 triangles make 20 a side.
  // The helper is reused without clearing, so this also shows that BuildMesh replaces the old mesh
  // rather than adding to it.
  EXPECT_EQ(vh.currentVertCount(), 1 + 4 * 5 * 3);
  EXPECT_EQ(vh.currentIndexCount(), 4 * 4 * 5 * 3);
}

TEST_F(AttributePolygonTest, ValuesAndTheReferenceValue) {
  // Without a second argument the last entry is the reference, not an axis: three values remain,
  // measured against 10.
  mPolygon->SetValues({1, 2, 3, 10});
  EXPECT_EQ(mPolygon->numAxis, 3);
  EXPECT_FLOAT_EQ(mPolygon->referenceValue, 10.0f);
  VertexHelper vh;
  mPolygon->BuildMesh(vh);
  EXPECT_EQ(vh.currentVertCount(), 1 + 3 * 3 * 2);
  EXPECT_NEAR(glm::length(mPolygon->axisPoints()[2]), 30.0f, 1e-3f) << "3 of 10 at 100 units per 10";

  // A count set otherwise that does not match the values: corners at the reference.
  mPolygon->numAxis = 5;
  mPolygon->BuildMesh(vh);
  for (const glm::vec2& p : mPolygon->axisPoints()) EXPECT_NEAR(glm::length(p), 100.0f, 1e-3f);

  // An empty list has no reference value: refused.
  LogCapture log;
  mPolygon->SetValues(std::vector<float>{});
  EXPECT_TRUE(log.Contains("no reference value"));
  // A refused list leaves the axis count as it was.
  EXPECT_EQ(mPolygon->numAxis, 5);
}

// Corners on one spot (values of 0, or a reference of 0) and no axes at all give finite
// meshes.
TEST_F(AttributePolygonTest, DegenerateValuesGiveFiniteMeshes) {
  struct Case {
    std::vector<float> values;
    float reference;
    int vertices;
  };
  // The expected counts are 1 + 6 per axis: 25 for four, 19 for three. No axes leave not even the
  // centre vertex. The empty list must stay last, because the marker count after the loop relies
  // on it.
  for (const Case& c :
       {Case{{0, 0, 5, 5}, 10, 25}, Case{{0, 0, 0, 0}, 10, 25}, Case{{3, 3, 3}, 0, 19}, Case{{}, 1, 0}}) {
    mPolygon->SetValues(c.values, c.reference);
    VertexHelper vh;
    mPolygon->BuildMesh(vh);
    EXPECT_EQ(vh.currentVertCount(), c.vertices) << c.values.size();
    EXPECT_TRUE(PolygonMeshFinite(vh)) << c.values.size();
    mEngine.Step(kPolygonDt);
  }
  EXPECT_EQ(mPolygon->tipCount(), 0);
  EXPECT_FLOAT_EQ(UIAttributePolygon::Intersection({0, 0}, {0, 0}, {5, 5}, {1, 0}).x, 0.0f)
      << "lines that do not meet give the first line's point";
  // Arguments are point and direction, twice: the level line y = 10 meets the diagonal through the
  // origin at (10, 10).
  const glm::vec2 m = UIAttributePolygon::Intersection({0, 10}, {1, 0}, {0, 0}, glm::normalize(glm::vec2(1, 1)));
  EXPECT_NEAR(m.x, 10.0f, 1e-4f);
  EXPECT_NEAR(m.y, 10.0f, 1e-4f);
}

// Markers follow the axis count and are placed on the next frame, drawn or not.
TEST_F(AttributePolygonTest, MarkersFollowTheAxes) {
  mPolygon->SetValues({5, 5, 5, 5}, 10);
  ASSERT_EQ(mPolygon->tipCount(), 4);
  ASSERT_EQ(mPolygon->edgeCount(), 4);
  GameObject* fourth = &mPolygon->tip(3)->gameObject();
  EXPECT_EQ(mObject->GetChild(mObject->childCount() - 1), fourth) << "tips draw above the rest";
  EXPECT_TRUE(fourth->activeSelf());

  mPolygon->SetValues({5, 6, 7, 8, 9, 10}, 10);
  ASSERT_EQ(mPolygon->tipCount(), 6);
  ASSERT_EQ(mPolygon->edgeCount(), 6);
  EXPECT_EQ(mPolygon->tip(5)->anchoredPosition(), glm::vec2(0.0f)) << "placed on the next frame";
  mEngine.Step(kPolygonDt);
  const auto& corners = mPolygon->axisPoints();
  for (int i = 0; i < 6; ++i) {
    // The last edge wraps round, from corner 5 back to corner 0.
    const glm::vec2 p0 = corners[static_cast<size_t>(i)], p1 = corners[static_cast<size_t>((i + 1) % 6)];
    EXPECT_NEAR(glm::length(mPolygon->tip(i)->anchoredPosition() - p0), 0.0f, 1e-4f) << i;
    RectTransform* edge = mPolygon->edge(i);
    EXPECT_NEAR(glm::length(edge->anchoredPosition() - (p0 + p1) * 0.5f), 0.0f, 1e-4f) << i;
    // An edge is stretched to its side's length but keeps the template's height of 4.
    EXPECT_NEAR(edge->rect().width, glm::length(p1 - p0), 1e-3f) << i;
    EXPECT_FLOAT_EQ(edge->rect().height, 4.0f);
    const float degrees = std::atan2(p1.y - p0.y, p1.x - p0.x) * 57.29578f;
    const glm::vec3 euler = edge->transform().localEulerAngles();
    // Angles are compared modulo a full turn: 270 against -90 differs by 360, which remainder
    // brings to 0.
    EXPECT_NEAR(std::remainder(euler.z - degrees, 360.0f), 0.0f, 1e-2f) << i;
  }

  // With the reference given separately, the final 10 is an ordinary third value, so three axes
  // remain.
  mPolygon->SetValues({5, 5, 10}, 10);
  EXPECT_EQ(mPolygon->tipCount(), 3);
  EXPECT_EQ(mPolygon->edgeCount(), 3);
  int tips = 0;
  for (int i = 0; i < mObject->childCount(); ++i) tips += mObject->GetChild(i)->name().rfind("Tip", 0) == 0;
  EXPECT_EQ(tips, 1 + 3) << "the template and three copies: the rest are destroyed at once";
}

// A copy keeps the axes of a polygon without values, and the values of one with them.
TEST_F(AttributePolygonTest, CopiesKeepAxesAndValues) {
  mPolygon->numAxis = 6;
  GameObject* plain = Instantiate(*mObject);
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->GetComponent<UIAttributePolygon>()->numAxis, 6);
  EXPECT_TRUE(plain->GetComponent<UIAttributePolygon>()->values().empty());
  mPolygon->SetValues({1, 2, 3, 4}, 5);
  GameObject* valued = Instantiate(*mObject);
  ASSERT_NE(valued, nullptr);
  const auto* copy = valued->GetComponent<UIAttributePolygon>();
  EXPECT_EQ(copy->values(), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_FLOAT_EQ(copy->referenceValue, 5.0f);
  EXPECT_EQ(copy->numAxis, 4);
  EXPECT_EQ(copy->tipCount(), 4) << "the copied markers, no second set";
  int tips = 0;
  for (int i = 0; i < valued->childCount(); ++i) tips += valued->GetChild(i)->name().rfind("Tip", 0) == 0;
  EXPECT_EQ(tips, 1 + 4);
  // The copy's markers must be its own children; pointing at the original's would move the wrong
  // polygon's tips.
  EXPECT_EQ(copy->tip(0)->gameObject().parent(), valued);
}

TEST_F(AttributePolygonTest, TextureDrawn) {
  EXPECT_EQ(mPolygon->mainTexture(), nullptr) << "plain white";
  auto fromMaterial = std::make_shared<Texture2D>("Shade.png", 4, 4, Texture2D::Format::RGBA32);
  auto material = std::make_shared<Material>("Shaded", "UI/Default");
  material->SetTexture("_MainTex", fromMaterial);
  mPolygon->SetMaterial(material);
  EXPECT_EQ(mPolygon->mainTexture(), fromMaterial.get());
  auto gradient = std::make_shared<Texture2D>("Gradient", 8, 1, Texture2D::Format::RGBA32);
  SpriteAtlas::RegisterTexture(gradient);
  // The material stays set, so this shows that a gradient found by name wins over the material's
  // texture.
  mPolygon->gradient = "Gradient";
  EXPECT_EQ(mPolygon->mainTexture(), gradient.get());
}

}  // namespace
