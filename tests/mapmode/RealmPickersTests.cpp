// The run's inventory, the loot and talent choices and the talent viewer built from
// their scenes over the sample tables, on a world connection to a loopback server that
// records what they send.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "RealmMarkersFixture.h"
#include "battle/modes/BattleModeHooks.h"
#include "battle/modes/BattleModeRealm.h"
#include "mapmode/realm/RealmController.h"
#include "mapmode/realm/RealmMode.h"
#include "mapmode/realm/RealmModeHooks.h"
#include "mapmode/realm/UISystemRealmInventory.h"
#include "mapmode/realm/UISystemRealmObtainablePicker.h"
#include "mapmode/realm/UISystemRealmTalentPicker.h"
#include "mapmode/realm/UISystemRealmTalentViewer.h"
#include "model/RealmGearView.h"
#include "net/NetPacket.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/SceneManager.h"
#include "support/WireRecords.h"
#include "tables/ClassTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleGearListing.h"

namespace realm_pickers_tests {

using Obtainable = DataStructure::RealmObtainable;

// An aggregate, so a row can stop after id and kind. The defaults describe a loose piece already
// taken: nobody wears it, and an obtainStatus of 0, unlike 1, means it is in the inventory.
struct RunGear {
  int32_t id, kind;
  int16_t level = 1, quality = 0;
  int32_t wearer = 0;
  int16_t obtainStatus = 0;
};

// Puts a piece into the run's cache by writing a RealmGearAdd packet and reading it back through
// the real handler, so the record's wire layout is exercised as well.
void AddRunGear(const RunGear& g) {
  DataStructure::RealmGear record;
  record.mInstance.mID = g.id;
  record.mInstance.mKind = g.kind;
  record.mInstance.mLevel = g.level;
  record.mInstance.mQuality = g.quality;
  record.mEquipPawn = g.wearer;
  record.mObtainStatus = g.obtainStatus;
  NetPacket packet = NetPacket::Create(PlayerMessage::RealmGearAdd);
  wire_reflect::Put(packet, record);
  // ASSERT leaves this helper only, not the calling test, which would go on without the piece.
  ASSERT_TRUE(packet.UpdateHeader());
  // The reader looks at the bytes behind the four header bytes, so the packet has to stay alive
  // until the handler is done.
  NetReader reader(packet.Base().subspan(4));
  LocalRealm().HandleGearAdd(reader);
}

Obtainable Amount(RealmObtainableType type, int32_t amount) {
  Obtainable o;
  o.mType = type;
  o.mAmount = amount;
  return o;
}

// An offered piece has an obtainStatus of 1, found but not yet taken. Pieces may share the default
// id because a choice is identified by its place in the offer, not by id.
Obtainable GearOf(int32_t kind, int32_t id = 500) {
  Obtainable o;
  o.mType = RealmObtainableType::Gear;
  o.mGearInstance.mInstance.mKind = kind;
  o.mGearInstance.mInstance.mID = id;
  o.mGearInstance.mObtainStatus = 1;
  return o;
}

std::vector<int32_t> Ids(const std::vector<std::shared_ptr<Wrapper::Gear>>& gears) {
  std::vector<int32_t> ids;
  for (const auto& gear : gears) ids.push_back(gear->id());
  return ids;
}

// The Realm controller's answer to a closing screen.
struct ControllerProbe : RealmController {
  using RealmController::ConfirmedObtainableChoice;
};

// The picker with the mode's boss answer given by the test.
class TestObtainablePicker : public UISystemRealmObtainablePicker {
 public:
  // Static because the scene creates the picker: a test must be able to set the answer before an
  // instance exists.
  static inline bool boss = false;
  static void Register() {
    // The scene refers to its component by name, so the class needs its own registration, with the
    // base screen's properties and runtimeSprites, for the scene's values to be loaded into it.
    auto r = ComponentRegistry::Register<TestObtainablePicker>("TestObtainablePicker");
    UISystem::AddProperties(r).Property("runtimeSprites", &TestObtainablePicker::runtimeSprites);
  }

