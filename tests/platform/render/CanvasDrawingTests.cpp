// Canvases drawn off-screen: the fixture's golden image, and probes of what each part
// must show (order, alpha, textures, placement, clipping).
//
// Goldens live in tests/platform/render/goldens/. A frame that misses its golden is
// written, with a diff image, to <build>/tests/platform/render/output/. To regenerate
// after an intended change: UPDATE_GOLDENS=1 build/dev/tests/platform/render/platform_render_tests
// then look at the new PNGs before committing them.

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/Dropdown.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Mask.h"
#include "platform/PlatformComponents.h"
#include "platform/RawImage.h"
#include "platform/RectMask2D.h"
#include "platform/Resources.h"
#include "platform/Sprite.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/UITestDriver.h"
#include "platform/VertexHelper.h"
#include "support/GoldenImage.h"

#include "RenderTestKit.h"

namespace {

using namespace RenderTestKit;

// A diamond with a colour per corner: a mesh graphic of its own.
class DiamondGraphic : public Graphic {
 public:
  // The vertices run bottom, left, top, right, and the two triangles share the vertical edge from
  // bottom (0) to top (2). Colours blend between corners, so that edge fades from red to blue; the
  // fixture test's probe near the bottom corner depends on this order.
  void OnPopulateMesh(VertexHelper& vh) const override {
    const UIRect r = rectTransform()->rect();
    const glm::vec2 c = r.center();
    vh.AddVert({c.x, r.y, 0}, {255, 0, 0, 255}, {0, 0});
    vh.AddVert({r.x, c.y, 0}, {0, 255, 0, 255}, {0, 0});
    vh.AddVert({c.x, r.y + r.height, 0}, {0, 0, 255, 255}, {0, 0});
    vh.AddVert({r.x + r.width, c.y, 0}, {255, 255, 255, 255}, {0, 0});
    vh.AddTriangle(0, 1, 2);
    vh.AddTriangle(2, 3, 0);
  }
};

// Fails while its mesh is being built, so a test can check that one bad graphic is logged by path
// and message without costing its siblings their place in the frame.
class ThrowingGraphic : public Graphic {
 public:
  void OnPopulateMesh(VertexHelper&) const override { throw std::runtime_error("mesh failed"); }
};

// Pixels are listed row by row from the bottom, left to right, the order the other textures here
// use too.
std::shared_ptr<Texture2D> CheckerTexture() {
  const Color32 k{0, 0, 0, 255}, w{255, 255, 255, 255}, r{255, 0, 0, 255}, b{0, 0, 255, 255};
  return MakeTexture("Checker", 2, 2, {k, w, r, b});  // bottom row: black, white; top: red, blue
}

// A glyph page: a single channel ramping up left to right, drawn tinted.
std::shared_ptr<Texture2D> RampAlphaTexture() {
  // Alpha8 holds one byte per pixel, so 4 x 1 needs exactly the four values below. The texture
  // supplies only coverage; the colour comes from the graphic, yellow in the fixture test.
  auto t = std::make_shared<Texture2D>("Ramp", 4, 1, Texture2D::Format::Alpha8);
  t->mutablePixels() = {0, 85, 170, 255};
  t->MarkChanged();
  return t;
}

// Holds one engine and one off-screen renderer per test. A test builds its canvases, calls Draw()
// to step and read back, then probes pixels in canvas coordinates. Draw() may be called
// repeatedly: each call is one more step, so changes made in between show in the next frame.
class CanvasDrawingTest : public ::testing::Test {
 protected:
  // Nothing is asserted here; each test opens with ASSERT_TRUE(renderer), so a renderer that could
  // not be made stops the test before it builds anything.
  void SetUp() override { renderer = MakeRenderer(engine); }
  // Steps once (the renderer draws at the step's end) and reads the frame back.
  std::vector<uint8_t> Draw() {
    // The step has to come before the read, since drawing happens at its end; reading first would
    // give the state before the test's latest changes.
    engine.Step(1.0f / 60.0f);
    std::vector<uint8_t> frame;
    // EXPECT rather than ASSERT, because ASSERT macros cannot be used in a function that returns a
    // value. After a failure the frame may come back empty, which is why many callers assert that
    // it is not before reading pixels.
    EXPECT_TRUE(renderer && renderer->ReadPixels(frame));
    return frame;
  }
  // Canvas point (x, y) at scale 1 on the 640 x 360 screen.
  static glm::ivec2 Screen(int x, int y) { return {x + kWidth / 2, y + kHeight / 2}; }
  // Probes one pixel and reports a miss without ending the test, so a single run lists all the
  // wrong parts. Canvas (-220, 100) reads pixel (100, 280): the origin is the screen's centre and
  // y grows upwards. The slack absorbs rounding in blending and filtering.
  void ExpectPixel(const std::vector<uint8_t>& frame, int canvasX, int canvasY, Color32 expected, const char* what,
                   int slack = 2) {
    const glm::ivec2 p = Screen(canvasX, canvasY);
    const Color32 got = PixelAt(frame, p.x, p.y);
    EXPECT_TRUE(Near(got, expected, slack)) << what << " at canvas (" << canvasX << ", " << canvasY
                                            << "): " << Describe(got) << ", expected " << Describe(expected);
  }

