// The Legion hero page and skill picker built from their scenes over the sample tables,
// the Legion cache fed as the server sends it and the world connection to a loopback
// server that records what the client sends: which Legion skills the picker lists and in
// what order, the level filter, equipping and emptying slots on the cached hero, the
// refusals' texts, the one 2231 on close (bytes checked) or none, and the hero page's
// opening, panels and power.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "heroes/HeroesComponents.h"
#include "heroes/UIModulePawnGear.h"
#include "heroes/advancement/HeroesAdvancementComponents.h"
#include "model/GearView.h"
#include "model/LegionLoadoutView.h"
#include "model/LegionPawnView.h"
#include "model/WireBlob.h"
#include "modes/legion/LegionComponents.h"
#include "modes/legion/UISystemLegionChangeSkill.h"
#include "modes/legion/UISystemLegionPawn.h"
#include "net/NetReader.h"
#include "net/ServerProxyManager.h"
#include "net/ServerReplication.h"
#include "net/ServerRequest.h"
#include "net/TcpServerProxy.h"
#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "platform/Toggle.h"
#include "platform/ToggleGroup.h"
#include "state/LocalLegion.h"
#include "state/LocalPlayer.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"
#include "tables/GearTable.h"
#include "tables/PawnTable.h"
#include "ui/framework/RegisteredScreen.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/framework/UIModule.h"
#include "ui/framework/UISystemPopupBox.h"
#include "ui/widgets/UIModuleGearListing.h"
#include "ui/widgets/UIWidgetsComponents.h"

