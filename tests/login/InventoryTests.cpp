// The inventory after a login against the scripted servers: each tab's listing and
// capacity line, what a tap opens, the grids' pages after the items of the last page are
// used up, the tab kept across openings and the order of the hero shards.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "gear/GearComponents.h"
#include "gear/UISystemInventory.h"
#include "gear/UISystemItemDetailGear.h"
#include "gear/UISystemItemDetailResource.h"
#include "gear/UISystemItemDetailShard.h"
#include "gear/UISystemItemDetailShardPawn.h"
#include "gear/UISystemItemDetailSkillScroll.h"
#include "hub/UISystemMiscOptions.h"
#include "login/AdvancementFixture.h"
#include "model/GearView.h"
#include "model/LootcrateInstance.h"
#include "model/LootcrateKeyInstance.h"
#include "model/MerchHelperAccount.h"
#include "model/ShardInstance.h"
#include "platform/GameObject.h"
#include "state/LocalPlayer.h"
#include "tables/AccountLevelTable.h"
#include "tables/LootcrateKeyTable.h"
#include "tables/LootcrateTable.h"
#include "tables/MerchType.h"
#include "ui/framework/ActionHelper.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIModulePageTurner.h"
#include "ui/widgets/UIModuleTabBar.h"

namespace inventory_tests {

// Each fixture test logs a scripted account into the hub, feeds it gear, shards or crates as load
// messages, opens the inventory and reads the result back through the screen's accessors and its
// scene paths. Records and Pieces build the message text, and the fixture's Open, Wait and
// CloseAll carry a screen from request to removal. Load messages go out before the screen opens,
// so the first listing already has the delivered items. The capacity checks write into the
// account's level row, which the fixture restores afterwards. The hero shard order is checked
// without a login, on plain shard records.
constexpr const char* kTexts = "inventory_capacity={0} / {1}\n";
constexpr const char* kAccount = "{mCreateDay=-10 mCurrentChapter=1002 mLevel=30 mMoney=[5000, 500] mGuideStep=5}";

using Screen = UISystemInventory;
using Tab = UISystemInventory::Tab;

// Joins the records with a comma and a space, choosing the separator by whether anything has been
// written yet: "{a}" and "{b}" give "{a}, {b}", and an empty vector gives an empty list.
std::string Records(const std::vector<std::string>& records) {
  std::string list;
  for (const std::string& r : records) list += (list.empty() ? "" : ", ") + r;
  return list;
}

// n pieces of the kind from id first on.
std::vector<std::string> Pieces(int32_t first, int n, int32_t kind, const std::string& extra = "") {
  std::vector<std::string> out;
  // Ids run from first to first + n - 1, so Pieces(8, 6, 50141) makes pieces 8 to 13. The extra
  // text lands inside the braces directly after the kind and must bring its own leading space.
  for (int i = 0; i < n; ++i)
    out.push_back("{mID=" + std::to_string(first + i) + " mKind=" + std::to_string(kind) + extra + "}");
  return out;
}

class InventoryTest : public AdvancementFixture {
 protected:
  // The level row is asked for after the login, once the account has the level it belongs to.
  InventoryTest() : AdvancementFixture(kTexts) {
    RegisterGearComponents();
    world = &LogInToHub(kAccount);
    level = LocalPlayer::levelData();
    // Copies the row's contents, not the pointer: the tests write through level, so a second
    // pointer would see the changed capacities and have nothing to restore.
    if (level) saved = *level;
  }
  // Puts the row back so that lowered capacities do not reach the next test. Without a row there
  // is nothing to restore.
  ~InventoryTest() override {
    if (level) *level = saved;
  }

