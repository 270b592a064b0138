// The gear list on its authored panel (pages of four, swipe paging on) and the gear
// picker popup over the offline inventory: pages and their clamping, the preselected
// gear's page, taps and selection with their callbacks, cards refilled only when their
// item changed, swipe page turns, and the picker's picks, counter, pressability,
// refusals, autofill and confirm.

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "model/GearInstance.h"
#include "model/GearView.h"
#include "model/ShardInstance.h"
#include "platform/Button.h"
#include "platform/RectTransform.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "platform/UITestDriver.h"
#include "tables/MerchType.h"
#include "ui/framework/UIStatics.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UISystemGearSelector.h"

namespace {

using GearPtr = UIModuleGearListing::GearPtr;
using ShardPtr = UIModuleGearListing::ShardPtr;

class GearListingTest : public WidgetTest {
 protected:
  GearListingTest() {
    UseEnglishTexts();
    canvas = BuildMainCanvas();
  }
  ~GearListingTest() override { UIStatics::Clear(); }

  static GearPtr Own(int32_t kind, int16_t quality = 0) {
    DataStructure::GearInstance gi;
    gi.mID = LocalPlayer::NextGearID();
    gi.mKind = kind;
    gi.mLevel = 1;
    gi.mQuality = quality;
    return LocalPlayer::AddGear(gi);
  }
  void Tap(GameObject* card) {
    glm::vec2 at{0.0f};
    ASSERT_TRUE(card && UITestDriver::ScreenCenter(*card, at));
    UITestDriver::TapPoint(at);
    Step();
  }
  // The ids of the gear on the cards, in display order.
  static std::string Ids(const std::vector<GearPtr>& gears) {
    std::string out;
    for (const GearPtr& gear : gears) out += std::to_string(gear->id()) + " ";
    return out;
  }

  GameObject* canvas = nullptr;
};

class GearListingPanelTest : public GearListingTest {
 protected:
  GearListingPanelTest() {
    panel = Build("Prefabs/Widgets/GearListing", canvas);
    listing = panel->GetComponent<UIModuleGearListing>();
    Step();
    for (int i = 0; i < 9; ++i) nine.push_back(Own(40101 + 100 * (i % 5)));
  }
  UIModulePageTurner& turner() const { return *listing->pageTurner(); }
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
    Step(20);
  }

  GameObject* panel = nullptr;
  UIModuleGearListing* listing = nullptr;
  std::vector<GearPtr> nine;
};

// 9 gear in pages of 4: the last page has 1 card (the other 3 destroyed); a narrower
// filter on that page lands on the last page left; a preselected gear opens its page
// even when a reset is asked; an empty list shows the placeholder.
TEST_F(GearListingPanelTest, PagesClampAndFollowThePreselectedGear) {
  listing->Refresh(UIModuleGearListing::FilterFunction(), true);
  EXPECT_EQ(turner().totalPage(), 3);
  EXPECT_EQ(Ids(listing->GetGearsInPage()), Ids({nine[0], nine[1], nine[2], nine[3]}));
  turner().ForcePrevPage();  // wraps to the last page
  EXPECT_EQ(Ids(listing->GetGearsInPage()), Ids({nine[8]}));
  EXPECT_EQ(panel->Find("Layout")->childCount(), 4);  // frame, template, placeholder and one card

  listing->Refresh([&](const GearPtr& g) { return g->id() <= nine[5]->id(); }, false);
  EXPECT_EQ(turner().currentPage(), 1);
  EXPECT_EQ(Ids(listing->GetGearsInPage()), Ids({nine[4], nine[5]}));

  listing->Refresh(UIModuleGearListing::FilterFunction(), nine[8], true);
  EXPECT_EQ(turner().currentPage(), 2);
  EXPECT_EQ(Ids(listing->GetGearsInPage()), Ids({nine[8]}));

  EXPECT_FALSE(panel->Find("Layout/Placeholder")->activeSelf());
  listing->Refresh([](const GearPtr&) { return false; }, true);
  EXPECT_TRUE(listing->GetEntries().empty());
  EXPECT_TRUE(panel->Find("Layout/Placeholder")->activeSelf());
  EXPECT_EQ(turner().totalPage(), 1);
}

// Every tap reaches the tap callback; only a new card reaches the select callback and
// moves the highlight frame to it. A rebuild forgets the selection.
TEST_F(GearListingPanelTest, TapsSelectOnceAndFrameTheCard) {
  listing->Refresh(UIModuleGearListing::FilterFunction(), true);
  std::string told;
  listing->SetTapEntryCallback([&](const GearPtr& g) { told += "tap" + std::to_string(g->id()) + " "; });
  listing->SetSelectEntryCallback([&](const GearPtr& g) { told += "select" + std::to_string(g->id()) + " "; });
  const std::vector<GameObject*> cards = listing->GetEntries();
  Tap(cards[1]);
  Tap(cards[1]);
  Tap(cards[2]);
  const std::string a = std::to_string(nine[1]->id()), b = std::to_string(nine[2]->id());
  EXPECT_EQ(told, "tap" + a + " select" + a + " tap" + a + " tap" + b + " select" + b + " ");
  EXPECT_EQ(listing->GetSelectedGear(), nine[2]);
  EXPECT_EQ(listing->GetSelectedShard(), nullptr);
  GameObject* frame = listing->highlightFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->activeSelf());
  EXPECT_EQ(frame->GetComponent<RectTransform>()->anchoredPosition(),
            cards[2]->GetComponent<RectTransform>()->anchoredPosition());
  listing->Refresh(UIModuleGearListing::FilterFunction(), false);
  EXPECT_EQ(listing->GetSelectedGear(), nullptr);
  EXPECT_FALSE(frame->activeSelf());
}