 protected:
  // Stands in for the running mode's answer, so the path after a boss can be taken without a
  // battle.
  bool EngagedWithBoss() const override { return boss; }
};

// Fixture for the run's screens. A test fills the caches or passes an offer, opens a screen from
// its scene, acts on it by taps or direct calls, and reads the frames it sent back from the
// loopback server.
class RealmPickersTest : public RealmMarkersTest {
 protected:
  RealmPickersTest() {
    // Captions and descriptions are compared as text, so the strings are fixed here. The number in
    // a talent_desc key is the talent's kind, and the one in realm_talent_class its class.
    Localization::Load(
        "ok=OK\nrealm_talent_class_0=Vanguard\nrealm_talent_class_3=Wanderer\ntalent_desc_101=Attack up\n"
        "talent_desc_102=Defence up\ntalent_desc_401=Speed up\nrealm_talent_picker_title=Pick a talent\n"
        "realm_obtainable_title=Pick a reward\n");
    TestObtainablePicker::Register();
    // All of these are static and would otherwise carry one test's choice, wait or boss answer
    // into the next.
    TestObtainablePicker::boss = false;
    BattleModeRealm::mWaitOpenTalentUI = false;
    RealmMode::ResetStatics();
    UISystemRealmObtainablePicker::lastSelection = false;
    Connect();
  }
  ~RealmPickersTest() override {
    // One test installs the mode's hooks. Resetting them here covers an early return from a failed
    // ASSERT too.
    RealmModeHooks::Reset();
    BattleModeHooks::Reset();
    RealmMode::ResetStatics();
    BattleModeRealm::mWaitOpenTalentUI = false;
  }

  // The picker's scene with the test's picker in place of the Realm's.
  TestObtainablePicker* OpenTestPicker(int32_t encounter, const std::vector<Obtainable>& choices,
                                       const std::vector<Obtainable>& commons) {
    return OpenPickerAs<TestObtainablePicker, UISystemRealmObtainablePicker>("TestObtainablePicker", encounter, choices,
                                                                             commons, "UISystemRealmObtainablePicker");
  }
  // The bodies of the frames of that id sent since the last look.
  std::vector<std::vector<uint8_t>> Sent(uint16_t id) {
    std::vector<std::vector<uint8_t>> bodies;
    // A frame of length 4 with the id 0xFFFF and no body. It is sent behind the screen's own
    // frames, and the connection keeps their order, so once it arrives everything sent before it
    // has been received and no waiting time is needed.
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    EXPECT_TRUE(mWorld.Send(kMarker));
    // Frames of other ids are read and dropped on the way. A test that cares about two ids cannot
    // ask for them one after the other and expect the second to be there still.
    for (ReceivedFrame frame = mClient->Receive(); frame.id != kMarkerId; frame = mClient->Receive())
      if (frame.id == id) bodies.emplace_back(frame.body().begin(), frame.body().end());
    return bodies;
  }
  // A missing entry answers false, so ASSERT_TRUE at the call reports it instead of a null being
  // dereferenced.
  bool TapEntry(const GameObject* entry) { return entry && Tap(entry->Path()); }
  static bool Interactable(const UISystem& screen) {
    const Button* ok = screen.gameObject().GetComponentAt<Button>("Window/ButtonLayout/ButtonOK");
    // A missing button also answers false. The tests pair a false answer with a later true one
    // from the same screen, which shows that the path was right.
    return ok && ok->interactable();
  }
  // The mode's pending talent options, as its handler of 1054 keeps them.
  void PendTalents(const std::vector<std::pair<int32_t, int16_t>>& options) {
    GameObject* holder = GameObject::Create("ModeHolder");
    // Must come before the component is added, so that the mode is not started by a frame.
    holder->SetActive(false);  // the mode only reads; it never starts
    TestFrame frame(1054);
    frame.I16(static_cast<int16_t>(options.size()));
    for (const auto& [kind, level] : options) frame.I32(kind).I16(level);
    const std::vector<uint8_t> bytes = frame.bytes();
    NetReader reader(std::span<const uint8_t>(bytes).subspan(4));
    holder->AddComponent<RealmMode>()->HandleTalentUnlock(reader);
    // The options stay pending after the mode is destroyed, since they are kept in static state.
    // The picker test reads them with no mode in the scene.
    Object::DestroyImmediate(holder);
  }
};

// ---- Inventory -------------------------------------------------------------------------

TEST(RealmInventoryOrderTest, TypeAndSubTypeRiseRarityAndGrowthFallThenKindRises) {
  // Both pieces are described by kind, level and quality. The ids differ in each row, so the row
  // expecting 0 also shows that the id does not decide the order.
  struct Case {
    RunGear a, b;
    int expected;  // the sign of Compare(a, b)
  };
  const Case cases[] = {
      {{1, 50111}, {2, 40101}, 1},              // armour (8) after weapons (1)
      {{1, 41101}, {2, 40101}, 1},              // sub type 1 after 0
      {{1, 40201}, {2, 40101}, -1},             // rarity 2 before 1
      {{1, 40101, 5, 0}, {2, 40101, 3, 3}, 1},  // level + quality 6 before 5
      {{1, 40101, 1, 0}, {2, 40101, 1, 0}, 0},  // the same piece ranks equal
      {{1, 70101}, {2, 70100}, 1},              // gems: sub type 1 after core 0
  };
  // Wraps a record that is in no cache, so the order is tested on the piece's values and the
  // sample tables alone.
  const auto view = [](const RunGear& g) {
    auto record = std::make_shared<DataStructure::RealmGear>();
    record->mInstance.mID = g.id;
    record->mInstance.mKind = g.kind;
    record->mInstance.mLevel = g.level;
    record->mInstance.mQuality = g.quality;
    return RealmWrapper::Gear(record);
  };
  // A piece's type, sub type and rarity come from the table row of its kind, so the tables must be
  // loaded before a comparison.
  LoadSampleTables();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.a.kind) + " vs " + std::to_string(c.b.kind));
    const int got = UISystemRealmInventory::Compare(view(c.a), view(c.b));
    // Reduces the result to -1, 0 or 1, since the comparison promises a sign and not a size: a
    // result of 5 becomes 1 - 0 = 1, and -3 becomes 0 - 1 = -1.
    EXPECT_EQ((got > 0) - (got < 0), c.expected);
  }
}