  // Takes the raw number of the tab. The result is null if the screen did not appear, so callers
  // assert on it before use.
  Screen* Open(int32_t tab) {
    Screen::Show(tab);
    return Wait();
  }
  // Kept apart from Open for the cases where something else opens the screen, such as a menu
  // button or a goto action. The two further steps let the new screen run before a test reads it.
  Screen* Wait() {
    StepUntil([] { return UISystem::Get<Screen>() != nullptr; });
    Step(2);
    return UISystem::Get<Screen>();
  }
  // Closes the inventory and the resource detail if they are there, then steps so that the closing
  // can finish. Wait is satisfied by whichever inventory exists, so one left over could be taken
  // for the next.
  void CloseAll() {
    for (UISystem* s : {static_cast<UISystem*>(UISystem::Get<Screen>()),
                        static_cast<UISystem*>(UISystem::Get<UISystemItemDetailResource>())})
      if (s) s->Close(0);
    Step(3);
  }
  // Gives the number of entries after filtering, from the gear list or the shard list according to
  // the display mode. A missing or hidden listing gives -1, which keeps it apart from a visible
  // listing with 0 entries.
  static int Listed(const Screen& s) {
    const UIModuleGearListing* listing = s.gearListing();
    if (!listing || !listing->gameObject().activeInHierarchy()) return -1;
    return static_cast<int>(listing->mode() == UIModuleGearListing::DisplayMode::Gear
                                ? listing->filteredList().size()
                                : listing->filteredListShard().size());
  }
  // Taps the first card of the gear list.
  bool TapFirstCard(Screen& s) {
    const std::vector<GameObject*> cards = s.gearListing()->GetEntries();
    if (cards.empty()) return false;
    // Tap wants a path relative to the screen, so the screen's own path and the slash after it are
    // cut off. With a screen at "A/Inv" (5 characters), "A/Inv/Window/Card" is cut at 6 and leaves
    // "Window/Card".
    return Tap(s, cards.front()->Path().substr(s.gameObject().Path().size() + 1));
  }

  // Points at the connection LogInToHub returned; the constructor sets it, and the fixture does
  // not delete it.
  TestConnection* world = nullptr;
  // Shared with the table data, so a write through it changes the capacity that the screen shows.
  std::shared_ptr<AccountLevelTable::Data> level;
  AccountLevelTable::Data saved;
};

// One row of the capacity test. The two expectations count differently: listed includes the worn
// piece, while the first number in capacity leaves it out, so it is one lower in these cases.
struct CapacityCase {
  const char* name;
  Tab tab;
  std::vector<std::string> gear;
  int listed;
  // The complete label with its markup. The colour tag encloses only the count, and only when the
  // count is above the capacity.
  const char* capacity;
};

// 13 weapons and armour, piece 1 worn by hero 11.
std::vector<std::string> ThirteenWeaponsAndArmour() {
  // Seven weapons take ids 1 to 7 and six armour pieces ids 8 to 13. The ranges must not overlap,
  // since a piece is looked up by its id.
  std::vector<std::string> g = Pieces(1, 7, 40101);
  for (const std::string& a : Pieces(8, 6, 50141)) g.push_back(a);
  return g;
}

class InventoryCapacityTest : public InventoryTest, public ::testing::WithParamInterface<CapacityCase> {};

// Weapons 40101, armour 50141, jewellery 60011, gems 70101; each tab lists worn pieces too.
TEST_P(InventoryCapacityTest, GearTabsCountTheUnwornAgainstTheCapacityAndColourAnExcess) {
  const CapacityCase& c = GetParam();
  ASSERT_TRUE(level);
  // With a limit of 10, 13 pieces less the worn one make 12 and are coloured, while 11 less one
  // make exactly 10 and stay plain. The limits are set before the screen opens and builds its
  // label.
  level->mGearCapacity = 10;
  level->mGemCapacity = 10;
  level->mJewelleryCapacity = 10;
  // The loadout refers to piece 1 and hero 11 by id, so both are delivered ahead of it.
  DeliverList(*world, "GearLoad", Records(c.gear));
  DeliverList(*world, "PawnLoad", "{mID=11 mKind=101 mRarity=3 mLevel=20}");
  DeliverList(*world, "LoadoutLoad", "{mID=1 mPawnID=11 mGears=[1]}");
  // Waits until the loadout has tied piece 1 to its hero; a label built earlier could count that
  // piece as unworn.
  StepUntil([] { return LocalPlayer::GetGear(1) && LocalPlayer::GetGear(1)->hasEquipPawn(); });
  Screen* s = Open(static_cast<int32_t>(c.tab));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Listed(*s), c.listed);
  EXPECT_EQ(s->capacityText(), c.capacity);
  EXPECT_FALSE(Shown(*s, "Window/SkillGrid"));
  EXPECT_FALSE(Shown(*s, "Window/ResourceGrid"));
}

