// The item listing on its authored panel (pages of four, swipe paging on): choosing
// amounts by taps routed as a player's and by the decrease button, the screen's
// pre-check, the selection queries, the oil and gear updates after a refine, the
// roster listing through a filter and a sort order, cells re-used or replaced on a
// refresh, and the page turns by the page turner and by swiping.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "core/ExtensionFunctions.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/ItemData.h"
#include "model/PlayerRoster.h"
#include "model/ShardInstance.h"
#include "platform/CanvasGroup.h"
#include "platform/RectTransform.h"
#include "platform/ScrollRect.h"
#include "platform/UITestDriver.h"
#include "support/Golden.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIModuleItemListing.h"
#include "ui/widgets/UIModulePageTurner.h"

namespace {

using ItemPtr = UIModuleItemListing::ItemPtr;

class ItemListingTest : public WidgetTest {
 protected:
  ItemListingTest() {
    UseEnglishTexts();
    canvas = BuildMainCanvas();
    panel = Build("Prefabs/Widgets/ItemListing", canvas);
    listing = panel->GetComponent<UIModuleItemListing>();
    Step();
  }
  ~ItemListingTest() override { UIStatics::Clear(); }

  static ItemPtr Oil(int32_t grade, int32_t held) {
    return std::make_shared<ItemData>(MerchInfo::Of(MerchType::ReinforceOil, grade, held));
  }
  static ItemPtr OwnedGear(int32_t kind, int16_t quality = 0) {
    DataStructure::GearInstance gi;
    gi.mID = LocalPlayer::NextGearID();
    gi.mKind = kind;
    gi.mLevel = 1;
    gi.mQuality = quality;
    return std::make_shared<ItemData>(LocalPlayer::AddGear(gi));
  }
  void Show(std::vector<ItemPtr> list, bool resetPage = true) {
    items = std::move(list);
    listing->Refresh(std::span<const ItemPtr>(items), resetPage);
  }
  static std::string NumberText(GameObject* cell) {
    const Text* number = ExtensionFunctions::FindInHierarchy<Text>(cell, "Number");
    return number ? number->text() : "?";
  }
  static bool DecreaseShown(GameObject* cell) { return cell->Find("DecreaseBtn")->activeSelf(); }
  // The ids of the cells, in display order.
  std::string Cells() const {
    std::string out;
    for (const ItemPtr& item : listing->GetItemsInPage()) out += item->mID + " ";
    return out;
  }

  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  UIModuleItemListing* listing = nullptr;
  std::vector<ItemPtr> items;
};

// Taps go round 1, 2, 3 and back to none, each told to the tap and the select
// callbacks; the cell shows "chosen / held" while chosen and the held amount after.
TEST_F(ItemListingTest, TapsChooseOneMoreUntilTheStockThenClear) {
  Show({Oil(1, 3)});
  std::vector<int32_t> tapped, selected;
  listing->SetTapEntryCallback([&](const ItemPtr& item) { tapped.push_back(item->mSeletedAmount); });
  listing->SetSelectEntryCallback([&](const ItemPtr& item) { selected.push_back(item->mSeletedAmount); });
  GameObject* cell = listing->GetEntries().at(0);
  EXPECT_EQ(NumberText(cell), "3");
  EXPECT_FALSE(DecreaseShown(cell));
  const std::vector<std::string> shown = {"1 / 3", "2 / 3", "3 / 3", "3"};
  for (std::size_t tap = 0; tap < shown.size(); ++tap) {
    ASSERT_TRUE(UITestDriver::TapPath("Canvas/ItemListing(Clone)/Layout/TemplateResource(Clone)"));
    Step();
    EXPECT_EQ(NumberText(cell), shown[tap]) << tap;
    EXPECT_EQ(DecreaseShown(cell), tap < 3) << tap;
  }
  EXPECT_EQ(tapped, (std::vector<int32_t>{1, 2, 3, 0}));
  EXPECT_EQ(selected, (std::vector<int32_t>{1, 2, 3, 0}));
  EXPECT_TRUE(listing->GetSelectedItems().empty());

  // The decrease button takes one back, never below none.
  listing->entries()[0]->OnTapped();
  listing->entries()[0]->OnTapped();
  ASSERT_TRUE(UITestDriver::TapPath("Canvas/ItemListing(Clone)/Layout/TemplateResource(Clone)/DecreaseBtn"));
  Step();
  EXPECT_EQ(items[0]->mSeletedAmount, 1);
  EXPECT_EQ(NumberText(cell), "1 / 3");
  listing->entries()[0]->OnDecreaseAmount();
  listing->entries()[0]->OnDecreaseAmount();
  EXPECT_EQ(items[0]->mSeletedAmount, 0);
  EXPECT_FALSE(DecreaseShown(cell));
}

TEST_F(ItemListingTest, PreCheckRefusingMakesTapsDoNothing) {
  Show({Oil(0, 3), OwnedGear(40101)});
  int told = 0;
  listing->SetTapEntryCallback([&](const ItemPtr&) { ++told; });
  listing->SetSelectEntryCallback([&](const ItemPtr&) { ++told; });
  listing->SetPreProcessSelectEntryCallback([](const ItemPtr& item) { return item->mItemType != ItemType::Gear; });
  for (const auto& entry : listing->entries()) entry->OnTapped();
  EXPECT_EQ(told, 2);  // the oil's tap and selection only
  EXPECT_EQ(items[0]->mSeletedAmount, 1);
  EXPECT_EQ(items[1]->mSeletedAmount, 0);
}

// The refine screen refreshes the list from its select callback: the tap still
// reaches the tap callback, and the new cells show the choice their items carry.
TEST_F(ItemListingTest, CallbacksMayRefreshTheList) {
  Show({Oil(0, 3), Oil(1, 3)});
  std::vector<std::string> tapped;
  listing->SetSelectEntryCallback([&](const ItemPtr&) { listing->Refresh(std::span<const ItemPtr>(items), false); });
  listing->SetTapEntryCallback([&](const ItemPtr& item) { tapped.push_back(item->mID); });
  listing->entries()[1]->OnTapped();
  listing->SelectItem(*items[0], 2);
  EXPECT_EQ(tapped, std::vector<std::string>{"Res_ReinforceOil1"});
  EXPECT_EQ(NumberText(listing->GetEntries()[0]), "2 / 3");
  EXPECT_EQ(NumberText(listing->GetEntries()[1]), "1 / 3");
  EXPECT_EQ(listing->GetSelectedItems().size(), 2u);
}

TEST_F(ItemListingTest, SelectionQueriesAndClearing) {
  Show({OwnedGear(40101), Oil(0, 3), Oil(1, 4)});
  int told = 0;
  listing->SetSelectEntryCallback([&](const ItemPtr&) { ++told; });
  // An item made afresh from the same merchandise is the same item; the amount is capped.
  listing->SelectItem(*Oil(1, 1), 9);
  listing->entries()[0]->OnTapped();
  EXPECT_EQ(items[2]->mSeletedAmount, 4);
  EXPECT_EQ(told, 2);
  // Display order, not the order of choosing.
  ASSERT_EQ(listing->GetSelectedItems().size(), 2u);
  EXPECT_EQ(listing->GetSelectedItems()[0], items[0]);
  EXPECT_EQ(listing->GetSelectedEntries(),
            (std::vector<GameObject*>{listing->GetEntries()[0], listing->GetEntries()[2]}));
  // A chosen item is not chosen again.
  listing->SelectItem(*items[2], 1);
  EXPECT_EQ(items[2]->mSeletedAmount, 4);
  listing->ClearSelection();
  EXPECT_EQ(told, 2);
  EXPECT_TRUE(listing->GetSelectedItems().empty());
  EXPECT_EQ(items[0]->mSeletedAmount + items[2]->mSeletedAmount, 0);
  EXPECT_EQ(NumberText(listing->GetEntries()[2]), "4");
}

// After a refine: oils used up leave, others show what is left with no choice; fed gear
// fades out over 0.3 s and goes at 0.35 s; ids not listed change nothing.
TEST_F(ItemListingTest, RefineResultsRemoveFedGearAndLowerOils) {
  Show({OwnedGear(40101), Oil(1, 2), Oil(2, 5)});
  const int32_t gearId = items[0]->mGear->id();
  items[2]->mSeletedAmount = 3;
  int told = 0;
  listing->SetSelectEntryCallback([&](const ItemPtr&) { ++told; });
  const std::vector<int32_t> nonsense = {-4, -4, -4};
  listing->UseReforceOil(nonsense);
  EXPECT_EQ(items[2]->mAmount, 5);
  EXPECT_EQ(items[2]->mSeletedAmount, 3);
  const std::vector<int32_t> used = {0, 2, 2};
  listing->UseReforceOil(used);
  EXPECT_EQ(Cells(), "Gear_" + std::to_string(gearId) + " Res_ReinforceOil2 ");
  EXPECT_EQ(items[2]->mAmount, 3);
  EXPECT_EQ(items[2]->mMerchInfo->mData1, 3);
  EXPECT_EQ(items[2]->mSeletedAmount, 0);
  EXPECT_EQ(told, 1);
  EXPECT_EQ(NumberText(listing->GetEntries()[1]), "3");

  const std::vector<int32_t> unknown = {gearId + 100};
  listing->DeleteGears(unknown);
  EXPECT_EQ(listing->GetEntries().size(), 2u);
  Ref<GameObject> cell(listing->GetEntries()[0]);
  const std::vector<int32_t> fed = {gearId};
  listing->DeleteGears(fed);
  EXPECT_EQ(Cells(), "Res_ReinforceOil2 ");
  Step();
  ASSERT_TRUE(cell);
  const float midway = cell->GetComponent<CanvasGroup>()->alpha();
  EXPECT_GT(midway, 0.0f);
  EXPECT_LT(midway, 1.0f);
  Step(2);  // 0.3 s
  ASSERT_TRUE(cell);
  EXPECT_FLOAT_EQ(cell->GetComponent<CanvasGroup>()->alpha(), 0.0f);
  Step();  // 0.4 s
  EXPECT_FALSE(cell);
}

// The roster's weapons, armour and suit pieces through the screen's filter and order;
// the placeholder shows only for an empty list.
TEST_F(ItemListingTest, RosterItemsAreFilteredAndSorted) {
  // The player cache installs itself as the roster the item list reads.
  (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
  const ItemPtr low = OwnedGear(40101, 1), gem = OwnedGear(70100), high = OwnedGear(40201, 4),
                armour = OwnedGear(50111);
  (void)gem;
  listing->SetSortComparer(
      [](const ItemPtr& a, const ItemPtr& b) { return b->mGear->quality() - a->mGear->quality(); });
  listing->Refresh([](const ItemPtr& item) { return item->mGear->type() == GearType::Weapon; }, true);
  EXPECT_EQ(Cells(), high->mID + " " + low->mID + " ");
  EXPECT_FALSE(panel->Find("Layout/Placeholder")->activeSelf());
  listing->Refresh(nullptr, true);
  EXPECT_EQ(listing->filteredList().size(), 3u);  // no gem
  listing->Refresh([](const ItemPtr&) { return false; }, true);
  EXPECT_TRUE(listing->GetEntries().empty());
  EXPECT_TRUE(panel->Find("Layout/Placeholder")->activeSelf());
  Wrapper::PlayerRoster::Install(nullptr);
}

// A refresh fills the cells already there: a cell of the right template is kept, one
// of the other template is replaced in its place, and cells past the list go.
TEST_F(ItemListingTest, RefreshReusesCellsOfTheRightTemplate) {
  Show({OwnedGear(40101), Oil(0, 3), Oil(1, 3)});
  const std::vector<GameObject*> before = listing->GetEntries();
  Show({OwnedGear(50111), OwnedGear(40201)});
  const std::vector<GameObject*> after = listing->GetEntries();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0], before[0]);
  EXPECT_NE(after[1], before[1]);
  EXPECT_EQ(after[1]->GetSiblingIndex(), before[0]->GetSiblingIndex() + 1);
  EXPECT_EQ(Cells(), items[0]->mID + " " + items[1]->mID + " ");
  Step();
  // Both templates, the highlight frame, the placeholder and the two cells.
  EXPECT_EQ(panel->Find("Layout")->childCount(), 6);
  EXPECT_EQ(panel->Find("Layout")->GetChild(0)->name(), "HighlightFrame");
}