  // Declared before the renderer made from it, so that it is destroyed after it; members are
  // destroyed in reverse order.
  Engine engine;
  std::unique_ptr<render::Renderer> renderer;
};

// 0.1 * 255 = 25.5 and 0.3 * 255 = 76.5 can round either way; the probes' slack of 2 accepts both.
const Color32 kBack{25, 25, 76, 255};  // (0.1, 0.1, 0.3)

// Every part on one screen, compared with its golden; the probes say what each part
// must show, so a changed golden cannot hide a wrong picture.
TEST_F(CanvasDrawingTest, FixtureMatchesItsGoldenAndEachPartShowsAsMeant) {
  ASSERT_TRUE(renderer);
  GameObject* back = MakeCanvas("Back", -1);
  MakeGraphic("Fill", back, {0, 0}, {640, 360}, {0.1f, 0.1f, 0.3f, 1.0f});
  GameObject* main = MakeCanvas("Main", 0);
  MakeGraphic("Red", main, {-220, 100}, {120, 80}, {1, 0, 0, 1});
  GameObject* group = GameObject::Create("Group", main);
  (void)group->AddComponent<RectTransform>();
  // The alpha sits on the parent, not on HalfWhite, so the probe shows that a group's alpha
  // reaches the graphics under it.
  group->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  MakeGraphic("HalfWhite", group, {-60, 100}, {120, 80});
  GameObject* nested = MakeCanvas("Nested", 5, main, true);
  MakeGraphic("Green", nested, {60, 100}, {120, 80}, {0, 1, 0, 1});
  MakeGraphic("Blue", main, {140, 100}, {120, 80}, {0, 0, 1, 1});  // after Nested, still below it
  MakeGraphic<TexturedQuad>("Checker", main, {-220, -60}, {120, 120})->texture = CheckerTexture();
  MakeGraphic<TexturedQuad>("Glyphs", main, {-60, -60}, {120, 60}, {1, 1, 0, 1})->texture = RampAlphaTexture();
  MakeGraphic<DiamondGraphic>("Diamond", main, {100, -60}, {120, 120});
  MakeGraphic("Hidden", main, {240, -60}, {60, 60}, {1, 1, 1, 0});  // alpha 0: not drawn
  // Shares its place with Hidden, so a single probe at (240, -60) covers both ways of not being
  // drawn.
  MakeGraphic("Off", main, {240, -60}, {60, 60})->SetEnabled(false);

  const std::vector<uint8_t> frame = Draw();
  // Fatal, because the golden comparison and the probes below need pixels to read.
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(golden::ImageMatchesGolden(GoldenPath("canvas_fixture"), kWidth, kHeight, frame, OutputFolder(),
                                         {.channel = 2, .pixels = 64}));

  ExpectPixel(frame, 0, -170, kBack, "the lower canvas");
  ExpectPixel(frame, -220, 100, {255, 0, 0, 255}, "an opaque quad");
  // Half of 255 plus half of the back: 127.5 + 12.5 = 140 for red and green, 127.5 + 38 = 165.5
  // for blue.
  ExpectPixel(frame, -60, 100, {140, 140, 166, 255}, "white at group alpha 0.5 over the back");
  // Green spans x 0 to 120 and Blue 80 to 200, so x = 100 lies in their overlap and x = 180 in
  // Blue alone. Blue here would mean that creation order had beaten the canvas order.
  ExpectPixel(frame, 100, 100, {0, 255, 0, 255}, "the nested canvas of order 5 over a later sibling");
  ExpectPixel(frame, 180, 100, {0, 0, 255, 255}, "the sibling where nothing covers it");
  // Each texel covers 60 units, with the lower-left one centred at (-250, -90). Both checker
  // probes lie between a texel's centre and the outer corner, where filtering has no neighbour to
  // mix in.
  ExpectPixel(frame, -270, -110, {0, 0, 0, 255}, "the checker's lower-left texel");
  ExpectPixel(frame, -170, -10, {0, 0, 255, 255}, "the checker's upper-right texel");
  // Four texels of 30 units start at x = -120, so the outer centres are at -105 and -15. Probes at
  // -118 and -2 lie beyond them and read the end values unblended.
  ExpectPixel(frame, -118, -60, kBack, "a glyph page's transparent end");
  ExpectPixel(frame, -2, -60, {255, 255, 0, 255}, "a glyph page's opaque end, tinted");
  // The corner is at y = -120, so 3 units up the bottom-to-top edge is about 2.5% of the way to
  // blue. The check uses thresholds because the colour is already a blend there.
  const Color32 nearRedCorner = PixelAt(frame, Screen(100, -117).x, Screen(100, -117).y);
  EXPECT_TRUE(nearRedCorner.r > 220 && nearRedCorner.g < 40 && nearRedCorner.b < 40)
      << "a mesh graphic's vertex colours: " << Describe(nearRedCorner);
  // Inside the diamond's 120 x 120 rectangle but 55 units from its centre on both axes; 55/60 +
  // 55/60 is more than 1, so it is beyond the slanted edge.
  ExpectPixel(frame, 45, -5, kBack, "outside the mesh graphic's triangles");
  ExpectPixel(frame, 240, -60, kBack, "graphics of alpha 0 and disabled ones");
}

// A 76 x 32 atlas of sprites apart from each other (so filtering does not bleed one
// into the next): a frame (red border of 4, white middle), a white disc on
// transparency, and vertical stripes (green and blue, 4 pixels each).
std::shared_ptr<Texture2D> FixtureAtlas() {
  // 16 for the frame, a gap of 6, 32 for the disc from x = 22, another gap of 6, then 16 for the
  // stripes from x = 60: 76 in all. kFixtureAtlas repeats these offsets, so the two must change
  // together.
  constexpr int kW = 76, kH = 32;
  auto t = std::make_shared<Texture2D>("Fixture.png", kW, kH, Texture2D::Format::RGBA32);
  auto& px = t->mutablePixels();
  // Starts fully transparent; the gaps and the corners around the disc are never written and rely
  // on it.
  px.assign(kW * kH * 4, 0);
  // Writes one pixel at its byte offset, four bytes each, row by row: (22, 1) starts at (1 * 76 +
  // 22) * 4 = 392. It checks no bounds, so callers must stay within the atlas.
  auto put = [&](int x, int y, Color32 c) {
    const size_t i = (static_cast<size_t>(y) * kW + x) * 4;
    px[i] = c.r, px[i + 1] = c.g, px[i + 2] = c.b, px[i + 3] = c.a;
  };
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Leaves an 8 x 8 white middle at 4 to 11, matching the border of 4 declared for "Frame".
      const bool border = x < 4 || x >= 12 || y < 4 || y >= 12;
      put(x, y, border ? Color32{255, 0, 0, 255} : Color32{255, 255, 255, 255});
      // Columns 0-3 are green, 4-7 blue, 8-11 green and 12-15 blue, so a tile starts green and
      // ends blue. The tiling probes use this to tell one tile from the next.
      put(60 + x, y, (x / 4) % 2 ? Color32{0, 0, 255, 255} : Color32{0, 255, 0, 255});
    }
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Measured from pixel centres to the middle of the 32 x 32 cell. The radius of 15 leaves a
      // clear rim: column 0 is 15.5 away and stays transparent. Drawn at 80 units, the disc's
      // radius is 15 * 80 / 32 = 37.5.
      const float dx = x + 0.5f - 16.0f, dy = y + 0.5f - 16.0f;
      if (dx * dx + dy * dy <= 15.0f * 15.0f) put(22 + x, y, {255, 255, 255, 255});
    }
  t->MarkChanged();
  return t;
}