// The name field becomes the test's suffix, so it has to be unique and made of characters that
// GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(
    Tabs, InventoryCapacityTest,
    ::testing::Values(CapacityCase{"over", Tab::Gear, ThirteenWeaponsAndArmour(), 13, "<color=#FF9060>12</color> / 10"},
                      CapacityCase{"full", Tab::Gear, Pieces(1, 11, 40101), 11, "10 / 10"},
                      CapacityCase{"gems", Tab::Gem, Pieces(1, 12, 70101), 12, "<color=#FF9060>11</color> / 10"},
                      CapacityCase{"jewellery", Tab::Jewellery, Pieces(1, 3, 60011), 3, "2 / 10"}),
    [](const ::testing::TestParamInfo<CapacityCase>& info) { return std::string(info.param.name); });

// List and count leave out different scrolls: the list drops ultra 4 and keeps bound scroll 3,
// while the count drops 3 and keeps 4. Both come to three entries here, so the ids are checked as
// well as the number. Weapon 5 belongs in neither.
TEST_F(InventoryTest, SkillTabListsBoundScrollsButCountsOnlyUnboundOnesUltrasIncluded) {
  ASSERT_TRUE(level);
  level->mSkillScrollCapacity = 5;
  // 30011: a common skill; 21011: an ultra. Scroll 3 is bound to hero 11.
  DeliverList(*world, "PawnLoad", "{mID=11 mKind=101 mRarity=3 mLevel=20}");
  DeliverList(*world, "GearLoad",
              "{mID=1 mKind=30011}, {mID=2 mKind=30011 mLevel=2}, {mID=3 mKind=30011 mExclusivePawnID=11}, "
              "{mID=4 mKind=21011}, {mID=5 mKind=40101}");
  Step();
  Screen* s = Open(static_cast<int32_t>(Tab::Skill));
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(Shown(*s, "Window/GearListing"));
  EXPECT_TRUE(Shown(*s, "Window/SkillGrid"));
  std::vector<int32_t> ids;
  for (const auto& entry : s->skillEntries()) ids.push_back(entry->gear()->id());
  EXPECT_EQ(ids, (std::vector<int32_t>{1, 2, 3})) << "unbound first, then by level; the ultra is not listed";
  EXPECT_EQ(s->capacityText(), "3 / 5") << "scrolls 1, 2 and the ultra";

  // Index 2 is the bound scroll 3, so this also shows that a bound scroll can be opened.
  s->skillEntries()[2]->OnTapped();
  StepUntil([] { return UISystem::Get<UISystemItemDetailSkillScroll>() != nullptr; });
  ASSERT_NE(UISystem::Get<UISystemItemDetailSkillScroll>(), nullptr);
}

TEST_F(InventoryTest, TapsOpenTheDetailOfTheirKindAndGemsOrJewelleryNothing) {
  DeliverList(*world, "GearLoad", "{mID=1 mKind=40101}, {mID=2 mKind=70101}, {mID=3 mKind=60011}");
  // One stack for each shard tab: type 1001 for heroes, 1002 for gear and 1003 for skins. With a
  // single entry in each tab, the first card is known to be the delivered one.
  DeliverList(*world, "ShardLoad",
              "{mID=7 mType=1001 mKind=101 mAmount=4}, {mID=8 mType=1002 mKind=40101 mAmount=5}, "
              "{mID=9 mType=1003 mKind=101011 mAmount=2}");
  Step();
  struct Case {
    Tab tab;
    std::function<bool()> opened;
  };
  // Looks for all three detail screens that the other cases open, so a gem or a piece of jewellery
  // that opened the wrong one fails too.
  const auto none = [] {
    return !UISystem::Get<UISystemItemDetailGear>() && !UISystem::Get<UISystemItemDetailShard>() &&
           !UISystem::Get<UISystemItemDetailShardPawn>();
  };
  // Gear and skin shards share one detail screen, while hero shards have their own.
  const Case cases[] = {
      {Tab::Gear, [] { return UISystem::Get<UISystemItemDetailGear>() != nullptr; }},
      {Tab::Gem, none},
      {Tab::Jewellery, none},
      {Tab::PawnShard, [] { return UISystem::Get<UISystemItemDetailShardPawn>() != nullptr; }},
      {Tab::GearShard, [] { return UISystem::Get<UISystemItemDetailShard>() != nullptr; }},
      {Tab::SkinShard, [] { return UISystem::Get<UISystemItemDetailShard>() != nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.tab));
    Screen* s = Open(static_cast<int32_t>(c.tab));
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(Listed(*s), 1);
    ASSERT_TRUE(TapFirstCard(*s));
    // A fixed number of steps instead of a wait for a condition, because two of the cases expect
    // nothing to open.
    Step(5);
    EXPECT_TRUE(c.opened());
    // A detail left open would satisfy the next case without its tap doing anything, as with gear
    // shards followed by skin shards.
    for (UISystem* detail : {static_cast<UISystem*>(UISystem::Get<UISystemItemDetailGear>()),
                             static_cast<UISystem*>(UISystem::Get<UISystemItemDetailShard>()),
                             static_cast<UISystem*>(UISystem::Get<UISystemItemDetailShardPawn>())})
      if (detail) detail->Close(0);
    CloseAll();
  }
}

