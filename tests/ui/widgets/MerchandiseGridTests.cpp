// The merchandise grid on its authored panel over the sample tables and the English
// texts: cells in list order with Nothing left out, the hero cells' handbook button in
// place of a tooltip and their rarity glow, lists replacing lists (null keeping them),
// stacks with their counts, the scroll reset, and the cell trees dumped.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "core/ExtensionFunctions.h"
#include "model/StackedItemHelper.h"
#include "platform/ScrollRect.h"
#include "support/Golden.h"
#include "ui/framework/TooltipsTrigger.h"
#include "ui/framework/UIDynamicAlpha.h"
#include "ui/widgets/UIInfoFillerMerchandise.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"

namespace {

using Grid = UIModuleMerchandiseListing;

MerchInfo Reward(MerchType type, int32_t data0, int32_t data1) { return MerchInfo::Of(type, data0, data1); }

class MerchandiseGridTest : public WidgetTest {
 protected:
  MerchandiseGridTest() {
    UseEnglishTexts();
    panel = Build("Prefabs/Widgets/MerchandiseGrid");
    grid = panel->GetComponent<Grid>();
  }
  GameObject* Layout() const { return panel->Find("Viewport/Layout"); }
  GameObject* Cell(int index) const { return &grid->GetEntry(index)->root()->gameObject(); }

  GameObject* panel = nullptr;
  Grid* grid = nullptr;
};

TEST_F(MerchandiseGridTest, ArrayLeavesOutNothingAndHeroCellsTakeTheButton) {
  const MerchInfo rewards[] = {Reward(MerchType::Money0, 0, 100), Reward(MerchType::Nothing, 0, 0),
                               Reward(MerchType::Pawn, 101, 9)};
  grid->Setup(std::span<const MerchInfo>(rewards), true);
  ASSERT_EQ(grid->entryCount(), 2);
  EXPECT_FALSE(Cell(0)->Find("ButtonPawn")->activeSelf());
  EXPECT_TRUE(grid->GetEntry(0)->filler().tooltips());
  EXPECT_TRUE(Cell(1)->Find("ButtonPawn")->activeSelf());
  EXPECT_FALSE(grid->GetEntry(1)->filler().tooltips());
  // The hero cell's tap opens no tooltip: its filler registered none.
  EXPECT_EQ(Cell(1)->Find("Icon")->GetComponent<TooltipsTrigger>(), nullptr);
  std::string order;
  grid->Foreach(
      [&order](const MerchInfo& m, RectTransform*) { order += std::to_string(static_cast<int>(m.mType)) + " "; });
  EXPECT_EQ(order, "1 100 ");
}

// Heroes of rarity 3 to 10 glow blue, purple, orange or red, the top two rarities
// twice as strongly; other rarities and other rewards show no frame.
TEST_F(MerchandiseGridTest, HeroRarityChoosesTheGlow) {
  struct Case {
    MerchType type;
    int32_t rarity;
    int colour;  // index into FrameColors, -1 for no frame
    float alpha;
  };
  const std::vector<Case> cases = {{MerchType::Pawn, 9, 3, 0.29f},  {MerchType::Pawn, 10, 3, 0.29f},
                                   {MerchType::Pawn, 8, 2, 0.145f}, {MerchType::Pawn, 5, 1, 0.145f},
                                   {MerchType::Pawn, 3, 0, 0.145f}, {MerchType::Pawn, 2, -1, 0.0f},
                                   {MerchType::Pawn, 11, -1, 0.0f}, {MerchType::Money0, 9, -1, 0.0f}};
  std::vector<MerchInfo> rewards;
  for (const Case& c : cases) rewards.push_back(Reward(c.type, 101, c.rarity));
  grid->Setup(&rewards, true);
  ASSERT_EQ(grid->entryCount(), static_cast<int>(cases.size()));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const auto* frame = Cell(static_cast<int>(i))->GetComponentAt<RawImage>("HighlightFrame");
    EXPECT_EQ(frame->enabled(), c.colour >= 0) << c.rarity;
    if (c.colour < 0) continue;
    EXPECT_EQ(frame->color(), Grid::FrameColors[static_cast<std::size_t>(c.colour)] / 255.0f) << c.rarity;
    const auto* pulse = frame->gameObject().GetComponent<UIDynamicAlpha>();
    EXPECT_FLOAT_EQ(pulse->baseAlpha, c.alpha) << c.rarity;
    EXPECT_FLOAT_EQ(pulse->amplitudeScale, c.alpha) << c.rarity;
  }
}

