/*
 * Checks the vertices that UI images generate: positions, uvs, colours and the texture of the mesh
 * section, all without rendering. Tests share a fixture that loads a small atlas, creates a canvas
 * and rebuilds graphics into one reused vertex buffer, so each check refers to the latest build.
 * Meshes with a known layout are compared quad by quad in order, while tiled and radial ones are
 * judged by total area, winding and covered points. Later tests cover the lookup of missing and
 * reloaded sprites, native sizing, raw textures and the order in which mesh modifiers run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/MeshModifier.h"
#include "platform/RawImage.h"
#include "platform/RectTransform.h"
#include "platform/RenderTexture.h"
#include "platform/Sprite.h"
#include "platform/Texture2D.h"
#include "platform/VertexHelper.h"

namespace {

// One axis-aligned quad of a mesh: corners and their uvs.
struct MeshQuad {
  // Positions are in the rect's local space, whose origin is the pivot, so min is negative when
  // the pivot is not at the lower-left. The uvs are fractions of the whole texture, not of the
  // sprite.
  glm::vec2 min, max, uvMin, uvMax;
};

// Absolute tolerance of 1e-4 on each axis. The label tells apart the four comparisons made for one
// quad.
void ExpectNear(glm::vec2 actual, glm::vec2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

// Checks only two opposite corners, which fix an axis-aligned quad. Vertices 1 and 3 are not
// compared.
void ExpectQuadAt(const VertexHelper& vh, size_t q, const MeshQuad& expected) {
  SCOPED_TRACE("quad " + std::to_string(q));
  // Guards the indexing below. A failed ASSERT returns from this helper only, so the calling test
  // carries on with its next statement.
  ASSERT_LE((q + 1) * 4, vh.vertices().size());
  const UIVertex& ll = vh.vertices()[q * 4];
  const UIVertex& ur = vh.vertices()[q * 4 + 2];
  ExpectNear(ll.position, expected.min, "min");
  ExpectNear(ur.position, expected.max, "max");
  ExpectNear(ll.uv0, expected.uvMin, "uv min");
  ExpectNear(ur.uv0, expected.uvMax, "uv max");
}

// The mesh read as quads (four vertices each, lower-left and upper-right at 0 and 2) and
// compared with the expected ones, in order.
void ExpectQuads(const VertexHelper& vh, const std::vector<MeshQuad>& expected) {
  // The counts must match exactly, so leftover quads from an earlier build or an extra empty quad
  // fail here before any corner is read.
  ASSERT_EQ(vh.currentVertCount(), static_cast<int>(expected.size() * 4));
  ASSERT_EQ(vh.currentIndexCount(), static_cast<int>(expected.size() * 6));
  for (size_t q = 0; q < expected.size(); ++q) ExpectQuadAt(vh, q, expected[q]);
}

// Twice the signed area of triangle abc: positive when it turns counter-clockwise with y up,
// negative when clockwise, zero when collinear. For (0,0), (0,1), (1,1) it gives 0 * 1 - 1 * 1 =
// -1, a clockwise turn.
float ImageMeshCross(glm::vec2 a, glm::vec2 b, glm::vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Goes through the index list in threes, so it works for meshes that are not made of quads, such
// as radial fills. Passes the x and y of each corner; an incomplete trailing triple is ignored.
template <class Fn>
void ForEachTriangle(const VertexHelper& vh, Fn&& fn) {
  const auto& idx = vh.indices();
  for (size_t i = 0; i + 2 < idx.size(); i += 3)
    fn(glm::vec2(vh.vertices()[idx[i]].position), glm::vec2(vh.vertices()[idx[i + 1]].position),
       glm::vec2(vh.vertices()[idx[i + 2]].position));
}

// Absolute areas are summed, so winding cannot cancel anything and an overlap counts twice. A
// total equal to the rect's area therefore speaks against both gaps and doubled tiles.
float MeshArea(const VertexHelper& vh) {
  float area = 0;
  ForEachTriangle(vh, [&](glm::vec2 a, glm::vec2 b, glm::vec2 c) { area += std::abs(ImageMeshCross(a, b, c)) * 0.5f; });
  return area;
}

// A point is inside a triangle when the three edge crosses do not have mixed signs, which works
// for either winding. A zero cross counts as inside, so test points should stay clear of the edges
// where a fill is cut.
bool MeshCovers(const VertexHelper& vh, glm::vec2 p) {
  bool covered = false;
  ForEachTriangle(vh, [&](glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    const float d1 = ImageMeshCross(a, b, p), d2 = ImageMeshCross(b, c, p), d3 = ImageMeshCross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
    covered = covered || !(neg && pos);
  });
  return covered;
}

// A 100 x 100 atlas: uv is pixels / 100.
constexpr const char* kImageMeshAtlas = R"({"name": "Mesh", "sprites": {
  "Box": {"rect": [0, 0, 20, 10]},
  "Frame": {"rect": [0, 0, 40, 40], "border": [10, 5, 10, 5]},
  "Tile": {"rect": [50, 50, 10, 10]},
  "TileFrame": {"rect": [0, 50, 30, 30], "border": [10, 10, 10, 10]} }})";

// gtest builds a new fixture for every test, so engine, canvas and buffer start fresh each time.
// The atlases are reached through static calls and have to be cleared by hand on both sides.
class ImageMeshTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SpriteAtlas::Clear();
    texture = std::make_shared<Texture2D>("Mesh.png", 100, 100, Texture2D::Format::RGBA32);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
    // sprites.
    ASSERT_TRUE(SpriteAtlas::Load(kImageMeshAtlas, texture, "Mesh.json"));
    canvas = GameObject::Create("Canvas");
    (void)canvas->AddComponent<RectTransform>();
    (void)canvas->AddComponent<Canvas>();
  }
  void TearDown() override { SpriteAtlas::Clear(); }

  // An image of that size with its pivot at the lower-left, so its rect starts at (0, 0).
  Image* MakeImage(const std::string& sprite, glm::vec2 size, Image::Type type = Image::Type::Simple) {
    GameObject* o = GameObject::Create("Image", canvas);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetPivot({0, 0});
    // The size delta equals the rect's size only while the anchors coincide; a test that spreads
    // the anchors gets a different size.
    rt->SetSizeDelta(size);
    auto* image = o->AddComponent<Image>();
    image->SetSprite(sprite);
    image->SetType(type);
    return image;
  }
  // Returns the fixture's own buffer, not a copy: the next Build replaces what the reference
  // shows. That is why tests may call Build and then read vh directly.
  const VertexHelper& Build(const Graphic& g) {
    g.BuildMesh(vh);
    return vh;
  }

  // Declared first so that it exists before SetUp creates objects and is destroyed after the other
  // members. It also tears down the game objects, so the raw pointers in these tests are never
  // deleted.
  Engine engine;
  std::shared_ptr<Texture2D> texture;
  GameObject* canvas = nullptr;
  VertexHelper vh;
};

// The first part stretches the sprite over the rect: 20 x 10 pixels of a 100 x 100 texture give uv
// 0..0.2 by 0..0.1. The cases then keep the aspect, and the pivot decides where the spare space
// goes.
TEST_F(ImageMeshTest, SimpleQuadShowsTheSpriteAndKeepsItsAspectAtThePivot) {
  Image* image = MakeImage("Box", {200, 100});
  ExpectQuads(Build(*image), {{{0, 0}, {200, 100}, {0, 0}, {0.2f, 0.1f}}});
  EXPECT_EQ(image->mainTexture(), texture.get());
  ASSERT_EQ(vh.sections().size(), 1u);
  EXPECT_EQ(vh.sections()[0].texture, texture.get());

  struct Case {
    const char* sprite;
    glm::vec2 size, pivot, min, max;
  };
  // Box is 2:1, so in 100 x 100 it becomes 100 x 50 and leaves 50 of height. Pivot y 0.5 puts the
  // rect at -50..50 and splits the spare space evenly, giving -25..25; pivot y 1 puts the rect at
  // -100..0 and the picture at its top, -50..0.
  const Case cases[] = {
      {"Box", {100, 100}, {0.5f, 0.5f}, {-50, -25}, {50, 25}},    // wide sprite: narrowed height, centred
      {"Box", {100, 100}, {0, 0}, {0, 0}, {100, 50}},             // kept at the bottom pivot
      {"Box", {100, 100}, {0, 1}, {0, -50}, {100, 0}},            // kept at the top pivot
      {"Frame", {200, 100}, {0.5f, 0.5f}, {-50, -50}, {50, 50}},  // square sprite in a wide rect
      {"Frame", {200, 100}, {1, 0}, {-100, 0}, {0, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " pivot " + std::to_string(c.pivot.x) + "," + std::to_string(c.pivot.y));
    Image* kept = MakeImage(c.sprite, c.size);
    // Replaces the lower-left pivot set by MakeImage, which moves the rect's local origin; the
    // expected corners are relative to this new pivot.
    kept->rectTransform()->SetPivot(c.pivot);
    kept->SetPreserveAspect(true);
    const Sprite* s = SpriteAtlas::Find(c.sprite);
    // Keeping the aspect changes the positions only. The uvs still span the whole sprite, with x,
    // y as the lower-left and z, w as the upper-right corner.
    ExpectQuads(Build(*kept), {{c.min, c.max, {s->uv.x, s->uv.y}, {s->uv.z, s->uv.w}}});
  }
}

TEST_F(ImageMeshTest, NoSpriteNameIsAPlainColourQuadOfTheWholeRect) {
  // The three types must give the same single quad with the full uv range and no texture, even
  // though aspect keeping is switched on.
  for (Image::Type type : {Image::Type::Simple, Image::Type::Sliced, Image::Type::Tiled}) {
    Image* image = MakeImage("", {30, 20}, type);
    image->SetPreserveAspect(true);
    ExpectQuads(Build(*image), {{{0, 0}, {30, 20}, {0, 0}, {1, 1}}});
    EXPECT_EQ(image->mainTexture(), nullptr);
    EXPECT_EQ(vh.sections()[0].texture, nullptr);
  }
}

TEST_F(ImageMeshTest, SlicedKeepsBordersAndShrinksThemInProportionWhenTooBig) {
  Image* image = MakeImage("Frame", {100, 60}, Image::Type::Sliced);
  // Columns 0 | 10 | 90 | 100 over u 0 | .1 | .3 | .4; rows 0 | 5 | 55 | 60 over v 0 | .05 | .35 | .4.
  const float xs[] = {0, 10, 90, 100}, us[] = {0, 0.1f, 0.3f, 0.4f};
  // The border is 5 pixels at top and bottom: rows end at 5 and at 60 - 5 = 55, and in the 40
  // pixel tall sprite at v 0.05 and 0.35.
  const float ys[] = {0, 5, 55, 60}, vs[] = {0, 0.05f, 0.35f, 0.4f};
  std::vector<MeshQuad> nine, frame;
  // Rows go from the bottom up and columns from left to right within a row. ExpectQuads compares
  // in order, so this loop has to follow the order in which the mesh is built.
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      MeshQuad q{{xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}};
      nine.push_back(q);
      // The cell with i and j both 1 is the centre, the one quad dropped when the centre is not
      // filled; eight remain.
      if (i != 1 || j != 1) frame.push_back(q);
    }
  ExpectQuads(Build(*image), nine);
  image->SetFillCenter(false);
  ExpectQuads(Build(*image), frame);

  // 10 x 5: the 10 + 10 wide border halves to 5 + 5, the 5 + 5 tall one to 2.5 + 2.5;
  // only the corners are left, each with its whole corner of the sprite.
  Image* small = MakeImage("Frame", {10, 5}, Image::Type::Sliced);
  // The scaled borders use up the whole rect, 5 + 5 = 10 across and 2.5 + 2.5 = 5 up, so the
  // middle column and row have no extent and yield no quads.
  ExpectQuads(Build(*small), {{{0, 0}, {5, 2.5f}, {0, 0}, {0.1f, 0.05f}},
                              {{5, 0}, {10, 2.5f}, {0.3f, 0}, {0.4f, 0.05f}},
                              {{0, 2.5f}, {5, 5}, {0, 0.35f}, {0.1f, 0.4f}},
                              {{5, 2.5f}, {10, 5}, {0.3f, 0.35f}, {0.4f, 0.4f}}});

  // A sprite without a border slices as a simple quad.
  ExpectQuads(Build(*MakeImage("Box", {50, 50}, Image::Type::Sliced)), {{{0, 0}, {50, 50}, {0, 0}, {0.2f, 0.1f}}});
}

// A 10 x 10 tile in 25 x 15 needs columns of 10, 10, 5 and rows of 10, 5. A cut tile cuts its uvs
// by the same share instead of squeezing the picture: 5 of 10 pixels end at u 0.55 rather than
// 0.6.
TEST_F(ImageMeshTest, TiledRepeatsTheMiddleAtItsPixelSizeAndCutsTheLastTile) {
  ExpectQuads(Build(*MakeImage("Tile", {25, 15}, Image::Type::Tiled)),
              {{{0, 0}, {10, 10}, {0.5f, 0.5f}, {0.6f, 0.6f}},
               {{10, 0}, {20, 10}, {0.5f, 0.5f}, {0.6f, 0.6f}},
               {{20, 0}, {25, 10}, {0.5f, 0.5f}, {0.55f, 0.6f}},
               {{0, 10}, {10, 15}, {0.5f, 0.5f}, {0.6f, 0.55f}},
               {{10, 10}, {20, 15}, {0.5f, 0.5f}, {0.6f, 0.55f}},
               {{20, 10}, {25, 15}, {0.5f, 0.5f}, {0.55f, 0.55f}}});

  // With a border: corners once, edges tiled along their length, the middle both ways.
  // 45 x 30: columns 10 | 10, 10, 5 | 10 and rows 10 | 10 | 10.
  Image* framed = MakeImage("TileFrame", {45, 30}, Image::Type::Tiled);
  Build(*framed);
  // Five columns (corner, three edge tiles, corner) times three rows make 15 quads. With the area
  // check below, this shows that they fill the rect without gaps or overlaps.
  EXPECT_EQ(vh.currentVertCount(), 4 * 15);
  EXPECT_NEAR(MeshArea(vh), 45.0f * 30.0f, 1e-2f);
  // The bottom edge's last tile: x 30..35 showing half of the edge's middle u 0.1..0.2.
  ExpectQuadAt(vh, 3, {{30, 0}, {35, 10}, {0.1f, 0.5f}, {0.15f, 0.6f}});
  framed->SetFillCenter(false);
  Build(*framed);
  // The middle is 45 - 20 = 25 wide and 30 - 20 = 10 high, so 250 of the 1350 units disappear.
  EXPECT_NEAR(MeshArea(vh), 45.0f * 30.0f - 25.0f * 10.0f, 1e-2f);
}

TEST_F(ImageMeshTest, TiledNeverBuildsMoreThanAFewThousandTilesAndStillCoversTheRect) {
  // At its pixel size the 10 x 10 tile would be repeated 2000 * 1000 = 2,000,000 times here, so
  // the builder has to use fewer tiles and still fill the rect.
  Image* image = MakeImage("Tile", {20000, 10000}, Image::Type::Tiled);
  Build(*image);
  EXPECT_LE(vh.currentVertCount(), 4 * 4096);
  // Compared as a ratio, because the float sum of thousands of triangle areas near 2e8 is far too
  // coarse for an absolute tolerance.
  EXPECT_NEAR(MeshArea(vh) / (20000.0f * 10000.0f), 1.0f, 1e-3f);
  // Long in one direction only: 1e6 / 10 = 100,000 tiles in a single row, so the limit must hold
  // for the product of columns and rows and not just for a large area.
  Image* strip = MakeImage("Tile", {1e6f, 10}, Image::Type::Tiled);
  Build(*strip);
  EXPECT_LE(vh.currentVertCount(), 4 * 4096);
  EXPECT_NEAR(MeshArea(vh) / 1e7f, 1.0f, 1e-3f);
}

// Origin 0 fills from the left or bottom and origin 1 from the right or top. For Horizontal with
// origin 1, a quarter of 200 is 50, so x starts at 150 and u at 0.2 * 0.75 = 0.15: the picture is
// cut, not squeezed.
TEST_F(ImageMeshTest, LinearFillsCutTheQuadAndItsUvsFromEitherEnd) {
  struct Case {
    Image::FillMethod method;
    int origin;
    MeshQuad quad;
  };
  using M = Image::FillMethod;
  // "Box" (uv 0..0.2 x 0..0.1) in 200 x 100, a quarter filled.
  const Case cases[] = {
      {M::Horizontal, 0, {{0, 0}, {50, 100}, {0, 0}, {0.05f, 0.1f}}},
      {M::Horizontal, 1, {{150, 0}, {200, 100}, {0.15f, 0}, {0.2f, 0.1f}}},
      {M::Vertical, 0, {{0, 0}, {200, 25}, {0, 0}, {0.2f, 0.025f}}},
      {M::Vertical, 1, {{0, 75}, {200, 100}, {0, 0.075f}, {0.2f, 0.1f}}},
  };
  for (const Case& c : cases) {
    // Method and origin packed into one number for the failure message; the origin is 0 or 1, so
    // the results stay distinct.
    SCOPED_TRACE(static_cast<int>(c.method) * 10 + c.origin);
    Image* image = MakeImage("Box", {200, 100}, Image::Type::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillAmount(0.25f);
    ExpectQuads(Build(*image), {c.quad});
  }
}

TEST_F(ImageMeshTest, FillAmountZeroBuildsNoTriangles) {
  for (int method = 0; method <= 4; ++method) {
    Image* image = MakeImage("Box", {100, 100}, Image::Type::Filled);
    image->SetFillMethod(static_cast<Image::FillMethod>(method));
    image->SetFillAmount(0.0f);
    // Indices are counted rather than vertices, since it is the triangles that draw.
    EXPECT_EQ(Build(*image).currentIndexCount(), 0) << method;
  }
}

TEST_F(ImageMeshTest, RadialFillsSweepTheirShareOfTheAngleFromTheOriginInTheirDirection) {
  using M = Image::FillMethod;
  // Covered share of the picture after sweeping `amount` of the method's angle, from its
  // origin. Radial90's quarter and three quarters sweep 22.5° and 67.5° of a square.
  const float q90 = static_cast<float>(std::tan(std::numbers::pi / 8.0) / 2.0);
  struct AreaCase {
    M method;
    float amount, share;
  };
  // Radial180 at 0.25 sweeps half of one half of the picture, cut along that half's diagonal, and
  // so covers 0.25. The shares depend on neither origin nor direction, so each row is run for all
  // eight combinations.
  const AreaCase areas[] = {
      {M::Radial360, 0.25f, 0.25f}, {M::Radial360, 0.5f, 0.5f},       {M::Radial360, 0.75f, 0.75f},
      {M::Radial360, 1.0f, 1.0f},   {M::Radial180, 0.25f, 0.25f},     {M::Radial180, 0.5f, 0.5f},
      {M::Radial180, 0.75f, 0.75f}, {M::Radial180, 1.0f, 1.0f},       {M::Radial90, 0.25f, q90},
      {M::Radial90, 0.5f, 0.5f},    {M::Radial90, 0.75f, 1.0f - q90}, {M::Radial90, 1.0f, 1.0f},
  };
  for (const AreaCase& c : areas) {
    for (int origin = 0; origin < 4; ++origin) {
      for (bool clockwise : {true, false}) {
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount
                                        << " origin " << origin << (clockwise ? " cw" : " ccw"));
        // The rect is deliberately not square: the angle must be measured as if the picture were.
        // Radial90 at 0.5 cuts from corner to corner and covers half; a true 45 degrees in 200 x
        // 100 would cover 0.25 or 0.75.
        Image* image = MakeImage("", {200, 100}, Image::Type::Filled);
        image->SetFillMethod(c.method);
        image->SetFillOrigin(origin);
        image->SetFillClockwise(clockwise);
        image->SetFillAmount(c.amount);
        Build(*image);
        EXPECT_NEAR(MeshArea(vh) / (200.0f * 100.0f), c.share, 1e-4f);
        // Every vertex inside the rect, with the uv of its place; triangles wound as quads are.
        for (const UIVertex& v : vh.vertices()) {
          EXPECT_TRUE(v.position.x >= -1e-3f && v.position.x <= 200.001f && v.position.y >= -1e-3f &&
                      v.position.y <= 100.001f);
          // Vertices added along the cut must take the uv of their place, or the picture would
          // shift as the fill amount changes.
          ExpectNear(v.uv0, {v.position.x / 200.0f, v.position.y / 100.0f}, "uv");
        }
        // No triangle may turn counter-clockwise; the small allowance lets through slivers of
        // almost no area left by rounding.
        ForEachTriangle(vh, [](glm::vec2 a, glm::vec2 b, glm::vec2 c) { EXPECT_LE(ImageMeshCross(a, b, c), 1e-3f); });
      }
    }
  }

  // Where the sweep starts and which way it turns: a point it must cover and one it must
  // not, as fractions of the rect.
  struct SideCase {
    M method;
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 in, out;
  };
  const SideCase sides[] = {
      {M::Radial360, 0, true, 0.25f, {0.3f, 0.2f}, {0.7f, 0.2f}},   // from down towards the left
      {M::Radial360, 0, false, 0.25f, {0.7f, 0.2f}, {0.3f, 0.2f}},  // from down towards the right
      {M::Radial360, 1, true, 0.25f, {0.7f, 0.2f}, {0.7f, 0.8f}},   // from the right downwards
      {M::Radial360, 1, false, 0.25f, {0.7f, 0.8f}, {0.7f, 0.2f}},
      {M::Radial360, 2, true, 0.25f, {0.7f, 0.8f}, {0.3f, 0.8f}},   // from up towards the right
      {M::Radial360, 3, true, 0.25f, {0.3f, 0.8f}, {0.3f, 0.2f}},   // from the left upwards
      {M::Radial360, 0, true, 0.75f, {0.3f, 0.8f}, {0.7f, 0.2f}},   // all but the last quarter
      {M::Radial180, 0, true, 0.5f, {0.25f, 0.5f}, {0.75f, 0.5f}},  // over the top from the left
      {M::Radial180, 0, false, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {M::Radial180, 1, true, 0.5f, {0.5f, 0.75f}, {0.5f, 0.25f}},  // from the left edge, upper half first
      {M::Radial180, 2, true, 0.5f, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {M::Radial180, 3, true, 0.5f, {0.5f, 0.25f}, {0.5f, 0.75f}},
      {M::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, {0.8f, 0.2f}},  // from the left edge up, towards the right
      {M::Radial90, 0, false, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
      {M::Radial90, 1, true, 0.5f, {0.8f, 0.8f}, {0.2f, 0.2f}},
      {M::Radial90, 2, true, 0.5f, {0.8f, 0.2f}, {0.2f, 0.8f}},
      {M::Radial90, 3, true, 0.5f, {0.2f, 0.2f}, {0.8f, 0.8f}},
  };
  for (const SideCase& c : sides) {
    SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " origin " << c.origin
                                    << (c.clockwise ? " cw" : " ccw"));
    Image* image = MakeImage("", {200, 100}, Image::Type::Filled);
    image->SetFillMethod(c.method);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    Build(*image);
    // The fractions are scaled to the rect. In the first case (0.3, 0.2) becomes (60, 20), in the
    // covered lower-left quarter, and (0.7, 0.2) becomes (140, 20), in the uncovered lower-right
    // one.
    EXPECT_TRUE(MeshCovers(vh, c.in * glm::vec2(200, 100)));
    EXPECT_FALSE(MeshCovers(vh, c.out * glm::vec2(200, 100)));
  }

  // A sprite's fill samples only the sprite's part of the atlas.
  Image* image = MakeImage("Box", {100, 100}, Image::Type::Filled);
  image->SetFillMethod(M::Radial360);
  // 0.6 of a turn ends between the quarter directions, so the mesh has vertices along a slanted
  // cut as well as at the corners.
  image->SetFillAmount(0.6f);
  // Looping over the result directly is fine because Build returns a reference to the fixture's
  // buffer, which outlives the loop.
  for (const UIVertex& v : Build(*image).vertices())
    ExpectNear(v.uv0, {v.position.x / 100.0f * 0.2f, v.position.y / 100.0f * 0.1f}, "sprite uv");
}

TEST_F(ImageMeshTest, EveryVertexCarriesTheGraphicColour) {
  const glm::vec4 tint{0.5f, 0.25f, 1.0f, 0.5f};
  for (Image::Type type : {Image::Type::Simple, Image::Type::Sliced, Image::Type::Tiled, Image::Type::Filled}) {
    // Rect sizes that are no multiple of the tile, so that the tiled mesh also has cut tiles whose
    // vertices need the colour.
    Image* image = MakeImage("TileFrame", {95, 47}, type);
    image->SetFillMethod(Image::FillMethod::Radial360);
    image->SetFillAmount(0.8f);
    image->SetColor(tint);
    Build(*image);
    // Without this an empty mesh would pass, as the loop below would check nothing.
    ASSERT_GT(vh.currentVertCount(), 0);
    // The expected value goes through the same conversion as the mesh colour, so the test does not
    // depend on how 0.5 rounds to a byte.
    for (const UIVertex& v : vh.vertices()) EXPECT_EQ(v.color, Color32::From(tint)) << static_cast<int>(type);
  }
}

TEST_F(ImageMeshTest, MissingSpriteDrawsThePlaceholderLoggedOnceAndLaterAtlasesAreFound) {
  // Capturing has to begin before the first lookup, because the message is logged only once.
  LogCapture log;
  Image* image = MakeImage("UI/Late", {40, 40}, Image::Type::Sliced);
  // A second image with the same missing name: the message must come once per name, not once per
  // image or per frame.
  Image* twin = MakeImage("UI/Late", {40, 40});
  const Texture2D* placeholder = SpriteAtlas::Placeholder().texture.get();
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(image->mainTexture(), placeholder);
    EXPECT_EQ(twin->mainTexture(), placeholder);
    // A sliced image shows the placeholder as one plain quad over the full rect.
    ExpectQuads(Build(*image), {{{0, 0}, {40, 40}, {0, 0}, {1, 1}}});
  }
  int logged = 0;
  for (auto& e : log.Entries()) logged += e.message == "Sprite UI/Late is missing" ? 1 : 0;
  EXPECT_EQ(logged, 1);

  // The cached lookup follows the atlases: loaded, cleared and loaded anew.
  auto late = std::make_shared<Texture2D>("Late.png", 10, 10, Texture2D::Format::RGBA32);
  ASSERT_TRUE(SpriteAtlas::Load(R"({"name": "Late", "sprites": {"UI/Late": {"rect": [0, 0, 10, 10]}}})", late, "L"));
  // SetSprite is not called again: the image has to notice by itself that the atlases changed
  // after its failed lookup.
  EXPECT_EQ(image->mainTexture(), late.get());
  SpriteAtlas::Clear();
  EXPECT_EQ(image->mainTexture(), placeholder);
  // Twice the size of the first texture, so the same 10 x 10 pixel rect now ends at uv 0.5. This
  // shows that the uvs are looked up anew and not just the texture pointer.
  auto again = std::make_shared<Texture2D>("Again.png", 20, 20, Texture2D::Format::RGBA32);
  ASSERT_TRUE(SpriteAtlas::Load(R"({"name": "Late", "sprites": {"UI/Late": {"rect": [0, 0, 10, 10]}}})", again, "L"));
  EXPECT_EQ(image->mainTexture(), again.get());
  ExpectQuads(Build(*image), {{{0, 0}, {40, 40}, {0, 0}, {0.5f, 0.5f}}});
  // Box belongs to the fixture's atlas, which the Clear above removed along with the late one.
  image->SetSprite("Box");
  EXPECT_EQ(image->mainTexture(), placeholder) << "cleared with the atlases";
}

TEST_F(ImageMeshTest, SetNativeSizeSizesTheRectToTheSpritePixels) {
  Image* image = MakeImage("Box", {300, 300});
  image->rectTransform()->SetAnchorMin({0, 0});
  // With spread anchors the rect's size also depends on the parent, so native sizing must still
  // end at exactly 20 x 10.
  image->rectTransform()->SetAnchorMax({1, 1});  // stretched over the canvas
  image->SetNativeSize();
  EXPECT_EQ(image->rectTransform()->rect().size(), glm::vec2(20, 10));
  Image* missing = MakeImage("UI/Nope", {300, 300});
  // A missing sprite has no pixel size of its own, so the rect must stay as it was.
  missing->SetNativeSize();
  EXPECT_EQ(missing->rectTransform()->rect().size(), glm::vec2(300, 300)) << "not the placeholder's size";
}

TEST_F(ImageMeshTest, RawImageShowsItsUvRectOfANamedTextureOrThePlaceholder) {
  auto backdrop = std::make_shared<Texture2D>("Backdrop", 4, 4, Texture2D::Format::RGBA32);
  SpriteAtlas::RegisterTexture(backdrop);
  GameObject* o = GameObject::Create("Raw", canvas);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({80, 60});
  auto* raw = o->AddComponent<RawImage>();
  EXPECT_EQ(raw->mainTexture(), nullptr);
  ExpectQuads(Build(*raw), {{{0, 0}, {80, 60}, {0, 0}, {1, 1}}});

  raw->SetTexture("Backdrop");
  // The values are x, y, width and height, so the uvs run from (0.25, 0.5) to (0.25 + 0.5, 0.5 +
  // 0.25) = (0.75, 0.75).
  raw->SetUvRect({0.25f, 0.5f, 0.5f, 0.25f});
  EXPECT_EQ(raw->mainTexture(), backdrop.get());
  ExpectQuads(Build(*raw), {{{0, 0}, {80, 60}, {0.25f, 0.5f}, {0.75f, 0.75f}}});
  EXPECT_EQ(vh.sections()[0].texture, backdrop.get());

  LogCapture log;
  raw->SetTexture("Gone");
  EXPECT_EQ(raw->mainTexture(), SpriteAtlas::Placeholder().texture.get());
  // Setting the same missing name again must not log a second message.
  raw->SetTexture("Gone");
  EXPECT_EQ(raw->mainTexture(), SpriteAtlas::Placeholder().texture.get());
  int logged = 0;
  for (auto& e : log.Entries()) logged += e.message == "Texture Gone is missing" ? 1 : 0;
  EXPECT_EQ(logged, 1);

  // Showing a camera's picture it keeps its quad, which the renderer fills with that
  // picture; headless it has no texture.
  raw->SetRenderTexture(std::make_shared<RenderTexture>(64, 64, 16));
  EXPECT_EQ(raw->mainTexture(), nullptr);
  EXPECT_EQ(Build(*raw).currentVertCount(), 4);
}

// Rewrites every vertex's x as x * scale + add; a test-only modifier.
class ImageMeshAffine : public Component, public IMeshModifier {
 public:
  // The defaults leave the mesh unchanged, so each test sets only the value it needs.
  float scale = 1, add = 0;
  void ModifyMesh(VertexHelper& vh) override {
    for (UIVertex& v : vh.vertices()) v.position.x = v.position.x * scale + add;
  }
};

// Scaling and adding do not commute, so one number reveals the order: 10 * 2 + 1 = 21 in component
// order, (10 + 1) * 2 = 22 if reversed. The disabled modifier would multiply by 100 if it ran.
TEST_F(ImageMeshTest, BuildMeshRunsEnabledModifiersInComponentOrder) {
  Image* image = MakeImage("Box", {10, 10});
  auto* twice = image->gameObject().AddComponent<ImageMeshAffine>();
  twice->scale = 2;
  auto* plusOne = image->gameObject().AddComponent<ImageMeshAffine>();
  plusOne->add = 1;
  auto* off = image->gameObject().AddComponent<ImageMeshAffine>();
  off->scale = 100;
  off->SetEnabled(false);
  Build(*image);
  // Vertex 2 is the upper-right corner, at x 10 before the modifiers; the lower-left one at x 0
  // would not show the scaling.
  EXPECT_FLOAT_EQ(vh.vertices()[2].position.x, 10 * 2 + 1);
}

}  // namespace
