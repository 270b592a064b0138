// The multi-select drop-down on its shipped template: ticks reported through routed
// taps, gap items, the background sized to the grid, and the full-screen blocker that
// closes the list on a tap outside and passes every tap on to what lies beneath.

#include "ui/framework/DropDownMultiSelect.h"

#include <utility>
#include <vector>

#include "ScreenFixture.h"
#include "platform/Button.h"
#include "platform/GridLayoutGroup.h"
#include "platform/Image.h"
#include "platform/Resources.h"
#include "platform/Template.h"
#include "platform/Text.h"

namespace {

class DropDownTest : public ScreenTest {
 protected:
  DropDownTest() {
    // A control beneath the drop-down's list, to see taps that pass through.
    beneath = GameObject::Create("Beneath", canvas);
    auto* rect = beneath->AddComponent<RectTransform>();
    rect->SetSizeDelta({1920, 1080});
    (void)beneath->AddComponent<Image>();
    beneath->AddComponent<Button>()->onClick().AddListener([this] { ++beneathTaps; });
    dropDown =
        Instantiate(Resources::Load("Prefabs/Common/DropDownMultiSelect"), canvas)->GetComponent<DropDownMultiSelect>();
    dropDown->mOnItemClick = [this](int value, bool ticked) { told.emplace_back(value, ticked); };
  }

  GameObject* Item(std::size_t index) const { return dropDown->items()[index].mRoot.Get(); }
  void TapItem(std::size_t index) { TapOn(*Item(index)->Find("CheckMarkBG")); }
  bool Shown(const char* path) const { return dropDown->gameObject().Find(path)->activeSelf(); }

  GameObject* beneath = nullptr;
  int beneathTaps = 0;
  DropDownMultiSelect* dropDown = nullptr;
  std::vector<std::pair<int, bool>> told;
};

TEST_F(DropDownTest, ItemsTickThroughTheBlockerAndGapsAreNeverReported) {
  dropDown->mNullDataPos = {2};
  for (int value : {10, 20, 30}) EXPECT_TRUE(dropDown->AddItem(value, "v"));
  dropDown->AdjustBg();
  ASSERT_EQ(dropDown->items().size(), 4u);
  EXPECT_EQ(dropDown->items()[2].Value, DropDownMultiSelect::ItemEntry::InvalidValue);
  EXPECT_EQ(dropDown->items()[3].Value, 30);
  EXPECT_EQ(Item(3)->GetComponentAt<Text>("Label")->text(), "v");
  EXPECT_EQ(Item(2)->GetComponentAt<Image>("CheckMarkBG")->color().w, 0.0f);
  Step();

  dropDown->OnPointerClick();
  Step();
  ASSERT_TRUE(Shown("Blocker"));
  TapItem(0);
  TapItem(3);
  TapItem(2);  // the gap: invisible, it takes no tap
  TapItem(0);
  EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{10, true}, {30, true}, {10, false}}));
  EXPECT_FALSE(Item(0)->Find("CheckMark")->activeSelf());
  EXPECT_TRUE(Item(3)->Find("CheckMark")->activeSelf());
  EXPECT_TRUE(Shown("DropDownlist")) << "taps inside the list keep it open";
  EXPECT_EQ(beneathTaps, 0);

  EXPECT_EQ(dropDown->GetValues(), std::vector<int>{30});
  std::vector<int> all{1};
  dropDown->GetAllValidValues(all);
  EXPECT_EQ(all, (std::vector<int>{1, 10, 20, 30}));
  told.clear();
  dropDown->ResetAllValidValues();
  EXPECT_EQ(dropDown->GetValues(), std::vector<int>{});
  EXPECT_FALSE(Item(3)->Find("CheckMark")->activeSelf());
  dropDown->SelectAll();
  EXPECT_EQ(dropDown->GetValues(), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{0, true}})) << "only SelectAll tells, once";

  dropDown->ClearItems();
  EXPECT_TRUE(dropDown->items().empty());
  EXPECT_EQ(dropDown->gameObject().Find("DropDownlist")->childCount(), 1) << "the template stays";
  EXPECT_FALSE(Shown("DropDownlist"));
}

// A tap outside the open list closes it (list, background, blocker) and still reaches
// the control beneath; with the list closed the blocker is down and takes nothing.
TEST_F(DropDownTest, TapOutsideClosesTheListAndPassesThrough) {
  dropDown->AddItem(1, "one");
  dropDown->OnPointerClick();
  Step();
  EXPECT_TRUE(Shown("DropDownlist"));
  EXPECT_TRUE(Shown("Bg"));
  UITestDriver::TapPoint({20, 20});  // far from the list, on the control beneath
  Step();
  EXPECT_FALSE(Shown("DropDownlist"));
  EXPECT_FALSE(Shown("Bg"));
  EXPECT_FALSE(Shown("Blocker"));
  EXPECT_EQ(beneathTaps, 1);
  UITestDriver::TapPoint({20, 20});
  Step();
  EXPECT_EQ(beneathTaps, 2);
  EXPECT_TRUE(told.empty());

  // SetActive(false) leaves a raised blocker up; its next tap closes as usual.
  dropDown->OnPointerClick();
  dropDown->SetActive(false);
  Step();
  EXPECT_TRUE(Shown("Blocker"));
  UITestDriver::TapPoint({20, 20});
  Step();
  EXPECT_FALSE(Shown("Blocker"));
  EXPECT_EQ(beneathTaps, 3);
}

TEST_F(DropDownTest, BackgroundGrowsByTheGridsRowsAndColumns) {
  auto* grid = dropDown->gameObject().GetComponentAt<GridLayoutGroup>("DropDownlist");
  auto* bg = dropDown->gameObject().GetComponentAt<RectTransform>("Bg");
  const glm::vec2 initial = bg->sizeDelta();
  const glm::vec2 step = grid->cellSize() + grid->spacing();
  using C = GridLayoutGroup::Constraint;
  struct Case {
    C constraint;
    int count;
    int items;
    glm::vec2 steps;  // horizontal, vertical
  } cases[] = {
      {C::FixedColumnCount, 3, 7, {2, 2}}, {C::FixedColumnCount, 4, 3, {2, 0}}, {C::FixedRowCount, 4, 3, {0, 2}},
      {C::FixedRowCount, 2, 5, {2, 1}},    {C::FixedColumnCount, 3, 1, {0, 0}}, {C::Flexible, 3, 7, {0, 0}},
      {C::FixedColumnCount, 3, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    dropDown->ClearItems();
    bg->SetSizeDelta(initial);
    grid->SetConstraint(c.constraint);
    grid->SetConstraintCount(c.count);
    for (int i = 0; i < c.items; ++i) dropDown->AddItem(i, "x");
    dropDown->AdjustBg();
    EXPECT_EQ(bg->sizeDelta(), initial + c.steps * step) << static_cast<int>(c.constraint) << " " << c.items;
  }
  EXPECT_EQ(dropDown->itemsSum(), 1);
}

}  // namespace