constexpr const char* kFixtureAtlas = R"({"name": "Fixture", "sprites": {
  "Frame": {"rect": [0, 0, 16, 16], "border": [4, 4, 4, 4]},
  "Disc": {"rect": [22, 0, 32, 32]},
  "Stripes": {"rect": [60, 0, 16, 16]} }})";

Image* MakeImage(const std::string& name, GameObject* parent, const std::string& sprite, glm::vec2 pos, glm::vec2 size,
                 Image::Type type = Image::Type::Simple) {
  Image* image = MakeGraphic<Image>(name, parent, pos, size);
  image->SetSprite(sprite);
  image->SetType(type);
  return image;
}

// The image's sprite gives the mask its shape, and show decides whether that image is drawn as
// well. The object is returned so that the graphics to be clipped can be parented under it.
GameObject* MakeMask(const std::string& name, GameObject* parent, const std::string& sprite, glm::vec2 pos,
                     glm::vec2 size, bool show) {
  GameObject& o = MakeImage(name, parent, sprite, pos, size)->gameObject();
  o.AddComponent<Mask>()->SetShowMaskGraphic(show);
  return &o;
}

TEST_F(CanvasDrawingTest, ImagesAndMasksMatchTheirGoldenAndEachPartShowsAsMeant) {
  ASSERT_TRUE(renderer);
  // The atlas registry is static and outlives a test. Clearing it here as well as at the end
  // covers an earlier test that stopped at a fatal assertion before its own Clear().
  SpriteAtlas::Clear();
  ASSERT_TRUE(SpriteAtlas::Load(kFixtureAtlas, FixtureAtlas(), "Fixture.json"));
  const Color32 r{255, 0, 0, 255}, g{0, 255, 0, 255}, b{0, 0, 255, 255}, y{255, 255, 0, 255};
  // Registered by name so that the raw image below can ask for "Quarters". Rows go from the
  // bottom: red and green below, blue and yellow above, which makes the upper-right quarter
  // yellow.
  SpriteAtlas::RegisterTexture(MakeTexture("Quarters", 4, 4, {r, r, g, g, r, r, g, g, b, b, y, y, b, b, y, y}));
  GameObject* canvas = MakeCanvas("Canvas", 0);
  MakeGraphic("Fill", canvas, {0, 0}, {640, 360}, {0.2f, 0.2f, 0.2f, 1.0f});
  // Row 1: the image types.
  MakeImage("Simple", canvas, "Stripes", {-260, 100}, {80, 80});
  MakeImage("Sliced", canvas, "Frame", {-140, 100}, {120, 80}, Image::Type::Sliced);
  MakeImage("Tiled", canvas, "Stripes", {0, 100}, {100, 60}, Image::Type::Tiled);
  // No fill method is set, so this also relies on a filled image starting out as Horizontal. It
  // spans x 90 to 170 and is cut at 130.
  Image* horizontal = MakeImage("Horizontal", canvas, "Stripes", {130, 100}, {80, 80}, Image::Type::Filled);
  horizontal->SetFillAmount(0.5f);
  Image* vertical = MakeImage("Vertical", canvas, "Stripes", {240, 100}, {80, 80}, Image::Type::Filled);
  vertical->SetFillMethod(Image::FillMethod::Vertical);
  // The image spans y 60 to 140, so a quarter keeps 60 to 80; the probes at 70 and 90 lie on
  // either side of the cut.
  vertical->SetFillAmount(0.25f);
  // Row 2: a radial fill, a raw image's uv rect, a rect mask, masks.
  Image* radial = MakeImage("Radial", canvas, "Frame", {-260, -20}, {80, 80}, Image::Type::Filled);
  radial->SetFillMethod(Image::FillMethod::Radial360);
  radial->SetFillAmount(0.75f);
  RawImage* raw = MakeGraphic<RawImage>("Raw", canvas, {-140, -20}, {80, 80});
  raw->SetTexture("Quarters");
  raw->SetUvRect({0.5f, 0.5f, 0.5f, 0.5f});  // the upper-right quarter only
  Quad* port = MakeGraphic("Port", canvas, {0, -20}, {100, 60}, {0.4f, 0.4f, 0.4f, 1.0f});
  (void)port->gameObject().AddComponent<RectMask2D>();
  // Twice as wide as Port, whose mask must cut it at x = -50 and 50. The probe at x = 70 would be
  // orange without the mask.
  MakeGraphic("Wide", &port->gameObject(), {0, 0}, {200, 20}, {1, 0.5f, 0, 1});
  GameObject* disc = MakeMask("Disc", canvas, "Disc", {130, -20}, {80, 80}, false);
  MakeGraphic("InDisc", disc, {0, 0}, {80, 80}, {1, 0, 1, 1});
  GameObject* outer = MakeMask("Outer", canvas, "Disc", {240, -20}, {80, 80}, true);
  // Half covers canvas x 240 to 280, the right side of Outer. Its child is shifted back by 20 to
  // cover all of Outer's rectangle, so only the two masks limit what shows.
  GameObject* half = MakeMask("Half", outer, "", {20, 0}, {40, 80}, false);
  MakeGraphic("InBoth", half, {-20, 0}, {80, 80}, {0, 1, 1, 1});
  // Row 3: a nested canvas of its own order under a mask.
  GameObject* box = MakeMask("Box", canvas, "", {-260, -130}, {60, 60}, false);
  // An order of its own must not free the nested canvas from the mask above it: the yellow child
  // reaches x = -320, while Box starts at -290.
  GameObject* raised = MakeCanvas("Raised", 1, box, true);
  MakeGraphic("InRaised", raised, {0, 0}, {120, 120}, {1, 1, 0, 1});

  const std::vector<uint8_t> frame = Draw();
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(golden::ImageMatchesGolden(GoldenPath("canvas_images_masks"), kWidth, kHeight, frame, OutputFolder(),
                                         {.channel = 2, .pixels = 64}));
  const Color32 back{51, 51, 51, 255}, red{255, 0, 0, 255}, white{255, 255, 255, 255}, green{0, 255, 0, 255},
      blue{0, 0, 255, 255};
  ExpectPixel(frame, -290, 100, green, "a simple image's first stripe (20 units wide)");
  ExpectPixel(frame, -270, 100, blue, "its second stripe");
  // The image starts at x = -140 - 60 = -200, so its unscaled border ends at -196 and the probe is
  // in its middle.
  ExpectPixel(frame, -198, 100, red, "a sliced image's border keeps 4 units");
  ExpectPixel(frame, -140, 100, white, "its middle stretches");
  ExpectPixel(frame, -48, 100, green, "a tiled image repeats at the sprite's size");
  // Tiles are 16 units wide from x = -50, so the first ends at -34. Its last stripe covers -38 to
  // -34, and the second tile's green runs from -34 to -30.
  ExpectPixel(frame, -36, 100, blue, "the first tile's last stripe");
  ExpectPixel(frame, -32, 100, green, "the second tile");
  ExpectPixel(frame, 100, 100, green, "a horizontal fill's kept half");
  ExpectPixel(frame, 160, 100, back, "its cut half");
  ExpectPixel(frame, 250, 70, green, "a vertical fill's kept quarter");
  ExpectPixel(frame, 250, 90, back, "above it");
  // Stretched from 16 to 80, the frame's border is 20 units wide, so this point, 15 units in from
  // the left and the top, is red.
  ExpectPixel(frame, -285, 5, red, "a radial fill of three quarters keeps the upper-left");
  ExpectPixel(frame, -235, -45, back, "and leaves out the quarter before its start, clockwise from down");
  ExpectPixel(frame, -140, -20, {255, 255, 0, 255}, "a raw image's uv rect shows the upper-right quarter");
  ExpectPixel(frame, 0, -20, {255, 127, 0, 255}, "inside a rect mask");
  ExpectPixel(frame, 0, 0, {102, 102, 102, 255}, "the rect mask's own graphic");
  ExpectPixel(frame, 70, -20, back, "a child beyond its rect mask");
  ExpectPixel(frame, 130, -20, {255, 0, 255, 255}, "inside a disc mask");
  // 35 units from the centre on both axes is about 49.5 away, beyond the disc's radius of 37.5.
  ExpectPixel(frame, 95, -55, back, "outside the disc, inside its rectangle");
  ExpectPixel(frame, 230, -20, white, "an outer mask's shape, shown");
  ExpectPixel(frame, 255, -20, {0, 255, 255, 255}, "inside both nested masks");
  // 39 units right of the disc's centre: inside Half, which ends at x = 280, but past the radius
  // of 37.5.
  ExpectPixel(frame, 279, -20, back, "inside the inner mask, outside the outer disc");
  ExpectPixel(frame, -260, -130, {255, 255, 0, 255}, "a nested canvas of its own order inside its mask");
  ExpectPixel(frame, -310, -130, back, "and clipped by it");
  SpriteAtlas::Clear();
}

