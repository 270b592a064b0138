// The banner carousel on its shipped template, over the packed sample bundles: drags and
// taps routed as a player's, the glide stepped on scaled time, the current entry's
// announcements, scale and masks.

#include "ui/widgets/UIModuleBanner.h"

#include <filesystem>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "core/ABM.h"
#include "platform/AppFolders.h"
#include "platform/EventSystem.h"
#include "platform/Log.h"
#include "platform/RawImage.h"
#include "platform/ScrollRect.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "support/MainCanvas.h"
#include "support/TempFolder.h"

namespace {

class BannerCarouselTest : public WidgetTest {
 protected:
  BannerCarouselTest() {
    AppFolders::SetStreamingAssetsPath((std::filesystem::path(GAME_SOURCE_DIR) / "data" / "StreamingAssets").string());
    AppFolders::SetPersistentDataPath(mPersistent.path());
    (void)GameObject::Create("Managers")->AddComponent<ABM>();
    ABM::StartUp();
    canvas = CreateMainCanvas();
    carousel = Build("Prefabs/Widgets/BannerCarousel", canvas);
    banner = carousel->GetComponentAt<UIModuleBanner>("ScrollView/Content");
    banner->OnCurrentIndexChange.AddListener([this](int tab) { announced.push_back(tab); });
  }
  ~BannerCarouselTest() override {
    Time::SetTimeScale(1.0f);
    ABM::Clear();
    AppFolders::Reset();
  }

  // Five entries with tab indices 10 to 50; the given one locked. Steps until the
  // pictures are on.
  void AddFive(int lockedTab = 0) {
    for (int i = 1; i <= 5; ++i) {
      UIModuleBanner::Entry* entry = banner->AddChild(i * 10, "UI/Banner/Banner" + std::to_string(i));
      ASSERT_NE(entry, nullptr);
      if (i * 10 == lockedTab) entry->SetLocked(true);
    }
    Step(3);
  }
  float P() const { return banner->position(); }
  // A drag across the scroll view by dx screen pixels, in `moves` equal moves, one frame
  // each, then the release in its own frame. Drags start off the entries' centres.
  void Drag(float dx, int moves) {
    glm::vec2 from;
    ASSERT_TRUE(UITestDriver::ScreenCenter(*carousel->Find("ScrollView"), from));
    from.y -= 125.0f;  // the strip below the pictures
    EventSystem::InjectPointer(EventSystem::PointerAction::Down, from);
    Step();
    for (int i = 1; i <= moves; ++i) {
      EventSystem::InjectPointer(EventSystem::PointerAction::Move, from + glm::vec2(dx * i / moves, 0.0f));
      Step();
    }
    EventSystem::InjectPointer(EventSystem::PointerAction::Up, from + glm::vec2(dx, 0.0f));
    Step();
  }
  // A tap on the entry's picture, on its part nearest the view's middle (an entry beside
  // the current one is half outside the view).
  void TapEntry(int viewIndex) {
    glm::vec2 at, middle;
    ASSERT_TRUE(UITestDriver::ScreenCenter(*banner->entry(viewIndex)->gameObject()->Find("Icon"), at));
    ASSERT_TRUE(UITestDriver::ScreenCenter(*carousel->Find("ScrollView"), middle));
    if (at.x > middle.x + 1.0f) at.x -= 150.0f;
    if (at.x < middle.x - 1.0f) at.x += 150.0f;
    UITestDriver::TapPoint(at);
    Step();
  }
  float ScaleOf(int viewIndex) const { return banner->entry(viewIndex)->gameObject()->transform().localScale().x; }
  bool MaskShown(int viewIndex) const { return banner->entry(viewIndex)->gameObject()->Find("Mask")->activeSelf(); }