TEST_F(RealmPickersTest, TheInventoryListsLooseObtainedPiecesPerTabInItsOrderAndAnEmptyTabShowsThePlaceholder) {
  // The pieces are added out of order, so the lists below cannot match by simply following the
  // cache.
  AddRunGear({1, 50111});
  AddRunGear({2, 40101, 2, 1});
  AddRunGear({3, 40201});
  AddRunGear({4, 40101, 9, 0, 901});   // worn
  AddRunGear({5, 40101, 9, 0, 0, 1});  // found, not taken
  AddRunGear({6, 70101});
  AddRunGear({7, 70100});
  AddRunGear({8, 60011});  // a ring: on neither tab
  AddRunGear({9, 40101, 1, 0});
  UISystemRealmInventory::Show();
  auto* inventory = Opened<UISystemRealmInventory>();
  ASSERT_NE(inventory, nullptr);
  auto* list = inventory->gameObject().GetComponentAt<UIModuleGearListing>("Window/Content");
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(inventory->tab(), UISystemRealmInventory::Tab::Gear);
  // The weapons come before the armour piece 1. Among them, 3 leads by its rarity of 2; then 2
  // with level 2 + quality 1 = 3 goes before 9 with 1 + 0 = 1. Pieces 4 and 5 would have led on
  // growth, 9 each, but are filtered out.
  EXPECT_EQ(Ids(list->filteredList()), (std::vector<int32_t>{3, 2, 9, 1}));
  EXPECT_FALSE(Shown(&inventory->gameObject(), "Window/EmptyHint"));

  ASSERT_TRUE(Tap(inventory->gameObject().Path() + "/Window/TabBar/Tab1"));
  EXPECT_EQ(inventory->tab(), UISystemRealmInventory::Tab::Gem);
  // The core piece, sub type 0, comes before sub type 1 although it was added later.
  EXPECT_EQ(Ids(list->filteredList()), (std::vector<int32_t>{7, 6}));

  // The list does not follow the cache while open; the next opening shows an empty tab.
  for (int32_t id : {6, 7}) {
    WireBlob body;
    body.I32(id);
    // This body is written without a header, so nothing is skipped here.
    NetReader reader(body.bytes());
    LocalRealm().HandleGearRemove(reader);
  }
  EXPECT_EQ(list->filteredList().size(), 2u);
  // The Gem tab is already the current one. Choosing it again must still rebuild the list from the
  // cache and not return early.
  inventory->OnTabChange(static_cast<int>(UISystemRealmInventory::Tab::Gem));
  EXPECT_TRUE(list->filteredList().empty());
  EXPECT_TRUE(Shown(&inventory->gameObject(), "Window/Content/Layout/Placeholder"));
  EXPECT_TRUE(Shown(&inventory->gameObject(), "Window/EmptyHint"));
}

