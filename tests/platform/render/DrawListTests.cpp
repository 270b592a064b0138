// The draw list without a GPU: batching, clipping, the order canvases draw in (the
// order pointer hits rank them in) and what it leaves out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/CanvasGroup.h"
#include "platform/EventSystem.h"
#include "platform/GraphicRaycaster.h"
#include "platform/Log.h"
#include "platform/Mask.h"
#include "platform/MeshModifier.h"
#include "platform/RectMask2D.h"
#include "platform/Scene.h"
#include "platform/SceneManager.h"
#include "platform/Screen.h"
#include "platform/Text.h"
#include "platform/render/CanvasDrawList.h"

#include "RenderTestKit.h"

namespace {

using namespace RenderTestKit;
using render::CanvasDrawList;
using render::DrawBatch;

class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override { Screen::SetSize({kWidth, kHeight}); }
  void Build() { list.Build(kWidth, kHeight); }
  // The red channel of each quad's first vertex, in drawing order: graphics are tagged
  // with red = their number.
  std::vector<int> QuadTags() const {
    std::vector<int> out;
    for (size_t i = 0; i < list.vertices().size(); i += 4) out.push_back(list.vertices()[i].r);
    return out;
  }
  static glm::vec4 Tag(int n) { return {n / 255.0f, 0.0f, 0.0f, 1.0f}; }

  Engine engine;
  CanvasDrawList list;
};

TEST_F(DrawListTest, ConsecutiveTrianglesOfOneStateShareABatch) {
  auto atlas = MakeTexture("Atlas", 2, 2, {});
  auto other = MakeTexture("Other", 2, 2, {});
  struct Case {
    const char* name;
    std::vector<const Texture2D*> textures;  // one quad each, in hierarchy order
    size_t batches;
  };
  const std::vector<Case> cases = {
      {"two images of one atlas", {atlas.get(), atlas.get()}, 1},
      {"plain quads", {nullptr, nullptr, nullptr}, 1},
      {"another texture between", {atlas.get(), other.get(), atlas.get()}, 3},
      {"runs", {atlas.get(), atlas.get(), other.get(), other.get()}, 2},
  };
  for (const Case& c : cases) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    for (const Texture2D* t : c.textures) {
      auto* q = MakeGraphic<TexturedQuad>("Q", canvas, {0, 0}, {10, 10});
      for (const auto& owned : {atlas, other})
        if (owned.get() == t) q->texture = owned;
    }
    Build();
    EXPECT_EQ(list.batches().size(), c.batches) << c.name;
    EXPECT_EQ(list.indices().size(), c.textures.size() * 6) << c.name;
    Object::DestroyImmediate(canvas);
  }
}

TEST_F(DrawListTest, ACameraRectClipsItsCanvasAndSplitsTheBatch) {
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  camera->SetRect({0.0f, 0.0f, 0.5f, 0.5f});
  GameObject* onCamera = MakeCanvas("OnCamera", 0);
  onCamera->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
  onCamera->GetComponent<Canvas>()->SetWorldCamera(camera);
  MakeGraphic("A", onCamera, {0, 0}, {10, 10});
  MakeGraphic("B", MakeCanvas("Overlay", 0), {0, 0}, {10, 10});
  Build();
  ASSERT_EQ(list.batches().size(), 2u);
  EXPECT_EQ(list.batches()[0].clip, (render::PixelRect{0, 0, 320, 180}));
  EXPECT_EQ(list.batches()[1].clip, (render::PixelRect{0, 0, kWidth, kHeight}));
}