TEST_F(InventoryTest, ResourceGridListsWhatIsHeldAndComesBackToTheNewLastPage) {
  DeliverList(*world, "LootcrateLoad", "{mKind=1 mAmount=2}, {mKind=2 mAmount=1}, {mKind=3 mAmount=1}");
  Step();
  Screen* s = Open(static_cast<int32_t>(Tab::Resource));
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(Shown(*s, "Window/Capacity"));
  EXPECT_FALSE(Shown(*s, "Window/GearListing"));
  // Every crate kind, every key kind once (the sample keys open several crate kinds each),
  // then the fixed list.
  std::vector<int32_t> keyKinds;
  for (const auto& [crate, row] : LootcrateKeyTable::GetAll())
    if (std::find(keyKinds.begin(), keyKinds.end(), row->mLootKeyKind) == keyKinds.end())
      keyKinds.push_back(row->mLootKeyKind);
  // Makes sure the table repeats a key kind. If the kinds were all different, the sum below would
  // hold even for a list that did not drop duplicates.
  ASSERT_LT(keyKinds.size(), LootcrateKeyTable::GetAll().size());
  const std::vector<MerchInfo>& candidates = s->showResourceList();
  ASSERT_EQ(candidates.size(), LootcrateTable::GetAll().size() + keyKinds.size() + MerchHelper::resourceListing.size());
  // The crates fill indices 0 to size - 1, so the index equal to their number is the first key.
  EXPECT_EQ(candidates[LootcrateTable::GetAll().size()].mType, MerchType::LootcrateKey);
  EXPECT_EQ(candidates.back().mType, MerchHelper::resourceListing.back().mType);

  // The grid shows the held merchandise in the inventory list's order, crates first.
  const std::vector<MerchInfo> held = MerchHelper::GetAllMerchs();
  ASSERT_EQ(held.size(), 3u) << "the account holds nothing but the crates";
  // The whole inventory must fit on the first page for the entry-by-entry comparison below to
  // cover it.
  ASSERT_LE(held.size(), static_cast<size_t>(s->gearListing()->entriesPerPage));
  ASSERT_EQ(s->resourceEntries().size(), held.size());
  for (size_t i = 0; i < held.size(); ++i) EXPECT_TRUE(MerchHelper::Equal(&s->resourceEntries()[i]->info(), &held[i]));
  ASSERT_NE(s->resourceEntries()[2]->lootcrate(), nullptr);
  EXPECT_EQ(s->resourceEntries()[2]->lootcrate()->mKind, 3);

  // Two to a page: the third crate kind alone on the last page.
  s->gearListing()->entriesPerPage = 2;
  // Three kinds at two to a page make two pages, counted from 0, so a request for page 99 ends on
  // page 1.
  s->OnResourcePageTurn(99);
  EXPECT_EQ(s->curResourcePage(), 1) << "a page past the end is clamped";
  EXPECT_EQ(s->resourcePageTurner()->currentPage(), 1);
  ASSERT_EQ(s->resourceEntries().size(), 1u);

  // The crates of the last page are all opened while their detail is open above.
  s->resourceEntries()[0]->OnTapped();
  StepUntil([] { return UISystem::Get<UISystemItemDetailResource>() != nullptr; });
  // The server reports the stack of kind 3 as 0 while the inventory lies under the detail, which
  // leaves two kinds held.
  Deliver(*world, worldProxy, FindServerMessage("LootcrateUpdate")->encode(ParseWireValue("{mKind=3 mAmount=0}")));
  Step();
  UISystem::Get<UISystemItemDetailResource>()->Close(0);
  Step(3);
  // The test asks for no page turn here; closing the detail has to bring the inventory up to date.
  // Two kinds now fill one page, so page 1 no longer exists and the screen falls back to page 0.
  EXPECT_EQ(s->curResourcePage(), 0) << "the new last page";
  EXPECT_EQ(s->resourcePageTurner()->currentPage(), 0);
  EXPECT_EQ(s->resourcePageTurner()->totalPage(), 1);
  EXPECT_EQ(s->resourceEntries().size(), 2u);
}

