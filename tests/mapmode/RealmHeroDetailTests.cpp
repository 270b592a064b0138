// The Realm run's hero detail, gear change and gem change, built from their scenes over
// the sample tables and a run the test loads as the server sends it: which run pieces
// each change screen offers, the old piece leaving the run for good, the exact
// RealmGearUse frames, the weapon lock, the gem socket's element tabs, the page-through
// list that only an open barracks gives, and the run level's highlight.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RealmMarkersFixture.h"
#include "gear/GearComponents.h"
#include "heroes/HeroesComponents.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "mapmode/realm/UISystemRealmBarracks.h"
#include "mapmode/realm/UISystemRealmChangeGear.h"
#include "mapmode/realm/UISystemRealmChangeGem.h"
#include "mapmode/realm/UISystemRealmPawn.h"
#include "model/LoadoutView.h"
#include "model/MapModeLoadoutView.h"
#include "model/RealmGearView.h"
#include "model/RealmPawnView.h"
#include "platform/PlatformComponents.h"
#include "platform/Preferences.h"
#include "tables/ConstellationTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/widgets/UIModuleGearListing.h"

namespace {

struct RunPiece {
  int32_t id;
  int32_t kind;
  int32_t wearer = 0;
  int16_t place = 0;
  int16_t obtain = 0;
};

class RealmHeroDetailTest : public RealmMarkersTest {
 protected:
  RealmHeroDetailTest() {
    RegisterPlatformComponents();
    RegisterHeroesComponents();
    RegisterHeroesAdvancementComponents();
    RegisterGearComponents();
    RegisterRealmModeComponents();
    LocalRealm::InstallRoster();
    Localization::Load(
        "level_expression_abbrev=Lv{0}\npawn_gear_equip=Equip\npawn_gear_exchange=Swap\ngear_nothing=Nothing\n");
    SetSave(12, 101, 0);
    Connect();
  }
  ~RealmHeroDetailTest() override {
    UISystem::CloseAll();
    Step(30);
    RegisteredScreen::RestoreShows(mShows);
  }

  static void LoadHeroes(const std::vector<RunHero>& heroes) { LoadRunHeroes(heroes); }
  // Each piece as the server's gear-add message carries it: the gear instance (68 bytes),
  // the wearer, the place and the obtain status.
  static void AddPieces(const std::vector<RunPiece>& pieces) {
    for (const RunPiece& p : pieces) {
      WireBlob body;
      body.I32(p.id).I32(p.kind).I32(0).I16(0).I16(1).I32(0);
      for (int i = 0; i < 3; ++i) body.I32(0);
      for (int i = 0; i < 9; ++i) body.F32(0.0f);
      body.I32(p.wearer).I16(p.place).I16(p.obtain);
      NetReader reader(body.bytes());
      LocalRealm realm;
      realm.HandleGearAdd(reader);
    }
  }
  static std::shared_ptr<Wrapper::Loadout> RunLoadout(int32_t hero) {
    return UISystemRealmChangeGear::RunLoadout(hero);
  }

