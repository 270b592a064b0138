// The developers' diagnostics: named log blocks on the wall clock, bundle-load watches,
// the frame-time display and the collider outlines, through the immediate drawing
// layer they record into.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "core/DiagnoseHelper.h"
#include "core/GizmosKeeper.h"
#include "core/ProfileBlock.h"
#include "core/Profiler.h"
#include "platform/BoxCollider.h"
#include "platform/Clock.h"
#include "platform/DebugDraw.h"
#include "platform/Engine.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Text.h"
#include "platform/Transform.h"

namespace {

// Each diagnostic helper here keeps its records in static state, so the fixture empties them both
// before and after a test. Otherwise an open block or an old watch would carry over into the next
// test.
class DiagnosticsTest : public ::testing::Test {
 protected:
  DiagnosticsTest() : clock(std::make_shared<FakeClock>()) {
    Clock::Install(clock);
    ProfileBlock::Clear();
    DiagnoseHelper::Clear();
    DebugDraw::Clear();
  }
  ~DiagnosticsTest() override {
    ProfileBlock::Clear();
    DiagnoseHelper::Clear();
    DebugDraw::Clear();
    // Visibility is a separate switch from the recorded calls, so it is put back here as well.
    // Doing it in the destructor covers a test that returns early from a failed ASSERT.
    DebugDraw::ShowGizmos(false);
    Clock::InstallSystem();
  }