namespace legion_pawn_screens_tests {

// The id of the frame that carries a hero's whole skill choice. SkillSync writes it right after
// the length, and the closing tests compare the frames the client sent with it byte for byte.
constexpr uint16_t kSkillSync = 2231;
constexpr int32_t kHero = 11;
// Hero 11 (kind 110, class 1, rarity 9: two passive places) holds ultra 501 and passive
// 511 in place 0. Its Legion skills: ultras 501 (21013, rarity 3), 502 (21014, rarity 4),
// 503 (21011, rarity 1), 504 (21016, rarity 4, for a weapon the hero does not wield), 505
// (21043, rarity 3);
// passives 511 (30013, rarity 3), 512 (30014, rarity 4), 513 (30021, rarity 1), 514
// (30023, rarity 3), 515 (30013 again). Skill 521 is hero 12's.
struct Skill {
  // The id names one owned piece and the kind its row in the gear table, so two entries may share
  // a kind. 511 and 515 do, and the refusal of a doubled passive rests on that pair.
  int32_t id;
  int32_t kind;
  int32_t hero = kHero;
};
// Listed by id, which is also the order of delivery. The picker is expected to show the ultras as
// 502, 504, 505, 503, so a list that merely kept the order of arrival would fail.
const std::vector<Skill> kSkills = {{501, 21013}, {502, 21014}, {503, 21011},    {504, 21016},
                                    {505, 21043}, {511, 30013}, {512, 30014},    {513, 30021},
                                    {514, 30023}, {515, 30013}, {521, 21012, 12}};

// Each test gets a fresh cache, a loopback server and the sample heroes with their skills. Server
// messages are not sent over the socket: the Deliver helpers write a body and hand it straight to
// the cache's handler. The socket carries only the other direction, from the screens to mClient,
// where Sent() picks the frames up. The constructor sets up tables, texts and cache, SetUp
// connects and fills the cache, and the destructor undoes both, since much of this state is static
// and would reach the next test.
class LegionPawnScreensTest : public ScreenTest {
 protected:
  LegionPawnScreensTest() {
    ServerReplication::Reset();
    RegisterUIWidgetsComponents();
    RegisterHeroesComponents();
    RegisterHeroesAdvancementComponents();
    RegisterLegionComponents();
    LoadSampleTables();
    // Has to follow the sample tables, because it copies one of their rows to make kind 21016,
    // which skill 504 uses. Delivering the skills comes later still, in SetUp.
    AddWeaponBoundUltra();
    Localization::Load(
        "ok=OK\ngear_nothing=Nothing\npawn_gear_equip=Equip\npawn_gear_exchange=Swap\nult_charge=Charge\n"
        "gear_type_0_0=Ultra\ngear_type_0_1=Passive\nskill_duplication=Same kind\n"
        "pawn_equip_gear_weapon_not_suited=Wrong weapon\nlegion_skill_not_suited=Not for this hero\n"
        "level_expression_abbrev=Lv{0}\npawn_gear_rating=Power {0}\ngear_desc_30023=Strikes true\n");
    // A blocker that does nothing takes the place of the usual one. It is set through a static
    // function, so the destructor passes nullptr to take it out again.
    ServerRequest::SetInputBlocker([](PlayerMessage, bool, float) {});
    LocalPlayer::Clear();
    LocalLegion::ClearAll();
    mLegion = GameObject::Create("Caches")->AddComponent<LocalLegion>();
    mShows = RegisteredScreen::SaveShows();
  }
  // The connection comes first: the client connects, the server accepts, and the proxy is updated
  // until it notices that it is connected. This stands in SetUp and not in the constructor because
  // the fatal assertions can end the test here before any of its body runs.
  void SetUp() override {
    ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(mServer.address(), mServer.port()));
    mClient = &mServer.Accept();
    ASSERT_TRUE(PumpUntil([this] { return mWorld.connected(); }, [this] { mWorld.Update(0.0f); }));
    // Pings go out on their own schedule. Left in, one could turn up in Sent() and upset the tests
    // that expect no frame or exactly one.
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::Ping));
    DeliverHeroes();
    DeliverSkills();
  }
  // The screens are closed and stepped to their end first, while the connection, the caches and
  // the tables they may still use are in place. Only then does the rest go, with the caches
  // cleared last but for the replicated state.
  ~LegionPawnScreensTest() override {
    UISystem::CloseAll();
    Step(30);
    RegisteredScreen::RestoreShows(mShows);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
    ServerRequest::SetInputBlocker(nullptr);
    LocalLegion::ClearAll();
    LocalPlayer::Clear();
    ServerReplication::Reset();
  }

  // A copy of a sample gear row under a new kind, with another rarity and required-weapon
  // mask (its tokens: kind, rarity, type, sub type, class count, the classes, the mask).
  static void CopyGearRow(int32_t from, int32_t kind, int32_t rarity, int32_t requiredWeapon) {
    std::ifstream in(GAME_SOURCE_DIR "/data/Bundles/tables/GearData.txt");
    std::string line;
    // Leaves the wanted row in line. The space after the number is part of the match, so looking
    // for 2101 would not stop at the row of 21014.
    while (std::getline(in, line) && line.rfind(std::to_string(from) + " ", 0) != 0) {
    }
    std::istringstream tokens(line);
    std::vector<std::string> fields;
    for (std::string field; tokens >> field;) fields.push_back(field);
    ASSERT_GT(fields.size(), 8u) << from;
    fields[0] = std::to_string(kind);
    fields[1] = std::to_string(rarity);
    // Tokens 0 to 4 are fixed and token 4 is the count of classes, which follow from token 5 on.
    // The mask comes behind them, so with one class it is token 6 and with three it is token 8.
    fields[5 + static_cast<size_t>(std::stoi(fields[4]))] = std::to_string(requiredWeapon);
    std::string copy;
    for (const std::string& field : fields) copy += (copy.empty() ? "" : " ") + field;
    GearTable().Hotfix(copy, false);
    // Shows that the table took the copied text and finds it under the new kind; a row that was
    // not parsed would otherwise only show later as a missing skill.
    ASSERT_NE(GearTable::Get(kind), nullptr) << copy;
  }
  // An ultra of rarity 4 that asks for a weapon other than the one hero kind 110 wields.
  static void AddWeaponBoundUltra() {
    const auto weapon = GearTable::Get(PawnTable::Get(110)->mDefaultWeapon);
    ASSERT_NE(weapon, nullptr);
    // Sets a single bit, placed by the sub type of the hero's own weapon: for sub type 1 the mask
    // is 1 << 3, or 8. The refusal of skill 504 needs this bit to be one the hero's weapon does
    // not satisfy.
    CopyGearRow(21014, 21016, 4, 1 << (weapon->mSubType + 2));
    // The expected list orders rest on these rarities. 21014 and its copy 21016 tie at 4, so the
    // kind decides between them and 502 comes before 504.
    ASSERT_EQ(GearTable::Get(21014)->mRarity, 4);
    ASSERT_EQ(GearTable::Get(30014)->mRarity, 4);
  }

  // Heroes 11 (kind 110) and 12 (kind 101), both rarity 9, as 2222 brings them.
  void DeliverHeroes(int32_t ultra = 501, std::array<int32_t, 2> passives = {511, 0}) {
    // The handler reads fields by position, so the order and width of each write matter: one field
    // left out shifts all that follow. A hero takes 157 bytes here, and with the two bytes of the
    // count the body has 316.
    WireBlob body;
    body.I16(2);
    for (const auto& [id, kind] : {std::pair{kHero, 110}, std::pair{12, 101}}) {
      body.I32(id).I32(kind).I16(0).I16(9).I16(30).I32(0).I16(0);
      for (int i = 0; i < 4; ++i) body.I16(0);
      body.I16(0).I16(0).I64(0).I64(0);
      for (int i = 0; i < 90; ++i) body.U8(0);
      body.U8(0).F32(1.0f);
      // Only hero 11 carries the skills passed in. Hero 12 has all three slots empty and is there
      // so that the cache holds a second owner.
      if (id == kHero) body.I32(ultra).I32(passives[0]).I32(passives[1]);
      else body.I32(0).I32(0).I32(0);
      body.I16(0);
    }
    // The body starts at the count, without length or id, because the handler is called directly
    // and does not go through the proxy that would have read the header.
    NetReader reader(body.bytes());
    mLegion->HandlePawnLoad(reader);
  }
  // Legion gear of the hero: id, kind, refine quality and level of each piece.
  struct Piece {
    int32_t id, kind;
    int16_t quality, level;
  };
  // The hero's id leads the message and is repeated as the owner near the end of each piece. As
  // with the heroes, the zeros hold the places of fields the tests do not look at, and must stay
  // for the reader to keep step.
  void DeliverGear(const std::vector<Piece>& pieces) {
    WireBlob body;
    body.I32(kHero).I16(static_cast<int16_t>(pieces.size()));
    for (const Piece& p : pieces) {
      body.I32(p.id).I32(p.kind).I32(0).I16(p.quality).I16(p.level).I32(0);
      for (int i = 0; i < 3; ++i) body.I32(0);
      for (int i = 0; i < 9; ++i) body.F32(0.0f);
      body.I32(kHero).I16(0);
    }
    NetReader reader(body.bytes());
    mLegion->HandleGearLoad(reader);
  }
  // Twelve bytes a skill behind a two-byte count, so the eleven entries make 134 bytes. A test
  // sends the same message twice, and the cache must then still hold each skill once.
  void DeliverSkills() {
    WireBlob body;
    body.I16(static_cast<int16_t>(kSkills.size()));
    for (const Skill& s : kSkills) body.I32(s.id).I32(s.kind).I32(s.hero);
    NetReader reader(body.bytes());
    mLegion->HandleSkillLoad(reader);
  }

  // Type 0 is the ultra slot and type 1 the passives, with place choosing between the two passive
  // places. Since the function returns a value it can only use EXPECT, which does not stop the
  // test, so callers must check the pointer themselves. The steps give the scene time to come up
  // before the picker is looked for.
  UISystemLegionChangeSkill* OpenPicker(int32_t type, int32_t place, bool highestOnly = false) {
    EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemLegionChangeSkill", "LegionChangeSkill", {kHero, type, place}));
    Step(4);
    auto* picker = UISystem::Get<UISystemLegionChangeSkill>();
    EXPECT_NE(picker, nullptr);
    if (picker && highestOnly) {
      picker->gameObject().GetComponentAt<Toggle>("Window/Lists/LearnedList/ToggleLevel")->SetIsOn(true);
      Step();
    }
    return picker;
  }
  // Reads the list after filtering, in display order. A picker without the list widget gives an
  // empty vector, the same as a list with no entries.
  static std::vector<int32_t> Listed(const UISystemLegionChangeSkill& picker) {
    std::vector<int32_t> ids;
    if (auto* list = picker.gameObject().GetComponentAt<UIModuleGearListing>("Window/Lists/LearnedList"))
      for (const auto& gear : list->filteredList()) ids.push_back(gear->id());
    return ids;
  }
  // Gives null for an id the filtered list does not offer, and the tests pass the result straight
  // to SelectSkill. A wrong id therefore shows up in the checks that follow and not here.
  static std::shared_ptr<Wrapper::Gear> Listed(const UISystemLegionChangeSkill& picker, int32_t id) {
    if (auto* list = picker.gameObject().GetComponentAt<UIModuleGearListing>("Window/Lists/LearnedList"))
      for (const auto& gear : list->filteredList())
        if (gear->id() == id) return gear;
    return nullptr;
  }
  // Takes the parents into account, so an active button under a hidden panel counts as not shown.
  // A path that is not in the scene gives false as well.
  static bool Shown(const UISystem& screen, const char* path) {
    const GameObject* object = screen.gameObject().Find(path);
    return object && object->activeInHierarchy();
  }
  // The placeholder tells a missing label from one with an empty text, which matters where a test
  // expects the charge line to be "".
  static std::string TextAt(const UISystem& screen, const char* path) {
    const Text* text = screen.gameObject().GetComponentAt<Text>(path);
    return text ? text->text() : std::string("<none>");
  }
  static std::string PopupText() {
    auto* box = UISystem::Get<UISystemPopupBox>();
    const Text* text = box ? box->gameObject().GetComponentAt<Text>("Window/TextField") : nullptr;
    return text ? text->text() : "<no popup>";
  }
  // Tap wants a path from the root, so the screen's own path goes in front. The assertion leaves
  // only this helper on failure; the calling test runs on with the failure recorded.
  void TapIn(const UISystem& screen, const char* path) {
    ASSERT_TRUE(Tap(screen.gameObject().Path() + "/" + path)) << path;
  }
  // Looks the hero up anew at each call, because a further heroes message puts new views into the
  // cache. The hero must be cached, as the result is dereferenced without a check.
  static const DataStructure::LegionPawn& Record() { return LocalLegion::GetLegionPawn(kHero)->legionPI(); }

  // Every frame sent since the last look: a marker frame goes out behind them.
  std::vector<ReceivedFrame> Sent() {
    // A bare header, little-endian: length 4, id 0xFFFF. TCP keeps the order of bytes, so once the
    // marker arrives everything sent before it has arrived too, and an empty result proves that
    // nothing was sent without waiting for a timeout.
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    EXPECT_TRUE(mWorld.Send(kMarker));
    std::vector<ReceivedFrame> frames;
    // Frames are consumed as they are read, so a second call reports only what went out after the
    // first.
    for (ReceivedFrame f = mClient->Receive(); f.id != 0xFFFF; f = mClient->Receive()) frames.push_back(f);
    return frames;
  }
  // 2231 as it goes out: length, id, hero, ultra, two passives, little-endian.
  static std::vector<uint8_t> SkillSync(int32_t ultra, int32_t passive0, int32_t passive1) {
    WireBlob blob;
    // The length counts itself: two bytes for it, two for the id and four times four for the hero
    // and the three skills make 20.
    blob.I16(20).I16(kSkillSync).I32(kHero).I32(ultra).I32(passive0).I32(passive1);
    return blob.bytes();
  }

  LocalLegion* mLegion = nullptr;
  RegisteredScreen::SavedShows mShows;
  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;
};

