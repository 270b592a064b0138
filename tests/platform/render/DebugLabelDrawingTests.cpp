// The developers' immediate labels in the draw list: after every canvas, with no
// camera, placed from the screen's top left in their own colour, only in the frame
// they were asked for.

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/DebugDraw.h"
#include "platform/GlyphAtlas.h"
#include "platform/Screen.h"
#include "platform/render/CanvasDrawList.h"

#include "RenderTestKit.h"

namespace {

using namespace RenderTestKit;

TEST(DebugLabelDrawingTest, LabelsDrawLastFromTheTopLeftInTheirColour) {
  Engine engine;
  Screen::SetSize({kWidth, kHeight});
  DebugDraw::Clear();
  GameObject* canvas = MakeCanvas("Canvas", 100);
  (void)MakeGraphic<TexturedQuad>("Q", canvas, {0, 0}, {10, 10});
  engine.Step(0.1f);
  DebugDraw::Label({40, 40, 100, 20}, "0.017", glm::vec4(0, 0, 0, 1));
  render::CanvasDrawList list;
  list.Build(kWidth, kHeight);
  ASSERT_GE(list.batches().size(), 2u);
  const render::DrawBatch& quad = list.batches().front();
  EXPECT_EQ(quad.indexCount, 6u) << "the canvas first";
  const size_t firstLabelVertex = 4;
  ASSERT_GT(list.vertices().size(), firstLabelVertex + 4 * 4) << "a quad per glyph of 0.017 (five)";
  float top = 0, bottom = static_cast<float>(kHeight), left = static_cast<float>(kWidth);
  for (size_t i = firstLabelVertex; i < list.vertices().size(); ++i) {
    const render::ScreenVertex& v = list.vertices()[i];
    EXPECT_EQ(v.r, 0);
    EXPECT_EQ(v.a, 255);
    top = std::max(top, v.y), bottom = std::min(bottom, v.y), left = std::min(left, v.x);
  }
  // The screen's y runs up: the rectangle's top is kHeight - 40.
  EXPECT_LE(top, kHeight - 40.0f);
  EXPECT_GE(bottom, kHeight - 60.0f);
  EXPECT_GE(left, 40.0f);
  EXPECT_LT(left, 44.0f);
  for (size_t b = 1; b < list.batches().size(); ++b) {
    EXPECT_EQ(list.batches()[b].camera, nullptr);
    EXPECT_EQ(list.batches()[b].texture, GlyphAtlas::Page(0));
  }

  engine.Step(0.1f);
  list.Build(kWidth, kHeight);
  EXPECT_EQ(list.vertices().size(), 4u) << "the label was not asked for again";
  DebugDraw::Clear();
}

}  // namespace
