// The merchandise selector on its authored panel over the sample tables and the English
// texts, on the main canvas so that its cells take taps: cells in list order with Nothing
// left out and lists replacing lists, a tap reported to the owner's callback and never
// selecting by itself, the marks set by merchandise (every equal cell) and cleared, the
// heroes' rarity glow, and the cell trees dumped.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "platform/UITestDriver.h"
#include "support/Golden.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/widgets/UIModuleMerchandiseSelector.h"

namespace {

using Selector = UIModuleMerchandiseSelector;

MerchInfo Choice(MerchType type, int32_t data0, int32_t data1) { return MerchInfo::Of(type, data0, data1); }

class MerchandiseSelectorTest : public WidgetTest {
 protected:
  MerchandiseSelectorTest() {
    UseEnglishTexts();
    GameObject* canvas = BuildMainCanvas();
    panel = Build("Prefabs/Widgets/MerchandiseSelector", canvas);
    selector = panel->GetComponent<Selector>();
  }
  GameObject* Layout() const { return panel->Find("Viewport/Layout"); }
  GameObject* Cell(int index) const { return &selector->GetEntry(index)->root()->gameObject(); }
  bool Marked(int index) const { return Cell(index)->Find("SelectedFrame")->activeSelf(); }
  std::vector<bool> Marks() const {
    std::vector<bool> marks;
    for (int i = 0; i < selector->entryCount(); ++i) {
      EXPECT_EQ(Marked(i), selector->GetEntry(i)->isSelected()) << "the mark follows the flag of cell " << i;
      marks.push_back(selector->GetEntry(i)->isSelected());
    }
    return marks;
  }
  // A tap at the cell's centre (the cells share one name, so not by path).
  void TapCell(int index) {
    Step();  // the grid lays the cells out
    glm::vec2 point;
    ASSERT_TRUE(UITestDriver::ScreenCenter(*Cell(index), point));
    UITestDriver::TapPoint(point);
    Step();
  }

  GameObject* panel = nullptr;
  Selector* selector = nullptr;
};

// An array shows its non-empty entries in order; a second list removes the first's cells
// before its own appear; a single Setup shows the template itself, which the next list
// puts back as the inactive source of its cells.
TEST_F(MerchandiseSelectorTest, ListsReplaceCellsAndNothingIsLeftOut) {
  const MerchInfo array[] = {Choice(MerchType::Money0, 0, 100), Choice(MerchType::Nothing, 0, 0),
                             Choice(MerchType::Money1, 0, 7), Choice(MerchType::Nothing, 0, 0)};
  selector->Setup(std::span<const MerchInfo>(array), true);
  ASSERT_EQ(selector->entryCount(), 2);
  EXPECT_EQ(selector->GetEntry(1)->info().mType, MerchType::Money1);

  const std::vector<MerchInfo> second = {Choice(MerchType::Money0, 0, 1)};
  selector->Setup(&second, true);
  selector->Setup(static_cast<const std::vector<MerchInfo>*>(nullptr), true);
  Step();
  ASSERT_EQ(selector->entryCount(), 1);
  EXPECT_EQ(Layout()->childCount(), 2) << "the template and the one new cell";

  GameObject* cellTemplate = Layout()->Find("Template");
  const MerchInfo one = Choice(MerchType::Money1, 0, 9);
  selector->Setup(&one, true);
  ASSERT_EQ(selector->entryCount(), 1);
  EXPECT_EQ(Cell(0), cellTemplate);
  EXPECT_TRUE(cellTemplate->activeSelf());
  selector->Setup(&second, true);
  Step();
  EXPECT_EQ(Layout()->childCount(), 2);
  EXPECT_FALSE(cellTemplate->activeSelf());
  EXPECT_NE(Cell(0), cellTemplate);
}

// A tap reports its cell to the owner's one callback and marks nothing; the owner's
// choice rule (one choice at a time, a second tap on it clearing it) sets the marks.
TEST_F(MerchandiseSelectorTest, ATapReportsTheCellAndTheOwnerSetsTheMarks) {
  const std::vector<MerchInfo> choices = {Choice(MerchType::Money0, 0, 100), Choice(MerchType::Money1, 0, 7),
                                          Choice(MerchType::Pawn, 101, 5)};
  selector->Setup(&choices, true);
  TapCell(1);  // no callback yet: nothing happens
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false}));

  std::vector<int32_t> tapped;
  selector->SetSelectEntryCallback(
      [&tapped](Selector::Entry& entry) { tapped.push_back(static_cast<int32_t>(entry.info().mType)); });
  TapCell(2);
  EXPECT_EQ(tapped, std::vector<int32_t>{100});
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false})) << "the panel never selects on its own";

  selector->SetSelectEntryCallback([this](Selector::Entry& entry) {
    if (entry.isSelected()) return entry.isSelected(false);
    selector->ClearSelected();
    entry.isSelected(true);
  });
  selector->SelectEntry(&choices[0], true);
  TapCell(1);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, true, false}));
  TapCell(1);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false}));
  selector->OnEntrySelected(*selector->GetEntry(2));
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, true}));
}