  // Shared with the installed clock: advancing it is what makes time pass for blocks and watches,
  // so the expected times below are exact and need no sleeping.
  std::shared_ptr<FakeClock> clock;
};

TEST_F(DiagnosticsTest, ProfileBlocksLogTheirTimeOnceAndKeepTheFirstStart) {
  LogCapture log;
  ProfileBlock::Begin("load");
  clock->Advance(0.25);
  ProfileBlock::Begin("load");  // already open: the first start holds
  clock->Advance(0.5);
  // 0.25 s plus 0.5 s since the first Begin gives 750 ms. If the second Begin had restarted the
  // block, this would be 500.
  EXPECT_DOUBLE_EQ(ProfileBlock::End("load"), 750.0);
  EXPECT_TRUE(log.Contains("load: 750"));
  // Emptied so that the last check covers just the two End calls that find no open block: they
  // return 0 and log nothing.
  log.Clear();
  EXPECT_EQ(ProfileBlock::End("load"), 0.0) << "closed by the first End";
  EXPECT_EQ(ProfileBlock::End("never"), 0.0);
  EXPECT_TRUE(log.Entries().empty());
}

TEST_F(DiagnosticsTest, BundleWatchesRestartOnBeginAndHandNoneWithoutOne) {
  EXPECT_EQ(DiagnoseHelper::MakeKey("stages/castle", "Castle"), "stages/castle/Castle");
  DiagnoseHelper::BundleLoadWatch& first = DiagnoseHelper::Begin("stages/castle", "Castle");
  // These two seconds must vanish from the result: a watch that merely kept running would report
  // 2125 ms instead of 125.
  clock->Advance(2.0);
  DiagnoseHelper::BundleLoadWatch& again = DiagnoseHelper::Begin("stages/castle", "Castle");
  EXPECT_EQ(&first, &again) << "one watch per key";
  clock->Advance(0.125);
  // Optional, so that a callback that was not run can be told from one that measured zero.
  std::optional<int64_t> elapsed;
  DiagnoseHelper::End("stages/castle", "Castle", [&](const DiagnoseHelper::BundleLoadWatch* watch) {
    // A failed ASSERT in a lambda leaves the lambda and not the test. It guards the reads below
    // it, and elapsed then stays empty and fails the comparison after the call.
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(watch->Key, "stages/castle/Castle");
    EXPECT_FALSE(watch->Watcher.IsRunning());
    elapsed = watch->Watcher.ElapsedMilliseconds();
  });
  EXPECT_EQ(elapsed, 125) << "the second Begin started from zero";
  clock->Advance(1.0);
  DiagnoseHelper::End("stages/castle", "Castle", [&](const DiagnoseHelper::BundleLoadWatch* watch) {
    ASSERT_NE(watch, nullptr) << "the watch stays after its End";
    EXPECT_EQ(watch->Watcher.ElapsedMilliseconds(), 125) << "stopped";
  });
  bool called = false;
  // An unknown key still gets its callback, with a null watch, so a callback passed to End has to
  // test the pointer before reading it.
  DiagnoseHelper::End("stages/castle", "Other", [&](const DiagnoseHelper::BundleLoadWatch* watch) {
    called = true;
    EXPECT_EQ(watch, nullptr);
  });
  EXPECT_TRUE(called);
  int64_t counted = -1;
  // Counter runs the first callable and hands its duration in milliseconds to the second. The
  // starting -1 is no possible duration, so it would reveal a report that did not come.
  DiagnoseHelper::Counter([&] { clock->Advance(0.04); }, [&](int64_t ms) { counted = ms; });
  EXPECT_EQ(counted, 40);
}

TEST_F(DiagnosticsTest, DrawingLayerKeepsOnlyTheCurrentFramesCalls) {
  Engine engine;
  engine.Step(0.1f);
  DebugDraw::Label({40, 40, 100, 20}, "<b>0.017</b>", glm::vec4(0, 0, 0, 1));
  DebugDraw::Label({0, 0, 0, 20}, "no room");  // an empty rectangle draws nothing
  DebugDraw::WireBox(glm::mat4(1.0f), glm::vec3(1, 0, 0), glm::vec3(2, 4, 6), glm::vec4(0, 1, 0, 1));
  DebugDraw::Line(glm::vec3(0), glm::vec3(1), glm::vec4(1));
  ASSERT_EQ(DebugDraw::labels().size(), 1u);
  EXPECT_EQ(DebugDraw::labels()[0].text, "<b>0.017</b>") << "kept as written";
  EXPECT_EQ(DebugDraw::labels()[0].fontSize, DebugDraw::kLabelFontSize);
  ASSERT_EQ(DebugDraw::boxes().size(), 1u);
  EXPECT_EQ(DebugDraw::lines().size(), 1u);
  // A box has 12 edges, and each takes two consecutive points, hence 24 points read in steps of
  // two.
  const std::vector<glm::vec3> edges = DebugDraw::BoxEdges(DebugDraw::boxes()[0]);
  ASSERT_EQ(edges.size(), 24u);
  for (size_t i = 0; i < edges.size(); i += 2) {
    const glm::vec3 d = glm::abs(edges[i + 1] - edges[i]);
    // Each comparison counts as 0 or 1, so the sum is the number of axes along which the two ends
    // differ; a face diagonal would give 2.
    const int axes = (d.x > 0) + (d.y > 0) + (d.z > 0);
    EXPECT_EQ(axes, 1) << "an edge runs along one axis";
    EXPECT_TRUE(d.x == 2 || d.y == 4 || d.z == 6);
    // Centre 1 and width 2 put the corners at x = 0 and x = 2. Such small whole numbers are exact
    // in float, so plain equality works.
    EXPECT_TRUE(edges[i].x == 0 || edges[i].x == 2) << "centred on x = 1";
  }
  engine.Step(0.1f);
  EXPECT_TRUE(DebugDraw::labels().empty()) << "a frame without calls draws nothing";
  EXPECT_TRUE(DebugDraw::boxes().empty());
  DebugDraw::Line(glm::vec3(0), glm::vec3(2), glm::vec4(1));
  EXPECT_EQ(DebugDraw::lines().size(), 1u) << "the earlier frame's line is gone";
}

TEST_F(DiagnosticsTest, ProfilerShowsSecondsPerFrameInItsLabelOrAnImmediateOne) {
  Engine engine;
  // This object has a Text beside its Profiler and the second one has none, which decides where
  // each profiler shows its value.
  GameObject* labelled = GameObject::Create("Fps");
  Text* text = labelled->AddComponent<Text>();
  (void)labelled->AddComponent<Profiler>();
  GameObject* bare = GameObject::Create("Bare");
  Profiler* immediate = bare->AddComponent<Profiler>();
  // 59 frames fill 59/60 s; the 60th, long one takes the total to 1.02 s.
  for (int i = 0; i < 59; ++i) engine.Step(1.0f / 60.0f);
  EXPECT_EQ(text->text(), "") << "not a second yet";
  // Fifty-nine frames have drawn a label, yet one remains, because each step starts the drawing
  // layer afresh.
  ASSERT_EQ(DebugDraw::labels().size(), 1u) << "only the profiler without a label draws";
  EXPECT_EQ(DebugDraw::labels()[0].text, "0.000");
  engine.Step(1.02f - 59.0f / 60.0f);
  // 1.02 s over 60 frames is 0.017 s per frame, shown with three decimals.
  EXPECT_EQ(text->text(), "0.017");
  EXPECT_EQ(immediate->shownText(), "0.017");
  ASSERT_EQ(DebugDraw::labels().size(), 1u);
  const DebugLabel& label = DebugDraw::labels()[0];
  EXPECT_EQ(label.text, "0.017");
  EXPECT_EQ(label.rect, (ScreenRect{40, 40, 100, 20}));
  EXPECT_EQ(label.color, glm::vec4(0, 0, 0, 1));
  // The counts start again: a slow second shows its own average.
  for (int i = 0; i < 10; ++i) engine.Step(0.11f);
  // Nine frames of 0.11 s make 0.99 s, so the tenth completes the second: 1.1 s / 10 = 0.110. Had
  // the earlier 60 frames still counted, the result would be about 2.12 / 70 = 0.030.
  EXPECT_EQ(text->text(), "0.110");
}

TEST_F(DiagnosticsTest, GizmosKeeperFollowsTheChildCountNotTheColliders) {
  Engine engine;
  DebugDraw::ShowGizmos(true);
  GameObject* keeperObject = GameObject::Create("Crates");
  auto* keeper = keeperObject->AddComponent<GizmosKeeper>();
  keeper->GizmosColor = glm::vec4(1, 0.5f, 0, 1);
  GameObject* a = GameObject::Create("A", keeperObject);
  a->transform().SetPosition({3, 0, 0});
  a->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
  GameObject::Create("Plain", keeperObject);  // no collider: skipped
  GameObject* grandchild = GameObject::Create("Deep", a);
  (void)grandchild->AddComponent<BoxCollider>();  // not a direct child
  engine.Step(0.1f);
  ASSERT_EQ(keeper->colliders().size(), 1u);
  ASSERT_EQ(DebugDraw::boxes().size(), 1u);
  // Read before the next step, which starts the list of boxes over.
  const DebugBox& box = DebugDraw::boxes()[0];
  EXPECT_EQ(box.size, glm::vec3(2, 2, 2));
  EXPECT_EQ(box.color, glm::vec4(1, 0.5f, 0, 1));
  // glm matrices are stored by column, so index 3 is the translation.
  EXPECT_EQ(glm::vec3(box.localToWorld[3]), glm::vec3(3, 0, 0)) << "in the collider's object frame";

  // A collider added to a listed child's sibling without a new child: not picked up.
  GameObject* plain = keeperObject->GetChild(1);
  (void)plain->AddComponent<BoxCollider>();
  // Plain was already a child, so the count is still two and the keeper goes on using its old
  // list.
  engine.Step(0.1f);
  EXPECT_EQ(keeper->colliders().size(), 1u);
  // A new child changes the count: the next frame lists every direct child's box again.
  GameObject* b = GameObject::Create("B");
  (void)b->AddComponent<BoxCollider>();
  // B gets its collider while still outside the keeper's object, so the child count changes only
  // here, from two to three.
  b->SetParent(keeperObject);
  EXPECT_EQ(keeper->colliders().size(), 1u) << "until the next frame";
  engine.Step(0.1f);
  // A, Plain and B: the new listing also finds the collider on Plain that went unnoticed before.
  EXPECT_EQ(keeper->colliders().size(), 3u);
  EXPECT_EQ(DebugDraw::boxes().size(), 3u);
  // A listed collider's change shows as it is now; a destroyed child's is left out.
  a->GetComponent<BoxCollider>()->SetSize({5, 1, 1});
  engine.Step(0.1f);
  // A is the first child and so the first box. The size is read when the outline is drawn, so no
  // new listing is needed for it.
  EXPECT_EQ(DebugDraw::boxes()[0].size, glm::vec3(5, 1, 1));
  DebugDraw::ShowGizmos(false);
  engine.Step(0.1f);
  EXPECT_TRUE(DebugDraw::boxes().empty()) << "no outlines while gizmos are hidden";
}

}  // namespace