TEST_F(RealmPickersTest, TappingAnInventoryPieceOpensTheRunRecordsDetail) {
  AddRunGear({2, 40101});
  AddRunGear({6, 70101});
  std::vector<std::pair<std::string, RegisteredScreen::ShowArguments>> opened;
  // The screens' openers are global. They are saved and swapped for recorders, so selecting a
  // piece notes the request and opens no detail scene.
  const auto saved = RegisteredScreen::SaveShows();
  for (const char* type : {"UISystemItemDetailGear", "UISystemItemDetailGem"})
    RegisteredScreen::RegisterShow(
        type, [&opened, type](const RegisteredScreen::ShowArguments& a) { opened.emplace_back(type, a); });
  UISystemRealmInventory::Show();
  auto* inventory = Opened<UISystemRealmInventory>();
  ASSERT_NE(inventory, nullptr);
  auto* list = inventory->gameObject().GetComponentAt<UIModuleGearListing>("Window/Content");
  ASSERT_FALSE(list->entries().empty());
  list->SelectEntry(list->entries()[0].get());
  // Tab 1 is Gem. The entries are rebuilt by the change, so they are fetched again in the next
  // line.
  inventory->OnTabChange(1);
  list->SelectEntry(list->entries()[0].get());
  // Put back before the checks below: a failing ASSERT returns at once and would leave recorders
  // that refer to this test's dead vector.
  RegisteredScreen::RestoreShows(saved);
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0].first, "UISystemItemDetailGear");
  // The first argument is the piece's id in the run, 2, not its kind 40101, so the detail screen
  // can find the run's own record.
  EXPECT_EQ(opened[0].second, (RegisteredScreen::ShowArguments{2, 1, 0}));
  EXPECT_EQ(opened[1].first, "UISystemItemDetailGem");
  EXPECT_EQ(opened[1].second, (RegisteredScreen::ShowArguments{6, 1, 0}));
}

// ---- Obtainable picker -----------------------------------------------------------------

TEST(RealmObtainableMerchTest, EachTypeShowsItsMerchandiseAndOnlyTheAmountedOnesTheirAmount) {
  // The amount of 5 and the merchandise's 7 differ on purpose, to tell which of them ends up in
  // the result.
  Obtainable other = Amount(RealmObtainableType::Other, 5);
  other.mMerchInfo = MerchInfo::Of(MerchType::Money1, 0, 7);
  struct Case {
    Obtainable obtainable;
    MerchType type;
    int32_t data1;
    bool amount;
  };
  const Case cases[] = {
      {Amount(RealmObtainableType::Currency, 30), MerchType::RealmCurrency, 30, true},
      {Amount(RealmObtainableType::Credit, 2), MerchType::RealmCredit, 2, true},
      {Amount(RealmObtainableType::Energy, 10), MerchType::RealmEnergy, 10, true},
      {other, MerchType::Money1, 7, true},  // its own merchandise, data1 untouched
      {Amount(RealmObtainableType::Nothing, 4), MerchType::Nothing, 4, false},
      {Amount(RealmObtainableType::Talent, 1), MerchType::Nothing, 1, false},
      {Amount(static_cast<RealmObtainableType>(42), 3), MerchType::Nothing, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.obtainable.mType));
    // Starts as the opposite of the expected value, so the check fails if MerchOf leaves the flag
    // unwritten for some type. The value 42 belongs to no listed type and must fall back to
    // Nothing, still carrying its 3 as data1.
    bool amount = !c.amount;
    const MerchInfo merch = MapObtainablePicker::MerchOf(c.obtainable, amount);
    EXPECT_EQ(merch.mType, c.type);
    EXPECT_EQ(merch.mData1, c.data1);
    EXPECT_EQ(amount, c.amount);
  }
}