// ---- The list -----------------------------------------------------------------------------

TEST_F(LegionPawnScreensTest, TheListHoldsTheHerosSkillsOfTheSlotNotChosenBestFirst) {
  struct Case {
    const char* name;
    int32_t type, place;
    bool highestOnly;
    std::vector<int32_t> listed;
  };
  // Runs on top of the delivery in SetUp.
  DeliverSkills();  // sent again: each skill is still listed once
  for (const Case& c : {
           // Rarity 4 first, then 3, then 1; equal rarities by kind: 21014 before 21016.
           // 501 is in the slot; 521 is another hero's.
           Case{"ultra", 0, 0, false, {502, 504, 505, 503}},
           Case{"ultra, highest only", 0, 0, true, {502, 504}},  // 505 is of rarity 3
           // 511 sits in place 0: never offered for place 1; 515 (30013) before 514 (30023).
           Case{"second passive", 1, 1, false, {512, 515, 514, 513}},
           Case{"second passive, highest only", 1, 1, true, {515, 514}},
       }) {
    SCOPED_TRACE(c.name);
    UISystemLegionChangeSkill* picker = OpenPicker(c.type, c.place, c.highestOnly);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Listed(*picker), c.listed);
    // The picker must be gone before the next case opens one, since the screen is looked up by its
    // type alone.
    picker->Close(0.0f);
    Step(5);
  }
  EXPECT_TRUE(Sent().empty()) << "nothing changed, nothing sent";
}