// A gear cell, a resource cell with a choice, a gear shard on the gear card (its gear
// parts emptied) and an item of another kind, which gets no cell.
TEST_F(ItemListingTest, CellTreesMatchTheGolden) {
  auto shard = std::make_shared<DataStructure::ShardInstance>();
  shard->mType = MerchType::GearShard;
  shard->mKind = 40101;
  shard->mAmount = 15;
  auto other = Oil(0, 1);
  other->mItemType = ItemType::Gem;
  Show({OwnedGear(40402, 2), Oil(1, 3), std::make_shared<ItemData>(shard), other});
  listing->entries()[1]->SetSelectedAmount(2);
  Step();
  EXPECT_EQ(listing->GetEntries().size(), 3u);
  golden::ExpectGolden(GAME_SOURCE_DIR "/tests/ui/widgets/goldens/item_listing_cells.golden",
                       DumpTree(*panel->Find("Layout")));
}

// Scrolling: one column of every item, the placeholder under the scroll view, the view
// back at its start after each refresh.
TEST_F(ItemListingTest, ScrollingShowsEveryItem) {
  GameObject* root = GameObject::Create("Scrolling", canvas);
  (void)root->AddComponent<RectTransform>();
  GameObject* scrollObject = GameObject::Create("Scroll", root);
  (void)scrollObject->AddComponent<RectTransform>();
  auto* scroll = scrollObject->AddComponent<ScrollRect>();
  GameObject* content = GameObject::Create("Content", GameObject::Create("Viewport", scrollObject));
  scroll->SetContent(Ref<RectTransform>(content->AddComponent<RectTransform>()));
  for (const char* name : {"TemplateGear", "TemplateResource"}) {
    GameObject* cell = Instantiate(*panel->Find(std::string("Layout/") + name), content);
    cell->SetName(name);
  }
  GameObject* placeholder = GameObject::Create("Placeholder", scrollObject);
  auto* scrolling = root->AddComponent<UIModuleItemListing>();
  scrolling->runtimeSprites = Ref<UIRuntimeSpriteHolder>(BuildSprites());
  EXPECT_FALSE(placeholder->activeSelf());
  std::vector<ItemPtr> many;
  for (int i = 0; i < 7; ++i) many.push_back(i % 2 ? Oil(i % 5, 2) : OwnedGear(40101));
  scroll->SetHorizontalNormalizedPosition(0.5f);
  scrolling->Refresh(std::span<const ItemPtr>(many), true);
  EXPECT_EQ(scrolling->GetEntries().size(), 7u);
  EXPECT_EQ(scrolling->pageTurner(), nullptr);
  EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.0f);
  EXPECT_FALSE(placeholder->activeSelf());
  scrolling->Refresh(std::span<const ItemPtr>(), true);
  EXPECT_TRUE(placeholder->activeSelf());
}

