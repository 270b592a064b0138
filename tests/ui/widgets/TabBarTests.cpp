// The tab bars driven by routed taps on their templates: selection and deselection
// callbacks, index versus tag, styling of hidden tabs, the highlight, and the new
// bar's expand animation on scaled time.

#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "WidgetFixture.h"
#include "core/ExtensionFunctions.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/LayoutElement.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "support/MainCanvas.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIModuleNewTabBar.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace {

class TabBarTest : public WidgetTest {
 protected:
  TabBarTest() {
    canvas = CreateMainCanvas();
    UIStatics::ResetCanvas();
  }
  ~TabBarTest() override {
    Time::SetTimeScale(1.0f);
    UIStatics::Clear();
  }

  template <class Bar>
  Bar* BuildBar(const char* path) {
    GameObject* o = Build(path, canvas);
    return o ? o->GetComponent<Bar>() : nullptr;
  }
  // A routed tap at the centre of the object, then one frame.
  void TapOn(const GameObject* object) {
    glm::vec2 point;
    ASSERT_TRUE(object && UITestDriver::ScreenCenter(*object, point));
    UITestDriver::TapPoint(point);
    Step();
  }

  GameObject* canvas = nullptr;
  std::vector<std::string> trace;
};

glm::vec4 ColorOf(const Graphic* g) { return g ? g->color() : glm::vec4(-1.0f); }

TEST_F(TabBarTest, TapsSelectAndDeselectThroughTheBarsCallbacksWithListIndices) {
  auto* bar = BuildBar<UIModuleTabBar>("Prefabs/Widgets/TabBar");
  ASSERT_NE(bar, nullptr);
  // Tags 30, 20, 10: the bar's callback is told list indices all the same.
  for (int i = 0; i < 3; ++i) bar->AddButton(fmt::format("Tab {0}", i), -1, 30 - 10 * i, nullptr, nullptr);
  Step();
  ASSERT_EQ(bar->GetButtonsCount(), 3);
  EXPECT_EQ(bar->GetButtonByTag(20), bar->GetTabButton(1));
  EXPECT_EQ(bar->GetTabButton(1)->title(), "Tab 1");

  // Without subscribers to OnTabClose a tap on the selected tab changes nothing.
  bar->OnTabChange.AddListener([&](int index) { trace.push_back(fmt::format("change {0}", index)); });
  TapOn(bar->GetTabButton(1)->mGO.Get());
  TapOn(bar->GetTabButton(1)->mGO.Get());
  EXPECT_EQ(bar->currentIndex(), 1);

  bar->OnTabClose.AddListener([&] { trace.push_back("close"); });
  TapOn(bar->GetTabButton(2)->mGO.Get());
  TapOn(bar->GetTabButton(2)->mGO.Get());  // deselects
  EXPECT_EQ(bar->currentIndex(), -1);
  TapOn(bar->GetTabButton(0)->mGO.Get());
  bar->SetTab(7);  // past the last tab: nothing
  EXPECT_EQ(trace, (std::vector<std::string>{"change 1", "change 2", "close", "change 0"}));
  EXPECT_EQ(bar->currentIndex(), 0);

  // After the 0.2 s tweens: the selected tab tinted, its overlay shown, its label
  // recoloured; the others back to the template's look; the highlight on tab 0.
  Step(3);
  const UIModuleTabBar::TabButton& selected = *bar->GetTabButton(0);
  const UIModuleTabBar::TabButton& other = *bar->GetTabButton(2);
  EXPECT_EQ(ColorOf(selected.mImage.Get()), bar->tabButtonSelectColor);
  EXPECT_FLOAT_EQ(ColorOf(selected.mToggle.Get()).w, 1.0f);
  EXPECT_EQ(ColorOf(selected.mLabel.Get()), bar->tabButtonSelectColorText);
  EXPECT_EQ(ColorOf(other.mImage.Get()), other.mImageColor);
  EXPECT_FLOAT_EQ(ColorOf(other.mToggle.Get()).w, 0.0f);
  EXPECT_EQ(ColorOf(other.mLabel.Get()), other.mOriginalLabelColor);
  GameObject* highlight = ExtensionFunctions::FindInChildren(&bar->gameObject(), "Highlight");
  ASSERT_NE(highlight, nullptr);
  EXPECT_TRUE(highlight->activeSelf());
  EXPECT_EQ(highlight->GetComponent<RectTransform>()->anchoredPosition(), selected.mRoot->anchoredPosition());
}