TEST_F(LegionPawnScreensTest, TheEntriesShowTheSlotAndThePickAndTheButtonsFollow) {
  UISystemLegionChangeSkill* picker = OpenPicker(0, 0);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(TextAt(*picker, "Window/Header/Title"), "Ultra");
  ASSERT_NE(picker->currentSkill(), nullptr);
  EXPECT_EQ(picker->currentSkill()->id(), 501);
  // A position of 0 means the text begins with "Charge: ". The amount behind it comes from the
  // table and is left open.
  EXPECT_EQ(TextAt(*picker, "Window/Current/Entry/Content/NameFrame/Charge").rfind("Charge: ", 0), 0u);
  EXPECT_EQ(TextAt(*picker, "Window/New/Entry/Content/NameFrame/Name"), "Nothing");
  EXPECT_TRUE(Shown(*picker, "Window/Current/ButtonRemove"));
  EXPECT_FALSE(Shown(*picker, "Window/New/ButtonEquip"));

  // With 501 still in the slot the button offers a swap. The same pick reads "Equip" further down,
  // once the slot has been emptied.
  picker->SelectSkill(Listed(*picker, 502));
  Step();
  EXPECT_TRUE(Shown(*picker, "Window/New/ButtonEquip"));
  EXPECT_EQ(TextAt(*picker, "Window/New/ButtonEquip/Label"), "Swap");

  TapIn(*picker, "Window/Current/ButtonRemove");
  EXPECT_EQ(picker->currentSkill(), nullptr);
  EXPECT_EQ(TextAt(*picker, "Window/Current/Entry/Content/NameFrame/Name"), "Nothing");
  EXPECT_EQ(TextAt(*picker, "Window/Current/Entry/Content/NameFrame/Charge"), "");
  EXPECT_FALSE(Shown(*picker, "Window/Current/ButtonRemove"));
  EXPECT_EQ(TextAt(*picker, "Window/New/ButtonEquip/Label"), "Equip");
  // 501 returns to its sorted place and not to the end: rarity 3 puts it behind 502 and 504, and
  // kind 21013 puts it before 505 with 21043.
  EXPECT_EQ(Listed(*picker), (std::vector<int32_t>{502, 504, 501, 505, 503})) << "the removed ultra is offered again";
}