  template <class S>
  S* Open(const char* type, const char* scene, RegisteredScreen::ShowArguments arguments) {
    EXPECT_TRUE(RegisteredScreen::OpenScene(type, scene, arguments));
    for (int i = 0; i < 20 && !UISystem::Get<S>(); ++i) Step();
    Step(3);
    return UISystem::Get<S>();
  }
  void CloseAndSettle(UISystem* screen) {
    if (screen) screen->Close(0.0f);
    Step(30);
  }
  static std::vector<int32_t> Listed(const UISystem& screen, const char* path) {
    std::vector<int32_t> ids;
    if (auto* list = screen.gameObject().GetComponentAt<UIModuleGearListing>(path))
      for (const auto& g : list->filteredList()) ids.push_back(g->id());
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  // RealmGearUse as it goes out: length, id 1029, hero, gear, place, little-endian.
  static std::vector<uint8_t> GearUse(int32_t hero, int32_t gear, int16_t place) {
    WireBlob blob;
    blob.I16(14).I16(1029).I32(hero).I32(gear).I16(place);
    return blob.bytes();
  }
  static bool Marked(int32_t gear) {
    const auto piece = LocalRealm::GetGear(gear);
    return piece && piece->markedForRemoval();
  }

  RegisteredScreen::SavedShows mShows = RegisteredScreen::SaveShows();
};

// A hero kind of the sample tables whose row passes the test; 0 when none does.
template <class Pred>
int32_t KindWhere(Pred pred) {
  for (const auto& [kind, row] : PawnTable::GetAll())
    if (row && pred(*row)) return kind;
  return 0;
}

// ---- Gear change ------------------------------------------------------------------------

TEST_F(RealmHeroDetailTest, GearListOffersOnlyFreeObtainedPiecesOfTheSlotAndTheHerosClass) {
  // Hero 101 is of class 1: helmets (armour sub type 2) of class 1 are 52111 to 52151.
  LoadHeroes({{11, 101, 0}, {12, 101, 1}});
  AddPieces({{201, 52111, 11},       // worn in the slot: the current piece
             {202, 52121},           // free and fitting: offered
             {203, 52131, 0, 0, 1},  // found, not yet taken
             {204, 52141, 12},       // worn by another run hero
             {205, 51111},           // armour of another sub type
             {206, 52211},           // a helmet of class 2
             {207, 40101},           // a weapon
             {208, 52151}});         // free and fitting, marked below
  LocalRealm::GetGear(208)->MarkForRemoval();

  auto* screen = Open<UISystemRealmChangeGear>("UISystemRealmChangeGear", "RealmChangeGear", {11, 8, 2});
  ASSERT_NE(screen, nullptr);
  ASSERT_NE(screen->currentGear(), nullptr);
  EXPECT_EQ(screen->currentGear()->id(), 201);
  EXPECT_EQ(Listed(*screen, "Window/GearListing"), std::vector<int32_t>{202});
  EXPECT_FALSE(Shown(&screen->gameObject(), "Window/New/ButtonLayout/ButtonEquip"));
  // The run screen has no reinforce, refine or take-off.
  EXPECT_EQ(screen->gameObject().Find("Window/Current/ButtonLayout/ButtonRemove"), nullptr);
}

TEST_F(RealmHeroDetailTest, EquippingOverAPieceRemovesTheOldOneForGoodAndSendsItAtOnce) {
  LoadHeroes({{11, 101, 0}});
  AddPieces({{201, 52111, 11}, {202, 52121}, {203, 52131}});
  (void)Sent();
  auto* screen = Open<UISystemRealmChangeGear>("UISystemRealmChangeGear", "RealmChangeGear", {11, 8, 2});
  ASSERT_NE(screen, nullptr);
  screen->OnSelectPreviewGear(LocalRealm::GetGear(202));
  EXPECT_EQ(TextAt(&screen->gameObject(), "Window/New/ButtonLayout/ButtonEquip/Label"), "Swap");
  screen->OnButtonEquipSelectGear();

  const std::vector<ReceivedFrame> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, GearUse(11, 202, 0));
  EXPECT_TRUE(Marked(201));
  EXPECT_EQ(LocalRealm::GetGear(202)->equipPawnId(), 11);
  const auto loadout = RunLoadout(11);
  EXPECT_EQ(loadout->GetGear(GearType::Armor, 2, 0), LocalRealm::GetGear(202));
  EXPECT_FALSE(loadout->ContainsGear(201));
  EXPECT_EQ(screen->currentGear()->id(), 202);
  // Neither the piece now worn nor the one replaced comes back to the list.
  EXPECT_EQ(Listed(*screen, "Window/GearListing"), std::vector<int32_t>{203});

  // Opened again, the replaced piece is still gone.
  CloseAndSettle(screen);
  screen = Open<UISystemRealmChangeGear>("UISystemRealmChangeGear", "RealmChangeGear", {11, 8, 2});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->currentGear()->id(), 202);
  EXPECT_EQ(Listed(*screen, "Window/GearListing"), std::vector<int32_t>{203});
}

TEST_F(RealmHeroDetailTest, EquippingIntoAnEmptySlotRemovesNothingAndARefusedPieceSendsNothing) {
  LoadHeroes({{11, 101, 0}, {12, 101, 1}});
  AddPieces({{201, 52111}, {202, 52121}, {203, 51111, 12}});
  (void)Sent();
  auto* screen = Open<UISystemRealmChangeGear>("UISystemRealmChangeGear", "RealmChangeGear", {11, 8, 2});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->currentGear(), nullptr);
  screen->OnSelectPreviewGear(LocalRealm::GetGear(201));
  EXPECT_EQ(TextAt(&screen->gameObject(), "Window/New/ButtonLayout/ButtonEquip/Label"), "Equip");
  screen->OnButtonEquipSelectGear();
  EXPECT_EQ(Sent().size(), 1u);
  for (const auto& gear : LocalRealm::gears()) EXPECT_FALSE(gear->markedForRemoval()) << gear->id();

  // A piece someone else wears (taken while the list was up) is refused: nothing sent,
  // nothing marked, the slot keeps its piece.
  screen->OnSelectPreviewGear(LocalRealm::GetGear(203));
  screen->OnButtonEquipSelectGear();
  EXPECT_TRUE(Sent().empty());
  EXPECT_FALSE(Marked(201));
  EXPECT_EQ(screen->currentGear()->id(), 201);
}