// The key table has a row for each crate kind, so going through it row by row would show this one
// stack several times.
TEST_F(InventoryTest, AKeyThatOpensSeveralCrateKindsIsListedOnce) {
  DeliverList(*world, "LootcrateKeyLoad", "{mKind=1 mAmount=3}");
  Step();
  Screen* s = Open(static_cast<int32_t>(Tab::Resource));
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->resourceEntries().size(), 1u);
  EXPECT_EQ(s->resourceEntries()[0]->info().mType, MerchType::LootcrateKey);
  // The second data field carries the amount held, 3 as delivered.
  EXPECT_EQ(s->resourceEntries()[0]->info().mData1, 3);
  ASSERT_NE(s->resourceEntries()[0]->lootcrateKey(), nullptr);
  EXPECT_EQ(s->resourceEntries()[0]->lootcrate(), nullptr);
}

TEST_F(InventoryTest, EmptyTabsShowThePlaceholderOrAnEmptyGridOfOnePage) {
  DeliverList(*world, "GearLoad", "");
  Step();
  Screen* s = Open(static_cast<int32_t>(Tab::Gem));
  ASSERT_NE(s, nullptr);
  // Zero and not -1: the listing must be visible and empty, not hidden.
  EXPECT_EQ(Listed(*s), 0);
  EXPECT_TRUE(Shown(*s, "Window/GearListing/Layout/Placeholder"));
  for (const Tab tab : {Tab::Skill, Tab::Resource}) {
    SCOPED_TRACE(static_cast<int>(tab));
    ASSERT_NE(s->gearListing(), nullptr);
    s->OnTabChange(static_cast<int>(tab));
    Step();
    UIModulePageTurner* turner = tab == Tab::Skill ? s->skillPageTurner() : s->resourcePageTurner();
    ASSERT_NE(turner, nullptr);
    EXPECT_EQ(tab == Tab::Skill ? s->skillEntries().size() : s->resourceEntries().size(), 0u);
    // An empty grid may report no page or one page, but the current page has to be 0 in both
    // cases.
    EXPECT_LE(turner->totalPage(), 1);
    EXPECT_EQ(turner->currentPage(), 0);
  }
}