// ---- Changes and what goes to the server ---------------------------------------------------

TEST_F(LegionPawnScreensTest, AnUltraChangedInItsSlotIsSentOnceWhenThePickerCloses) {
  UISystemLegionChangeSkill* picker = OpenPicker(0, 0);
  ASSERT_NE(picker, nullptr);
  picker->SelectSkill(Listed(*picker, 502));
  Step();
  TapIn(*picker, "Window/New/ButtonEquip");
  // A popup here would be a refusal; its text is printed so that a failure names the reason.
  EXPECT_EQ(UISystem::Get<UISystemPopupBox>(), nullptr) << PopupText();
  ASSERT_NE(picker->currentSkill(), nullptr);
  EXPECT_EQ(picker->currentSkill()->id(), 502);
  EXPECT_EQ(picker->selectedSkill(), nullptr);
  EXPECT_EQ(Record().mUltra, 502) << "the cached hero changes at once";
  // The record's id and the loadout built from it are checked apart, since the screens draw from
  // the loadout and a change to the id alone would leave them showing 501.
  const auto ultra = LocalLegion::GetLegionPawn(kHero)->loadout()->ultra();
  ASSERT_NE(ultra, nullptr);
  EXPECT_EQ(ultra->id(), 502);
  EXPECT_EQ(Listed(*picker), (std::vector<int32_t>{504, 501, 505, 503}));
  EXPECT_TRUE(Sent().empty()) << "nothing goes out before the picker closes";

  bool closedAfterSync = false;
  // The listener looks at the wire from inside the callback. Its marker goes out behind whatever
  // was sent by then, so the list is non-empty only if the 2231 left before OnClose was raised.
  picker->OnClose.AddListener(Ref<Object>(picker), [&] { closedAfterSync = !Sent().empty(); });
  TapIn(*picker, "Window/ButtonClose");
  EXPECT_TRUE(closedAfterSync) << "OnClose comes once the choice is on its way";
  EXPECT_EQ(RegisteredScreen::FindOpen("UISystemLegionChangeSkill"), nullptr) << "a closing picker is not listed";
  Step(30);
  // The 2231 was read by the listener above; a second opening and closing sends nothing.
  picker = OpenPicker(0, 0);
  ASSERT_NE(picker, nullptr);
  picker->Close(0.0f);
  Step(5);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LegionPawnScreensTest, RemovingAPassiveThenClosingSendsItsPlaceEmpty) {
  UISystemLegionChangeSkill* picker = OpenPicker(1, 0);
  ASSERT_NE(picker, nullptr);
  ASSERT_NE(picker->currentSkill(), nullptr);
  EXPECT_EQ(picker->currentSkill()->id(), 511);
  TapIn(*picker, "Window/Current/ButtonRemove");
  EXPECT_EQ(Record().mPassives, (std::array<int32_t, 2>{0, 0}));
  TapIn(*picker, "Window/ButtonClose");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // The frame carries the full choice and not just the change: the ultra 501 goes along untouched,
  // and the emptied place is sent as 0.
  EXPECT_EQ(sent[0].bytes, SkillSync(501, 0, 0));
}