// A card keeps an unchanged gear as it is until the gear's change mark is set; a
// shard card is refilled when its stack's amount changed.
TEST_F(GearListingPanelTest, CardsRefillOnlyChangedItems) {
  listing->Refresh(UIModuleGearListing::FilterFunction(), true);
  const auto& entry = *listing->entries()[0];
  const int fills = entry.mFillCount;
  listing->Refresh(UIModuleGearListing::FilterFunction(), false);
  EXPECT_EQ(entry.mFillCount, fills);
  DataStructure::GearInstance changed = nine[0]->Instance();
  changed.mLevel = 9;
  nine[0]->UpdateValue(changed);
  listing->Refresh(UIModuleGearListing::FilterFunction(), false);
  EXPECT_EQ(entry.mFillCount, fills + 1);

  auto stack = std::make_shared<DataStructure::ShardInstance>();
  stack->mID = 7;
  stack->mType = MerchType::GearShard;
  stack->mKind = 40101;
  stack->mAmount = 3;
  const std::vector<ShardPtr> shards{stack};
  listing->Refresh(std::span<const ShardPtr>(shards), true);
  EXPECT_EQ(listing->mode(), UIModuleGearListing::DisplayMode::Shard);
  EXPECT_TRUE(listing->GetGearsInPage().empty());
  const int shardFills = listing->entries()[0]->mFillCount;
  listing->Refresh(std::span<const ShardPtr>(shards), true);
  EXPECT_EQ(listing->entries()[0]->mFillCount, shardFills);
  stack->mAmount = 5;
  listing->Refresh(std::span<const ShardPtr>(shards), true);
  EXPECT_EQ(listing->entries()[0]->mFillCount, shardFills + 1);
  EXPECT_EQ(listing->entries()[0]->mShardAmount, 5);
}

// A long drag along the axis turns to the previous page (from the first, the last); a
// short slow drag springs back; a single page never swipes.
TEST_F(GearListingPanelTest, SwipesTurnPages) {
  listing->Refresh(UIModuleGearListing::FilterFunction(), true);
  int turns = 0;
  listing->SetPageTurnCallback([&] { ++turns; });
  Swipe(260.0f, 6);
  EXPECT_EQ(turner().currentPage(), 2);
  Swipe(-300.0f, 6);
  EXPECT_EQ(turner().currentPage(), 0);
  Swipe(-100.0f, 10);  // 100 units in 1 s
  EXPECT_EQ(turner().currentPage(), 0);
  EXPECT_EQ(turns, 2);
  EXPECT_NEAR(panel->Find("Layout")->GetComponent<RectTransform>()->anchoredPosition().x, 0.0f, 1.0f);
  listing->Refresh([&](const GearPtr& g) { return g == nine[0]; }, true);
  Swipe(300.0f, 6);
  EXPECT_EQ(turns, 2);
}

class GearSelectorTest : public GearListingTest {
 protected:
  UISystemGearSelector* Open(int32_t max, std::vector<GearPtr> preselected, bool reinforced = false,
                             UISystemGearSelector::ValidationFunction validation = nullptr) {
    UISystemGearSelector* popup =
        UISystemGearSelector::Show([this](const std::vector<GearPtr>& picks) { confirmed.push_back(Ids(picks)); },
                                   nullptr, max, preselected, reinforced);
    EXPECT_NE(popup, nullptr);
    if (popup && validation) popup->SetValidationFunction(std::move(validation));
    Step(3);
    return popup;
  }
  std::string Counter() const {
    return UITestDriver::Resolve("GearSelector/Window/Content/Counter/Label")->GetComponent<Text>()->text();
  }
  GameObject* CardOf(UISystemGearSelector& popup, const GearPtr& gear) const {
    GameObject* found = nullptr;
    popup.listing()->Foreach([&](const GearPtr& g, GameObject* card) {
      if (g == gear) found = card;
    });
    return found;
  }
  static bool Pressable(GameObject* card) { return card->GetComponent<Button>()->interactable(); }

  std::vector<std::string> confirmed;
};