// Text in the installed fonts: English and Chinese lines, colour and size tags, a
// strike-through and an inline sprite from the rich-text atlas, wrapped in their rect.
TEST_F(CanvasDrawingTest, RichTextInEnglishAndChineseMatchesItsGolden) {
  ASSERT_TRUE(renderer);
  SpriteAtlas::Clear();
  // Reuses the disc's place in FixtureAtlas() under the name that the rich-text tags ask for.
  constexpr const char* kRichAtlas = R"({"name": "RichText", "sprites": {"coin": {"rect": [22, 0, 32, 32]}}})";
  ASSERT_TRUE(SpriteAtlas::Load(kRichAtlas, FixtureAtlas(), "RichText.json"));
  GameObject* canvas = MakeCanvas("Canvas", 0);
  MakeGraphic("Fill", canvas, {0, 0}, {640, 360}, {0.1f, 0.1f, 0.3f, 1.0f});
  Text* english = MakeGraphic<Text>("English", canvas, {0, 110}, {600, 100});
  english->SetFontSize(30);
  english->SetAlignment(TextAnchor::UpperLeft);
  english->SetText(
      "Gold <sprite name=\"coin\"> x<color=#FFD040>120</color>, <size=150%>big</size> and "
      "<s>struck</s> words that wrap onto a second line");
  Text* chinese = MakeGraphic<Text>("Chinese", canvas, {0, -20}, {600, 100});
  chinese->SetFontSize(30);
  chinese->SetAlignment(TextAnchor::UpperLeft);
  chinese->SetText("金币<sprite name=\"coin\">，<color=#60FF60>英雄</color>升级需要更多的经验值和金币才能继续前进。");
  Text* mixed = MakeGraphic<Text>("Mixed", canvas, {0, -130}, {600, 60});
  mixed->SetFontSize(24);
  mixed->SetColor({1.0f, 0.6f, 0.6f, 1.0f});
  mixed->SetText("Level 30 英雄 · <s>删除</s>");

  const std::vector<uint8_t> frame = Draw();
  ASSERT_FALSE(frame.empty());
  // Wider tolerances than the 2 and 64 of the shape tests, as in the dropdown test, which also
  // shows text.
  EXPECT_TRUE(golden::ImageMatchesGolden(GoldenPath("canvas_rich_text"), kWidth, kHeight, frame, OutputFolder(),
                                         {.channel = 8, .pixels = 200}));
  // The inline sprite sits in the first line after "Gold ": white disc pixels there.
  bool spriteSeen = false;
  // The text rect's upper-left corner is (-300, 160), so this searches 50 to 120 units in, within
  // the top 30 units. It looks for one match in an area because the exact place depends on the
  // width of the glyphs before the sprite.
  for (int x = -250; x < -180 && !spriteSeen; ++x)
    for (int y = 130; y < 160 && !spriteSeen; ++y)
      spriteSeen = Near(PixelAt(frame, Screen(x, y).x, Screen(x, y).y), {255, 255, 255, 255}, 8);
  EXPECT_TRUE(spriteSeen) << "the inline sprite after \"Gold\"";
  SpriteAtlas::Clear();
}