TEST_F(LegionPawnScreensTest, RefusedEquipsShowTheirTextAndChangeNothing) {
  struct Case {
    const char* name;
    int32_t type, place, skill;
    const char* text;
  };
  for (const Case& c : {
           Case{"an ultra for another weapon", 0, 0, 504, "Wrong weapon"},
           // 515 is of 511's kind, which place 0 holds.
           Case{"a second passive of a kind", 1, 1, 515, "Same kind"},
       }) {
    SCOPED_TRACE(c.name);
    UISystemLegionChangeSkill* picker = OpenPicker(c.type, c.place);
    ASSERT_NE(picker, nullptr);
    picker->SelectSkill(Listed(*picker, c.skill));
    Step();
    TapIn(*picker, "Window/New/ButtonEquip");
    Step(2);
    EXPECT_EQ(PopupText(), c.text);
    // A refusal keeps the pick, so the player still sees which skill was turned down.
    EXPECT_EQ(picker->selectedSkill() ? picker->selectedSkill()->id() : 0, c.skill);
    // The popup has to go before the next case, or its old text could be read as the new answer.
    if (auto* box = UISystem::Get<UISystemPopupBox>()) box->Close(0.0f);
    picker->Close(0.0f);
    Step(5);
  }
  EXPECT_EQ(Record().mUltra, 501);
  EXPECT_EQ(Record().mPassives, (std::array<int32_t, 2>{511, 0}));
  EXPECT_TRUE(Sent().empty());
}