// Bottom first: camera canvases below overlay ones, then the lower sorting order, then
// depth-first over the loaded scenes with the persistent scene last. A nested canvas
// without its own sorting draws within its parent's hierarchy order.
TEST_F(DrawListTest, CanvasesDrawInTheOrderHitsRankThem) {
  auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
  GameObject* kept = MakeCanvas("Kept", 0);
  SceneManager::KeepAcrossScenes(kept);
  MakeGraphic("1", kept, {0, 0}, {10, 10}, Tag(1));
  GameObject* high = MakeCanvas("High", 3);
  MakeGraphic("2", high, {0, 0}, {10, 10}, Tag(2));
  GameObject* overlay = MakeCanvas("Overlay", 0);
  MakeGraphic("3", overlay, {0, 0}, {10, 10}, Tag(3));
  GameObject* inherits = MakeCanvas("Inherits", 9, overlay);  // no override: order 0, in place
  MakeGraphic("4", inherits, {0, 0}, {10, 10}, Tag(4));
  GameObject* raised = MakeCanvas("Raised", 1, overlay, true);
  MakeGraphic("5", raised, {0, 0}, {10, 10}, Tag(5));
  MakeGraphic("6", overlay, {0, 0}, {10, 10}, Tag(6));
  GameObject* onCamera = MakeCanvas("OnCamera", 50);
  onCamera->GetComponent<Canvas>()->SetRenderMode(RenderMode::ScreenSpaceCamera);
  onCamera->GetComponent<Canvas>()->SetWorldCamera(camera);
  MakeGraphic("7", onCamera, {0, 0}, {10, 10}, Tag(7));
  GameObject* world = MakeCanvas("World", 99);
  world->GetComponent<Canvas>()->SetRenderMode(RenderMode::WorldSpace);
  MakeGraphic("8", world, {0, 0}, {10, 10}, Tag(8));
  Build();
  EXPECT_EQ(QuadTags(), (std::vector<int>{7, 3, 4, 6, 1, 5, 2})) << "world-space canvases are not drawn";

  // Hits rank the same graphics topmost first: the drawing order reversed.
  for (GameObject* c : {kept, high, overlay, inherits, raised, onCamera}) (void)c->AddComponent<GraphicRaycaster>();
  std::vector<std::string> hits;
  for (GameObject* o : EventSystem::RaycastAll({kWidth / 2.0f, kHeight / 2.0f})) hits.push_back(o->name());
  EXPECT_EQ(hits, (std::vector<std::string>{"2", "5", "1", "6", "4", "3", "7"}));
}

// Sorting layers rank before sorting orders: a "Guide" canvas at order 0 draws and takes
// the tap above a "Default" one at 100, and a nested canvas lifted onto "Guide" at 8 goes
// above both; a nested canvas that does not override sorting keeps its parent's layer,
// and an unknown layer ranks as "Default" (logged once).
TEST_F(DrawListTest, SortingLayersRankBeforeSortingOrders) {
  GameObject* screen = MakeCanvas("Screen", 100);
  MakeGraphic("1", screen, {0, 0}, {10, 10}, Tag(1));
  GameObject* lifted = MakeCanvas("Lifted", 8, screen, true);
  lifted->GetComponent<Canvas>()->SetSortingLayerName("Guide");
  MakeGraphic("2", lifted, {0, 0}, {10, 10}, Tag(2));
  GameObject* guide = MakeCanvas("Guide", 0);
  guide->GetComponent<Canvas>()->SetSortingLayerName("Guide");
  MakeGraphic("3", guide, {0, 0}, {10, 10}, Tag(3));
  GameObject* inherits = MakeCanvas("Inherits", 50, guide);  // no override: "Guide" at 0
  MakeGraphic("4", inherits, {0, 0}, {10, 10}, Tag(4));
  GameObject* unknown = MakeCanvas("Unknown", 200);
  unknown->GetComponent<Canvas>()->SetSortingLayerName("Nowhere");
  MakeGraphic("5", unknown, {0, 0}, {10, 10}, Tag(5));
  LogCapture log;
  Build();
  EXPECT_EQ(QuadTags(), (std::vector<int>{1, 5, 3, 4, 2}));
  Build();
  int warnings = 0;
  for (const LogCapture::Entry& e : log.Entries()) warnings += e.message.find("Nowhere") != std::string::npos;
  EXPECT_EQ(warnings, 1);

  for (GameObject* c : {screen, lifted, guide, inherits, unknown}) (void)c->AddComponent<GraphicRaycaster>();
  std::vector<std::string> hits;
  for (GameObject* o : EventSystem::RaycastAll({kWidth / 2.0f, kHeight / 2.0f})) hits.push_back(o->name());
  EXPECT_EQ(hits, (std::vector<std::string>{"2", "4", "3", "5", "1"}));

  // Back on its own layer the lifted canvas ranks by order again.
  lifted->GetComponent<Canvas>()->SetSortingLayerName("Default");
  Build();
  EXPECT_EQ(QuadTags(), (std::vector<int>{2, 1, 5, 3, 4}));
}