TEST_F(InventoryTest, PlainOpeningsReturnToTheTabLeftAndTheGotoActionPicksOne) {
  Screen* s = Open(static_cast<int32_t>(Tab::Gear));
  ASSERT_NE(s, nullptr);
  // The current tab is read through a static accessor, so this choice has to outlast the screen
  // that CloseAll removes.
  s->OnTabChange(static_cast<int>(Tab::Resource));
  CloseAll();

  // The misc-options menu of the hub.
  UISystemMiscOptions::Show();
  StepUntil([] { return UISystem::Get<UISystemMiscOptions>() != nullptr; });
  Step(2);
  ASSERT_TRUE(Tap(*UISystem::Get<UISystemMiscOptions>(), "Left/Plate/Inventory"));
  // Wait and not Open, because Open would name a tab and hide whether the previous one was kept.
  s = Wait();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Screen::tab(), Tab::Resource);
  EXPECT_TRUE(Shown(*s, "Window/ResourceGrid"));
  UIModuleTabBar* bar = s->gameObject().GetComponentAt<UIModuleTabBar>("Window/TabBar");
  ASSERT_NE(bar, nullptr);
  // The bar has its own index, which has to follow the restored tab.
  EXPECT_EQ(bar->currentIndex(), static_cast<int>(Tab::Resource));
  CloseAll();

  // The goto action names its tab, Gear included.
  for (const Tab tab : {Tab::GearShard, Tab::Gear}) {
    // The action's data is the tab number. Going from GearShard to Gear proves that Gear is taken
    // as a real choice and not as a request for the tab left last.
    ASSERT_TRUE(ActionHelper::DoAction(9, static_cast<int32_t>(tab)));  // the inventory action
    s = Wait();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(Screen::tab(), tab);
    CloseAll();
  }

  // A tab the screen does not have (an action's data from a table) shows none of the lists.
  ASSERT_TRUE(ActionHelper::DoAction(9, 42));
  s = Wait();
  ASSERT_NE(s, nullptr);
  for (const char* part : {"Window/GearListing", "Window/SkillGrid", "Window/ResourceGrid", "Window/Capacity"})
    EXPECT_FALSE(Shown(*s, part)) << part;
  // The tab bar still leads out of the unknown tab, back to one with a list.
  ASSERT_TRUE(Tap(*s, "Window/TabBar/Tab2"));
  EXPECT_EQ(Screen::tab(), Tab::Gem);
  EXPECT_TRUE(Shown(*s, "Window/GearListing"));
}

TEST(InventoryOrder, HeroShardsByExchangeRarityThenGachaThenRandomFactionThenFaction) {
  using S = DataStructure::ShardInstance;
  // An amount of 1 makes each shard a held stack, so type and kind alone decide the order and the
  // filter.
  const auto make = [](MerchType type, int32_t kind) {
    S s;
    s.mType = type;
    s.mKind = kind;
    s.mAmount = 1;
    return s;
  };
  std::vector<S> shards{
      make(MerchType::PawnGachaFactionShard0, 3),
      make(MerchType::RandomFactionPawnShard3, 2),
      make(MerchType::PawnGachaShard, 3),
      make(MerchType::PawnGachaFactionShard2, 3),
      make(MerchType::PawnShard, 101),
      make(MerchType::PawnGachaShard, 5),
      make(MerchType::PawnGachaFactionShard1, 4),
      make(MerchType::RandomFactionPawnShard3, 1),
  };
  // The comparer returns a signed number, and sorting needs a strict "comes before", so equal
  // shards must give false; hence the test for below zero.
  std::stable_sort(shards.begin(), shards.end(),
                   [](const S& a, const S& b) { return UISystemInventory::PawnShardComparer(a, b) < 0; });
  std::vector<std::pair<int32_t, int32_t>> order;
  for (const S& s : shards) order.emplace_back(static_cast<int32_t>(s.mType), s.mKind);
  // Type comes first and kind second in each pair. Kinds fall within 1101 (5 before 3) but rise
  // within 69 (1 before 2). The faction shards go by falling kind first, which puts 1111 with kind
  // 4 ahead, and then by falling type, 1112 before 1110 at kind 3.
  EXPECT_EQ(order, (std::vector<std::pair<int32_t, int32_t>>{
                       {1001, 101}, {1101, 5}, {1101, 3}, {69, 1}, {69, 2}, {1111, 4}, {1112, 3}, {1110, 3}}));
  // The comparer is antisymmetric over every pair.
  for (const S& a : shards)
    for (const S& b : shards)
      EXPECT_EQ(UISystemInventory::PawnShardComparer(a, b) < 0, UISystemInventory::PawnShardComparer(b, a) > 0);

  // Only positive stacks of the hero families are listed on the hero shard tab.
  S empty = make(MerchType::PawnShard, 101);
  // The type is one of the hero families, so only the amount of zero can turn this one down.
  empty.mAmount = 0;
  EXPECT_FALSE(UISystemInventory::PawnShardFilter(empty));
  EXPECT_FALSE(UISystemInventory::PawnShardFilter(make(MerchType::GearShard, 40101)));
  EXPECT_TRUE(UISystemInventory::PawnShardFilter(make(MerchType::PawnGachaFactionShard5, 1)));
}

}  // namespace inventory_tests