// A refined preselected gear is hidden while the toggle is off yet stays picked and
// counted; at the cap the counter says so and unpicked cards are not pressable until
// one is unpicked; confirm hands the picks over once, in picking order.
TEST_F(GearSelectorTest, PicksCountAndConfirmInOrder) {
  const GearPtr refined = Own(40101, 2);
  const GearPtr a = Own(40201), b = Own(40101), c = Own(40301);
  UISystemGearSelector* popup = Open(3, {refined});
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Ids(popup->listing()->GetGearsInPage()), Ids({b, a, c}));  // rarity order, refined hidden
  EXPECT_EQ(Counter(), "Materials: 1/3");
  Tap(CardOf(*popup, c));
  Tap(CardOf(*popup, a));
  EXPECT_EQ(Counter(), "Materials: 3/3 (full)");
  EXPECT_FALSE(popup->interactable());
  EXPECT_FALSE(Pressable(CardOf(*popup, b)));
  Tap(CardOf(*popup, b));  // refused: full
  EXPECT_EQ(Ids(popup->selection()), Ids({refined, c, a}));
  Tap(CardOf(*popup, c));  // unpicks
  EXPECT_TRUE(Pressable(CardOf(*popup, b)));
  Tap(CardOf(*popup, b));
  EXPECT_EQ(Ids(popup->selection()), Ids({refined, a, b}));

  ASSERT_TRUE(UITestDriver::TapPath("GearSelector/Window/ButtonLayout/ButtonOK"));
  Step();
  ASSERT_TRUE(UITestDriver::TapPath("GearSelector/Window/ButtonLayout/ButtonOK"));
  Step(30);
  EXPECT_EQ(confirmed, std::vector<std::string>{Ids({refined, a, b})});
  EXPECT_EQ(UITestDriver::Resolve("GearSelector"), nullptr);
}

// The close button closes without the callback; autofill tops the picks up in the
// popup's order (lowest rarity first) and the toggle offers the refined gear.
TEST_F(GearSelectorTest, AutofillToggleAndClose) {
  const GearPtr r3 = Own(40301), r1 = Own(40101), r2 = Own(40201), r5 = Own(40501), refined = Own(40101, 1);
  UISystemGearSelector* popup = Open(4, {r5});
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(UITestDriver::TapPath("GearSelector/Window/ButtonLayout/ButtonAutofill"));
  Step();
  EXPECT_EQ(Ids(popup->selection()), Ids({r5, r1, r2, r3}));
  EXPECT_EQ(popup->listing()->GetGearsInPage().size(), 4u);
  UITestDriver::Resolve("GearSelector/Window/FilterToggle/ToggleReinforced")->GetComponent<Toggle>()->SetIsOn(true);
  Step();
  EXPECT_EQ(popup->listing()->GetGearsInPage().size(), 5u);
  EXPECT_NE(CardOf(*popup, refined), nullptr);
  ASSERT_TRUE(UITestDriver::TapPath("GearSelector/Window/ButtonClose"));
  Step(30);
  EXPECT_TRUE(confirmed.empty());
  EXPECT_EQ(UITestDriver::Resolve("GearSelector"), nullptr);
}

// Gear the validation refuses goes last, is marked and ignores taps; autofill skips it.
TEST_F(GearSelectorTest, RefusedGearIsMarkedAndSkipped) {
  const GearPtr low = Own(40101), high = Own(40501), mid = Own(40201);
  UISystemGearSelector* popup =
      Open(3, {}, false, [&](const std::vector<GearPtr>&, const GearPtr& g, std::string& why) {
        why = "too rare";
        return g != high;
      });
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Ids(popup->listing()->GetGearsInPage()), Ids({low, mid, high}));
  EXPECT_EQ(Ids(popup->invalidEntries()), Ids({high}));
  EXPECT_NE(CardOf(*popup, high)->Find("InvalidTemplate(Clone)"), nullptr);
  EXPECT_EQ(CardOf(*popup, low)->Find("InvalidTemplate(Clone)"), nullptr);
  Tap(CardOf(*popup, high));
  EXPECT_TRUE(popup->selection().empty());
  popup->OnAutofill();
  EXPECT_EQ(Ids(popup->selection()), Ids({low, mid}));
  EXPECT_NE(CardOf(*popup, low)->Find("HighlightTemplate(Clone)"), nullptr);
}

// With the picks full, a turned page's unpicked cards are built pressable and made
// unpressable; the picks keep their frames when their page comes back.
TEST_F(GearSelectorTest, TurnedPageFollowsFullPicks) {
  std::vector<GearPtr> gear;
  for (int i = 0; i < 10; ++i) gear.push_back(Own(40101));
  UISystemGearSelector* popup = Open(2, {});
  ASSERT_NE(popup, nullptr);
  Tap(CardOf(*popup, gear[0]));
  Tap(CardOf(*popup, gear[1]));
  popup->listing()->pageTurner()->ForceNextPage();
  ASSERT_EQ(Ids(popup->listing()->GetGearsInPage()), Ids({gear[8], gear[9]}));
  EXPECT_FALSE(Pressable(CardOf(*popup, gear[8])));
  EXPECT_FALSE(Pressable(CardOf(*popup, gear[9])));
  EXPECT_EQ(CardOf(*popup, gear[8])->Find("HighlightTemplate(Clone)"), nullptr);
  popup->listing()->pageTurner()->ForcePrevPage();
  EXPECT_NE(CardOf(*popup, gear[0])->Find("HighlightTemplate(Clone)"), nullptr);
  EXPECT_FALSE(Pressable(CardOf(*popup, gear[2])));
}

}  // namespace