TEST_F(TabBarTest, PerTabHandlersReplaceTheBarsCallbacks) {
  auto* bar = BuildBar<UIModuleTabBar>("Prefabs/Widgets/TabBar");
  bar->OnTabChange.AddListener([&](int index) { trace.push_back(fmt::format("bar change {0}", index)); });
  bar->OnTabClose.AddListener([&] { trace.push_back("bar close"); });
  bar->AddButton("Plain");
  bar->AddButton(
      "Own", -1, 42,
      [&](UIModuleTabBar::TabButton& t) { trace.push_back(fmt::format("own change {0}", t.tabIndex())); },
      [&](UIModuleTabBar::TabButton& t) { trace.push_back(fmt::format("own close {0}", t.tabIndex())); });
  Step();
  TapOn(bar->GetTabButton(1)->mGO.Get());
  TapOn(bar->GetTabButton(1)->mGO.Get());  // the tab's own close handler: the bar keeps its state
  EXPECT_EQ(bar->currentIndex(), 1);
  TapOn(bar->GetTabButton(0)->mGO.Get());
  TapOn(bar->GetTabButton(0)->mGO.Get());
  EXPECT_EQ(trace, (std::vector<std::string>{"own change 42", "own close 42", "bar change 0", "bar close"}));
  EXPECT_EQ(bar->currentIndex(), -1);
}

TEST_F(TabBarTest, HiddenTabsKeepTheirStylingAndAHiddenCurrentTabHidesTheHighlight) {
  auto* bar = BuildBar<UIModuleTabBar>("Prefabs/Widgets/TabBar");
  for (const char* caption : {"A", "B", "C"}) bar->AddButton(caption);
  bar->RefreshTab(1);
  Step(3);
  bar->SetTabActive(1, false);
  EXPECT_FALSE(bar->GetTabActive(1));
  bar->RefreshTab(2);  // tab 1 is hidden: still styled as selected
  EXPECT_EQ(ColorOf(bar->GetTabButton(1)->mLabel.Get()), bar->tabButtonSelectColorText);
  GameObject* highlight = ExtensionFunctions::FindInChildren(&bar->gameObject(), "Highlight");
  EXPECT_TRUE(highlight->activeSelf());
  bar->RefreshTab(1);
  EXPECT_FALSE(highlight->activeSelf());

  // Writing the index leaves the styling until the next refresh.
  bar->SetCurrentIndex(0);
  EXPECT_EQ(ColorOf(bar->GetTabButton(0)->mLabel.Get()), bar->GetTabButton(0)->mOriginalLabelColor);

  // Indices outside the list are ignored; a non-interactable tab takes no tap.
  bar->SetTabActive(-1, false);
  bar->SetTabInteractable(3, false);
  EXPECT_FALSE(bar->GetTabActive(5));
  EXPECT_EQ(bar->GetTab(-1), nullptr);
  EXPECT_EQ(bar->GetTabButton(3), nullptr);
  bar->SetTabInteractable(2, false);
  EXPECT_FALSE(bar->GetTabButton(2)->mButton->interactable());
  bar->OnTabChange.AddListener([&](int index) { trace.push_back(fmt::format("change {0}", index)); });
  TapOn(bar->GetTabButton(2)->mGO.Get());
  EXPECT_TRUE(trace.empty());

  bar->Clear();
  EXPECT_EQ(bar->GetButtonsCount(), 0);
  EXPECT_EQ(bar->currentIndex(), 0);
}

TEST_F(TabBarTest, SwappingBarsShowTheReplacementSpriteOnTheSelectedTabOnly) {
  auto* bar = BuildBar<UIModuleTabBar>("Prefabs/Widgets/TabBar");
  bar->tabButtonSwapSprite = true;
  bar->tabButtonReplaceSprite = "UI/Common/Button";
  for (const char* caption : {"A", "B"}) bar->AddButton(caption);
  const auto sprites = [&] {
    return std::vector<std::string>{bar->GetTabButton(0)->mImage->sprite(), bar->GetTabButton(1)->mImage->sprite()};
  };
  TapOn(bar->GetTabButton(1)->mGO.Get());
  EXPECT_EQ(sprites(), (std::vector<std::string>{"UI/Common/ButtonBase", "UI/Common/Button"}));
  TapOn(bar->GetTabButton(0)->mGO.Get());
  EXPECT_EQ(sprites(), (std::vector<std::string>{"UI/Common/Button", "UI/Common/ButtonBase"}));
  // Swapping, the image keeps the colour it was built with.
  EXPECT_EQ(ColorOf(bar->GetTabButton(0)->mImage.Get()), bar->GetTabButton(0)->mImageColor);
}