TEST_F(DrawListTest, InactiveSubtreesDisabledCanvasesAndShapelessMasksDrawNothing) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  GameObject* off = GameObject::Create("Off", canvas);
  (void)off->AddComponent<RectTransform>();
  MakeGraphic("Child", off, {0, 0}, {10, 10});
  off->SetActive(false);
  GameObject* hidden = MakeCanvas("Hidden", 0);
  MakeGraphic("Q", hidden, {0, 0}, {10, 10});
  hidden->GetComponent<Canvas>()->SetEnabled(false);
  Quad* shape = MakeGraphic("Shapeless", canvas, {0, 0}, {10, 10});
  (void)shape->gameObject().AddComponent<Mask>();
  shape->SetEnabled(false);  // a mask without its shape shows none of its subtree
  MakeGraphic("Masked", &shape->gameObject(), {0, 0}, {10, 10});
  MakeGraphic("Shown", canvas, {0, 0}, {10, 10}, Tag(1));
  Build();
  EXPECT_EQ(QuadTags(), (std::vector<int>{1}));
}

TEST_F(DrawListTest, GroupAlphaFadesVertexAlpha) {
  GameObject* canvas = MakeCanvas("Canvas", 0);
  canvas->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  GameObject* inner = GameObject::Create("Inner", canvas);
  (void)inner->AddComponent<RectTransform>();
  inner->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  MakeGraphic("Q", inner, {0, 0}, {10, 10}, {1, 1, 1, 0.8f});
  Build();
  ASSERT_EQ(list.vertices().size(), 4u);
  EXPECT_EQ(list.vertices()[0].a, 51) << "204 * 0.25, rounded";
}

TEST_F(DrawListTest, TrianglesNamingMissingVerticesAreLeftOut) {
  // A modifier-like graphic that leaves a triangle pointing past its vertices.
  class Shrinking : public Graphic {
   public:
    void OnPopulateMesh(VertexHelper& vh) const override {
      Graphic::OnPopulateMesh(vh);
      vh.vertices().resize(3);  // the second triangle names vertex 3
    }
  };
  MakeGraphic<Shrinking>("S", MakeCanvas("Canvas", 0), {0, 0}, {10, 10});
  Build();
  EXPECT_EQ(list.indices().size(), 3u);
  for (uint32_t i : list.indices()) EXPECT_LT(i, list.vertices().size());
}

TEST_F(DrawListTest, GraphicsDrawTurnedAndScaledByEveryRotationAbove) {
  // Each case: the graphic (10 x 4 at (50, 0) in a parent at the canvas centre) and
  // its turned corners in screen pixels (the canvas centre is (320, 180)).
  struct Case {
    const char* name;
    float parentDegrees;
    glm::vec3 parentScale;
    float degrees;
    std::vector<glm::vec2> corners;
  };
  const std::vector<Case> cases = {
      {"upright", 0, {1, 1, 1}, 0, {{365, 178}, {365, 182}, {375, 182}, {375, 178}}},
      {"its own quarter turn", 0, {1, 1, 1}, 90, {{372, 175}, {368, 175}, {368, 185}, {372, 185}}},
      // The parent's turn moves the pivot too: (50, 0) scaled by 2 along x, then turned.
      {"a parent's quarter turn and scale", 90, {2, 1, 1}, 0, {{322, 270}, {318, 270}, {318, 290}, {322, 290}}},
      // Undone by the graphic's own turn, the parent's x scale stretches the graphic's height.
      {"a turn undone below a scale", 90, {2, 1, 1}, -90, {{315, 276}, {315, 284}, {325, 284}, {325, 276}}},
  };
  for (const Case& c : cases) {
    GameObject* canvas = MakeCanvas("Canvas", 0);
    GameObject* parent = GameObject::Create("Parent", canvas);
    auto* prt = parent->AddComponent<RectTransform>();
    prt->SetSizeDelta({400, 400});
    parent->transform().SetLocalEulerAngles({0, 0, c.parentDegrees});
    parent->transform().SetLocalScale(c.parentScale);
    Quad* q = MakeGraphic("Image", parent, {50, 0}, {10, 4});
    q->transform().SetLocalEulerAngles({0, 0, c.degrees});
    Build();
    ASSERT_EQ(list.vertices().size(), c.corners.size()) << c.name;
    // The quad's corners in its own order: lower-left, upper-left, upper-right, lower-right.
    for (size_t i = 0; i < c.corners.size(); ++i) {
      EXPECT_NEAR(list.vertices()[i].x, c.corners[i].x, 1e-3f) << c.name << ", corner " << i;
      EXPECT_NEAR(list.vertices()[i].y, c.corners[i].y, 1e-3f) << c.name << ", corner " << i;
    }
    Object::DestroyImmediate(canvas);
  }
}

