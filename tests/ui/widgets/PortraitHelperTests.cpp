// The portrait and layout helpers: the framing a portrait info gives, the small or
// whole portrait by its height on screen with its shade, a portrait without its info,
// and the scroll position that brings an entry into view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/ScrollRect.h"
#include "ui/widgets/UIHelper.h"

namespace {

// The helpers over infos given by the test: the one it names, for any bundle.
class PortraitHelperTest : public WidgetTest {
 protected:
  PortraitHelperTest() {
    UIHelper::SetPortraitInfoLoader([this](const std::string&, const std::string& asset) {
      return asset == "hero_Info" ? std::shared_ptr<const UIPortraitInfo>(std::make_shared<UIPortraitInfo>(hero))
                                  : nullptr;
    });
    hero.portraitRect = {{0, 0, 1, 0.5f}, {0.1f, 0.2f, 0.5f, 0.25f}, {0, 0, 1, 1}};
  }
  ~PortraitHelperTest() override { UIHelper::SetPortraitInfoLoader(nullptr); }
  UIPortraitInfo hero;
};

TEST_F(PortraitHelperTest, FramingScalesAboutTheInfosCentre) {
  UIPortraitInfo info;
  const glm::vec4 rect{0.1f, 0.2f, 0.4f, 0.6f};
  EXPECT_EQ(UIHelper::FitUVRectFromPortraitInfo(nullptr, rect), rect);
  EXPECT_EQ(UIHelper::FitUVRectFromPortraitInfo(&info, rect), rect);  // scale 1 about (0.5, 0.5)
  info.normalizedScale = 0.5f;
  info.center = {0.6f, 0.4f};
  const glm::vec4 fitted = UIHelper::FitUVRectFromPortraitInfo(&info, rect);
  EXPECT_NEAR(fitted.x, 0.1f + 0.1f + 0.1f, 1e-6f);
  EXPECT_NEAR(fitted.y, 0.2f - 0.1f + 0.15f, 1e-6f);
  EXPECT_NEAR(fitted.z, 0.2f, 1e-6f);
  EXPECT_NEAR(fitted.w, 0.3f, 1e-6f);
}

// A 100-unit-high image showing a quarter of the texture's height sees the texture 400
// high: the small portrait; showing a tenth, 1000 high: the whole one. The shade always
// takes the whole portrait, a little off.
TEST_F(PortraitHelperTest, SmallOrWholePortraitByItsHeightOnScreen) {
  GameObject* object = GameObject::Create("Portrait");
  object->AddComponent<RectTransform>()->SetSizeDelta({100.0f, 100.0f});
  RawImage* image = object->AddComponent<RawImage>();
  RawImage* shade = GameObject::Create("Shade")->AddComponent<RawImage>();
  struct Case {
    float uvHeight;
    const char* texture;
  };
  for (const Case& c :
       {Case{0.25f, "portraits/hero_Mini"}, Case{0.2f, "portraits/hero_Mini"}, Case{0.1f, "portraits/hero"}}) {
    image->SetUvRect({0.0f, 0.0f, 1.0f, c.uvHeight});
    const auto info = UIHelper::SetupPortrait("portraits", "hero", 1, image, shade);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(image->texture(), c.texture) << c.uvHeight;
    EXPECT_TRUE(image->enabled());
    EXPECT_EQ(image->uvRect(), glm::vec4(0.1f, 0.2f, 0.5f, 0.25f));
    EXPECT_EQ(shade->texture(), "portraits/hero");
    EXPECT_NEAR(shade->uvRect().x, 0.105f, 1e-6f);
    EXPECT_NEAR(shade->uvRect().y, 0.2032f, 1e-6f);
  }
  // Without its info the portrait is not shown at all.
  image->SetTexture("old");
  EXPECT_EQ(UIHelper::SetupPortrait("portraits", "nobody", 0, image, shade), nullptr);
  EXPECT_FALSE(image->enabled());
  EXPECT_FALSE(shade->enabled());
  EXPECT_EQ(image->texture(), "old");
  EXPECT_EQ(UIHelper::SetupPortrait("portraits", "hero", 0, nullptr, nullptr), nullptr);
}

// An entry 100, 500 and 900 units down a 1000-unit column seen through a 200-unit
// viewport: the vertical position that centres it is 1 (the top, clamped), 0.5, 0.
TEST_F(PortraitHelperTest, ScrollPositionCentresTheEntry) {
  GameObject* canvas = BuildMainCanvas();
  GameObject* view = GameObject::Create("Scroll", canvas);
  view->AddComponent<RectTransform>()->SetSizeDelta({300.0f, 200.0f});
  ScrollRect* scroll = view->AddComponent<ScrollRect>();
  GameObject* contentObject = GameObject::Create("Content", view);
  auto* content = contentObject->AddComponent<RectTransform>();
  content->SetAnchorMin({0.5f, 1.0f});
  content->SetAnchorMax({0.5f, 1.0f});
  content->SetPivot({0.5f, 1.0f});
  content->SetSizeDelta({300.0f, 1000.0f});
  scroll->SetContent(Ref<RectTransform>(content));
  for (auto [depth, expected] : std::vector<std::pair<float, float>>{{100.0f, 1.0f}, {500.0f, 0.5f}, {900.0f, 0.0f}}) {
    GameObject* entry = GameObject::Create("Entry", contentObject);
    auto* rect = entry->AddComponent<RectTransform>();
    rect->SetAnchorMin({0.5f, 1.0f});
    rect->SetAnchorMax({0.5f, 1.0f});
    rect->SetSizeDelta({300.0f, 50.0f});
    rect->SetAnchoredPosition({0.0f, -depth});
    const glm::vec2 at = UIHelper::GetNormalizedCenterPositionOf(*scroll, *rect, 0.5f, 0.5f);
    EXPECT_NEAR(at.y, expected, 1e-4f) << depth;
    EXPECT_EQ(at.x, 0.0f);  // no room to scroll across
  }
  UIStatics::Clear();
}

}  // namespace
