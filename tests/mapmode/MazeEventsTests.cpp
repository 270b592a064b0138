// The Maze's event group screens (selection, info, shop and enemy panels), the skill
// choice of a treasure and the knapsack, built from their scenes over the sample tables
// on a world connection to a loopback server that records what they send.

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "MapObjectsFixture.h"
#include "mapmode/SkillCell.h"
#include "mapmode/maze/MazeModeComponents.h"
#include "mapmode/maze/UIModuleMazeEventEnemy.h"
#include "mapmode/maze/UIModuleMazeEventShop.h"
#include "mapmode/maze/UISystemMazeEventInfo.h"
#include "mapmode/maze/UISystemMazeEventSelect.h"
#include "mapmode/maze/UISystemMazeKnapsack.h"
#include "mapmode/maze/UISystemMazeSkillSelect.h"
#include "model/AccountInfo.h"
#include "model/PawnView.h"
#include "model/RealmHelper.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "state/LocalMaze.h"
#include "state/LocalPlayer.h"
#include "state/LocalPlayerTestAccess.h"
#include "tables/MazeEnemyTable.h"
#include "tables/MazeRewardTable.h"
#include "tables/MazeSkillTable.h"
#include "ui/widgets/UISystemExpeditionLootCollector.h"

namespace maze_events_tests {

// Group 9 of the sample: a fight (party 1002) in slot 0, nothing in slot 1, the shop in
// slot 2; group 4: the shop, a recovery, nothing; group 3: two fights and a revive.
constexpr int32_t kFightNullShop = 9, kShopRecover = 4, kFightsRevive = 3;

// One encounter as the enemy update carries it: the skill already chosen and the three on offer,
// where 0 stands for none. Trailing members may be left out, so {4, Cleared, 0} has no offers.
struct Record {
  int32_t id;
  RealmEncounterState state;
  int32_t selectId = 0;
  std::array<int32_t, 3> skills{};
};

class MazeEventsTest : public MapObjectsTest {
 protected:
  MazeEventsTest() {
    RegisterMazeModeComponents();
    LocalMaze::Clear();
    Localization::Load(
        "ok=OK\ncancel=Cancel\n81002=Grove Wardens\nmaze_event_name2=Shop\nmaze_event_name3=Spring\n"
        "maze_event_name4=Altar\naction_goto=Go\nmaze_event_shop_giveup=Leave\nmaze_event_shop_price=P{0}\n"
        "maze_event_recover_notice=Heal {0}%\nmaze_event_revive_notice=Revive all\npurchase_confirm=Spend{0}on {1}?\n"
        "not_enough_summon_gold_resource=No gold\ntitle_get_merchs=Loot\n");
    Connect();
  }
  // The screens go first, so that none is alive while the caches they read are emptied.
  ~MazeEventsTest() override {
    ClearScene();
    LocalMaze::Clear();
    LocalPlayer::Clear();
  }