// SelectEntry marks every cell equal to the merchandise (type and both data); unknown or
// no merchandise changes nothing; ClearSelected unmarks all.
TEST_F(MerchandiseSelectorTest, SelectEntryMarksEveryEqualCell) {
  const std::vector<MerchInfo> choices = {Choice(MerchType::Money0, 0, 100), Choice(MerchType::Money0, 0, 200),
                                          Choice(MerchType::Money0, 0, 100)};
  selector->Setup(&choices, true);
  const MerchInfo hundred = Choice(MerchType::Money0, 0, 100), other = Choice(MerchType::Money1, 0, 100);
  selector->SelectEntry(&hundred, true);
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, true}));
  selector->SelectEntry(&other, true);
  selector->SelectEntry(nullptr, true);
  EXPECT_EQ(Marks(), (std::vector<bool>{true, false, true}));
  selector->SelectEntry(&hundred, false);
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false}));
  selector->GetEntry(1)->isSelected(true);
  selector->ClearSelected();
  EXPECT_EQ(Marks(), (std::vector<bool>{false, false, false}));
}

// Heroes of rarity 3 to 10 glow in the four colours, 9 and 10 twice as strongly; other
// rarities and other merchandise show no frame.
TEST_F(MerchandiseSelectorTest, HeroRarityChoosesTheGlow) {
  struct Case {
    MerchType type;
    int32_t rarity;
    int colour;  // index into FrameColors, -1 for no frame
    float alpha;
  };
  const std::vector<Case> cases = {{MerchType::Pawn, 2, -1, 0.0f},  {MerchType::Pawn, 3, 0, 0.145f},
                                   {MerchType::Pawn, 6, 1, 0.145f}, {MerchType::Pawn, 8, 2, 0.145f},
                                   {MerchType::Pawn, 9, 3, 0.29f},  {MerchType::Pawn, 11, -1, 0.0f},
                                   {MerchType::Money0, 9, -1, 0.0f}};
  std::vector<MerchInfo> choices;
  for (const Case& c : cases) choices.push_back(Choice(c.type, 101, c.rarity));
  selector->Setup(&choices, true);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.rarity);
    const auto* frame = Cell(static_cast<int>(i))->GetComponentAt<RawImage>("HighlightFrame");
    EXPECT_EQ(frame->enabled(), c.colour >= 0);
    if (c.colour < 0) continue;
    EXPECT_EQ(frame->color(), Selector::FrameColors[static_cast<std::size_t>(c.colour)] / 255.0f);
    EXPECT_FLOAT_EQ(frame->gameObject().GetComponent<UIDynamicAlpha>()->amplitudeScale, c.alpha);
  }
}

TEST_F(MerchandiseSelectorTest, CellTreesMatchTheGolden) {
  const std::vector<MerchInfo> choices = {Choice(MerchType::Pawn, 101, 9), Choice(MerchType::Money0, 0, 150000),
                                          Choice(MerchType::Gear, 40101, 1), Choice(MerchType::ReinforceOil, 1, 3)};
  selector->Setup(&choices, true);
  selector->SelectEntry(&choices[1], true);
  Step();
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/ui/widgets/goldens/merchandise_selector.golden", DumpTree(*Layout()));
}

}  // namespace