TEST_F(LegionPawnScreensTest, AnEquippedPassiveFillsItsPlaceAndIsSent) {
  UISystemLegionChangeSkill* picker = OpenPicker(1, 1);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->currentSkill(), nullptr);
  picker->SelectSkill(Listed(*picker, 514));
  Step();
  EXPECT_EQ(TextAt(*picker, "Window/New/ButtonEquip/Label"), "Equip");
  // 514 is of kind 30023.
  EXPECT_EQ(TextAt(*picker, "Window/New/Entry/Content/NameFrame/Charge"), "Strikes true")
      << "a passive's second line is its description, as on the hero page";
  TapIn(*picker, "Window/New/ButtonEquip");
  // Place 1 is filled and 511 stays in place 0: the place chosen on opening decides which entry is
  // written.
  EXPECT_EQ(Record().mPassives, (std::array<int32_t, 2>{511, 514}));
  TapIn(*picker, "Window/ButtonClose");
  const auto sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].bytes, SkillSync(501, 511, 514));
}

TEST_F(LegionPawnScreensTest, OnlyAKnownHeroAndARealSlotOpenThePicker) {
  // OpenScene reports true even for these arguments; the refusal shows only after some steps, when
  // no screen is found. Hero 99 was never delivered, and place 2 lies past the two passive places
  // 0 and 1.
  EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemLegionChangeSkill", "LegionChangeSkill", {99, 0, 0}));
  EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemLegionChangeSkill", "LegionChangeSkill", {kHero, 1, 2}));
  EXPECT_TRUE(RegisteredScreen::OpenScene("UISystemLegionPawn", "LegionPawn", {99, 0, 0}));
  Step(4);
  EXPECT_EQ(UISystem::Get<UISystemLegionChangeSkill>(), nullptr);
  EXPECT_EQ(UISystem::Get<UISystemLegionPawn>(), nullptr);
}

// ---- The hero page ------------------------------------------------------------------------

TEST_F(LegionPawnScreensTest, TheHeroPageShowsTheLegionHeroAndItsPanelsOneAtATime) {
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemLegionPawn", "LegionPawn", {kHero, 0, 0}));
  Step(5);
  auto* page = UISystem::Get<UISystemLegionPawn>();
  ASSERT_NE(page, nullptr);
  const auto hero = LocalLegion::GetLegionPawn(kHero);
  // Compares the pointers: the page must show the cached hero's own loadout and not a copy, which
  // would miss later changes.
  EXPECT_EQ(page->loadout(), hero->loadout());
  EXPECT_EQ(TextAt(*page, "Window/Power/Label"), std::to_string(UISystemLegionPawn::PowerOf(*hero)));
  // Keeps the check above from passing on a power of 0 on both sides.
  EXPECT_GT(UISystemLegionPawn::PowerOf(*hero), 0);
  for (const auto& [path, rows] :
       {std::pair{"Window/Attributes/Page1/Layout", 4}, std::pair{"Window/Attributes/Page2/Layout", 6}}) {
    const GameObject* layout = page->gameObject().Find(path);
    ASSERT_NE(layout, nullptr);
    int shown = 0;
    // Counts rows by their own active flag, so the rows of a page that is itself hidden are
    // counted too.
    for (int i = 0; i < layout->childCount(); ++i) shown += layout->GetChild(i)->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, rows) << path;
  }
  using S = UISystemLegionPawn::SubSection;
  // Collects each open panel, so comparing with a single-element vector checks both that the right
  // one is open and that the others are closed.
  const auto openPanels = [page] {
    std::vector<S> open;
    for (S s : {S::Gear, S::Skill, S::Constellation, S::Jewellery})
      if (UIModule* m = page->subSectionModule(s); m && m->gameObject().activeSelf()) open.push_back(s);
    return open;
  };
  EXPECT_EQ(openPanels(), std::vector<S>{S::Gear});
  auto* gear = dynamic_cast<UIModulePawnGear*>(page->subSectionModule(S::Gear));
  ASSERT_NE(gear, nullptr);
  ASSERT_FALSE(gear->entries().empty());
  // A button may be absent from the entry or present but inactive; either is accepted.
  for (const auto& entry : gear->entries())
    for (const Button* button : {entry->changeButton(), entry->reinforceButton(), entry->upgradeButton()})
      EXPECT_FALSE(button && button->gameObject().activeSelf()) << "a Legion hero's gear stays as the server gave it";
  page->OnSubSectionChange(static_cast<int32_t>(S::Jewellery));
  Step(10);
  EXPECT_EQ(page->subSection(), S::Jewellery);
  EXPECT_EQ(openPanels(), std::vector<S>{S::Jewellery});
  // A number that must not be taken as a section: the page stays on the one it has.
  page->OnSubSectionChange(7);
  EXPECT_EQ(page->subSection(), S::Jewellery);
}