class ItemListingPagesTest : public ItemListingTest {
 protected:
  ItemListingPagesTest() {
    std::vector<ItemPtr> nine;
    for (int i = 0; i < 9; ++i) nine.push_back(Oil(i % 5, i + 1));
    Show(nine);
  }
  UIModulePageTurner& turner() const { return *listing->pageTurner(); }
  // A drag over the layout by canvas units along x, over the given frames.
  void Swipe(float canvasUnits, int frames) {
    glm::vec2 from{0.0f};
    ASSERT_TRUE(UITestDriver::ScreenCenter(*panel->Find("Layout"), from));
    const glm::vec2 by = UIStatics::UIToScreenVector({canvasUnits, 0.0f});
    UITestDriver::PointerDown(from);
    for (int f = 1; f <= frames; ++f) {
      UITestDriver::PointerMove(from + by * (static_cast<float>(f) / static_cast<float>(frames)));
      Step();
    }
    UITestDriver::PointerUp(from + by);
    Step(20);  // the layout settles
  }
};

TEST_F(ItemListingPagesTest, NineItemsMakeThreePagesTurnedByThePageTurner) {
  EXPECT_EQ(turner().totalPage(), 3);
  EXPECT_EQ(listing->GetEntries().size(), 4u);
  int turns = 0;
  listing->SetPageTurnCallback([&] { ++turns; });
  turner().ForcePrevPage();  // wraps to the last page
  EXPECT_EQ(turner().currentPage(), 2);
  EXPECT_EQ(Cells(), items[8]->mID + " ");
  EXPECT_EQ(turns, 1);
  // A refresh of the array keeps the page unless told to reset it.
  Show(items, false);
  EXPECT_EQ(turner().currentPage(), 2);
  Show(items, true);
  EXPECT_EQ(turner().currentPage(), 0);
  EXPECT_EQ(listing->GetEntries().size(), 4u);
}

// A swipe against swipeVector shows the next page, along it the previous one; a short
// quick swipe turns by its speed; a short slow one eases back.
TEST_F(ItemListingPagesTest, SwipesTurnPagesByDistanceOrSpeed) {
  Swipe(-300.0f, 6);
  EXPECT_EQ(turner().currentPage(), 1);
  Swipe(300.0f, 6);
  EXPECT_EQ(turner().currentPage(), 0);
  Swipe(-200.0f, 1);  // 200 units in 0.1 s
  EXPECT_EQ(turner().currentPage(), 1);
  Swipe(-200.0f, 10);  // 200 units in 1 s
  EXPECT_EQ(turner().currentPage(), 1);
  const auto* layout = panel->Find("Layout")->GetComponent<RectTransform>();
  EXPECT_NEAR(layout->anchoredPosition().x, 0.0f, 1.0f);
  EXPECT_FLOAT_EQ(panel->Find("Layout")->GetComponent<CanvasGroup>()->alpha(), 1.0f);
  EXPECT_EQ(Cells(), items[4]->mID + " " + items[5]->mID + " " + items[6]->mID + " " + items[7]->mID + " ");
}

}  // namespace