TEST_F(CanvasDrawingTest, ScaleFactorAndLocalScalePlaceMeshesInPixels) {
  ASSERT_TRUE(renderer);
  GameObject* canvas = MakeCanvas("Scaled", 0);
  canvas->GetComponent<Canvas>()->SetScaleFactor(2.0f);
  Quad* q = MakeGraphic("Quad", canvas, {50, 0}, {20, 10}, {1, 1, 1, 1});
  // Widens the quad about its own centre without moving it. Ignoring this scale would put its left
  // edge at pixel 400, and the probe at 391 would miss.
  q->transform().SetLocalScale({1.5f, 1.0f, 1.0f});
  const std::vector<uint8_t> frame = Draw();
  // Centre 320 + 2 * 50 = 420; half width 2 * 1.5 * 10 = 30; half height 2 * 5 = 10.
  EXPECT_TRUE(Near(PixelAt(frame, 391, 180), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(frame, 448, 189), {255, 255, 255, 255}));
  // The quad should cover x 390 to 450 and y 170 to 190. This probe and the next two lie just
  // outside, and black is the empty screen, as this test draws no fill.
  EXPECT_TRUE(Near(PixelAt(frame, 389, 180), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(frame, 451, 180), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(frame, 420, 191), {0, 0, 0, 255}));
}

