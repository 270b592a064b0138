// The loot list popup on its template over the English texts: the title and the grid in
// the caller's order or sorted (the caller's list sorted with it), stacked items with
// their counts, and accepting by OK or by a tap outside the window, routed as a
// player's, calling back once; two popups stack, each with its callback.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "model/StackedItem.h"
#include "model/StackedItemHelper.h"
#include "platform/Time.h"
#include "platform/UITestDriver.h"
#include "ui/widgets/UIModuleGridAnimation.h"
#include "ui/widgets/UIModuleMerchandiseListing.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace {

using Popup = UISystemExpeditionLootCollector;

MerchInfo Loot(MerchType type, int32_t data0, int32_t data1) { return MerchInfo::Of(type, data0, data1); }

class LootPopupTest : public WidgetTest {
 protected:
  LootPopupTest() {
    UseEnglishTexts();
    canvas = BuildMainCanvas();
  }
  ~LootPopupTest() override { UIStatics::Clear(); }

  // What the grid shows, one "type:kind:amount" a cell.
  static std::string Cells(const Popup& popup) {
    std::string out;
    auto* listing = popup.gameObject().GetComponentAt<UIModuleMerchandiseListing>("Window/Scroll");
    listing->Foreach([&out](const MerchInfo& m, RectTransform*) {
      out += std::to_string(static_cast<int32_t>(m.mType)) + ":" + std::to_string(m.mData0) + ":" +
             std::to_string(m.mData1) + " ";
    });
    return out;
  }

  GameObject* canvas = nullptr;
};

TEST_F(LootPopupTest, SortFlagOrdersByTypeThenKindAndSortsTheCallersList) {
  struct Case {
    bool sort;
    const char* cells;
  };
  for (const Case& c : {Case{true, "1:0:50 200:3:1 200:5:1 "}, Case{false, "200:5:1 1:0:50 200:3:1 "}}) {
    std::vector<MerchInfo> loot = {Loot(MerchType::Gear, 5, 1), Loot(MerchType::Money0, 0, 50),
                                   Loot(MerchType::Gear, 3, 1)};
    Popup* popup = Popup::Show("Loot", &loot, nullptr, c.sort);
    ASSERT_NE(popup, nullptr);
    Step();
    EXPECT_EQ(Cells(*popup), c.cells);
    EXPECT_EQ(popup->gameObject().name(), "ExpeditionLootCollector");
    EXPECT_EQ(popup->gameObject().GetComponentAt<Text>("Window/Header/Title")->text(), "Loot");
    EXPECT_EQ(static_cast<int32_t>(loot[0].mType), c.sort ? 1 : 200);
    // The cells fade in one after the other.
    const auto* grid = popup->gameObject().GetComponentAt<UIModuleGridAnimation>("Window/Scroll/Viewport/Layout");
    EXPECT_EQ(grid->animatedChildren().size(), loot.size());
    EXPECT_EQ(grid->lastStyle(), UIModuleGridAnimation::Style::Alpha);
    EXPECT_TRUE(grid->lastInOrder());
    Object::DestroyImmediate(&popup->gameObject());
  }
}

TEST_F(LootPopupTest, StackedItemsShowTheirCountsSortedByKey) {
  const std::vector<MerchInfo> source = {Loot(MerchType::Money1, 0, 7), Loot(MerchType::Money0, 0, 3),
                                         Loot(MerchType::Money1, 0, 2)};
  std::vector<std::shared_ptr<StackedItem>> stacks;
  for (const auto& s : StackedItemHelper::GetStockedMerchs(source)) stacks.push_back(s);
  Popup* popup = Popup::Show("Stacks", stacks, nullptr, true);
  ASSERT_NE(popup, nullptr);
  Step();
  std::string expected;
  std::vector<std::shared_ptr<StackedItem>> sorted = stacks;
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a->Key() < b->Key(); });
  for (const auto& s : sorted) {
    const MerchInfo m = s->GetMerchInfo();
    expected += std::to_string(static_cast<int32_t>(m.mType)) + ":" + std::to_string(m.mData0) + ":" +
                std::to_string(s->Number()) + " ";
  }
  EXPECT_EQ(Cells(*popup), expected);
}