TEST_F(TabBarTest, WithoutATemplateTheChildrenAreTheTabsAndAddButtonAddsNothing) {
  GameObject* root = GameObject::Create("Bar");
  root->SetActive(false);
  root->SetParent(canvas, false);
  (void)root->AddComponent<RectTransform>();
  for (const char* name : {"First", "Second", "Highlight"}) {
    GameObject* child = GameObject::Create(name);
    child->SetParent(root, false);
    (void)child->AddComponent<RectTransform>();
    (void)child->AddComponent<Image>();
    if (std::string(name) == "Highlight") child->AddComponent<LayoutElement>()->ignoreLayout = true;
    else (void)child->AddComponent<Button>();
  }
  auto* bar = root->AddComponent<UIModuleTabBar>();
  root->SetActive(true);
  EXPECT_EQ(bar->GetButtonsCount(), 2);
  EXPECT_EQ(bar->GetTabButton(1)->mGO->name(), "Second");
  EXPECT_EQ(bar->AddButton("more"), nullptr);
  EXPECT_EQ(bar->GetButtonsCount(), 2);
}

TEST_F(TabBarTest, NewBarReportsTagsAndTheSelectedTabCannotBeTappedAgain) {
  auto* bar = BuildBar<UIModuleNewTabBar>("Prefabs/Widgets/NewTabBar");
  ASSERT_NE(bar, nullptr);
  bar->SelectTabIndex(3);  // no tabs: nothing
  EXPECT_EQ(bar->currentIndex(), -1);
  for (int tag : {7, 5, 9}) bar->AddButton(tag, -1, fmt::format("T{0}", tag));
  bar->GetTabButton(2)->SetLocked(true);
  bar->OnTabChange.AddListener([&](int tag) { trace.push_back(fmt::format("change {0}", tag)); });
  bar->OnTabClose.AddListener([&] { trace.push_back("close"); });
  Step();
  const GameObject* tab1 = bar->GetTabButton(1)->mGO.Get();
  TapOn(tab1);
  TapOn(tab1);  // the selected tab shows its active part, which has no button
  bar->SelectTabIndex(9);
  bar->SelectTabIndex(4);  // no tab carries 4: the first tab
  EXPECT_EQ(trace, (std::vector<std::string>{"change 5", "change 9", "change 7"}));
  EXPECT_TRUE(bar->GetTabButton(0)->mActiveCom->activeSelf());
  EXPECT_FALSE(bar->GetTabButton(0)->mInActiveCom->activeSelf());
  EXPECT_TRUE(bar->GetTabButton(2)->mLockedBg->activeSelf());

  bar->Clear();
  EXPECT_EQ(bar->GetButtonsCount(), 0);
  EXPECT_EQ(bar->currentIndex(), -1);
}

TEST_F(TabBarTest, NewBarExpandsTheSelectedTabOnScaledTimeAndSnapsThePreviousOneBack) {
  auto* bar = BuildBar<UIModuleNewTabBar>("Prefabs/Widgets/NewTabBar");
  bar->SetExpandCurve(nlohmann::ordered_json::parse("[[0, 0, 1, 1], [1, 1, 1, 1]]"));  // linear
  bar->mExpandDuration = 0.3f;
  for (int tag : {0, 1}) bar->AddButton(tag, -1, "Tab");
  Step();
  const glm::vec2 base = bar->GetTabButton(0)->mInitRootSize;
  ASSERT_EQ(base, glm::vec2(200.0f, 70.0f));
  const auto width = [&](int index) { return bar->GetTab(index)->rect().width; };

  TapOn(bar->GetTabButton(0)->mGO.Get());  // the routine's first step runs at the tap
  std::vector<float> widths{width(0)};
  Time::SetTimeScale(0.0f);  // paused game time holds the expansion
  Step();
  widths.push_back(width(0));
  Time::SetTimeScale(1.0f);
  for (int i = 0; i < 4; ++i) {
    Step();
    widths.push_back(width(0));
  }
  // 200 * (1 + 0.15 * t / 0.3) at t = 0.1 s (the tap's frame), held, then 0.2 and 0.3 s, done.
  const std::vector<float> expected{210.0f, 210.0f, 220.0f, 230.0f, 230.0f, 230.0f};
  ASSERT_EQ(widths.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(widths[i], expected[i], 1e-3f) << i;

  TapOn(bar->GetTabButton(1)->mGO.Get());
  EXPECT_EQ(bar->GetTab(0)->rect().size(), base);
  EXPECT_NEAR(width(1), 210.0f, 1e-3f);
}

}  // namespace