TEST_F(CanvasDrawingTest, CameraCanvasDrawsInsideItsCameraRectOnly) {
  ASSERT_TRUE(renderer);
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  // x, y, width and height as fractions of the screen: pixels 320 to 640 across, the full height.
  camera->SetRect({0.5f, 0.0f, 0.5f, 1.0f});  // the right half
  GameObject* o = MakeCanvas("OnCamera", 0);
  o->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
  o->GetComponent<Canvas>()->SetWorldCamera(camera);
  // Far larger than the screen, so only the camera's rect can end it; pixels 319 and 321 lie on
  // either side of that edge.
  MakeGraphic("Wide", o, {0, 0}, {2000, 2000}, {1, 1, 1, 1});
  // Created after Wide in order to draw over it. The rect's centre is 320 + 320 / 2 = 480, not the
  // screen's 320.
  MakeGraphic("Dot", o, {0, 0}, {4, 4}, {1, 0, 0, 1});
  const std::vector<uint8_t> frame = Draw();
  EXPECT_TRUE(Near(PixelAt(frame, 319, 180), {0, 0, 0, 255})) << "left of the camera's rect";
  EXPECT_TRUE(Near(PixelAt(frame, 321, 180), {255, 255, 255, 255}));
  EXPECT_TRUE(Near(PixelAt(frame, 480, 180), {255, 0, 0, 255})) << "the canvas centre is the rect's centre";
}