TEST_F(LegionPawnScreensTest, TheGearPanelShowsEachPiecesOwnLevelAndNamesItsRating) {
  // The refine grades differ from the levels, so a card showing the grade shows.
  DeliverGear({{7001, 40301, 2, 4}, {7002, 50131, 0, 3}});
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemLegionPawn", "LegionPawn", {kHero, 0, 0}));
  Step(5);
  auto* page = UISystem::Get<UISystemLegionPawn>();
  ASSERT_NE(page, nullptr);
  auto* gear = dynamic_cast<UIModulePawnGear*>(page->subSectionModule(UISystemLegionPawn::SubSection::Gear));
  ASSERT_NE(gear, nullptr);
  std::vector<std::pair<int32_t, std::string>> levels;
  for (const auto& entry : gear->entries()) {
    // Slots without a piece have no gear to compare, so only the two delivered pieces reach the
    // list.
    if (!entry->gear()) continue;
    GameObject* card = entry->root();
    levels.emplace_back(entry->gear()->id(), card->GetComponentAt<Text>("Level")->text());
    EXPECT_EQ(card->GetComponentAt<Text>("RatingBg/Rating")->text().rfind("Power ", 0), 0u) << entry->gear()->id();
  }
  // Piece 7001 has grade 2 and level 4, so a card that read the grade would say "Lv2" in place of
  // "Lv4".
  EXPECT_EQ(levels, (std::vector<std::pair<int32_t, std::string>>{{7001, "Lv4"}, {7002, "Lv3"}}));
}

TEST_F(LegionPawnScreensTest, TheSkillPanelOpensThePickerForTheHerosSlotAndShowsTheChangeAfter) {
  ASSERT_TRUE(RegisteredScreen::OpenScene("UISystemLegionPawn", "LegionPawn", {kHero, 0, 0}));
  Step(5);
  auto* page = UISystem::Get<UISystemLegionPawn>();
  ASSERT_NE(page, nullptr);
  page->OnSubSectionChange(static_cast<int32_t>(UISystemLegionPawn::SubSection::Skill));
  Step(10);
  DeliverHeroes();  // the server sends the heroes again: the cache holds new views of them
  const std::string slot = "Window/SubSection/Skill/Group/Slot1";
  TapIn(*page, (slot + "/ButtonChange").c_str());
  Step(4);
  auto* picker = UISystem::Get<UISystemLegionChangeSkill>();
  ASSERT_NE(picker, nullptr);
  // The page was opened on the earlier view of the hero, so this pointer check shows that the
  // picker looked the hero up again and did not take over the old one.
  EXPECT_EQ(picker->pawn(), LocalLegion::GetLegionPawn(kHero).get());
  EXPECT_EQ(TextAt(*picker, "Window/Header/Title"), "Passive");
  EXPECT_EQ(picker->currentSkill(), nullptr) << "place 1 is empty";
  picker->SelectSkill(Listed(*picker, 514));
  picker->OnButtonEquip();
  picker->OnButtonClose();
  Step(10);
  // The name may sit right under the slot or deeper in it. The direct path is tried first, then
  // the texts below the slot are searched by object name.
  const Text* name = page->gameObject().GetComponentAt<Text>(slot + "/Name");
  if (!name)
    for (Text* t : page->gameObject().Find(slot)->GetComponentsInChildren<Text>())
      if (t->gameObject().name() == "Name") name = t;
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->text(), LocalLegion::GetLegionPawn(kHero)->loadout()->passives()[1]->name())
      << "the page drew its skill panel again when the picker closed";
}

}  // namespace legion_pawn_screens_tests