TEST_F(RealmHeroDetailTest, AHeroWithAWeaponLockSeesOnlyWeaponsOfThatType) {
  const int32_t kind = KindWhere([](const PawnTable::Data& row) { return row.mLockWeaponType > 0; });
  if (kind == 0) GTEST_SKIP() << "no sample hero locks its weapon type";
  const auto row = PawnTable::Get(kind);
  const int32_t locked = row->mLockWeaponType - 1;
  LoadHeroes({{11, kind, 0}});
  // Every weapon of rarity 1 (sub types 0 to 5), for every class.
  AddPieces({{300, 40101}, {301, 41101}, {302, 42101}, {303, 43101}, {304, 44101}, {305, 45101}});
  auto* screen = Open<UISystemRealmChangeGear>("UISystemRealmChangeGear", "RealmChangeGear", {11, 1, 0});
  ASSERT_NE(screen, nullptr);
  const std::vector<int32_t> listed = Listed(*screen, "Window/GearListing");
  for (int32_t id : listed) EXPECT_EQ(LocalRealm::GetGear(id)->subType(), locked) << id;
  EXPECT_EQ(screen->currentSubTypeFilter(), 1 << locked);
}

// ---- Gem change -------------------------------------------------------------------------

TEST_F(RealmHeroDetailTest, GemListKeepsFreeFittingGemsAndASingleElementSocketHasNoTabs) {
  // Hero 101's board takes element 1 only (mask 2) in every socket; socket 0 is the core.
  LoadHeroes({{11, 101, 0}, {12, 101, 1}});
  AddPieces({{401, 71071, 11, 1},      // normal, element 1, in socket 1 of this loadout
             {402, 71071},             // normal, element 1, free: offered at socket 2
             {403, 71072},             // element 2: not this socket's
             {404, 71071, 12, 2},      // worn by another hero
             {405, 71071},             // marked for removal
             {406, 71001},             // a core gem: only for the core socket
             {407, 71071, 0, 0, 1}});  // not yet taken
  LocalRealm::GetGear(405)->MarkForRemoval();
  (void)Sent();

  auto* screen = Open<UISystemRealmChangeGem>("UISystemRealmChangeGem", "RealmChangeGem", {11, 2, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->subTypeFilters(), (std::vector<int32_t>{2, 2}));
  EXPECT_FALSE(Shown(&screen->gameObject(), "Window/GemListing/SubTypeFilter"));
  EXPECT_EQ(screen->currentGem(), nullptr);
  const std::vector<int32_t> listed = Listed(*screen, "Window/GemListing");
  EXPECT_TRUE(std::ranges::find(listed, 402) != listed.end());
  for (int32_t id : {401, 403, 404, 405, 406}) EXPECT_TRUE(std::ranges::find(listed, id) == listed.end()) << id;

  // Set into socket 2: 1029 carries the socket.
  screen->SelectGem(LocalRealm::GetGear(402));
  screen->OnButtonEquipSelectGem();
  const std::vector<ReceivedFrame> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, GearUse(11, 402, 2));
  EXPECT_EQ(RunLoadout(11)->GetGear(GearType::Gem, 0, 2), LocalRealm::GetGear(402));
  EXPECT_FALSE(Marked(401));

  // The core socket takes the core gem only.
  CloseAndSettle(screen);
  screen = Open<UISystemRealmChangeGem>("UISystemRealmChangeGem", "RealmChangeGem", {11, 0, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(Listed(*screen, "Window/GemListing"), std::vector<int32_t>{406});
}

TEST_F(RealmHeroDetailTest, ReplacingAGemMarksTheOldOneAndASocketOfTwoElementsHasTabs) {
  const int32_t kind = KindWhere([](const PawnTable::Data& row) {
    const auto board = ConstellationTable::Get(row.mConstellation);
    return board && board->mSockets.size() > 1 && board->mSockets[1].mApplicableElement == 6;
  });
  if (kind == 0) GTEST_SKIP() << "no sample board takes two elements";
  LoadHeroes({{11, kind, 0}});
  AddPieces({{401, 71071, 11, 1}, {402, 71072}, {403, 71073}});
  (void)Sent();
  auto* screen = Open<UISystemRealmChangeGem>("UISystemRealmChangeGem", "RealmChangeGem", {11, 1, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->subTypeFilters(), (std::vector<int32_t>{6, 2, 4}));
  EXPECT_TRUE(Shown(&screen->gameObject(), "Window/GemListing/SubTypeFilter"));
  ASSERT_NE(screen->currentGem(), nullptr);
  EXPECT_EQ(Listed(*screen, "Window/GemListing"), std::vector<int32_t>{402});
  screen->SelectGem(LocalRealm::GetGear(402));
  screen->OnButtonEquipSelectGem();
  EXPECT_EQ(Sent().at(0).bytes, GearUse(11, 402, 1));
  EXPECT_TRUE(Marked(401));
  EXPECT_FALSE(RunLoadout(11)->ContainsGear(401));
}

// ---- Hero detail ------------------------------------------------------------------------

TEST_F(RealmHeroDetailTest, WithoutAnOpenBarracksThereIsNoPageThroughList) {
  LoadHeroes({{11, 101, 0}, {12, 101, 1}, {13, 101, 2}});
  auto* screen = Open<UISystemRealmPawn>("UISystemRealmPawn", "RealmPawn", {12, 0, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->displayPawn()->id(), 12);
  EXPECT_FALSE(screen->pawnList().has_value());
  EXPECT_FALSE(screen->swipeEnabled());
  screen->OnEndSwipePortrait(1);
  EXPECT_EQ(screen->displayPawn()->id(), 12);
  // Only the gear section is up at first.
  EXPECT_TRUE(screen->subSectionModule(UISystemRealmPawn::SubSection::Gear)->gameObject().activeSelf());
  EXPECT_FALSE(screen->subSectionModule(UISystemRealmPawn::SubSection::Skill)->gameObject().activeSelf());
  // The gem tab brings the board up with the run hero's loadout; the gear panel goes.
  screen->OnSubSectionChange(2);
  Step(10);
  EXPECT_EQ(screen->subSection(), UISystemRealmPawn::SubSection::Constellation);
  EXPECT_TRUE(screen->subSectionModule(UISystemRealmPawn::SubSection::Constellation)->gameObject().activeSelf());
  EXPECT_FALSE(screen->subSectionModule(UISystemRealmPawn::SubSection::Gear)->gameObject().activeSelf());
}

TEST_F(RealmHeroDetailTest, AnOpenBarracksGivesItsRecruitedHeroesInItsOrderAndSwipesWrap) {
  LoadHeroes({{11, 101, 0}, {12, 101, 1}, {13, 101, -1, 0}, {14, 101, -1}});
  UISystemRealmBarracks* barracks = Open<UISystemRealmBarracks>("UISystemRealmBarracks", "RealmBarracks", {});
  ASSERT_NE(barracks, nullptr);

  auto* screen = Open<UISystemRealmPawn>("UISystemRealmPawn", "RealmPawn", {12, 0, 0});
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->pawnList().has_value());
  std::vector<int32_t> order;
  for (const auto& p : *screen->pawnList()) order.push_back(p->id());
  // The barracks' order: the party by slot, then the bench; 13 is not recruited.
  EXPECT_EQ(order, (std::vector<int32_t>{11, 12, 14}));
  EXPECT_TRUE(screen->swipeEnabled());
  screen->OnEndSwipePortrait(1);
  EXPECT_EQ(screen->displayPawn()->id(), 14);
  screen->OnEndSwipePortrait(1);
  EXPECT_EQ(screen->displayPawn()->id(), 11);
  screen->OnEndSwipePortrait(-1);
  EXPECT_EQ(screen->displayPawn()->id(), 14);
}

TEST_F(RealmHeroDetailTest, TheRunLevelTakesTheHighlightFromFiftyAndThePageIsKept) {
  EXPECT_EQ(UISystemRealmPawn::LevelText(49), "Lv49");
  EXPECT_EQ(UISystemRealmPawn::LevelText(50), "Lv<color=#64E07BFF>50</color>");

  SetSave(50, 101, 0);
  LoadHeroes({{11, 101, 0}});
  Preferences::SetInt(UISystemRealmPawn::attributePagePrefString, 1);
  auto* screen = Open<UISystemRealmPawn>("UISystemRealmPawn", "RealmPawn", {11, 0, 0});
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(TextAt(&screen->gameObject(), "Content/Attributes/Level"), "Lv<color=#64E07BFF>50</color>");
  EXPECT_EQ(screen->attributePage(), 1);
  GameObject* layout = screen->gameObject().Find("Content/Attributes/Layout");
  ASSERT_NE(layout, nullptr);
  int rows = 0;
  for (int i = 0; i < layout->childCount(); ++i) rows += layout->GetChild(i)->activeSelf() ? 1 : 0;
  EXPECT_EQ(rows, 6);
  screen->OnPageTurn(0);
  screen->Close(0.0f);
  Step(30);
  EXPECT_EQ(Preferences::GetInt(UISystemRealmPawn::attributePagePrefString, -1), 0);
}

}  // namespace