// A list replaces the cells of the last one; null keeps them; a single Setup shows the
// template itself and the next list destroys every earlier cell and keeps the
// template out of the cells.
TEST_F(MerchandiseGridTest, ListsReplaceCellsAndASingleSetupUsesTheTemplate) {
  const std::vector<MerchInfo> first = {Reward(MerchType::Money0, 0, 1), Reward(MerchType::Money0, 0, 2),
                                        Reward(MerchType::Money0, 0, 3)};
  const std::vector<MerchInfo> second = {Reward(MerchType::Money1, 0, 7)};
  grid->Setup(&first, true);
  grid->Setup(&second, true);
  grid->Setup(static_cast<const std::vector<MerchInfo>*>(nullptr), true);
  grid->Setup(static_cast<const MerchInfo*>(nullptr), true);
  Step();
  ASSERT_EQ(grid->entryCount(), 1);
  EXPECT_EQ(grid->GetEntry(0)->info().mData1, 7);
  EXPECT_EQ(Layout()->childCount(), 2);
  EXPECT_EQ(grid->GetEntry(1), nullptr);

  grid->Setup(&first, true);
  GameObject* cellTemplate = Layout()->Find("Template");
  const MerchInfo one = Reward(MerchType::Money1, 0, 9);
  grid->Setup(&one, true);
  ASSERT_EQ(grid->entryCount(), 1);
  EXPECT_EQ(Cell(0), cellTemplate);
  EXPECT_TRUE(cellTemplate->activeSelf());
  Step();
  EXPECT_EQ(Layout()->childCount(), 4);  // the forgotten cells stay until the next list
  grid->Setup(&second, true);
  Step();
  EXPECT_EQ(Layout()->childCount(), 2);
  EXPECT_FALSE(cellTemplate->activeSelf());
  EXPECT_NE(Cell(0), cellTemplate);
}

TEST_F(MerchandiseGridTest, StacksShowTheirCountsAndTheScrollStartsTopLeft) {
  auto* scroll = panel->GetComponent<ScrollRect>();
  std::vector<MerchInfo> many(12, Reward(MerchType::Money0, 0, 5));
  grid->Setup(&many, true);
  scroll->SetVerticalNormalizedPosition(0.0f);
  const std::vector<MerchInfo> source = {Reward(MerchType::Pawn, 101, 3), Reward(MerchType::Money1, 0, 7),
                                         Reward(MerchType::Pawn, 101, 3), Reward(MerchType::Money1, 0, 2500)};
  std::vector<std::shared_ptr<StackedItem>> stacks;
  for (const auto& s : StackedItemHelper::GetStockedMerchs(source)) stacks.push_back(s);
  stacks.push_back(nullptr);
  grid->Setup(&stacks);
  ASSERT_EQ(grid->entryCount(), 2);
  // A hero stack shows its count too, where a hero reward shows none.
  EXPECT_EQ(Cell(0)->GetComponentAt<Text>("NumberTag/Number")->text(), "2");
  EXPECT_EQ(Cell(1)->GetComponentAt<Text>("NumberTag/Number")->text(), "2,507");
  EXPECT_EQ(grid->GetEntry(0)->info().mType, MerchType::Pawn);
  EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
}

TEST_F(MerchandiseGridTest, CellTreesMatchTheGolden) {
  const std::vector<MerchInfo> rewards = {
      Reward(MerchType::Pawn, 101, 9),       Reward(MerchType::Money0, 0, 150000),
      Reward(MerchType::Gear, 40101, 1),     Reward(MerchType::GearShard, 40101, 15),
      Reward(MerchType::ReinforceOil, 1, 3), Reward(MerchType::SkinShard, 101011, 5)};
  grid->Setup(&rewards, true);
  Step();
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/ui/widgets/goldens/merchandise_grid.golden", DumpTree(*Layout()));
}

}  // namespace