TEST_F(CanvasDrawingTest, TextureChangesReachTheScreenWhenMarked) {
  ASSERT_TRUE(renderer);
  GameObject* canvas = MakeCanvas("Main", 0);
  auto texture = MakeTexture("One", 1, 1, {{255, 0, 0, 255}});
  MakeGraphic<TexturedQuad>("Picture", canvas, {0, 0}, {50, 50})->texture = texture;
  EXPECT_TRUE(Near(PixelAt(Draw(), 320, 180), {255, 0, 0, 255}));
  // Changes the same texture object that the graphic already draws with, after a first frame has
  // shown it red. MarkChanged() has to follow the write, as it is what announces the new pixels.
  texture->mutablePixels() = {0, 255, 0, 255};
  texture->MarkChanged();
  EXPECT_TRUE(Near(PixelAt(Draw(), 320, 180), {0, 255, 0, 255})) << "a new generation is uploaded again";
}

// The rectangle sampling its texture twice across (u from 0 to 2), once up (v 0 to 1).
class TwiceAcrossQuad : public TexturedQuad {
 public:
  // Running u past 1 leaves the second half of the quad to the texture's wrap mode, which the test
  // below switches.
  void OnPopulateMesh(VertexHelper& vh) const override {
    const UIRect r = rectTransform()->rect();
    vh.AddQuad(r.min(), r.max(), {0.0f, 0.0f}, {2.0f, 1.0f}, Color32::From(color()));
  }
};

TEST_F(CanvasDrawingTest, TextureWrapModeClampsOrRepeatsAndSwitchesWithoutAnUpload) {
  ASSERT_TRUE(renderer);
  GameObject* canvas = MakeCanvas("Main", 0);
  auto texture = MakeTexture("RedBlue", 2, 1, {{255, 0, 0, 255}, {0, 0, 255, 255}});
  MakeGraphic<TwiceAcrossQuad>("Tiles", canvas, {0, 0}, {200, 20})->texture = texture;
  // Canvas x = -100 + 100 u: u 0.25 at -75 (red), u 1.25 at 25 (past the edge). Pixel
  // centres sit half a pixel off the texel centres, so a little of the neighbour shows.
  std::vector<uint8_t> frame = Draw();
  // Pixel centres add half a unit, so u is 0.255 instead of 0.25: 0.01 of a texel off centre, or
  // about 2.6 of 255. That exceeds the usual slack of 2, hence 6.
  ExpectPixel(frame, -75, 0, {255, 0, 0, 255}, "the first copy", 6);
  ExpectPixel(frame, 25, 0, {0, 0, 255, 255}, "clamped: the edge texel", 6);
  // No MarkChanged() here: the pixels are the same, and the new mode alone must show in the next
  // frame. At x = 25, u = 1.25 now wraps to 0.25, the red texel.
  texture->SetWrapMode(Texture2D::WrapMode::Repeat);
  frame = Draw();
  ExpectPixel(frame, -75, 0, {255, 0, 0, 255}, "the first copy", 6);
  ExpectPixel(frame, 25, 0, {255, 0, 0, 255}, "repeated: the second copy starts red", 6);
  ExpectPixel(frame, 75, 0, {0, 0, 255, 255}, "repeated: and ends blue", 6);
  // Switching back shows that the mode is not merely picked up once.
  texture->SetWrapMode(Texture2D::WrapMode::Clamp);
  ExpectPixel(Draw(), 25, 0, {0, 0, 255, 255}, "clamped again", 6);
}