// Rewrites nothing: only there, it makes the text build its mesh whole.
class KeepMesh : public Component, public IMeshModifier {
 public:
  void ModifyMesh(VertexHelper&) override {}
};

// A long text in a scroll view draws only the glyphs its viewport shows, however long
// it is, whether a rect mask or a stencil mask makes the viewport: the glyphs left out
// are those wholly outside it.
TEST_F(DrawListTest, ALongClippedTextBuildsOnlyItsVisibleGlyphs) {
  std::string words;
  while (words.size() < 40000) words += "bulletin text of a server, long and longer; ";
  for (const bool stencil : {false, true}) {
    SCOPED_TRACE(stencil ? "Mask" : "RectMask2D");
    GameObject* canvas = MakeCanvas("Canvas", 0);
    Quad* viewport = MakeGraphic("Viewport", canvas, {0, 0}, {400, 100}, {0, 0, 0, 0});
    if (stencil) (void)viewport->gameObject().AddComponent<Mask>();
    else (void)viewport->gameObject().AddComponent<RectMask2D>();
    Text* text = MakeGraphic<Text>("Content", &viewport->gameObject(), {0, 0}, {400, 100});
    text->SetFontSize(20);
    text->SetText(words);
    RectTransform* rect = text->gameObject().GetComponent<RectTransform>();
    rect->SetSizeDelta({400, text->GetPreferredHeight(400)});
    const size_t glyphs = text->layout().glyphs().size();
    ASSERT_GT(glyphs, 30000u);

    // The quads a build drew, and how many reach into the viewport's pixels.
    const auto drawn = [&] {
      Build();
      return list.vertices().size() / 4;
    };
    const auto reachingIn = [&] {
      const render::PixelRect view{120, 130, 400, 100};
      size_t n = 0;
      for (size_t i = 0; i + 3 < list.vertices().size(); i += 4) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (size_t k = i; k < i + 4; ++k) {
          x0 = std::min(x0, list.vertices()[k].x), x1 = std::max(x1, list.vertices()[k].x);
          y0 = std::min(y0, list.vertices()[k].y), y1 = std::max(y1, list.vertices()[k].y);
        }
        n += x1 > view.x && x0 < view.x + view.width && y1 > view.y && y0 < view.y + view.height;
      }
      return n;
    };
    for (const float scrolled : {0.0f, 1234.5f, 5000.0f}) {
      SCOPED_TRACE(scrolled);
      rect->SetAnchoredPosition({0, scrolled});
      // With a mesh modifier the text is built whole; the glyphs in view are the reference.
      auto* whole = text->gameObject().AddComponent<KeepMesh>();
      const size_t all = drawn();
      EXPECT_GT(all, glyphs / 2) << "every glyph but the blanks";
      const size_t inView = reachingIn();
      Object::DestroyImmediate(whole);
      const size_t culled = drawn();
      EXPECT_GT(inView, 50u);
      EXPECT_EQ(reachingIn(), inView) << "no glyph in view is left out";
      EXPECT_LE(culled, inView + 200) << "at most a row of glyphs beyond each edge";
      EXPECT_LT(culled * 20, all);
    }
    Object::DestroyImmediate(canvas);
  }
}

}  // namespace