  // The three selections belong to the slots by position, and the group's table row decides what a
  // value means: a party in a fight, a percentage in a recovery. {0, 35, 0} in group 4 is thus a
  // recovery of 35 percent in slot 1. Shop slots left out are 0, which is an empty slot.
  static void DeliverGroup(int32_t groupId, std::array<int32_t, 3> selections, std::array<int32_t, 5> shop = {}) {
    TestFrame f(7114);
    f.I32(4711).I32(groupId).I32(1).I32(1).I32(0);
    for (int32_t v : selections) f.I32(v);
    for (int32_t v : shop) f.I32(v);
    Deliver(&LocalMaze::HandleGroupUpdate, f);
  }
  // The number of records comes first, then the records one after another in mixed 16 and 32 bit
  // fields. Order and widths have to match what HandleEnemyUpdate reads, because a field of the
  // wrong width would shift all that follow it.
  static void DeliverEnemies(const std::vector<Record>& records) {
    TestFrame f(7104);
    f.I32(static_cast<int32_t>(records.size()));
    for (const Record& r : records) {
      f.I32(4711).I32(r.id).I16(102).I16(0).I32(1001).I16(0).I16(static_cast<int16_t>(r.state)).I16(10).I16(8);
      f.I32(r.selectId).I32(r.skills[0]).I32(r.skills[1]).I32(r.skills[2]);
    }
    Deliver(&LocalMaze::HandleEnemyUpdate, f);
  }
  // Cuts the four bytes of frame header off and hands the rest to the handler. The LocalMaze it is
  // called on is gone on return, so what the screens read afterwards is the cache's static state.
  template <class Handler>
  static void Deliver(Handler handler, const TestFrame& frame) {
    const std::vector<uint8_t> bytes = frame.bytes();
    const std::vector<uint8_t> body(bytes.begin() + 4, bytes.end());
    NetReader reader(body);
    LocalMaze cache;
    (cache.*handler)(reader);
  }
  // Sent bodies of one request.
  std::vector<std::vector<uint8_t>> Sent(uint16_t id) {
    // Taking the frames empties the record for other ids too, so a call for one id also drops the
    // rest. Tests use this to clear the record before a tap, and must not ask for two ids in turn.
    // The base class is named because this Sent hides its namesake there.
    std::vector<std::vector<uint8_t>> bodies;
    for (const ReceivedFrame& frame : RealmMarkersTest::Sent())
      if (frame.id == id) bodies.emplace_back(frame.body().begin(), frame.body().end());
    return bodies;
  }
  // The expected body is written by the same TestFrame as the server's messages and then loses its
  // header, so a comparison does not depend on spelling out the byte order.
  static std::vector<uint8_t> I32s(std::initializer_list<int32_t> values) {
    TestFrame f(0);
    for (int32_t v : values) f.I32(v);
    const std::vector<uint8_t> bytes = f.bytes();
    return {bytes.begin() + 4, bytes.end()};
  }
  // Steps until the server's frame has reached its handler.
  void Reply(const TestFrame& frame, const std::function<bool()>& arrived) {
    // A fatal failure in here returns from this helper alone; the calling test goes on.
    mClient->Send(frame);
    ASSERT_TRUE(PumpUntil(arrived, [&] {
      mWorld.Update(0.0f);
      Step();
    }));
  }
  static std::string Sprite(const GameObject* object) {
    // A missing object or component gives a text of its own, so it cannot be mistaken for an image
    // with an empty sprite name.
    const Image* image = object ? object->GetComponent<Image>() : nullptr;
    return image ? image->sprite() : "<no image>";
  }
  static std::vector<int32_t> Keys(const std::vector<std::unique_ptr<SkillCell>>& cells) {
    std::vector<int32_t> keys;
    for (const auto& cell : cells) keys.push_back(cell->keyId());
    return keys;
  }
  // The index is the slot within the group last delivered. The result is null if the screen did
  // not open, so callers check it before use.
  UISystemMazeEventInfo* OpenInfo(int32_t index) {
    UISystemMazeEventInfo::Show(index, "Title");
    Step(5);
    return UISystem::Get<UISystemMazeEventInfo>();
  }
  // The account cache, through which the shop reads the gold.
  // The sample skill offers and one of quality 4.
  static void AddBestSkill() {
    std::ifstream in(GAME_SOURCE_DIR "/data/Bundles/tables/MazeSkillData.txt");
    std::stringstream text;
    // The new row is joined to the end of the sample text, which therefore has to end in a line
    // break. If the file cannot be read, the stream fails and the row is not added either, and the
    // check below reports it.
    text << in.rdbuf() << "9 4 30081 10 1\n";
    MazeSkillTable().Load(text.str(), false);
    ASSERT_NE(MazeSkillTable::Get(9), nullptr);
  }
  static void SetGold(int64_t gold) {
    // The player cache is created on the first call and kept by later ones, so a test can change
    // the gold while a shop is open.
    if (!LocalPlayer::accountInfo()) {
      (void)GameObject::Create("Caches")->AddComponent<LocalPlayer>();
      LocalPlayer::Clear();
    }
    LocalPlayerTestAccess::account().mMoney = {0, gold};
  }
};

// ---- Event selection and info ------------------------------------------------------

TEST_F(MazeEventsTest, TheSelectionShowsTheFightAndTheShopInTheirOwnSlotsAndTheShopIsGivenUpWithItsSlot) {
  // The group has to be in the cache before the screen loads, since its cells are built from it.
  DeliverGroup(kFightNullShop, {1002, 0, 0}, {1, 2, 0, 3, 5});
  auto* select = LoadScreen<UISystemMazeEventSelect>("MazeEventSelect");
  ASSERT_NE(select, nullptr);
  const GameObject* group = select->gameObject().Find("Window/EventGroup");
  EXPECT_TRUE(Shown(group, "Event0"));
  EXPECT_FALSE(Shown(group, "Event1")) << "a Null slot shows no choice";
  EXPECT_TRUE(Shown(group, "Event2"));
  EXPECT_EQ(TextAt(group, "Event0/Name"), "Grove Wardens");
  EXPECT_EQ(TextAt(group, "Event0/CombatVal/Label"), std::to_string(MazeEnemyTable::GetCombatVal(1002)));
  EXPECT_EQ(Sprite(group->Find("Event0")), "UI/MazeEvents/Enemy");
  EXPECT_EQ(TextAt(group, "Event2/Name"), "Shop");
  EXPECT_FALSE(Shown(group, "Event2/CombatVal"));
  EXPECT_EQ(Sprite(group->Find("Event2")), "UI/MazeEvents/Shop");

  ASSERT_TRUE(Tap(group->Find("Event2")->Path()));
  Step(5);
  auto* info = UISystem::Get<UISystemMazeEventInfo>();
  ASSERT_NE(info, nullptr);
  const GameObject* window = info->gameObject().Find("Window");
  EXPECT_EQ(TextAt(window, "Header/Title"), "Shop");
  EXPECT_EQ(TextAt(window, "ButtonGroup/ButtonGoto/Label"), "Leave");
  EXPECT_TRUE(Shown(window, "ModuleEventShop"));
  EXPECT_FALSE(Shown(window, "ModuleEventEnemy"));
  // The five shop slots less the empty one, in order; the badge only for 1 to 99 percent.
  auto* shop = window->Find("ModuleEventShop")->GetComponent<UIModuleMazeEventShop>();
  std::vector<int32_t> goods;
  for (const auto& item : shop->shopItems()) goods.push_back(item->shopId());
  EXPECT_EQ(goods, (std::vector<int32_t>{1, 2, 3, 5}));
  EXPECT_FALSE(Shown(shop->shopItems()[0]->object(), "Discount"));
  EXPECT_TRUE(Shown(shop->shopItems()[1]->object(), "Discount"));
  EXPECT_EQ(TextAt(shop->shopItems()[1]->object(), "Discount/Value"), "80%");
  // Goods 2 sits at index 1 and carries an 80 percent badge, while its price text stays at the
  // full 150.
  EXPECT_EQ(TextAt(shop->shopItems()[1]->object(), "PriceBg/Price"), "P150") << "the row's price, not discounted";

  (void)Sent(7116);
  ASSERT_TRUE(Tap(window->Find("ButtonGroup/ButtonGoto")->Path()));
  Step();
  // Slot 1 is hidden, so the shop is the second choice on screen, yet the request carries 2, its
  // place in the group, and not 1.
  EXPECT_EQ(Sent(7116), (std::vector<std::vector<uint8_t>>{I32s({2})})) << "the slot's own index";
}

TEST_F(MazeEventsTest, AGroupWithoutATableRowGivesAnEmptySelectionAndAnInfoWithNothingInIt) {
  DeliverGroup(999, {1002, 0, 0});
  auto* select = LoadScreen<UISystemMazeEventSelect>("MazeEventSelect");
  ASSERT_NE(select, nullptr);
  EXPECT_TRUE(select->eventCells().empty());
  UISystemMazeEventInfo* info = OpenInfo(0);
  ASSERT_NE(info, nullptr);
  const GameObject* window = info->gameObject().Find("Window");
  for (const char* part : {"ModuleEventShop", "ModuleEventEnemy", "EventNotice"}) EXPECT_FALSE(Shown(window, part));
  // With no row to give the event a type, the button keeps its general label instead of the
  // shop's.
  EXPECT_EQ(TextAt(window, "ButtonGroup/ButtonGoto/Label"), "Go");
}

TEST_F(MazeEventsTest, TheInfoShowsARecoveryItsValueARevivesNoticeAndAFightsTeamAndRewards) {
  DeliverGroup(kShopRecover, {0, 35, 0});
  UISystemMazeEventInfo* info = OpenInfo(1);
  ASSERT_NE(info, nullptr);
  EXPECT_TRUE(Shown(&info->gameObject(), "Window/EventNotice"));
  EXPECT_EQ(TextAt(&info->gameObject(), "Window/EventNotice/Notice1"), "Heal 35%");
  info->OnButtonClose();
  // Gives the closed screen time to go away, so that the next OpenInfo finds the new one by type.
  Step(150);

  // The revive in slot 2 has the value 0 and still shows its notice, which takes no number. Slot 0
  // of this same group serves the fight further down without a new delivery.
  DeliverGroup(kFightsRevive, {1002, 77, 0});
  info = OpenInfo(2);
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(TextAt(&info->gameObject(), "Window/EventNotice/Notice1"), "Revive all");
  info->OnButtonClose();
  Step(150);

  info = OpenInfo(0);
  ASSERT_NE(info, nullptr);
  auto* enemy = info->gameObject().GetComponentAt<UIModuleMazeEventEnemy>("Window/ModuleEventEnemy");
  ASSERT_NE(enemy, nullptr);
  EXPECT_TRUE(enemy->gameObject().activeInHierarchy());
  std::vector<int32_t> kinds;
  for (const auto& cell : enemy->pawnList()) kinds.push_back(cell->pawn()->kind());
  EXPECT_EQ(kinds, (std::vector<int32_t>{104, 105, 106})) << "party 1002's members";
  // The expected count comes from the reward row that party 1002 points to, so a change in the
  // sample rewards does not break the test.
  EXPECT_EQ(enemy->merchants()->entryCount(),
            static_cast<int>(MazeRewardTable::GetRewardList(MazeEnemyTable::Get(1002)->mRewardId).size()));
  EXPECT_FALSE(Shown(&info->gameObject(), "Window/EventNotice"));
}

TEST_F(MazeEventsTest, DiscountBadgesShowFromOneToNinetyNinePercent) {
  // Both ends of the range are tried from either side: 0 and 100 show no badge, 1 and 99 do. A
  // negative discount counts as none.
  for (const auto& [discount, shown] :
       std::vector<std::pair<int32_t, bool>>{{-5, false}, {0, false}, {1, true}, {99, true}, {100, false}})
    EXPECT_EQ(UIModuleMazeEventShop::ShowsDiscount(discount), shown) << discount;
}

// The shop's goods 1 cost 100 gold.
TEST_F(MazeEventsTest, BuyingAtExactlyThePriceSendsThePurchaseAndLessOffersGoldInstead) {
  DeliverGroup(kShopRecover, {0, 35, 0}, {1, 0, 0, 0, 0});
  ASSERT_NE(LoadScreen<UISystemMazeEventSelect>("MazeEventSelect"), nullptr);
  UISystemMazeEventInfo* info = OpenInfo(0);
  ASSERT_NE(info, nullptr);
  auto* shop = info->gameObject().GetComponentAt<UIModuleMazeEventShop>("Window/ModuleEventShop");
  ASSERT_EQ(shop->shopItems().size(), 1u);
  const std::string buy = shop->shopItems()[0]->object()->Path() + "/ButtonBuy";

  // One gold short. The confirmation still opens, because the gold is compared after OK and not at
  // the tap on the button.
  SetGold(99);
  ASSERT_TRUE(Tap(buy));
  Step(5);
  // The loaded text has no spaces around its first placeholder, "Spend{0}on", so the spaces
  // expected here come with the filled-in price.
  EXPECT_EQ(PopupText(), "Spend P100 on " + TextAt(shop->shopItems()[0]->object(), "Plate/Name") + "?");
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(PopupText(), "No gold");
  EXPECT_TRUE(Sent(7115).empty());
  ASSERT_TRUE(TapPopup("ButtonCancel"));

  // Exactly the price is enough, so the comparison has to let equal amounts through.
  SetGold(100);
  ASSERT_TRUE(Tap(buy));
  Step(5);
  ASSERT_TRUE(TapPopup("ButtonCancel"));
  EXPECT_TRUE(Sent(7115).empty()) << "a cancelled purchase sends nothing";
  ASSERT_TRUE(Tap(buy));
  Step(5);
  ASSERT_TRUE(TapPopup("ButtonOK"));
  EXPECT_EQ(Sent(7115), (std::vector<std::vector<uint8_t>>{I32s({1})}));
}

// Without a running map the group update is only logged; the screens still close.
TEST_F(MazeEventsTest, RepliesCloseBothScreensAndAPurchaseShowsItsGoodsUnlessTheShopHasNoSuchRow) {
  struct Case {
    TestFrame reply;
    bool loot;
  };
  // The first reply names goods that exist. The others have an id without a row, no body at all,
  // and the answer to giving the shop up; none of these may show loot, but all must close the
  // screens.
  for (Case& c : std::vector<Case>{{TestFrame(7115).I32(2), true},
                                   {TestFrame(7115).I32(424242), false},
                                   {TestFrame(7115), false},
                                   {TestFrame(7116), false}}) {
    DeliverGroup(kFightNullShop, {1002, 0, 0}, {1, 2, 0, 0, 0});
    auto* select = LoadScreen<UISystemMazeEventSelect>("MazeEventSelect");
    ASSERT_NE(select, nullptr);
    ASSERT_NE(OpenInfo(2), nullptr);
    // The selection closing is the sign that the reply has been handled, so what follows may be
    // checked at once.
    Reply(c.reply, [select] { return select->closing(); });
    auto* loot = UISystem::Get<UISystemExpeditionLootCollector>();
    // A loot screen that is already closing does not count as shown.
    EXPECT_EQ(loot != nullptr && !loot->closing(), c.loot);
    if (loot) {
      EXPECT_EQ(loot->title(), "Loot");
    }
    EXPECT_TRUE(UISystem::Get<UISystemMazeEventInfo>() == nullptr || UISystem::Get<UISystemMazeEventInfo>()->closing());
    if (loot) loot->Close(0.0f);
    ClearScene();
  }
}

// ---- Skill select and knapsack -----------------------------------------------------

TEST_F(MazeEventsTest, TheSkillChoiceLeavesOutEmptyOffersAndSendsOneChoicePerOpening) {
  // Encounter 1 offers 2 and 7 with a gap between them, which must not become a card. Encounter 5
  // offers a key with no skill row, then 3, then nothing, so a single card is left.
  DeliverEnemies({{1, RealmEncounterState::ClearedWithLoot, 0, {2, 0, 7}},
                  {5, RealmEncounterState::ClearedWithLoot, 0, {424242, 3, 0}}});
  UISystemMazeSkillSelect::Show(1);
  Step(5);
  auto* select = UISystem::Get<UISystemMazeSkillSelect>();
  ASSERT_NE(select, nullptr);
  EXPECT_EQ(Keys(select->cells()), (std::vector<int32_t>{2, 7}));
  const GameObject* first = select->cells()[0]->object();
  EXPECT_FALSE(TextAt(first, "Name").empty());
  // The background is looked up one above the table's quality: key 2 has quality 2 and takes
  // background 3.
  EXPECT_EQ(Sprite(first->Find("Skill/IconBg")),
            *select->runtimeSprites->GetSkillBG(MazeSkillTable::Get(2)->mQuality + 1, false));
  (void)Sent(7105);
  select->cells()[0]->OnButtonSelect();
  select->cells()[1]->OnButtonSelect();  // a quick second tap
  Step();
  // The body is the encounter and then the skill key, here 1 and 2. The tap on the card of key 7
  // adds no frame.
  EXPECT_EQ(Sent(7105), (std::vector<std::vector<uint8_t>>{I32s({1, 2})}));
  EXPECT_TRUE(select->closing());
  ClearScene();

  // A key without a skill row has no card; an encounter without a record none at all.
  UISystemMazeSkillSelect::Show(5);
  Step(5);
  ASSERT_NE(UISystem::Get<UISystemMazeSkillSelect>(), nullptr);
  EXPECT_EQ(Keys(UISystem::Get<UISystemMazeSkillSelect>()->cells()), (std::vector<int32_t>{3}));
  EXPECT_FALSE(Shown(&UISystem::Get<UISystemMazeSkillSelect>()->gameObject(), "Window/EmptyHint"));
  UISystem::Get<UISystemMazeSkillSelect>()->OnButtonClose();
  Step();
  EXPECT_TRUE(Sent(7105).empty()) << "closing sends nothing";
  ClearScene();
  UISystemMazeSkillSelect::Show(99);
  Step(5);
  ASSERT_NE(UISystem::Get<UISystemMazeSkillSelect>(), nullptr);
  EXPECT_TRUE(UISystem::Get<UISystemMazeSkillSelect>()->cells().empty());
  // An empty choice says so.
  const GameObject& empty = UISystem::Get<UISystemMazeSkillSelect>()->gameObject();
  EXPECT_TRUE(Shown(&empty, "Window/EmptyHint"));
  // This key is not among the fixture's texts, so the label is compared with what the lookup
  // returns and not with a fixed string.
  EXPECT_EQ(TextAt(&empty, "Window/EmptyHint"), Localization::Get("maze_skill_select_empty"));
}

// Sample qualities: key 1 is 1, key 2 is 2, key 3 is 3; the test adds key 9 of quality 4,
// the best quality a card shows.
TEST_F(MazeEventsTest, TheKnapsackComparerPutsTheHigherQualityFirstAndMissingRowsEqual) {
  AddBestSkill();
  struct Case {
    int32_t a, b;
    int sign;
  };
  for (const Case& c :
       {Case{9, 1, -1}, Case{1, 9, 1}, Case{2, 2, 0}, Case{3, 2, -1}, Case{424242, 9, 0}, Case{1, 424242, 0}}) {
    // A negative result puts a before b: key 9 of quality 4 against key 1 of quality 1 gives -1.
    // Missing rows break the ordering, since 1 and 9 both equal 424242 while 9 comes before 1, so
    // a list with such keys has no consistent order.
    const int got = UISystemMazeKnapsack::SortComparer(c.a, c.b);
    // Reduces the result to -1, 0 or 1, so the comparer may return a difference of any size.
    EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " vs " << c.b;
  }
}

TEST_F(MazeEventsTest, TheKnapsackListsTheClearedRecordsChoicesBestFirst) {
  AddBestSkill();
  // Records 1, 2 and 3 are kept and sorted by quality: 9 has 4, 2 has 2 and 1 has 1. Record 4
  // chose nothing, record 5 still has its loot open although a choice is set, and the key in
  // record 6 has no skill row.
  DeliverEnemies({{1, RealmEncounterState::Cleared, 1},
                  {2, RealmEncounterState::Cleared, 9},
                  {3, RealmEncounterState::Cleared, 2},
                  {4, RealmEncounterState::Cleared, 0},
                  {5, RealmEncounterState::ClearedWithLoot, 3},
                  {6, RealmEncounterState::Cleared, 424242}});
  auto* knapsack = LoadScreen<UISystemMazeKnapsack>("MazeKnapsack");
  ASSERT_NE(knapsack, nullptr);
  EXPECT_EQ(Keys(knapsack->cells()), (std::vector<int32_t>{9, 2, 1}));
  EXPECT_FALSE(Shown(&knapsack->gameObject(), "Window/EmptyHint"));
  knapsack->cells()[0]->OnButtonSelect();  // a tap does nothing
  Step();
  EXPECT_TRUE(Sent(7105).empty());
}

TEST_F(MazeEventsTest, ASkillsMarkIsItsFactionBeforeItsClassAndTheClassIsTheLowestOfItsThreeBits) {
  using L = SkillCell::Limit;
  // A faction above 0 decides before the mask is looked at, and -1 is treated like 0. Any mask
  // other than 0 then means a class limit, even 1, for which ClassOf below finds no class.
  for (const auto& [faction, mask, limit] : std::vector<std::tuple<int32_t, int32_t, L>>{
           {1, 2, L::Faction}, {3, 0, L::Faction}, {0, 2, L::Class}, {0, 1, L::Class}, {0, 0, L::All}, {-1, 0, L::All}})
    EXPECT_EQ(SkillCell::LimitOf(faction, mask), limit) << faction << "/" << mask;
  // The classes 1 to 3 sit in bits 1 to 3, and the lowest set bit wins: 12 is 4 + 8 and gives
  // class 2, while 14 has bit 1 as well and gives 1. Bits outside these three, as in 1 and 16,
  // give 0.
  for (const auto& [mask, heroClass] :
       std::vector<std::pair<int32_t, int32_t>>{{2, 1}, {4, 2}, {8, 3}, {12, 2}, {14, 1}, {1, 0}, {16, 0}})
    EXPECT_EQ(SkillCell::ClassOf(mask), heroClass) << mask;
}

// ---- The team revive's price ---------------------------------------------------------

// (revives bought + 1)^2 x the server's initial price, held to the i32 range.
TEST_F(MazeEventsTest, ATeamRevivesPriceGrowsWithTheSquareOfTheRevivesBought) {
  struct Case {
    int16_t bought, initialPrice;
    int32_t price;
  };
  // Three revives bought at 250 cost 4 x 4 x 250 = 4000. In the last case the square, 32768 x
  // 32768 = 1073741824, still fits 32 bits, but the product with 32767 is about 3.5 x 10^13, so it
  // has to be formed in a wider type before it is held to the limit.
  for (const Case& c : {Case{0, 100, 100}, Case{1, 100, 400}, Case{2, 100, 900}, Case{3, 250, 4000},
                        Case{32767, 32767, std::numeric_limits<int32_t>::max()}}) {
    // The initial price is part of the server's rules, so it is set anew before each calculation.
    SetRealmRules(0, 0.0f, 0, 3, c.initialPrice);
    EXPECT_EQ(RealmHelper::CalculateReviveTeamPrice(c.bought), c.price) << c.bought << " x " << c.initialPrice;
  }
}

}  // namespace maze_events_tests