TEST_F(CanvasDrawingTest, BrokenTexturesAndMeshesAreLeftOutAndTheRestDrawn) {
  ASSERT_TRUE(renderer);
  // Must exist before Draw(), since the messages checked at the end are logged while the frame is
  // made.
  LogCapture capture;
  GameObject* canvas = MakeCanvas("Main", 0);
  auto shortPixels = std::make_shared<Texture2D>("Short", 4, 4, Texture2D::Format::RGBA32);
  // A 4 x 4 RGBA32 texture needs 64 bytes.
  shortPixels->mutablePixels().assign(7, 0);  // less than 4 x 4 pixels
  MakeGraphic<TexturedQuad>("Broken", canvas, {-100, 0}, {50, 50}, {0, 0, 1, 1})->texture = shortPixels;
  MakeGraphic<ThrowingGraphic>("Throws", canvas, {0, 0}, {50, 50});
  // Created after both broken graphics, so it appears only if drawing carries on past them.
  MakeGraphic("Fine", canvas, {100, 0}, {50, 50}, {0, 1, 0, 1});
  const std::vector<uint8_t> frame = Draw();
  EXPECT_TRUE(Near(PixelAt(frame, 220, 180), {0, 0, 255, 255})) << "a texture that cannot be read draws white";
  EXPECT_TRUE(Near(PixelAt(frame, 320, 180), {0, 0, 0, 255}));
  EXPECT_TRUE(Near(PixelAt(frame, 420, 180), {0, 255, 0, 255}));
  EXPECT_TRUE(capture.Contains("Short"));
  EXPECT_TRUE(capture.Contains("Main/Throws"));
  EXPECT_TRUE(capture.Contains("mesh failed"));
}

// An open dropdown from the template fixture: its list, drawn on a canvas of its own,
// covers a panel that comes after the dropdown, and its viewport clips the scrolled
// items (the chosen one, in Chinese, scrolled into view).
TEST_F(CanvasDrawingTest, AnOpenDropdownDrawsAboveItsCanvasClippedToItsViewport) {
  ASSERT_TRUE(renderer);
  RegisterPlatformComponents();
  // The path is joined to GAME_SOURCE_DIR as adjacent string literals, so that macro must expand
  // to a quoted string.
  Resources::SetRoot(GAME_SOURCE_DIR "/tests/platform/data/Resources");
  GameObject* canvas = MakeCanvas("Canvas", 0);
  (void)canvas->AddComponent<GraphicRaycaster>();
  MakeGraphic("Fill", canvas, {0, 0}, {640, 360}, {0.15f, 0.2f, 0.3f, 1.0f});
  GameObject* o = Instantiate(Resources::Load("Prefabs/Dropdown"), canvas);
  ASSERT_NE(o, nullptr);
  // TapPath() below looks the object up as "Dropdown", so the copy is given that name whatever
  // Instantiate() called it.
  o->SetName("Dropdown");
  o->GetComponent<RectTransform>()->SetAnchoredPosition({0, 120});
  auto* dropdown = o->GetComponent<Dropdown>();
  dropdown->SetOptions({"火焰", "冰霜", "风暴", "岩石", "雷电"});
  // Index 2 is the third option, "风暴".
  dropdown->SetValueWithoutNotify(2);
  MakeGraphic("Panel", canvas, {0, 20}, {500, 60}, {0.8f, 0.1f, 0.1f, 1.0f});
  // The tap comes before the step made by Draw(); whether it opened the list is asserted after
  // that step.
  ASSERT_TRUE(UITestDriver::TapPath("Dropdown"));
  const std::vector<uint8_t> frame = Draw();
  ASSERT_TRUE(dropdown->isExpanded());
  ASSERT_FALSE(frame.empty());
  EXPECT_TRUE(golden::ImageMatchesGolden(GoldenPath("canvas_dropdown_open"), kWidth, kHeight, frame, OutputFolder(),
                                         {.channel = 8, .pixels = 200}));
  // Panel spans x -250 to 250 and y -10 to 50, so this point and the next both lie on it; only the
  // first is also under the list.
  ExpectPixel(frame, 140, 20, {242, 242, 242, 255}, "the list covers the panel after it");
  ExpectPixel(frame, 200, 20, {204, 26, 26, 255}, "the panel beside the list");
  // The Fill colour: 0.15, 0.2 and 0.3 of 255.
  ExpectPixel(frame, 140, -40, {38, 51, 77, 255}, "nothing of the list below its viewport");
  // The resource root is static as well, so it is reset for the tests that follow.
  Resources::Clear();
}

}  // namespace