  TempFolder mPersistent{"banner-carousel"};
  GameObject* canvas = nullptr;
  GameObject* carousel = nullptr;
  UIModuleBanner* banner = nullptr;
  std::vector<int> announced;
};

// The scroll range: four gaps of 480 + 20 units between the five centres, one screen
// pixel a canvas unit at 1920 x 1080.
constexpr float kRange = 2000.0f;

TEST_F(BannerCarouselTest, DragPastALockedEntryThenGlideToTheNearestOpenOne) {
  AddFive(30);
  EXPECT_FLOAT_EQ(banner->halfChild(), 0.125f);
  banner->SelectIndex(40);
  EXPECT_FLOAT_EQ(P(), 0.75f);
  ASSERT_EQ(announced, std::vector<int>{40});
  // Right by 0.39 of the range: through entry 2's zone (locked, entry 3 stays current)
  // into entry 1's, released at 0.36 (0.5 + 0.36 × 4 = 1.94 truncates to 1).
  Drag(0.39f * kRange, 6);
  EXPECT_EQ(announced, (std::vector<int>{40, 20})) << "the locked entry is never current";
  EXPECT_EQ(banner->currentViewIndex(), 1);
  std::vector<float> glide = {P()};
  for (int i = 0; i < 5; ++i) {
    Step();
    glide.push_back(P());
  }
  const std::vector<float> expected = {0.338f, 0.316f, 0.294f, 0.272f, 0.25f, 0.25f};
  ASSERT_EQ(glide.size(), expected.size());
  for (std::size_t i = 0; i < glide.size(); ++i) EXPECT_NEAR(glide[i], expected[i], 1e-4f) << "frame " << i;
  EXPECT_FALSE(banner->gliding());
  EXPECT_FLOAT_EQ(ScaleOf(1), 1.0f) << "exactly centred: the target scale";
  for (int k : {0, 2, 3, 4}) {
    EXPECT_FLOAT_EQ(ScaleOf(k), 0.86f) << k;
    EXPECT_TRUE(MaskShown(k)) << k;
  }
  EXPECT_FALSE(MaskShown(1));
  EXPECT_TRUE(banner->entry(2)->gameObject()->Find("Lock")->activeSelf());
  EXPECT_FALSE(banner->entry(1)->gameObject()->Find("Lock")->activeSelf());
}

TEST_F(BannerCarouselTest, NearestEntryAndGrowthAcrossAZone) {
  AddFive(30);
  struct Case {
    float p;      // where the drag leaves the view
    int current;  // view index made current while dragging
    float scale;  // the current entry's scale there
  };
  // Halfway (0.125) goes right; the zone edges keep their resting scale; entry 2 is
  // locked, so a drag onto it keeps entry 0 current and the release glides back there.
  for (const Case c : {Case{0.124f, 0, 0.86f + 0.14f * 0.008f}, Case{0.125f, 1, 0.86f}, Case{0.1875f, 1, 0.93f},
                       Case{0.5f, 0, 0.86f}, Case{1.0f, 4, 1.0f}}) {
    banner->SelectIndex(10);
    Step();
    glm::vec2 from;
    ASSERT_TRUE(UITestDriver::ScreenCenter(*carousel->Find("ScrollView"), from));
    from.y -= 125.0f;
    EventSystem::InjectPointer(EventSystem::PointerAction::Down, from);
    Step();
    EventSystem::InjectPointer(EventSystem::PointerAction::Move, from - glm::vec2(c.p * kRange, 0.0f));
    Step();
    EXPECT_NEAR(P(), c.p, 1e-5f) << c.p;
    EXPECT_EQ(banner->currentViewIndex(), c.current) << c.p;
    EXPECT_NEAR(ScaleOf(c.current), c.scale, 1e-4f) << c.p;
    EventSystem::InjectPointer(EventSystem::PointerAction::Up, from - glm::vec2(c.p * kRange, 0.0f));
    Step(7);
    EXPECT_NEAR(P(), 0.25f * static_cast<float>(c.current), 1e-5f) << "settled on the current entry: " << c.p;
  }
}

// The view shows only the inner half of the entries beside the current one: their
// captions keep to that half; the current entry's caption stays centred on its picture.
// They follow the current entry when it changes.
TEST_F(BannerCarouselTest, CaptionsOfTheEntriesBesideTheCurrentOneStayInTheView) {
  AddFive();
  for (int k = 0; k < 3; ++k) banner->entry(k)->SetText("Clear campaign 3-1 to unlock");
  banner->SelectIndex(20);
  Step(2);
  glm::vec2 left, current, right, picture;
  ASSERT_TRUE(UITestDriver::ScreenCenter(*banner->entry(0)->gameObject()->Find("Text"), left));
  ASSERT_TRUE(UITestDriver::ScreenCenter(*banner->entry(1)->gameObject()->Find("Text"), current));
  ASSERT_TRUE(UITestDriver::ScreenCenter(*banner->entry(2)->gameObject()->Find("Text"), right));
  ASSERT_TRUE(UITestDriver::ScreenCenter(*banner->entry(1)->gameObject()->Find("Icon"), picture));
  glm::vec2 leftPicture, rightPicture;
  ASSERT_TRUE(UITestDriver::ScreenCenter(*banner->entry(0)->gameObject()->Find("Icon"), leftPicture));
  ASSERT_TRUE(UITestDriver::ScreenCenter(*banner->entry(2)->gameObject()->Find("Icon"), rightPicture));
  EXPECT_GT(left.x, leftPicture.x + 1.0f) << "the left entry's caption keeps to its right half";
  EXPECT_LT(right.x, rightPicture.x - 1.0f) << "the right entry's caption keeps to its left half";
  EXPECT_NEAR(current.x, picture.x, 1.0f);
  // Now entry 2 is current, entry 1 beside it on the left.
  banner->SelectIndex(30);
  Step(2);
  glm::vec2 before, now, nowPicture;
  ASSERT_TRUE(UITestDriver::ScreenCenter(*banner->entry(1)->gameObject()->Find("Text"), before));
  ASSERT_TRUE(UITestDriver::ScreenCenter(*banner->entry(2)->gameObject()->Find("Text"), now));
  ASSERT_TRUE(UITestDriver::ScreenCenter(*banner->entry(2)->gameObject()->Find("Icon"), nowPicture));
  ASSERT_TRUE(UITestDriver::ScreenCenter(*banner->entry(1)->gameObject()->Find("Icon"), picture));
  EXPECT_GT(before.x, picture.x + 1.0f);
  EXPECT_NEAR(now.x, nowPicture.x, 1.0f);
}

TEST_F(BannerCarouselTest, TapsSelectOpenEntriesOnly) {
  AddFive(30);
  banner->SelectIndex(10);
  Step();
  for (int k = 0; k < 5; ++k) {
    const RawImage* icon = banner->entry(k)->icon();
    EXPECT_TRUE(icon->enabled()) << "the picture arrived and enabled its image";
    EXPECT_EQ(icon->texture(), "UI/Banner/Banner" + std::to_string(k + 1));
  }
  announced.clear();
  TapEntry(0);
  EXPECT_TRUE(announced.empty()) << "already current";
  banner->SelectIndex(20);
  announced.clear();
  Step();
  TapEntry(2);
  EXPECT_TRUE(announced.empty()) << "locked";
  EXPECT_FALSE(banner->gliding());
  TapEntry(0);
  EXPECT_EQ(announced, std::vector<int>{10});
  EXPECT_TRUE(banner->gliding());
  Step(6);
  EXPECT_FLOAT_EQ(P(), 0.0f);
  EXPECT_FALSE(banner->gliding());
}

TEST_F(BannerCarouselTest, EdgeCasesChangeNothingTheyShouldNot) {
  // One entry: half-child stays 1 and its centre is the left end.
  ASSERT_NE(banner->AddChild(7, "UI/Banner/Banner1"), nullptr);
  EXPECT_FLOAT_EQ(banner->halfChild(), 1.0f);
  banner->SelectIndex(7);
  EXPECT_FLOAT_EQ(P(), 0.0f);
  EXPECT_EQ(banner->GetEntryViewIndex(7), 0);
  EXPECT_EQ(banner->GetEntryViewIndex(8), -1);
  // An unknown tab index: no change, no announcement.
  announced.clear();
  banner->SelectIndex(99);
  EXPECT_TRUE(announced.empty());
  EXPECT_EQ(banner->currentViewIndex(), 0);

  // Names the manifest's bundles do not hold show no picture, whatever they look like.
  LogCapture log;
  for (const char* name : {"UI/Banner/Nothing", "../../etc/passwd", "", "%2F..%2Fsprites"})
    ASSERT_NE(banner->AddChild(1, name), nullptr) << name;
  banner->mAssetPath = "no/such/bundle";
  ASSERT_NE(banner->AddChild(2, "UI/Banner/Banner2"), nullptr);
  Step(3);
  for (int k = 1; k < banner->entryCount(); ++k) EXPECT_FALSE(banner->entry(k)->icon()->enabled()) << k;
  EXPECT_TRUE(log.Contains("no bundle \"no/such/bundle\""));

  // Without a template nothing is added.
  GameObject* bare = GameObject::Create("Bare", canvas);
  (void)bare->AddComponent<RectTransform>();
  auto* empty = bare->AddComponent<UIModuleBanner>();
  EXPECT_EQ(empty->AddChild(1, "UI/Banner/Banner1"), nullptr);
  EXPECT_EQ(empty->entryCount(), 0);
  empty->SelectIndex(1);
  Step();
}

TEST_F(BannerCarouselTest, GlideRunsOnScaledTime) {
  AddFive();
  banner->SelectIndex(10);
  Step();
  TapEntry(1);
  const float started = P();
  Time::SetTimeScale(0.0f);
  Step(20);
  EXPECT_FLOAT_EQ(P(), started) << "the glide holds while the game is paused";
  Time::SetTimeScale(1.0f);
  Step(6);
  EXPECT_FLOAT_EQ(P(), 0.25f);
}

}  // namespace