// OK and a tap on the background outside the window both accept: the callback runs
// once on the tap, before the popup goes, and a second tap while it closes does nothing.
TEST_F(LootPopupTest, OkOrABackgroundTapAcceptsOnceAndCloses) {
  // A tap on OK, or near the screen's corner, on the background outside the window.
  const std::vector<std::function<void()>> taps = {
      [] { ASSERT_TRUE(UITestDriver::TapPath("Canvas/ExpeditionLootCollector/Window/ButtonLayout/ButtonOK")); },
      [] {
        UITestDriver::TapPoint({8.0f, 8.0f});
      }};
  for (std::size_t i = 0; i < taps.size(); ++i) {
    SCOPED_TRACE(i == 0 ? "OK" : "background");
    std::vector<MerchInfo> loot = {Loot(MerchType::Money0, 0, 50)};
    int accepted = 0;
    Popup* popup = Popup::Show(
        "Loot", &loot, [&accepted] { ++accepted; }, false);
    ASSERT_NE(popup, nullptr);
    Ref<GameObject> object(&popup->gameObject());
    Step();
    ASSERT_EQ(UISystem::OpenScreens().size(), 1u);
    taps[i]();
    Step();
    EXPECT_EQ(accepted, 1);
    EXPECT_TRUE(popup->closing());
    taps[i]();
    Step();
    EXPECT_EQ(accepted, 1);
    Step(25);  // past the 2 s linger
    EXPECT_FALSE(object);
    EXPECT_TRUE(UISystem::OpenScreens().empty());
  }
  // A tap inside the window, off its button, accepts nothing.
  std::vector<MerchInfo> loot = {Loot(MerchType::Money0, 0, 50)};
  int accepted = 0;
  Popup::Show(
      "Loot", &loot, [&accepted] { ++accepted; }, false);
  Step();
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/ExpeditionLootCollector/Window/Header/Title"));
  Step();
  EXPECT_EQ(accepted, 0);
}

// Each Show makes a popup of its own: the newer one on top answers first.
TEST_F(LootPopupTest, TwoPopupsStackEachWithItsCallback) {
  std::vector<int> order;
  std::vector<MerchInfo> loot = {Loot(MerchType::Money0, 0, 50)};
  Popup* first = Popup::Show(
      "First", &loot, [&order] { order.push_back(1); }, false);
  Popup* second = Popup::Show(
      "Second", &loot, [&order] { order.push_back(2); }, false);
  ASSERT_TRUE(first && second);
  Step();
  ASSERT_EQ(UISystem::OpenScreens().size(), 2u);
  EXPECT_EQ(UISystem::OpenScreens().back(), second);
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/ExpeditionLootCollector/Window/ButtonLayout/ButtonOK"));
  Step(25);
  EXPECT_EQ(order, std::vector<int>{2});
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/ExpeditionLootCollector/Window/ButtonLayout/ButtonOK"));
  Step(25);
  EXPECT_EQ(order, (std::vector<int>{2, 1}));
  EXPECT_TRUE(UISystem::OpenScreens().empty());
}

// The popup's cells carry the grid's rarity glow: a rare hero reward shines red.
TEST_F(LootPopupTest, HeroRewardsGlowByRarity) {
  std::vector<MerchInfo> loot = {Loot(MerchType::Money0, 0, 50), Loot(MerchType::Pawn, 101, 9)};
  Popup* popup = Popup::Show("Loot", &loot, nullptr, false);
  ASSERT_NE(popup, nullptr);
  Step();
  auto* listing = popup->gameObject().GetComponentAt<UIModuleMerchandiseListing>("Window/Scroll");
  const auto glow = [&](int i) {
    return listing->GetEntry(i)->root()->gameObject().GetComponentAt<RawImage>("HighlightFrame");
  };
  ASSERT_TRUE(glow(0) && glow(1));
  EXPECT_FALSE(glow(0)->enabled());
  EXPECT_TRUE(glow(1)->enabled());
  EXPECT_EQ(glow(1)->color(), UIModuleMerchandiseListing::FrameColors[3] / 255.0f);
}

TEST_F(LootPopupTest, NullListShowsAnEmptyGrid) {
  Popup* popup = Popup::Show("Nothing", static_cast<std::vector<MerchInfo>*>(nullptr), nullptr, true);
  ASSERT_NE(popup, nullptr);
  Step();
  EXPECT_EQ(Cells(*popup), "");
}

// The grid used the single way and then the list way: the list destroys the earlier
// cells and never takes the template as a cell; the template stays, inactive.
TEST_F(LootPopupTest, ListSetupAfterASingleSetupKeepsTheTemplateOutOfTheCells) {
  Popup* popup = Popup::Show("Loot", static_cast<std::vector<MerchInfo>*>(nullptr), nullptr, false);
  Step();
  auto* listing = popup->gameObject().GetComponentAt<UIModuleMerchandiseListing>("Window/Scroll");
  GameObject* layout = listing->layout();
  GameObject* cellTemplate = layout->Find("Template");
  const MerchInfo one = Loot(MerchType::Money1, 0, 9);
  listing->Setup(&one, true);
  EXPECT_TRUE(cellTemplate->activeSelf());
  const std::vector<MerchInfo> two = {Loot(MerchType::Money0, 0, 1), Loot(MerchType::Money0, 0, 2)};
  for (int round = 0; round < 2; ++round) {
    listing->Setup(&two, true);
    Step();
    EXPECT_EQ(listing->entryCount(), 2);
    EXPECT_EQ(layout->childCount(), 3);  // the template and two cells
    ASSERT_EQ(layout->Find("Template"), cellTemplate);
    EXPECT_FALSE(cellTemplate->activeSelf());
    for (int i = 0; i < listing->entryCount(); ++i)
      EXPECT_NE(&listing->GetEntry(i)->root()->gameObject(), cellTemplate);
  }
}

}  // namespace