TEST_F(RealmPickersTest, ConfirmWaitsForAnOfferedEntryAndSendsThatObtainablesSourceIndex) {
  // The ring and the unknown kind get no entry: three entries for five obtainables.
  UISystemRealmObtainablePicker::Show(
      77, {GearOf(60011), GearOf(40101), GearOf(123456), GearOf(70101), Amount(RealmObtainableType::Currency, 1234)},
      {Amount(RealmObtainableType::Energy, 10)});
  auto* picker = Opened<UISystemRealmObtainablePicker>();
  ASSERT_NE(picker, nullptr);
  // The offer's indices 1, 3 and 4 become entries 0, 1 and 2. From here on an entry's position and
  // its source index differ, which is what the sent frame has to get right.
  ASSERT_EQ(picker->entries().size(), 3u);
  EXPECT_NE(dynamic_cast<const MapObtainablePicker::ObtainableEntryGear*>(picker->entries()[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<const MapObtainablePicker::ObtainableEntryGem*>(picker->entries()[1].get()), nullptr);
  EXPECT_EQ(picker->entries()[2]->sourceIndex(), 4);
  // The cards show the piece: a weapon's sub type, none on a gem.
  EXPECT_TRUE(Shown(picker->entries()[0]->root(), "Card/SubTypeFrame"));
  EXPECT_FALSE(Shown(picker->entries()[1]->root(), "Card/SubTypeFrame"));
  // The amount is written with a thousands separator.
  EXPECT_EQ(TextAt(picker->entries()[2]->root(), "Amount"), "x 1,234");
  ASSERT_EQ(picker->commonEntries().size(), 1u);
  EXPECT_TRUE(UISystemRealmObtainablePicker::IsOpen());

  EXPECT_FALSE(Interactable(*picker));
  ASSERT_TRUE(TapEntry(picker->commonEntries()[0]->root()));  // a common reward is no choice
  EXPECT_EQ(picker->selectIndex(), -1);
  EXPECT_FALSE(Interactable(*picker));
  // The tap lands on a disabled button. It must send nothing and leave the picker open for the
  // steps that follow.
  ASSERT_TRUE(Tap(picker->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  EXPECT_TRUE(Sent(1026).empty());

  ASSERT_TRUE(TapEntry(picker->entries()[1]->root()));
  // A common reward is granted with any choice, so tapping it neither selects it nor clears the
  // entry chosen just before.
  ASSERT_TRUE(TapEntry(picker->commonEntries()[0]->root()));  // keeps the choice
  EXPECT_EQ(picker->selectIndex(), 1);
  EXPECT_TRUE(Interactable(*picker));
  Step(15);  // the 0.15 s fades
  const auto alpha = [](const MapObtainablePicker::ObtainableEntry& e) { return e.mSelectionHighlight.Get()->alpha(); };
  // The highlight fades, so its alpha is read after the frames above. Read straight after the tap
  // it could still be between 0 and 1.
  EXPECT_FLOAT_EQ(alpha(*picker->entries()[1]), 1.0f);
  EXPECT_FLOAT_EQ(alpha(*picker->entries()[0]), 0.0f);

  ASSERT_TRUE(Tap(picker->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  // The gem stood third in the offer: its source index 3, not its entry position 1.
  const auto sent = Sent(1026);
  ASSERT_EQ(sent.size(), 1u);
  // The encounter's id as 32 bits, low byte first (77, 0, 0, 0), then the source index as 16 bits
  // (3, 0).
  EXPECT_EQ(sent[0], (std::vector<uint8_t>{77, 0, 0, 0, 3, 0}));
  EXPECT_TRUE(UISystemRealmObtainablePicker::lastSelection);
  // The screen object is still there while it closes, but IsOpen already answers false, so code
  // that waits for the choice is not held up by the closing.
  EXPECT_TRUE(picker->closing());
  EXPECT_FALSE(UISystemRealmObtainablePicker::IsOpen());
}

TEST_F(RealmPickersTest, LeavingWithoutAChoiceTellsTheTouchControlNotToGoOn) {
  // Set as if an earlier picker had ended with a choice. Opening a new picker does not clear it,
  // as the first check on the controller shows; closing without a choice does.
  UISystemRealmObtainablePicker::lastSelection = true;
  UISystemRealmObtainablePicker::Show(5, {Amount(RealmObtainableType::Credit, 2)}, {});
  auto* picker = Opened<UISystemRealmObtainablePicker>();
  ASSERT_NE(picker, nullptr);
  GameObject* holder = GameObject::Create("ControllerHolder");
  // Inactive before the controller is added, so it does not start. Only its answer is wanted.
  holder->SetActive(false);
  const ControllerProbe* controller = holder->AddComponent<ControllerProbe>();
  EXPECT_TRUE(controller->ConfirmedObtainableChoice(picker));  // the last picker's choice
  picker->OnButtonClose();
  EXPECT_FALSE(UISystemRealmObtainablePicker::lastSelection);
  // The picker pointer is still good here because a closed screen lingers before it is destroyed.
  EXPECT_FALSE(controller->ConfirmedObtainableChoice(picker));
  EXPECT_TRUE(Sent(1026).empty());
  // Another screen's end is no loot choice.
  UISystemRealmObtainablePicker::lastSelection = true;
  EXPECT_FALSE(controller->ConfirmedObtainableChoice(nullptr));
  Object::DestroyImmediate(holder);
}

TEST_F(RealmPickersTest, ConfirmingAfterABossOpensThePendingTalentsOrLetsTheBattleEndGoOn) {
  // The confirm reaches the talent picker and the battle's wait through these hooks. Without them
  // the boss path would change neither.
  InstallRealmModeHooks();
  // Set before the picker opens, so the answer is in place whenever the picker asks.
  TestObtainablePicker::boss = true;
  // No talents pending: the battle's wait for the talent picker is lifted.
  BattleModeRealm::mWaitOpenTalentUI = true;
  TestObtainablePicker* picker = OpenTestPicker(9, {Amount(RealmObtainableType::Currency, 30)}, {});
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(TapEntry(picker->entries()[0]->root()));
  picker->OnButtonConfirm();
  // With nothing to pick, no talent picker will come to lift the wait, so the confirm has to do it
  // or the battle's end would stay held.
  EXPECT_FALSE(BattleModeRealm::mWaitOpenTalentUI);
  EXPECT_EQ(Sent(1026).size(), 1u);
  EXPECT_EQ(UISystem::Get<UISystemRealmTalentPicker>(), nullptr);
  // Lets the first picker disappear, so the second half finds its own picker and not the closing
  // one.
  Step(160);  // the 2 s linger

  // Talents pending: the talent picker opens with them, and its opening lifts the wait.
  PendTalents({{101, 1}, {401, 2}});
  // Raised again, since the first half lowered it. Otherwise the last check on it would pass
  // without anything having happened.
  BattleModeRealm::mWaitOpenTalentUI = true;
  picker = OpenTestPicker(9, {Amount(RealmObtainableType::Currency, 30)}, {});
  ASSERT_NE(picker, nullptr);
  ASSERT_TRUE(TapEntry(picker->entries()[0]->root()));
  picker->OnButtonConfirm();
  auto* talents = Opened<UISystemRealmTalentPicker>();
  ASSERT_NE(talents, nullptr);
  EXPECT_EQ(talents->entries().size(), 2u);
  EXPECT_FALSE(BattleModeRealm::mWaitOpenTalentUI);
  EXPECT_TRUE(UISystemRealmTalentPicker::IsOpen());
}

// ---- Talent picker ---------------------------------------------------------------------

TEST_F(RealmPickersTest, TheTalentPickerShowsClassAndValueAndSendsTheChosenRowOnly) {
  BattleModeRealm::mWaitOpenTalentUI = true;
  // The kinds 101 and 401 belong to different classes, and 999 has no row in the sample table but
  // still gets a card, so positions keep matching the offer.
  UISystemRealmTalentPicker::Show({{101, 1}, {401, 2}, {999, 1}});
  auto* picker = Opened<UISystemRealmTalentPicker>();
  ASSERT_NE(picker, nullptr);
  EXPECT_FALSE(BattleModeRealm::mWaitOpenTalentUI);
  ASSERT_EQ(picker->entries().size(), 3u);
  const GameObject* first = picker->entries()[0]->root();
  EXPECT_EQ(TextAt(first, "Cap/Caption"), "Vanguard");
  const std::string desc = TextAt(first, "Desc");
  const std::string prefix = "Attack up    <size=110%><color=#78ff00>";
  // A search limited to position 0 is a test for the beginning of the text. It is fatal because
  // the length check below relies on the prefix being there.
  ASSERT_EQ(desc.rfind(prefix, 0), 0u) << desc;
  EXPECT_TRUE(desc.ends_with("</color></size>")) << desc;
  // The exact value is left open: anything between the opening and closing tags makes the text
  // longer than the two together.
  EXPECT_GT(desc.size(), prefix.size() + std::string("</color></size>").size()) << "the value is shown";
  EXPECT_EQ(TextAt(picker->entries()[1]->root(), "Cap/Caption"), "Wanderer");
  // A kind without a row leaves its card empty.
  EXPECT_EQ(TextAt(picker->entries()[2]->root(), "Desc"), "");

  EXPECT_FALSE(Interactable(*picker));
  ASSERT_TRUE(TapEntry(picker->entries()[1]->root()));
  // A second tap must not work as a toggle, or the confirm button would be disabled again.
  ASSERT_TRUE(TapEntry(picker->entries()[1]->root()));  // tapping it again keeps it
  EXPECT_EQ(picker->selectIndex(), 1);
  EXPECT_TRUE(Interactable(*picker));
  ASSERT_TRUE(Tap(picker->gameObject().Path() + "/Window/ButtonLayout/ButtonOK"));
  const auto sent = Sent(1054);
  ASSERT_EQ(sent.size(), 1u);
  // The body is the chosen position as 16 bits and nothing else: no encounter's id and no talent's
  // kind. Position 1 is the offer of kind 401.
  EXPECT_EQ(sent[0], (std::vector<uint8_t>{1, 0}));
  EXPECT_TRUE(picker->closing());
  // The background closes nothing: there is no way out but a choice.
  EXPECT_EQ(picker->gameObject().GetComponentAt<Button>("Background"), nullptr);
}

TEST_F(RealmPickersTest, AChoiceWithNothingToChooseOrOpenedByNameIsNotOpened) {
  // The talent choice has no way out but a choice: empty, it would hold the player.
  UISystemRealmTalentPicker::Show({});
  // Opening a scene takes a few frames, so the absence is checked after they have passed and not
  // straight after the call.
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemRealmTalentPicker>(), nullptr);
  // By name neither choice opens: it would offer what was already taken.
  UISystemRealmTalentPicker::mOptions = {{101, 1}};
  UISystemRealmObtainablePicker::mObtainables = {Amount(RealmObtainableType::Currency, 30)};
  // The request itself is accepted and answers true. It is the screen that must not remain, which
  // the checks after the frames show.
  EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemRealmTalentPicker", "RealmTalentPicker"));
  EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemRealmObtainablePicker", "RealmObtainablePicker"));
  Step(3);
  EXPECT_EQ(UISystem::Get<UISystemRealmTalentPicker>(), nullptr);
  EXPECT_EQ(UISystem::Get<UISystemRealmObtainablePicker>(), nullptr);
}

TEST_F(RealmPickersTest, EachLootChoiceClaimsItsOwnEncounterWhenALaterChestOpensAnother) {
  UISystemRealmObtainablePicker::Show(5, {Amount(RealmObtainableType::Currency, 30)}, {});
  auto* first = Opened<UISystemRealmObtainablePicker>();
  ASSERT_NE(first, nullptr);
  ASSERT_FALSE(first->entries().empty());  // open and filled
  // Follows the first picker without keeping it alive, so a replacement that destroyed it would be
  // seen as null below.
  const Ref<UISystemRealmObtainablePicker> held(first);
  UISystemRealmObtainablePicker::Show(6, {Amount(RealmObtainableType::Credit, 2)}, {});
  Step(3);
  ASSERT_NE(held.Get(), nullptr);
  // The lookup by type now finds the later picker, so from here the first one is reached through
  // its own pointer.
  ASSERT_NE(UISystem::Get<UISystemRealmObtainablePicker>(), first);
  // Selected by a direct call because a tap goes by path and could reach the other picker.
  first->SelectEntry(first->entries()[0].get());  // both stand at the same path
  first->OnButtonConfirm();
  const auto sent = Sent(1026);
  ASSERT_EQ(sent.size(), 1u);
  // Encounter 5 with index 0. Had the picker read the shared offer at confirm time, the later Show
  // would have made it claim encounter 6.
  EXPECT_EQ(sent[0], (std::vector<uint8_t>{5, 0, 0, 0, 0, 0}));
}

// ---- Talent viewer ---------------------------------------------------------------------

TEST_F(RealmPickersTest, TheViewerGroupsByClassUpToTheClassCountAndSkipsTalentsWithoutARow) {
  ASSERT_EQ(ClassTable::GetClassCount(), 3);  // class 3 is the count itself
  // Kinds of the same class are not next to each other, and 999 has no row, so both the grouping
  // and the skipping have something to do.
  LocalRealm::talents() = {{401, 1}, {101, 2}, {999, 1}, {102, 1}};
  const auto grouped = UISystemRealmTalentViewer::Grouped(LocalRealm::talents(), 3);
  // Classes 0 to 3 inclusive make four lists, one more than the class count. Stopping below the
  // count would lose class 3, where kind 401 belongs.
  ASSERT_EQ(grouped.size(), 4u);
  ASSERT_EQ(grouped[0].size(), 2u);
  EXPECT_EQ(grouped[0][0].mKind, 101);  // cache order
  EXPECT_EQ(grouped[0][1].mKind, 102);
  EXPECT_TRUE(grouped[1].empty());
  EXPECT_EQ(grouped[3].size(), 1u);

  UISystemRealmTalentViewer::Show();
  auto* viewer = Opened<UISystemRealmTalentViewer>();
  ASSERT_NE(viewer, nullptr);
  // Classes 1 and 2 hold nothing and get no group, so a group's position is not its class:
  // position 1 shows class 3.
  ASSERT_EQ(viewer->groups().size(), 2u);
  EXPECT_EQ(viewer->groups()[0].mCaption.Get()->text(), "Vanguard");
  EXPECT_EQ(viewer->groups()[1].mCaption.Get()->text(), "Wanderer");
  const GameObject& group = viewer->groups()[0].mRoot.Get()->gameObject();
  int lines = 0;
  // Hidden children, such as a line kept as a template, and the caption are left out, so what is
  // counted is the talents' lines.
  for (int i = 0; i < group.childCount(); ++i)
    if (const GameObject* child = group.GetChild(i); child->activeSelf() && child->name() != "Caption") ++lines;
  EXPECT_EQ(lines, 2);
  EXPECT_FALSE(Shown(&viewer->gameObject(), "Window/Content/Placeholder"));
  viewer->OnButtonClose();
  // The closed viewer has to be gone, or the lookup below could return it with its old groups.
  Step(160);  // the 2 s linger

  LocalRealm::talents().clear();
  UISystemRealmTalentViewer::Show();
  viewer = Opened<UISystemRealmTalentViewer>();
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->groups().empty());
  // With no talents the viewer still opens, and it shows the placeholder in place of groups.
  EXPECT_TRUE(Shown(&viewer->gameObject(), "Window/Content/Placeholder"));
}

}  // namespace realm_pickers_tests
